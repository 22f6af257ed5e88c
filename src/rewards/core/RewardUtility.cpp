/*
 * Maps gacha types to reward values, builds gem rewards and filters configured rewards through a
 * rule. The small helpers keep no state and find the factory, game state machine or event
 * scheduler through the service locator at the call. A missing service has different results: the
 * gem helper throws, the event helper logs and drops the event, and the check for a daily run
 * carries on as if there were none. Validation instead holds its factory from construction and
 * returns a lazy sequence, whose coroutine creates a reward, tests it and follows the replacement
 * table until one passes or the chain stops.
 */
#include "rewards/core/RewardUtility.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards {

using Commons::Logging::KXDebug;
using RewardModels::RewardSource;
using RewardModels::RewardType;
using Screens::GachaType;

RewardType RewardUtility::GetRewardTypeFormGachaType(GachaType gachaType) {
    switch (gachaType) {
        case GachaType::Free:
            return RewardType::FreeGacha;
        case GachaType::Premium:
            return RewardType::PremiumGacha;
        case GachaType::Epic:
            return RewardType::LegendaryGacha;
        case GachaType::BlackBox:
            return RewardType::BlackBox;
        default:
            throw Runtime::ArgumentException("Unknown gacha type!");
    }
}

// Unlike the mapping to reward types, this one does not throw: Epic and every type without its own
// case share EpicGacha, so a new gacha type lands there silently until it gets a case.
RewardSource RewardUtility::RewardSourceByGachaType(GachaType gachaType) {
    switch (gachaType) {
        case GachaType::Free:
            return RewardSource::FreeGacha;
        case GachaType::Premium:
            return RewardSource::PremiumGacha;
        case GachaType::BlackBox:
            return RewardSource::BlackBox;
        default:
            return RewardSource::EpicGacha;
    }
}

std::vector<Brask::Tezra::Costumes::CostumePartId> RewardUtility::GetPartsAvailableForPlayerByWeight(
    const Flock::CostumeConfiguration& costumeConfiguration, Player::IPlayerController& playerController,
    Costumes::ICostumeController& costumeController, float minMult, float maxMult, bool filterOwnedHats) {
    return costumeController.GetPartsAvailableForPlayerByWeight(costumeConfiguration.DropWeightsPerBird,
                                                                playerController, minMult, maxMult, filterOwnedHats);
}

// Judges by the reward's type alone. CustomGacha counts here although no gacha type maps to it
// above.
bool RewardUtility::IsGacha(const IReward& reward) {
    switch (reward.RewardType()) {
        case RewardType::PremiumGacha:
        case RewardType::LegendaryGacha:
        case RewardType::FreeGacha:
        case RewardType::CustomGacha:
        case RewardType::BlackBox:
            return true;
        default:
            return false;
    }
}

void RewardUtility::AddHardCurrencyToRewardList(int32_t amount, RewardList& rewards, RewardSource source) {
    // Tested before the factory lookup, so a zero or negative amount works even with no factory
    // registered.
    if (amount < 1) return;
    const auto factory = ServiceLocator<IRewardFactory>::Service();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered.");
    RewardData data;
    data.insert_or_assign(RewardDataKeys::RewardType, Box(RewardType::HardCurrency));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    RewardPtr gems = factory->CreateReward(data, source);
    // The list is touched last, so an exception from the lookup or the creation leaves it as it
    // was.
    rewards.insert(rewards.begin(), std::move(gems));
}

std::optional<RewardList> RewardUtility::GetRewardsToLose(const Run::IRun*) {
    const auto machine = ServiceLocator<GameStates::IGameStateMachine>::Service();
    // HasCurrentState guards the read of CurrentState. Without a machine or a current state the
    // result is the empty list, which callers must tell apart from nullopt.
    if (machine && machine->HasCurrentState() && machine->CurrentState() == Code::System::GameState::DailyRun)
        return std::nullopt;
    return RewardList();
}

