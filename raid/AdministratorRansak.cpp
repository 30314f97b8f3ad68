// The raid controller. The duel and the tutorials carry only part of the HUD, so a text or bar the scene
// leaves out is skipped; what a handler cannot do without (the pause panel, the loading panel) is a fault.
#include "raid/AdministratorRansak.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "combat/MainAI.h"
#include "combat/Stats.h"
#include "combat/playerController.h"
#include "core/LoadingPanel.h"
#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "raid/Army.h"
#include "raid/Castel.h"
#include "raid/Door.h"
#include "raid/GuardsArmy.h"
#include "raid/MainArmy.h"
#include "raid/MusicRansack.h"
#include "raid/Tavern.h"
#include "raid/Warriors.h"

using namespace zd;

ZD_REGISTER(AdministratorRansak) {
    ZD_FIELD(level);
    ZD_FIELD(bonusGold);
    ZD_FIELD(townDefense);
    ZD_FIELD(Places);
    ZD_FIELD(BuildingsAd);
    ZD_FIELD(Missions);
    ZD_FIELD(missionObj);
    ZD_FIELD(missions);
    ZD_FIELD(PlayerB);
    ZD_FIELD(PlayerBCracter);
    ZD_FIELD(CameraStr);
    ZD_FIELD(CameraPlayer);
    ZD_FIELD(cameraPlayerTaramsform);
    ZD_FIELD(eye);
    ZD_FIELD(pointPlayer);
    ZD_FIELD(pointCamera);
    ZD_FIELD(guiMain);
    ZD_FIELD(guiStrT);
    ZD_FIELD(gui3thT);
    ZD_FIELD(guiMainB);
    ZD_FIELD(guiStrB);
    ZD_FIELD(gui3thB);
    ZD_FIELD(ButtonGps);
    ZD_FIELD(Life);
    ZD_FIELD(Energy);
    ZD_FIELD(textGold);
    ZD_FIELD(textAttackers);
    ZD_FIELD(textDefenders);
    ZD_FIELD(textPlaces);
    ZD_FIELD(missionImg);
    ZD_FIELD(missionText);
    ZD_FIELD(textGems);
    ZD_FIELD(textGemsTrader);
    ZD_FIELD(guiPause);
    ZD_FIELD(btSound);
    ZD_FIELD(SoundOn);
    ZD_FIELD(SoundOff);
    ZD_FIELD(guiLoad);
    ZD_FIELD(textLoading);
    ZD_FIELD(imgsLoad);
    ZD_FIELD(clic);
    ZD_FIELD(coins);
    ZD_FIELD(victory);
    ZD_FIELD(gemsSound);
    ZD_FIELD(expSound);
    ZD_FIELD(expExplosionSound);
    ZD_METHOD(updatePlaces);
    ZD_METHOD(updateAttackers);
    ZD_METHOD(updateCastels);
    ZD_METHOD(UpdateArmyPosition);
    ZD_METHOD(changeMainUI);
    ZD_METHOD(ModeStr);
    ZD_METHOD(Mode3th);
    ZD_METHOD(thirdPerson);
    ZD_METHOD(exit);
    ZD_METHOD(buttonGps);
    ZD_METHOD(showMainUI);
    ZD_METHOD(showCanvPause);
    ZD_METHOD(hideCanvPause);
    ZD_METHOD(buttonSound);
    ZD_METHOD(buttonMenu);
    ZD_METHOD(buttonHome);
    ZD_METHOD(clickSound);
    ZD_METHOD(coinsSound);
    ZD_METHOD(build);
}

namespace {

void show(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

template <class T>
T& need(const Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("the raid controller has no ") + what);
    return *ref;
}

// A saved list of entries joined by ","; the empty text is the empty list.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    std::stringstream in(list);
    std::string entry;
    while (std::getline(in, entry, ',')) out.push_back(entry);
    if (list.back() == ',') out.emplace_back();
    return out;
}

