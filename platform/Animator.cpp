// Animation clips, controllers and the animators that play them.
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/AssetTable.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace zd {

// ---- content ----

std::unique_ptr<AnimationClip> AnimationClip::load(AssetStore& store, const std::string& name) {
    TableEntry t(store, kind, name);
    const Json& j = t.json();
    t.onlyKeys(j, "", {"length", "loop", "events"});
    auto clip = std::make_unique<AnimationClip>();
    clip->length = t.number(j, "", "length");
    clip->loop = t.flag(j, "", "loop", false);
    if (!(clip->length >= 0)) t.fail("/length", "a length is 0 or more seconds");
    // advance divides by the length of a looping clip to find its pass, so zero must not get
    // through.
    if (clip->loop && clip->length <= 0) t.fail("/length", "a looping clip needs a length above 0");
    if (auto ev = j.find("events"); ev != j.end()) {
        if (!ev->is_array()) t.fail("/events", "expected a list");
        for (std::size_t i = 0; i < ev->size(); ++i) {
            const std::string at = "/events/" + std::to_string(i);
            const Json& e = (*ev)[i];
            t.onlyKeys(e, at, {"time", "method", "int"});
            AnimationEvent a;
            a.time = t.number(e, at, "time");
            a.method = t.text(e, at, "method");
            a.intParameter = int(t.number(e, at, "int", 0.0));
            // advance relies on this range: for a looping clip it looks back just one pass. An
            // event exactly on the end is allowed.
            if (!(a.time >= 0 && a.time <= clip->length)) t.fail(at + "/time", "an event lies within the clip");
            if (a.method.empty()) t.fail(at + "/method", "an event names a method");
            clip->events.push_back(std::move(a));
        }
        // advance collects events in list order, and the stable sort keeps those with equal times
        // in the order the content gives.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

int AnimatorController::stateIndex(const std::string& n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::load(AssetStore& store, const std::string& name) {
    TableEntry t(store, kind, name);
    const Json& j = t.json();
    t.onlyKeys(j, "", {"default", "states", "bools"});
    auto c = std::make_unique<AnimatorController>();
    auto states = j.find("states");
    if (states == j.end() || !states->is_object() || states->empty())
        t.fail("/states", "expected an object of states and their clips");
    for (auto it = states->begin(); it != states->end(); ++it) {
        const std::string at = "/states/" + it.key();
        State s;
        s.name = it.key();
        if (it->is_string()) {
            try {
                s.clip = store.get<AnimationClip>(it->get<std::string>());
            } catch (const ContentError& e) {
                t.fail(at, e.what());
            }
        } else if (!it->is_null()) {
            t.fail(at, "expected the name of a clip or null");
        }
        c->states.push_back(std::move(s));
    }
    c->defaultState = c->stateIndex(t.text(j, "", "default"));
    if (c->defaultState < 0) t.fail("/default", "no state '" + j["default"].get<std::string>() + "'");
    if (auto bools = j.find("bools"); bools != j.end()) {
        if (!bools->is_array()) t.fail("/bools", "expected a list");
        for (std::size_t i = 0; i < bools->size(); ++i) {
            const std::string at = "/bools/" + std::to_string(i);
            const Json& b = (*bools)[i];
            t.onlyKeys(b, at, {"name", "state", "default"});
            Bool p;
            p.name = t.text(b, at, "name");
            p.value = t.flag(b, at, "default", false);
            if (b.contains("state")) {
                const std::string s = t.text(b, at, "state");
                p.state = c->stateIndex(s);
                if (p.state < 0) t.fail(at + "/state", "no state '" + s + "'");
            }
            // SetBool and GetBool stop at the first match while drivingBool reads by position, so
            // a second bool of the same name could never be switched.
            for (const Bool& other : c->bools)
                if (other.name == p.name) t.fail(at + "/name", "bool '" + p.name + "' is listed twice");
            c->bools.push_back(std::move(p));
        }
    }
    return c;
}

// ---- the animator ----

const AnimatorController* Animator::setUp() {
    // Any difference from the controller last applied, including a change to or from none, starts
    // the animator over and drops bools set before it. The result may be null.
    const AnimatorController* c = controller.get();
    if (c != applied_) {
        applied_ = c;
        reset();
    }
    return c;
}

// Raising epoch_ also stops a fire in progress from delivering further events. params_ is refilled
// in the order of the controller's bools, since drivingBool pairs the two lists by index.
void Animator::reset() {
    params_.clear();
    state_ = -1;
    time_ = 0;
    finished_ = false;
    driver_ = -1;
    ++epoch_;
    if (!applied_) return;
    for (const auto& b : applied_->bools) params_.push_back({b.name, b.value});
    // Needs params_ filled first. With the header's Fighter every bool starts off, so driver_
    // stays -1 and the default state Idle is taken.
    driver_ = drivingBool();
    state_ = driver_ >= 0 ? applied_->bools[std::size_t(driver_)].state : applied_->defaultState;
}

// reset leaves warned_ alone, so a complaint is not repeated after one. The callers' prefixes in
// the key keep a bool, a state and an event of the same name apart.
void Animator::warnOnce(const std::string& key, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Engine::current().log(LogLevel::Warning, "Animator on '" + name() + "': " + line);
}

// Only stores the value; the state follows at the next advance, so bools switched several times
// before it count by their final values.
void Animator::SetBool(const std::string& n, bool value) {
    const AnimatorController* c = setUp();
    for (Param& p : params_)
        if (p.name == n) {
            p.value = value;
            return;
        }
    // An unknown name is kept too, behind the controller's own bools, so GetBool finds it and
    // drivingBool's indices stay aligned.
    if (c) warnOnce("bool " + n, "no bool '" + n + "' in " + c->name);
    params_.push_back({n, value});
}

// Readers set up too: content or code may have given the controller after the animator was created.
bool Animator::GetBool(const std::string& n) const {
    const_cast<Animator*>(this)->setUp();
    for (const Param& p : params_)
        if (p.name == n) return p.value;
    return false;
}

// driver_ is left as it is, so the next advance doesn't pull the played state back; it holds until
// the driving bool changes.
void Animator::Play(const std::string& s, int /*layer*/, float normalizedTime) {
    const AnimatorController* c = setUp();
    const int i = c ? c->stateIndex(s) : -1;
    if (i < 0) {
        warnOnce("state " + s, "no state '" + s + "' to play");
        return;
    }
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (i != state_) enter(i, 0);
        return;
    }
    // A fraction of 0.5 in a clip of 1.2 seconds enters at 0.6; a state without a clip starts at
    // 0.
    const AnimationClip* clip = c->states[std::size_t(i)].clip;
    enter(i, clip ? double(normalizedTime) * clip->length : 0.0);
}

void Animator::enter(int s, double t) {
    state_ = s;
    time_ = std::max(0.0, t);
    finished_ = false;
    ++epoch_;
}

// The first bool that is both bound and on wins. params_[i] belongs to bools[i] because reset
// fills them in step and SetBool only appends.
int Animator::drivingBool() const {
    if (!applied_) return -1;
    for (std::size_t i = 0; i < applied_->bools.size(); ++i)
        if (applied_->bools[i].state >= 0 && params_[i].value) return int(i);
    return -1;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const_cast<Animator*>(this)->setUp();
    return applied_ && state_ >= 0 ? applied_->states[std::size_t(state_)].name : none;
}

double Animator::stateTime() const { return time_; }

float Animator::normalizedTime() const {
    if (!applied_ || state_ < 0) return 0;
    const AnimationClip* clip = applied_->states[std::size_t(state_)].clip;
    return clip && clip->length > 0 ? float(time_ / clip->length) : 0.f;
}

void Animator::advance(float deltaTime) {
    const AnimatorController* c = setUp();
    if (!c) return;
    const int driver = drivingBool();
    // Reacts to a change of driver, not to a bool merely being on, which lets a state started by
    // Play persist. If Attack1 is on and Death, listed earlier, is switched on too, the driver
    // goes from 1 to 0 and Death starts at 0. A new driver bound to the state already playing
    // doesn't restart it.
    if (driver != driver_) {
        driver_ = driver;
        const int s = driver >= 0 ? c->bools[std::size_t(driver)].state : c->defaultState;
        if (s != state_) enter(s, 0);
    }
    // A zero, negative or NaN step ends here, after the bools were heeded: with time stopped the
    // state can still change, but no clip moves.
    const double d = double(deltaTime) * double(speed);
    if (!(d > 0) || state_ < 0) return;
    const AnimationClip* clip = c->states[std::size_t(state_)].clip;
    if (!clip) {
        time_ += d;
        return;
    }
    const double from = time_;
    std::vector<const AnimationEvent*> due;
    if (clip->loop) {
        // Each pass k of the clip holds its events at k * length + t; those in [from, to) fire.
        const double to = from + d;
        const double length = clip->length;
        // Starts one pass early because an event at the very end of pass k falls on (k + 1) *
        // length. With length 1, an event at 1.0 and from at 2.0, floor gives 2, yet the event due
        // at 2.0 belongs to pass 1.
        const long first = std::max(0L, long(std::floor(from / length)) - 1);
        const long last = long(std::floor(to / length));
        for (long k = first; k <= last; ++k)
            for (const AnimationEvent& e : clip->events) {
                const double at = double(k) * length + e.time;
                if (at >= from && at < to) due.push_back(&e);
            }
        // The next advance begins at exactly this value, so an event lying on it fires then, and
        // only once.
        time_ = to;
    } else {
        // Without this, an event at the clip's end would fire again on each advance, as from would
        // equal its time.
        if (finished_) return;
        const double to = std::min(from + d, clip->length);
        const bool ends = to >= clip->length;
        // The final step includes the end itself, since no later step will. With length 1.2, from
        // 1.1 and d 0.2, to is cut to 1.2 and an event at 1.2 fires.
        for (const AnimationEvent& e : clip->events)
            if (e.time >= from && (e.time < to || ends)) due.push_back(&e);
        time_ = to;
        finished_ = ends;
    }
    // Comes last, with the time already stored: a handler may call Play, whose state and time must
    // not be overwritten, or remove this animator.
    if (!due.empty()) fire(due);
}

// Every component of the object that has the method gets the call, enabled or not (the game tests its own
// flags); a handler that changes the state or removes the animator ends the events of this frame.
void Animator::fire(const std::vector<const AnimationEvent*>& due) {
    Ref<Animator> self(this);
    const std::uint32_t epoch = epoch_;
    Engine& engine = Engine::current();
    for (const AnimationEvent* e : due) {
        // Tested before each event, not between receivers: once an event has begun, the remaining
        // components get it even if the first one changed the state.
        if (!self || epoch_ != epoch || !gameObject()->activeInHierarchy()) return;
        const AnimationEvent event = *e;
        // Handlers may add or remove components, so the list is taken first.
        std::vector<Ref<Component>> receivers;
        for (auto& comp : gameObject()->components()) receivers.emplace_back(comp.get());
        bool received = false;
        for (auto& r : receivers) {
            Component* comp = r.get();
            if (!comp) continue;
            const MethodInfo* m = comp->type().method(event.method);
            if (!m) continue;
            received = true;
            engine.guarded(*comp, event.method.c_str(), [&] {
                if (m->call)
                    (comp->*(m->call))();
                else
                    (comp->*(m->callInt))(event.intParameter);
            });
        }
        if (!received && self) warnOnce("event " + event.method, "event '" + event.method + "' has no receiver");
    }
}

void Animator::Awake() { setUp(); }

void Animator::OnEnable() {
    setUp();
    if (auto* sys = Engine::current().module<AnimatorSystem>()) sys->add(*this);
}

void Animator::OnDisable() {
    if (Engine::running())
        if (auto* sys = Engine::current().module<AnimatorSystem>()) sys->remove(*this);
    // applied_ still matches the controller, so setUp would not reset when the animator is
    // switched on again; it has to happen here.
    if (!keepStateOnDisable) reset();
}

// ---- the system ----

void AnimatorSystem::add(Animator& a) {
    // slot_ is the index in live_, or -1 while not listed, so a repeated add or remove does
    // nothing.
    if (a.slot_ >= 0) return;
    a.slot_ = int(live_.size());
    live_.push_back(&a);
}

void AnimatorSystem::remove(Animator& a) {
    if (a.slot_ < 0) return;
    // Leaves a hole instead of erasing, so animate's index and the other slots stay valid when a
    // handler disables an animator during the pass.
    live_[std::size_t(a.slot_)] = nullptr;
    a.slot_ = -1;
    holes_ = true;
}

void AnimatorSystem::animate() {
    const float dt = Time::deltaTime;
    const std::size_t n = live_.size();   // animators that come alive during the pass start next frame
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = live_[i]) {
            try {
                a->advance(dt);
            } catch (const std::exception& e) {
                Engine::current().fault("Animator on '" + a->name() + "'", e.what());
            }
        }
    if (!holes_) return;
    // Closes the holes once the pass is over, keeping the order: A, null, C becomes A, C, and C's
    // slot goes from 2 to 1.
    std::size_t w = 0;
    for (Animator* a : live_)
        if (a) {
            a->slot_ = int(w);
            live_[w++] = a;
        }
    live_.resize(w);
    holes_ = false;
}

ZD_REGISTER(Animator) {
    ZD_FIELD(controller);
    ZD_FIELD(speed);
    ZD_FIELD(keepStateOnDisable);
}

}  // namespace zd