// Gives nullopt whatever the run or the game state.
std::optional<RewardList> RewardUtility::GetRewardsToLoseDailyChallenge(const Run::IRun*) { return std::nullopt; }

void LocalEventConsumeBehaviour::Consume(
    GameServer::Common::Models::Events::EventType type,
    std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> configuration, int32_t amount,
    RewardSource rewardSource) {
    const auto scheduler = ServiceLocator<Events::ILocalEventScheduler>::Service();
    if (!scheduler) {
        KXDebug::LogError("[LocalEventConsumeBehaviour] No local event scheduler is registered; the event of " +
                          Runtime::EnumToString(type) + " was not scheduled");
        return;
    }
    // The amount is a duration here, not a count: 90 schedules an event of an hour and a half.
    Runtime::Forget(scheduler->ScheduleEventNow(type, std::move(configuration), Runtime::TimeSpan::FromMinutes(amount),
                                                Runtime::TimeSpan(), Runtime::EnumToString(rewardSource)));
}

namespace {

// The parameters are taken by value because a coroutine keeps its own copies of them while
// suspended; references could dangle once the caller's objects are gone. The loop's `entry` refers
// into that stored configuration.
Runtime::Generator<RewardPtr> ValidRewards(std::shared_ptr<IRewardFactory> factory,
                                           RewardDataConfiguration configuration, std::function<bool(RewardType)> rule,
                                           RewardSource source) {
    for (const RewardData& entry : configuration.RewardData) {
        int32_t counter = 0;
        RewardData current = entry;
        while (true) {
            RewardPtr reward = factory->CreateReward(current, source);
            if (!reward) {
                KXDebug::LogError(
                    "[RewardValidationService] The reward factory built no reward for an entry of the "
                    "configuration; it is skipped.");
                break;
            }
            if (rule(reward->RewardType())) {
                // Suspends here until the walker asks for more, so later entries are not created,
                // and their errors not raised, before they are reached.
                co_yield reward;
                break;
            }
            const std::string typeName = Runtime::EnumToString(reward->RewardType());
            // Replacements are keyed by the type name of the reward just rejected, not by the
            // original entry, so a chain can move from type to type and even return to an earlier
            // one.
            const auto replacement = configuration.RewardReplacementData.find(typeName);
            if (replacement == configuration.RewardReplacementData.end()) {
                KXDebug::LogError(
                    Runtime::Format("Can't find replacement reward data for the invalid reward {0}. Please check the "
                                    "configuration file.",
                                    typeName));
                break;
            }
            // Ends chains that circle. With a limit of 3, the rejected entry makes the counter 1,
            // its rejected replacement 2, and the second rejected replacement 3, which stops
            // before a fourth creation. The log names the original entry's type, since that is
            // where the chain starts in the configuration.
            if (++counter >= RewardValidationService::MAX_LOOP_ITERATIONS) {
                const auto type = entry.find(RewardDataKeys::RewardType);
                KXDebug::LogError(Runtime::Format(
                    "The RewardValidationService has been interrupted by the safe loop check. Please fix the reward "
                    "configuration including {0}.",
                    type == entry.end() ? std::string() : ValueText(type->second)));
                break;
            }
            current = replacement->second;
        }
    }
}

}  // namespace

RewardSequence RewardValidationService::CreateValidRewards(RewardDataConfiguration configuration,
                                                           std::function<bool(RewardType)> validationRule,
                                                           RewardSource source) {
    // A local copy of the pointer lets the lambda capture the factory rather than `this`, so the
    // sequence may outlive the service.
    auto factory = m_rewardFactory;
    // Each call copies the captures into a new generator, so walking the sequence twice creates
    // the rewards, and runs the rule, twice.
    return [factory, configuration = std::move(configuration), validationRule = std::move(validationRule), source] {
        return ValidRewards(factory, configuration, validationRule, source);
    };
}

}  // namespace Brask::Tezra::Rewards
