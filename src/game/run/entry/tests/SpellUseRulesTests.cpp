/*
 * Checks which runs let the player use spells and what the spell selection popup is told before a
 * level. The tests hand a run start info to an evaluator or a popup context factory and compare
 * the answer. The default and daily evaluators get their facts from a shared fake, which a test
 * steers by changing its fields, while the event evaluator is built without sources and judged on
 * the run info alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/entry/SpellUseRules.h"

namespace Brask::Tezra::GameStates {
namespace {

// The fields are read again on every call, so a test can change them while an evaluator holds the
// fake. Left alone, they describe a normal run with spells unlocked and the level not yet
// completed.
struct FakeSpellUseSources final : ISpellUseSources {
    bool unlocked = true;
    bool completed = false;
    std::optional<Run::RunType> runType = Run::RunType::Normal;
    std::string askedLevel;
    bool HasUnlockedSpells() override { return unlocked; }
    bool HasCompletedLevel(const std::string& levelId) override {
        // Keeps the last level id asked for; it stays empty when the evaluator never asks about
        // completion.
        askedLevel = levelId;
        return completed;
    }
    std::optional<Run::RunType> CurrentRunType() override { return runType; }
};

// Each call makes its own level definition, but copies of one returned info share it through the
// pointer.
Run::StartRunInfo SagaInfo(int32_t minCardLevel = 0) {
    Run::StartRunInfo info;
    info.LevelDefinition = std::make_shared<Level::LevelDefinition>();
    info.LevelDefinition->ID = "level-12";
    info.LevelDefinition->m_minCardLevel = minCardLevel;
    return info;
}

TEST(SpellUseRulesTest, DefaultRuleFollowsSpellsRunTypeMinimumCardLevelAndTutorialReplay) {
    struct Case {
        const char* name;
        bool unlocked;
        Run::RunType runType;
        int32_t minCardLevel;
        bool completed;
        bool expected;
    };
    // Refused rows outside the tutorial set completed to true, so an unfinished level cannot be
    // the reason for the refusal. The two tutorial rows differ in completed alone.
    const Case cases[] = {
        {"normal level", true, Run::RunType::Normal, 0, false, true},
        {"no unlocked spells", false, Run::RunType::Normal, 0, true, false},
        {"boss run", true, Run::RunType::Boss, 0, true, false},
        {"minimum card level", true, Run::RunType::Normal, 3, true, false},
        {"tutorial first play", true, Run::RunType::Tutorial, 0, false, false},
        {"tutorial replay", true, Run::RunType::Tutorial, 0, true, true},
        {"spell tutorial", true, Run::RunType::SpellTutorial, 0, false, true},
    };
    for (const auto& c : cases) {
        auto sources = std::make_shared<FakeSpellUseSources>();
        sources->unlocked = c.unlocked;
        sources->runType = c.runType;
        sources->completed = c.completed;
        DefaultSpellUseEvaluator evaluator(sources);
        EXPECT_EQ(evaluator.CanUseSpells(SagaInfo(c.minCardLevel)), c.expected) << c.name;
    }
    auto sources = std::make_shared<FakeSpellUseSources>();
    sources->runType = Run::RunType::Tutorial;
    // A tutorial run is used because its answer depends on completion, which makes the evaluator
    // ask for the level.
    DefaultSpellUseEvaluator(sources).CanUseSpells(SagaInfo());
    EXPECT_EQ(sources->askedLevel, "level-12");
}

TEST(SpellUseRulesTest, EventEvaluatorNeedsAnEventRunThatAllowsSpells) {
    EventRunSpellUseEvaluator evaluator;
    StartEventRunInfo eventInfo;
    EXPECT_FALSE(evaluator.CanUseSpells(eventInfo));
    eventInfo.CanSelectSpells = true;
    EXPECT_TRUE(evaluator.CanUseSpells(eventInfo));
    EXPECT_FALSE(evaluator.CanUseSpells(SagaInfo()));
}

TEST(SpellUseRulesTest, DailyEvaluatorRefusesOnlyDailyBossRuns) {
    auto sources = std::make_shared<FakeSpellUseSources>();
    DailyRunSpellUseEvaluator evaluator(sources);
    for (auto type : {Run::RunType::Daily, Run::RunType::DailyPro, Run::RunType::Boss}) {
        // The evaluator shares this fake, so the next call sees the new type without a rebuild.
        sources->runType = type;
        EXPECT_TRUE(evaluator.CanUseSpells(SagaInfo()));
    }
    for (auto type : {Run::RunType::DailyBoss, Run::RunType::DailyProBoss}) {
        sources->runType = type;
        EXPECT_FALSE(evaluator.CanUseSpells(SagaInfo()));
    }
}

TEST(SpellUseRulesTest, PopupContextShowsBossBeforeHardAndCarriesThePreLevelActions) {
    std::optional<Level::LevelType> catalogueType = Level::LevelType::HardLevel;
    int32_t askedNumber = -1;
    // Both locals are captured by reference, so assigning catalogueType later changes what the
    // same factory is told.
    DefaultSpellSelectPopupInitContextFactory factory([&](int32_t number) {
        askedNumber = number;
        return catalogueType;
    });
    auto info = SagaInfo();
    info.TotalLevelNumber = 41;
    info.LevelDefinition->m_preLevelPopupActions = "show:intro";

    auto context = factory.Create(info);
    EXPECT_EQ(context.VisualDifficulty, PopupVisualDifficulty::Hard);
    EXPECT_EQ(askedNumber, 41);
    EXPECT_EQ(context.PreLevelActions, "show:intro");

    // The catalogue still answers HardLevel here, so a Boss result proves that the run type wins
    // over it.
    info.LevelDefinition->m_runType = Run::RunType::Boss;
    EXPECT_EQ(factory.Create(info).VisualDifficulty, PopupVisualDifficulty::Boss);

    info.LevelDefinition->m_runType = Run::RunType::Normal;
    catalogueType = std::nullopt;
    EXPECT_EQ(factory.Create(info).VisualDifficulty, PopupVisualDifficulty::Normal);

    // The info still carries "show:intro", so the empty actions below come from the event factory
    // and not from its input.
    auto eventContext = EventRunSpellSelectPopupInitContextFactory().Create(info);
    EXPECT_EQ(eventContext.VisualDifficulty, PopupVisualDifficulty::Normal);
    EXPECT_TRUE(eventContext.PreLevelActions.empty());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
