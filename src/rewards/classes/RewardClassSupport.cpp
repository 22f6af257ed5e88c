/*
 * Gives the reward classes their shared bridges to analytics, quests and the global event bus. A
 * reward's Consume passes in its source to get an inventory reason or repick details, then reports
 * through services looked up at each call. Nothing is cached here, so a service registered later
 * is found by the next call.
 */
#include "rewards/classes/RewardClassSupport.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/RewardMultiplierControllers.h"
#include "rewards/gacha/GachaSources.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/Enum.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Classes {

Player::InventoryChangeType ChangeTypeFromSource(RewardModels::RewardSource source, bool logFailure) {
    const std::string name = Runtime::EnumToString(source);
    Player::InventoryChangeType type = Player::InventoryChangeType::Undefined;
    // Only a name counts: a source without a member prints as its number.
    const bool named = Runtime::EnumIsDefined(source);
    // The second IsDefined check refuses a parse result that is no member of the target enum, so
    // callers get a real member or Undefined.
    if (named && Runtime::EnumTryParse(name, type, true) && Runtime::EnumIsDefined(type)) return type;
    if (logFailure) {
        Commons::Logging::KXDebug::LogError(Runtime::Format(
            "The reward source {0} hasn't a corresponding value in InventoryChangeType with the same name. Please add "
            "it! InventoryChangeType.Undefined will be used as fallback.",
            name));
    }
    return Player::InventoryChangeType::Undefined;
}

std::optional<RepickInfo> RepickInfoOf(const IRewardSourceInfo& source) {
    // The cast decides by the object's runtime type, not by its Source() value.
    if (const auto* repick = dynamic_cast<const Gacha::GachaRepickSource*>(&source)) return repick->GetRepickInfo();
    return std::nullopt;
}

void ReportQuestAction(const std::string& actionId, const std::string& argument, int32_t count) {
    std::shared_ptr<SeasonPass::IQuestActionProcessor> quests =
        ServiceLocator<SeasonPass::IQuestActionProcessor>::Service();
    // Quests are optional, so a claim goes on without them.
    if (!quests) return;
    // The task is not awaited: the caller continues before the quest work is known to be done, and
    // gets no result from it.
    Runtime::Forget(quests->ProcessAsync(actionId, argument, count, Runtime::CancellationToken()));
}

std::shared_ptr<GameStates::IEventManager> GlobalEvents() {
    return ServiceLocator<GameStates::IEventManager>::Service();
}

}  // namespace Brask::Tezra::Rewards::Classes
