#pragma once
// What the event-run generation tests share: the checked-in test theme, a boss-state service that
// records the bosses made active, and the first draws of a fresh generator.

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bootstrap/commons/system/SystemRandom.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelCatalogue.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::Events::Testing {

inline std::string EventRunTestDataPath(const std::string& name) {
    return TEZRA_SOURCE_DIR "/src/events/core/gameplay/tests/data/" + name;
}

inline std::string ReadEventRunTestData(const std::string& name) {
    std::ifstream in(EventRunTestDataPath(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "TestTheme": terrains T1 (two tower slots and a floating one), T2 (three tower slots beside a
// no-tower and an underwater one) and T3 (one); boss terrain B1 with fixed towers and pig slots,
// tutorial terrain Tu1, extra terrain E1; three skies, a boss sky, two backgrounds, one slingshot
// and two overview foregrounds.
inline Level::ThemeDefinition LoadEventRunTestTheme() {
    auto collection = Level::LevelCatalogueJson::ReadThemes(ReadEventRunTestData("EventRunTestTheme.json"));
    if (collection.Themes.size() != 1) ADD_FAILURE() << "the test theme did not load";
    return collection.Themes.empty() ? Level::ThemeDefinition() : collection.Themes.front();
}

// The first `count` draws of a fresh generator of the seed.
inline std::vector<int32_t> EventRunDrawsOf(int32_t seed, int count) {
    Commons::System::SystemRandom random(seed);
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Next());
    return draws;
}

class RecordingBossStateController final : public Run::IBossStateController {
public:
    std::vector<Run::BossType> activated;

    Run::BossType ActiveBossType() const override { return activated.empty() ? Run::BossType::None : activated.back(); }
    std::string GetBonusEventMetadataAssetName() const override { return {}; }
    std::string GetBossPigNameForActiveBoss() const override { return {}; }
    std::string GetBossHealthBarSpriteForActiveBoss() const override { return {}; }
    std::string GetGuidForActiveBoss() const override { return {}; }
    std::string GetAdvisorPrefabIdForActiveBoss() const override { return {}; }
    Engine::GameObject* GetActiveBossGameObject(const std::vector<Run::BossGameObjectPair>&) const override {
        return nullptr;
    }
    bool IsBossPig(const std::string&) const override { return false; }
    void SetActiveBoss(Run::BossType bossType) override { activated.push_back(bossType); }
};

}  // namespace Brask::Tezra::Events::Testing