// Euler angles of a building or mission object: the spot's quaternion x, the drawn yaw, the quaternion y.
Quaternion dressingRotation(const Transform& spot, int yaw) {
    const Quaternion q = spot.rotation();
    return Quaternion::Euler(q.x, float(yaw), q.y);
}

}  // namespace

// ---- creation and start ----

void AdministratorRansak::resetStatics(Moment moment) {
    if (moment == Moment::program) {
        mainArmy = nullptr;
        ArmyZidadoz = ArmyZidadozCenter = nullptr;
        distance = 2;
        playerStats = nullptr;
        playerHeal = playerEnergy = playerAttack = playerDefense = 0;
        enemyStats = nullptr;
        clickedAltar = nullptr;
        sound = gui = false;
        mission = -1;
        difficulties = std::vector<std::string>(kMaps);
    }
    if (moment != Moment::started) {
        admin = nullptr;
        TeamA.clear();
        TeamB.clear();
        CastelA.clear();
        CastelB.clear();
        GuardArmys.clear();
        Armies.clear();
        places = placesB = towns = defendersMax = defenders = 0;
        gold = 0;
        powerAltar = timeAltar = 0;
        powerSelected = powerNoArrow = powerPlague = movePlayer = false;
    }
    if (moment != Moment::created) {
        moveCamera = false;
        strCamera = true;
        moveCharacter = true;
        In = false;
        guiOn = true;
        clickedCastel = nullptr;
        clickedTavern = nullptr;
    }
}

void AdministratorRansak::Awake() {
    if (guiMain) mainGui = guiMain->transform()->localPosition.y;
    if (guiMainB) mainGuiB = guiMainB->transform()->localPosition.y;
    Variables::applyFrameRate();
    resetStatics(Moment::created);
    sound = PlayerData::GetBool("sound") == 1;
    if (btSound) btSound->sprite = sound ? SoundOn : SoundOff;
    music = gameObject()->GetComponent<MusicRansack>();
    const std::string& city = Variables::cityD;
    gui = PlayerData::GetBool("gui") == 1;
    mission = PlayerData::GetInt("missionType" + city);
    missionPlace = PlayerData::GetInt("missionPlace" + city);
    exp = PlayerData::GetFloat("exp");
    gems = PlayerData::GetInt("gems");
    chestType0 = PlayerData::GetString("chest1").value_or("");
    chestType1 = PlayerData::GetString("chest2").value_or("");
    admin = this;
    // A city without the key (never written), or with a short list, gets a blank step for each missing map,
    // so a map's own entry is always there to read and raise.
    const std::optional<std::string> steps = PlayerData::GetString(city + "difficulties");
    difficulties = steps ? split(*steps) : std::vector<std::string>();
    if (difficulties.size() < std::size_t(kMaps)) difficulties.resize(std::size_t(kMaps));
    winStarted = false;
}

void AdministratorRansak::Start() {
    invokeRepeating(&AdministratorRansak::UpdateArmyPosition, 1, 0.5);
    resetStatics(Moment::started);
    expPerRansak = 140;
    percentageExp = percentageTime = 0;
    if (PlayerB) {
        ListenerPlayer = PlayerB->GetComponent<AudioListener>();
        playerStats = PlayerB->GetComponent<Stats>();
        playerAgent = PlayerB->GetComponent<NavMeshAgent>();
        playerObstacle = PlayerB->GetComponent<NavMeshObstacle>();
        playerAI = PlayerB->GetComponent<MainAI>();
        playerControl = PlayerB->GetComponent<playerController>();
    }
    gold = bonusGold * float(Warriors::armySize);
    show(textGold, toText(gold));
    recurso = gameObject()->GetComponent<AudioSource>();
    updateDeffenders(0);
    preparingAttack = true;
    StartCoroutine(attacks());
    StartCoroutine(enableCamera());
    costGems = gemPrice(int(Places.size()), Warriors::armySize);
}

Routine AdministratorRansak::enableCamera() {
    co_await wait(1);
    moveCamera = true;
}

