#pragma once
// What the tower gives the season pass: the judge of the "ReachLevelTof" quests and the feature
// that takes the player from such a quest to the tower (the start screen with its tower entry
// action, whose start-up action opens the tower).
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "season_pass/OpenableFeature.h"

namespace Brask::Tezra::StartScreen {
class StartScreenStateInfo;
}

namespace Brask::Tezra::RezidEdUrereru::SeasonPass {

namespace Pass = ::Brask::Tezra::SeasonPass;

constexpr const char* ReachLevelTofActionId = "ReachLevelTof";

// The argument is the JSON text of a ReachFloorActionContext; the quest parameter is the target
// floor. ArgumentException "Expected ReachFloorActionContext but was {kind}" for any other
// argument, "Expected questParams to be a number but was {questParams}" for a target that is no
// int32.
class ReachFloorActionEvaluator final : public Pass::QuestActionEvaluatorBase {
public:
    using Interfaces = std::tuple<Pass::IQuestActionEvaluator>;
    ReachFloorActionEvaluator() : QuestActionEvaluatorBase(ReachLevelTofActionId) {}
    // Met when the floor is the target, or when an express start passed over the target.
    bool CanComplete(const std::optional<std::string>& questParams,
                     const std::optional<std::string>& arguments) override;
};

class TowerOpenableFeature final : public Pass::IOpenableFeature {
public:
    using Interfaces = std::tuple<Pass::IOpenableFeature>;
    // "ReachLevelTof" ignoring case, while the tower is open to the player.
    bool CanHandle(const std::string& actionId) override;
    // The season pass's feature access grants the tower.
    bool CanAccessFeature();
    // Shows the loading screen, then asks for the start screen; a failed loading screen fails the
    // task and asks for nothing.
    Runtime::Task<void> OpenAsync() override;
    static std::shared_ptr<StartScreen::StartScreenStateInfo> CreateStartScreenStateInfo();
};

}  // namespace Brask::Tezra::RezidEdUrereru::SeasonPass
