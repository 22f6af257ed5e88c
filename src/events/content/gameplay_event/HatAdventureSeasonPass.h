#pragma once
// What the hat adventure gives the season pass: the judge of "WinHatAdventureLevel" quests (the
// reported count of won hat-adventure levels must equal the quest's target), the progress of such
// a quest (the won levels of the running hat adventure, or the pass's own counter when that is
// higher), and the feature that takes the player from such a quest to the hat adventure's popup.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "rewards/ports/season_pass/IntegerParamsActionEvaluator.h"
#include "season_pass/OpenableFeature.h"
#include "season_pass/QuestProgress.h"

namespace Brask::Tezra::StartScreen {
class StartScreenStateInfo;
}
namespace Brask::Tezra::SeasonPass {
class ISeasonalBlueprintProvider;
class IPlayerSeasonPassCacheController;
}  // namespace Brask::Tezra::SeasonPass
namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::GameplayEvent {

constexpr const char* WinHatAdventureLevelActionId = "WinHatAdventureLevel";

class WinHatAdventureLevelAction final : public SeasonPass::IntegerParamsActionEvaluatorBase {
public:
    using Interfaces = std::tuple<SeasonPass::IQuestActionEvaluator>;
    WinHatAdventureLevelAction() : IntegerParamsActionEvaluatorBase(WinHatAdventureLevelActionId) {}

protected:
    bool Compare(int32_t target, int32_t current) override { return target == current; }
};

class WinHatAdventureQuestProgressCalculator final : public SeasonPass::IQuestProgressCalculator {
public:
    using Interfaces = std::tuple<SeasonPass::IQuestProgressCalculator>;
    // ArgumentNullException without the event controller or the blueprints; without a quest cache
    // the player has no quest records.
    WinHatAdventureQuestProgressCalculator(std::shared_ptr<EventController> eventController,
                                           std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> blueprints,
                                           std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache);

    // 0 without a running hat adventure or its data; else its won levels, or the counter of the
    // player's quest of that blueprint id when higher.
    int32_t GetCurrentProgress(const std::string& questId) override;
    // The blueprint's QuestParam as an integer. InvalidOperationException "Could not find quest
    // blueprint of id {0}"; ArgumentException "Invalid argument type" for a parameter that is no
    // integer.
    int32_t GetTargetProgress(const std::string& questId) override;
    std::string GetTargetGameAction() override { return WinHatAdventureLevelActionId; }

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> m_blueprints;
    std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> m_cache;
};

class HatAdventureOpenableFeature final : public SeasonPass::IOpenableFeature {
public:
    using Interfaces = std::tuple<SeasonPass::IOpenableFeature>;
    // ArgumentNullException without the event controller.
    explicit HatAdventureOpenableFeature(std::shared_ptr<EventController> eventController);

    // Exactly "WinHatAdventureLevel" (case-sensitive), while a hat adventure runs.
    bool CanHandle(const std::string& actionId) override;
    // Shows the loading screen, then asks for the start screen with the hat-adventure entry action
    // and the running hat adventure's id; a failed loading screen fails the task and asks nothing.
    Runtime::Task<void> OpenAsync() override;
    std::shared_ptr<StartScreen::StartScreenStateInfo> CreateStartScreenStateInfo() const;

private:
    bool HasActiveHatAdventureEvent() const;

    std::shared_ptr<EventController> m_eventController;
};

}  // namespace Brask::Tezra::Events::GameplayEvent