int AdministratorRansak::gemPrice(int spots, int armySize) {
    // Two spots or fewer would make a negative price, and buying would pay the player.
    return std::max(0, (spots * 2 - 4) * armySize);
}

// ---- team registries ----

AdministratorRansak::TeamList* AdministratorRansak::team(const std::string& tag) {
    if (tag == "TeamA") return &TeamA;
    if (tag == "TeamB") return &TeamB;
    return nullptr;
}

void AdministratorRansak::addEnemy(Transform* enemy, const std::string& team) {
    if (!enemy) return;
    enemyStats = enemy->gameObject()->GetComponent<Stats>();
    if (!enemyStats || !(enemyStats->heal > 0)) return;
    TeamList* list = AdministratorRansak::team(team);
    if (!list) return;
    if (std::none_of(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == enemy; }))
        list->push_back(enemy);
}

void AdministratorRansak::removeEnemy(Transform* enemy, const std::string& team) {
    TeamList* list = AdministratorRansak::team(team);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](const Ref<Transform>& t) { return t.get() == enemy; });
    if (it != list->end()) list->erase(it);
}

bool AdministratorRansak::IsPointerOverUIOject() { return EventSystem::IsPointerOverGameObject(); }

// ---- places, gold and counters ----

void AdministratorRansak::addPlaces() {
    places += 1;
    show(textPlaces, toText(placesB) + "/" + toText(places));
}

void AdministratorRansak::updatePlaces() {
    show(textPlaces, toText(placesB) + "/" + toText(places));
    if (places == placesB && !winStarted) {
        winStarted = true;
        StartCoroutine(hideMainUI());
        StartCoroutine(win());
    }
}

void AdministratorRansak::addGold(int amount) {
    gold += float(amount);
    show(textGold, toText(gold));
}

void AdministratorRansak::updateAttackers() {
    if (Variables::difficulty > 1)
        show(textAttackers, toText(Warriors::army));
    else
        show(textAttackers, toText(Warriors::army) + "/" + toText(Warriors::armySize));
}

void AdministratorRansak::updateDeffenders(int amount) {
    defenders += amount;
    defendersMax = int(CastelB.size()) * Warriors::armyCatelB;
    show(textDefenders, toText(defenders) + "/" + toText(defendersMax));
}

void AdministratorRansak::updateCastels() {
    for (const Ref<Castel>& c : CastelB)
        if (c) c->updateCastel();
}

void AdministratorRansak::UpdateArmyPosition() {
    if (!ArmyZidadoz || !ArmyZidadozCenter || !PlayerBCracter) return;
    if (Vector3::Distance(ArmyZidadozCenter->position(), PlayerBCracter->position()) > distance) {
        ArmyZidadoz->setPosition(PlayerBCracter->position());
        ArmyZidadoz->setRotation(PlayerBCracter->rotation());
    }
}

// ---- views ----

Rigidbody* AdministratorRansak::heroBody() const { return need(PlayerB, "hero").GetComponent<Rigidbody>(); }

void AdministratorRansak::strategicBody() {
    if (Rigidbody* body = heroBody()) {
        body->useGravity = false;
        body->drag = 60;
        body->constraints = RigidbodyConstraints::None;
    }
}

void AdministratorRansak::cameraOverHero(float dx) {
    const Vector3 hero = need(PlayerB, "hero").transform()->position();
    need(CameraStr, "strategic camera").transform()->setPosition({hero.x - dx, 26, hero.z + 14});
}

void AdministratorRansak::changeMainUI() {
    for (const Ref<GameObject>& g : {guiStrT, guiStrB})
        if (g) g->SetActive(strCamera);
    for (const Ref<GameObject>& g : {gui3thT, gui3thB})
        if (g) g->SetActive(!strCamera);
}

