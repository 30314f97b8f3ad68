// Scene objects: construction with their transform, components added at run time, scene queries.
#include "platform/GameObject.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace zd {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    // Calls attach directly, so the engine is not told; the Transform is always components_[0],
    // and transform_ only borrows it.
    transform_ = static_cast<Transform*>(attach(std::make_unique<Transform>(), typeOf<Transform>()));
}

// The Transform was attached first, so it is destroyed last and transform_ still points at a live
// object while other components' destructors run.
GameObject::~GameObject() {
    markDead();
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    c->gameObject_ = this;
    c->type_ = &type;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    // The pointer stays valid when the vector grows, because the component itself lives on the
    // heap.
    return components_.back().get();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw std::invalid_argument(type.name + " cannot be added: it is abstract");
    Component* c = attach(type.create(), type);
    // An object outside the world, such as a template being built, just stores the component.
    if (inWorld_) Engine::current().attached(*this, *c);
    return c;
}

void GameObject::SetActive(bool on) {
    if (inWorld_)
        Engine::current().setActive(*this, on);
    else
        activeSelf_ = on;
}

GameObject* GameObject::Find(const std::string& n) { return Engine::current().find(n); }

GameObject* GameObject::FindWithTag(const std::string& t) {
    // With several matches, the first in the engine's list order wins.
    for (auto& go : Engine::current().objects())
        if (go->activeInHierarchy_ && go->tag == t) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    for (auto& go : Engine::current().objects())
        if (go->activeInHierarchy_ && go->tag == t) out.push_back(go.get());
    return out;
}

}  // namespace zd
