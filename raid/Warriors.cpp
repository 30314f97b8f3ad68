// The troop roster: the reading step, the tables of enemy strength, and the preload and release of templates.
#include "raid/Warriors.h"

#include <climits>
#include <cstddef>
#include <optional>

#include "core/PlayerData.h"
#include "core/Variables.h"
#include "platform/TypeRegistry.h"
#include "raid/AdministratorRansak.h"

using namespace zd;

namespace {

using Templates = Warriors::Templates;

struct TemplateField {
    const char* name;
    Templates Warriors::*member;
};

const TemplateField kTroopFields[Warriors::kTroopTypes] = {
    {"zidadozType1Ad", &Warriors::zidadozType1Ad}, {"zidadozType2Ad", &Warriors::zidadozType2Ad},
    {"zidadozType3Ad", &Warriors::zidadozType3Ad}, {"zidadozType4Ad", &Warriors::zidadozType4Ad},
    {"zidadozType5Ad", &Warriors::zidadozType5Ad}, {"zidadozType6Ad", &Warriors::zidadozType6Ad},
    {"zidadozType7Ad", &Warriors::zidadozType7Ad},
};

const TemplateField kKnightFields[Warriors::kKnightTiers] = {
    {"knightsType1Ad", &Warriors::knightsType1Ad},   {"knightsType2Ad", &Warriors::knightsType2Ad},
    {"knightsType3Ad", &Warriors::knightsType3Ad},   {"knightsType4Ad", &Warriors::knightsType4Ad},
    {"knightsType5Ad", &Warriors::knightsType5Ad},   {"knightsType6Ad", &Warriors::knightsType6Ad},
    {"knightsType7Ad", &Warriors::knightsType7Ad},   {"knightsType8Ad", &Warriors::knightsType8Ad},
    {"knightsType9Ad", &Warriors::knightsType9Ad},   {"knightsType10Ad", &Warriors::knightsType10Ad},
    {"knightsType11Ad", &Warriors::knightsType11Ad}, {"knightsType12Ad", &Warriors::knightsType12Ad},
    {"knightsType13Ad", &Warriors::knightsType13Ad}, {"knightsType14Ad", &Warriors::knightsType14Ad},
    {"knightsType15Ad", &Warriors::knightsType15Ad}, {"knightsType16Ad", &Warriors::knightsType16Ad},
    {"knightsType17Ad", &Warriors::knightsType17Ad}, {"knightsType18Ad", &Warriors::knightsType18Ad},
};

// Knight tiers by the hero's level, up to and including `upTo`.
struct TierRow {
    int upTo, minArmy, minCastel, max;
};
constexpr TierRow kTiers[] = {
    {3, 0, 0, 2}, {6, 0, 2, 6}, {10, 2, 2, 10}, {14, 2, 2, 14}, {INT_MAX, 2, 2, 18},
};

// Half, made even by rounding an odd half up.
int evenHalf(int n) {
    return n / 2 + (n / 2 % 2 != 0 ? 1 : 0);
}

// A city's seven-entry list. A list that is absent or short (a save another version wrote, a damaged one)
// gets `fallback` for the entries it lacks rather than leaving the army without types.
std::array<std::string, Warriors::kTroopTypes> sevenEntries(const std::string& key,
                                                            std::string (*fallback)(int index)) {
    std::array<std::string, Warriors::kTroopTypes> out;
    for (int i = 0; i < Warriors::kTroopTypes; ++i) out[std::size_t(i)] = fallback(i);
    const std::optional<std::string> text = PlayerData::GetString(Variables::cityD + key);
    if (!text || text->empty()) return out;  // the empty text is the empty list
    std::size_t from = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t comma = text->find(',', from);
        out[i] = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

std::string none(int) {
    return "0";
}
std::string typeNumber(int index) {
    return std::to_string(index + 1);
}

}  // namespace

ZD_REGISTER(Warriors) {
    ZD_FIELD(companionsAd);
    for (const TemplateField& f : kTroopFields) t.field(f.name, f.member);
    for (const TemplateField& f : kKnightFields) t.field(f.name, f.member);
    ZD_METHOD(loadWarriors);
    ZD_METHOD(releasWarriors);
}

void Warriors::resetStatics() {
    warriors = nullptr;
    zidadozLevels = {};
    zidadozPriority = {};
    zidadozWarriors = {};
    zidadozCosts = kZidadozCosts;
    armySize = armyCatelA = armyCatelOutA = armyCatelB = armyCatelOutB = army = 0;
    playerLevel = knightsLevel = 0;
    minKnigtsArmy = minKnigtsCastel = maxKnigtsArmy = 0;
    timeAtmin = timeAtmax = 0;
    companoinsActive.clear();
    zidadozTypesAd = {};
    knightsTypesAd = {};
}

void Warriors::Awake() {
    zidadozLevels = sevenEntries("korlansLevels", none);
    zidadozPriority = sevenEntries("korlansPriority", typeNumber);
    zidadozWarriors = sevenEntries("korlansWarriors", none);

    const int saved = PlayerData::GetInt(Variables::cityD + "armySize");
    knightsLevel = PlayerData::GetInt(Variables::cityD + "knightsLevel");
    playerLevel = PlayerData::GetInt("playerLevel");
    army = 0;
    warriors = this;

    // A companion number outside the roster (a damaged save) would index past the templates here, in the army
    // and in the duel; it joins nobody.
    companoinsActive.clear();
    const int c1 = PlayerData::GetInt("companion1");
    const int c2 = PlayerData::GetInt("companion2");
    if (c1 >= 0 && c1 < kCompanions) companoinsActive.push_back(c1);
    if (c2 >= 0 && c2 < kCompanions && c2 != c1) companoinsActive.push_back(c2);

    for (int i = 0; i < kTroopTypes; ++i) zidadozTypesAd[std::size_t(i)] = this->*kTroopFields[i].member;
    for (int i = 0; i < kKnightTiers; ++i) knightsTypesAd[std::size_t(i)] = this->*kKnightFields[i].member;

    for (const TierRow& row : kTiers) {
        if (playerLevel > row.upTo) continue;
        minKnigtsArmy = row.minArmy;
        minKnigtsCastel = row.minCastel;
        maxKnigtsArmy = row.max;
        break;
    }

    const int difficulty = Variables::difficulty;
    if (difficulty == 2 || difficulty == 3) {
        armySize = difficulty == 3 ? 12 : saved <= 12 ? 6 : evenHalf(saved);
        timeAtmin = 240;
        timeAtmax = 360;
    } else {
        armySize = saved;
        timeAtmin = saved <= 12 ? 120 : saved <= 18 ? 180 : 240;
        timeAtmax = timeAtmin + 120;
    }

    const int n = armySize;
    if (n <= 12) {
        armyCatelA = n;
        armyCatelOutA = difficulty > 1 ? 12 : 6;
        armyCatelB = 6;
    } else {
        armyCatelA = n + 12;
        armyCatelOutA = evenHalf(n);
        armyCatelB = n / 2;
    }
    armyCatelOutB = 6;
}

void Warriors::loadWarriors() {
    // The whole count is known before the first load, so no completion can find the counters equal early.
    addressLoaded = 0;
    addressN = int(companoinsActive.size());
    for (int k = minKnigtsArmy; k < maxKnigtsArmy; ++k) addressN += int(knightsTypesAd[std::size_t(k)].size());
    for (const std::string& level : zidadozLevels)
        if (level != "0") addressN += kTroopTemplates;

    // Nothing to wait for: no completion would ever come to build the map.
    if (addressN == 0) {
        finish();
        return;
    }
    for (int k = minKnigtsArmy; k < maxKnigtsArmy; ++k)
        for (int e = 0; e < int(knightsTypesAd[std::size_t(k)].size()); ++e) loadKnight(k, e);
    for (int type = 0; type < kTroopTypes; ++type)
        if (zidadozLevels[std::size_t(type)] != "0")
            for (int e = 0; e < kTroopTemplates; ++e) loadKorlan(type, e);
    for (int index : companoinsActive) loadCompanion(index);
}

void Warriors::loadKnight(int tier, int entry) {
    load(preload_->knights, knightsTypesAd.at(std::size_t(tier)).at(std::size_t(entry)));
}

void Warriors::loadKorlan(int type, int entry) {
    // A type with fewer than three templates loads an empty reference in the gap, which fails and is counted
    // like any other failure.
    const Templates& list = zidadozTypesAd.at(std::size_t(type));
    load(preload_->korlans, std::size_t(entry) < list.size() ? list[std::size_t(entry)] : AssetReference());
}

void Warriors::loadCompanion(int index) {
    load(preload_->companions,
         std::size_t(index) < companionsAd.size() ? companionsAd[std::size_t(index)] : AssetReference());
}

void Warriors::load(std::vector<Load>& group, const AssetReference& ref) {
    AsyncHandle<Template*> op = ref.LoadAssetAsync();
    group.push_back({ref, op});
    op.onCompleted([preload = preload_, self = Ref<Warriors>(this), ref](const AsyncHandle<Template*>& done) {
        if (preload->released) {
            if (done.succeeded()) ref.ReleaseAsset();
            return;
        }
        if (!self) return;
        ++self->addressLoaded;
        self->finish();
    });
}

void Warriors::finish() {
    if (addressN != addressLoaded) return;
    ++buildOrders;
    if (AdministratorRansak::admin) AdministratorRansak::admin->build();
}

void Warriors::releasWarriors() {
    // Gives back what loaded; a load still under way gives its hold back when it completes.
    Preload& p = *preload_;
    if (p.released) return;
    p.released = true;
    for (const std::vector<Load>* group : {&p.korlans, &p.knights, &p.companions})
        for (const Load& l : *group)
            if (l.op.succeeded()) l.ref.ReleaseAsset();
}