void AdministratorRansak::ModeStr() {
    clickSound();
    if (ListenerPlayer) ListenerPlayer->setEnabled(false);
    need(CameraPlayer, "third-person camera").SetActive(false);
    need(CameraStr, "strategic camera").SetActive(true);
    if (eye) {
        eye->setPosition(CameraStr->transform()->position());
        eye->SetParent(CameraStr->transform());
    }
    strCamera = true;
    changeMainUI();
    if (playerObstacle) playerObstacle->setEnabled(false);
    movePlayer = false;
    strategicBody();
    if (playerControl) {
        playerControl->changeCameraOff();
        playerControl->setEnabled(false);
    }
    if (playerAgent) {
        playerAgent->setEnabled(true);
        playerAgent->isStopped = false;
    }
    Transform* hero = PlayerB->transform();
    if (playerAI) playerAI->setEnabled(true);
    if (playerStats) {
        if (playerStats->number) {
            playerStats->number->setPosition(hero->position());
            playerStats->number->setRotation(hero->rotation());
        }
        playerStats->move3D = false;
        playerStats->state = Stats::State::Search;
    }
    if (playerAI) {
        playerAI->reloadAnimation();
        playerAI->searchEnemy();
    }
    cameraOverHero(22);
}

void AdministratorRansak::Mode3th() {
    if (!need(PlayerB, "hero").activeSelf()) return;
    clickSound();
    thirdPerson();
}

void AdministratorRansak::thirdPerson() {
    need(CameraStr, "strategic camera").SetActive(false);
    need(CameraPlayer, "third-person camera").SetActive(true);
    if (ListenerPlayer) ListenerPlayer->setEnabled(true);
    if (eye && cameraPlayerTaramsform) {
        eye->setPosition(cameraPlayerTaramsform->position());
        eye->SetParent(cameraPlayerTaramsform.get());
    }
    strCamera = false;
    changeMainUI();
    if (playerAI) {
        playerAI->changeAnimation("Idle");
        playerAI->setEnabled(false);
    }
    if (playerAgent) {
        playerAgent->isStopped = true;
        playerAgent->setEnabled(false);
    }
    if (playerObstacle) playerObstacle->setEnabled(true);
    if (playerControl) {
        playerControl->setEnabled(true);
        playerControl->changeCameraOn();
    }
    if (playerStats) {
        playerStats->move3D = true;
        playerStats->state = Stats::State::Void;
    }
    removeBanner();
    if (Rigidbody* body = heroBody()) {
        body->useGravity = true;
        body->drag = 5;
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void AdministratorRansak::removeBanner() {
    if (playerAI && playerAI->bannerOld) {
        Destroy(playerAI->bannerOld);
        playerAI->bannerOld = nullptr;
    }
}

void AdministratorRansak::buttonGps() {
    clickSound();
    cameraOverHero(20);
}

// ---- buildings ----

void AdministratorRansak::enter(Door* door, Transform* exitPoint) {
    GameObject& hero = need(PlayerB, "hero");
    if (ListenerPlayer) ListenerPlayer->setEnabled(false);
    need(CameraPlayer, "third-person camera").SetActive(false);
    need(CameraStr, "strategic camera").SetActive(true);
    if (eye) {
        eye->setPosition(CameraStr->transform()->position());
        eye->SetParent(CameraStr->transform());
    }
    // The HUD keeps its variant until the next changeMainUI.
    if (!strCamera && playerControl) playerControl->changeCameraOff();
    cameraOverHero(20);
    strCamera = true;
    if (playerStats) {
        if (playerStats->number) {
            playerStats->number->setPosition(hero.transform()->position());
            playerStats->number->setRotation(hero.transform()->rotation());
        }
        playerStats->healing(10000);
    }
    if (playerAI) {
        playerAI->changeAnimation("Idle");
        playerAI->setEnabled(false);
    }
    if (playerAgent) {
        if (playerAgent->enabled()) playerAgent->isStopped = true;
        playerAgent->setEnabled(false);
    }
    if (playerObstacle) playerObstacle->setEnabled(false);
    strategicBody();
    if (playerControl) playerControl->setEnabled(false);
    if (playerStats) {
        playerStats->move3D = false;
        playerStats->state = Stats::State::Void;
    }
    removeBanner();
    hero.SetActive(false);
    exitObjetive = exitPoint;
    doorObjetive = door;
    In = true;
    if (mainArmy && door) mainArmy->enter(door->transform());
    clearEnemies();
    if (ButtonGps) ButtonGps->SetActive(false);
}

void AdministratorRansak::clearEnemies() {
    removeEnemy(need(PlayerB, "hero").transform(), "TeamB");
    for (TeamList* list : {&TeamA, &TeamB})
        for (const Ref<Transform>& f : *list)
            if (f)
                if (Stats* s = f->gameObject()->GetComponent<Stats>()) s->target = nullptr;
}

void AdministratorRansak::exit() {
    if (!In) return;
    changeMainUI();
    GameObject& hero = need(PlayerB, "hero");
    hero.transform()->setPosition(hero.transform()->position() - Vector3{1, 0, 0});
    hero.SetActive(true);
    if (playerAgent) {
        playerAgent->setEnabled(true);
        playerAgent->isStopped = false;
    }
    if (playerAI) playerAI->setEnabled(true);
    if (playerStats) playerStats->state = Stats::State::Search;
    if (playerAI) {
        playerAI->reloadAnimation();
        playerAI->searchEnemy();
    }
    cameraOverHero(20);
    if (exitObjetive) {
        if (playerAI) playerAI->moveToPoint(exitObjetive->position());
        if (ArmyZidadoz) {
            ArmyZidadoz->setPosition(exitObjetive->position());
            ArmyZidadoz->setRotation(exitObjetive->rotation());
        }
    }
    In = false;
    if (doorObjetive) {
        doorObjetive->exit();
        if (mainArmy) StartCoroutine(mainArmy->Exit(Ref<Transform>(doorObjetive->transform())));
    }
}

// ---- HUD slide and pause ----

Routine AdministratorRansak::hideMainUI() {
    moveCamera = movePlayer = guiOn = false;
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    // A show still sliding in must not hand the taps back once this hide has begun.
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui + 300, 0.1f);
    Tween::moveLocalY(&bottom, mainGuiB - 500, 0.2f);
    barsAway_.stop();
    barsAway_ = StartCoroutine(deactivateBars(&top, &bottom));
    co_return;
}

Routine AdministratorRansak::deactivateBars(Ref<GameObject> top, Ref<GameObject> bottom) {
    co_await wait(0.2);
    if (top) top->SetActive(false);
    if (bottom) bottom->SetActive(false);
}

void AdministratorRansak::showMainUI() {
    moveCamera = true;
    moveCharacter = false;  // the release of the tap that closed a panel is no move order
    barsAway_.stop();       // a hide in between keeps the bars
    GameObject& top = need(guiMain, "top bar");
    GameObject& bottom = need(guiMainB, "bottom bar");
    top.SetActive(true);
    bottom.SetActive(true);
    Tween::cancel(&top);
    Tween::cancel(&bottom);
    Tween::moveLocalY(&top, mainGui, 0.1f);
    Tween::moveLocalY(&bottom, mainGuiB, 0.2f).setOnComplete(this, [] { guiOn = true; });
}

void AdministratorRansak::showCanvPause() {
    clickSound();
    StartCoroutine(hideMainUI());
    GameObject& pause = need(guiPause, "pause panel");
    pause.SetActive(true);
    Tween::scale(&pause, Vector3::one(), 0.2f);
    pauseFreeze_.stop();
    pauseFreeze_ = StartCoroutine(freezeAfterPause());
}

Routine AdministratorRansak::freezeAfterPause() {
    co_await wait(0.25);
    Time::timeScale = 0;
}

void AdministratorRansak::hideCanvPause() {
    // Closed before the freeze: freezing later would stop the game with no panel to resume it.
    pauseFreeze_.stop();
    Time::timeScale = 1;
    clickSound();
    showMainUI();
    PlayerData::SetBool("sound", sound);
    Tween::scale(&need(guiPause, "pause panel"), Vector3::zero(), 0.2f).setOnComplete(this, [this] { closeAll(); });
}

// ---- sound ----

void AdministratorRansak::buttonSound() {
    Image& button = need(btSound, "sound button");
    if (sound) {
        sound = false;
        button.sprite = SoundOff;
        need(music, "music").mute();
    } else {
        sound = true;
        button.sprite = SoundOn;
        need(music, "music").PlayMusic();
        music->PlaySound();
        clickSound();
    }
}

void AdministratorRansak::clickSound() { makeSound(clic, 2); }

void AdministratorRansak::coinsSound() { makeSound(coins, 4); }

void AdministratorRansak::makeSound(const Ref<AudioClip>& clip, float volumen) {
    if (sound && recurso) recurso->PlayOneShot(clip, volumen);
}

// ---- leaving ----

void AdministratorRansak::leaveTo(const std::string& scene) {
    clickSound();
    pauseFreeze_.stop();
    LoadingPanel::show(need(guiPause, "pause panel"), need(guiLoad, "loading panel"), imgsLoad);
    Time::timeScale = 1;
    if (Warriors::warriors) Warriors::warriors->releasWarriors();
    StartCoroutine(loadLevel(scene));
}

void AdministratorRansak::buttonMenu() { leaveTo("Menu"); }

void AdministratorRansak::buttonHome() { leaveTo("City" + Variables::cityD); }

Routine AdministratorRansak::loadLevel(std::string levelString) {
    return LoadingPanel::loadLevel(std::move(levelString), textLoading);
}

// ---- text lookup ----

void AdministratorRansak::localizedSetText(const std::string& table, const std::string& key, const std::string& extra,
                                           Ref<Text> textLclz) {
    LocalizationSettings::getLocalizedStringAsync(table, key, [textLclz, extra](const std::string& found) {
        if (textLclz) textLclz->text = found + extra;
    });
}

// ---- map dressing ----

void AdministratorRansak::build() {
    for (int i = 0; i < int(Places.size()); ++i) creteBuilding(i);
    if (missionPlace != level) return;
    show(textGems, "+50");
    show(textGemsTrader, "+50");
    if (!Missions.empty()) {
        const int a = Random::Range(0, int(Missions.size()) - 1);
        const int yaw = Random::Range(0, 359);
        // A mission type the scene holds no object for places nothing.
        if (mission >= 0 && mission < int(missionObj.size()) && Missions[std::size_t(a)]) {
            const Transform& spot = *Missions[std::size_t(a)];
            missionObj[std::size_t(mission)].InstantiateAsync(spot.position(), dressingRotation(spot, yaw));
        }
    }
    if (missionImg) missionImg->SetActive(true);
    if (mission >= 0 && mission < int(missions.size()))
        localizedSetText("Mission", missions[std::size_t(mission)], ".", missionText);
}

void AdministratorRansak::creteBuilding(int i) {
    // A spot beyond the scene's templates stays empty.
    if (BuildingsAd.empty() || !Places.at(std::size_t(i))) return;
    const int k = Random::Range(0, int(BuildingsAd.size()) - 1);
    const int yaw = Random::Range(0, 359);
    const AssetReference building = BuildingsAd[std::size_t(k)];
    BuildingsAd.erase(BuildingsAd.begin() + k);
    const Transform& spot = *Places[std::size_t(i)];
    building.InstantiateAsync(spot.position(), dressingRotation(spot, yaw));
}

// ---- sequences the castles, the win and the panels complete ----

Routine AdministratorRansak::attacks() {
    // The enemy's offensives come with the castles.
    co_return;
}

Routine AdministratorRansak::win() {
    // The rewards and the win panel come with the victory.
    co_return;
}

Routine AdministratorRansak::lost() {
    strCamera = false;
    movePlayer = false;
    // The HUD slide and the return to the city come with the defeat panel.
    co_return;
}

Routine AdministratorRansak::showCanvAddGems(float time) {
    mission = 0;
    gems += 50;
    // The saved gems and mission keys and the panel come with the mission reward itself.
    (void)time;
    co_return;
}

void AdministratorRansak::closeAll() {
    // The raid panels close themselves here once they exist.
}
