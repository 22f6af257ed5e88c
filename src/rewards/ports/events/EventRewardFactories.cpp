/*
 * Turns two kinds of reward, tower floors and event tickets, into progress in live events. The
 * factories only build the reward objects, and nothing reaches an event until Consume runs. A
 * floor reward then starts an asynchronous submission to the handler it was built with, while a
 * ticket reward looks up its event and that event's data afresh, logs the change and writes the
 * new balance. The ticket's event type is settled earlier, at creation, so the event it needs may
 * have ended by the time the reward is consumed.
 */
#include "rewards/ports/events/EventRewardFactories.h"

#include "bootstrap/commons/async/AsyncHelper.h"
#include "engine/Debug.h"
#include "commons/system/ServiceLocator.h"
#include "player/account/WalletExtensions.h"
#include "rewards/classes/RewardClassSupport.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/Format.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::EventType;
using Rewards::RewardData;
using Rewards::RewardModels::RewardType;

// The description is looked up once, here, and handed to the base as finished text. The adapter is
// dereferenced for that, so it must not be null; this class does not keep it.
TOFFloorReward::TOFFloorReward(
    int32_t amount, const std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>& localizationAdapter,
    std::shared_ptr<IClanClimbProgressHandler> progressHandler)
    : BaseReward(RewardType::TOFFloor, amount, "TOFFloor", localizationAdapter->Get("ClanClimbFloorRewardDescription"),
                 "TOFFloor"),
      m_progressHandler(std::move(progressHandler)) {}

void TOFFloorReward::Consume(Rewards::RewardSourceInfoPtr, std::function<void(Rewards::RewardPtr, bool)>) {
    // The task works on its own copies of the handler and the count and does not capture the
    // reward, which may be gone before the submission ends.
    std::shared_ptr<IClanClimbProgressHandler> handler = m_progressHandler;
    const int32_t floors = Amount();
    Utility::Async::AsyncHelper::ExecuteAsync([handler, floors]() -> Runtime::Task<void> {
        // Build passes on whatever the locator returned, so a missing handler comes to light only
        // here, inside the task, and not when the reward is created.
        if (!handler) throw Runtime::InvalidOperationException("No clan climb progress handler is registered");
        co_await handler->SubmitProgressAsync(floors);
    });
}

TOFFloorRewardFactory::TOFFloorRewardFactory(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : LocalizedRewardFactoryBase(RewardType::TOFFloor, std::move(localizationAdapter)) {}

Rewards::RewardPtr TOFFloorRewardFactory::Build(int32_t amount, const Rewards::RewardData&) {
    // The handler is resolved for each reward as it is built; a handler registered later does not
    // reach rewards that already exist.
    return std::make_shared<TOFFloorReward>(amount, m_localizationAdapter,
                                            ServiceLocator<IClanClimbProgressHandler>::Service());
}

EventTicketRewardAnalyticsLogger::EventTicketRewardAnalyticsLogger(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics)
    : m_analyticsLogger(std::move(analyticsLogger)), m_playerStateAnalytics(std::move(playerStateAnalytics)) {}

void EventTicketRewardAnalyticsLogger::LogCurrencyChangeEvent(const std::string& rewardSourceName,
                                                              const std::string& inventoryChangeTypeName,
                                                              int32_t walletAmount, int32_t rewardAmount,
                                                              const std::string& eventTypeName) {
    // The invariant culture keeps the numbers' text the same whatever region the device is set to.
    const Runtime::CultureInfo& invariant = Runtime::CultureInfo::InvariantCulture();
    Analytics::AnalyticsFields fields;
    m_playerStateAnalytics->SetPlayerState(fields);
    // For the event type JetpackRun the currency is "JetpackRun_ticket", so tickets of different
    // event types are reported as different currencies.
    fields.Set("currency_type", eventTypeName + "_ticket");
    fields.Set("change_type", "Gained");
    fields.Set("delta_gems", Runtime::Format(invariant, "{0}", rewardAmount));
    // Consume passes the balance from before the reward: 3 tickets on top of 7 are logged as
    // delta_gems 3 and details 7, not 10.
    fields.Set("details", Runtime::Format(invariant, "{0}", walletAmount));
    fields.Set("context", rewardSourceName);
    fields.Set("category", inventoryChangeTypeName);
    m_analyticsLogger->LogEvent("currency_change", fields);
}

EventTicketReward::EventTicketReward(
    int32_t amount, GameServer::Common::Models::Events::EventType eventType,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<IEventTicketRewardAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_amount(amount),
      m_eventType(eventType),
      m_localizationAdapter(std::move(localizationAdapter)),
      m_analyticsLogger(std::move(analyticsLogger)),
      m_debugLogger(std::move(debugLogger)) {}

RewardType EventTicketReward::RewardType() const { return RewardType::EventTicket; }

// The enum member's name is the stem of the localization keys, the art id and the logged currency.
// JetpackRun leads to "JetpackRun-Ticket-Reward-Name" and "JetpackRunTicket", so renaming a member
// means renaming the texts and art that go with it.
std::string EventTicketReward::EventTypeName() const { return Runtime::EnumToString(m_eventType); }

std::string EventTicketReward::RewardName() const {
    return m_localizationAdapter->Get(EventTypeName() + "-Ticket-Reward-Name");
}

std::string EventTicketReward::RewardDescription() const {
    return m_localizationAdapter->Get(EventTypeName() + "-Ticket-Reward-Description");
}

std::string EventTicketReward::RewardArtId() const { return EventTypeName() + "Ticket"; }

// Because the event type is left out, a reward rebuilt from this data through the factory gets the
// type that Create picks at that moment, which may differ from this one's.
RewardData EventTicketReward::ToDictionary() const {
    RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType, Rewards::Box(RewardType::EventTicket));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(m_amount));
    return data;
}

void EventTicketReward::Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                                std::function<void(Rewards::RewardPtr, bool)>) {
    std::shared_ptr<IEventTicketEvents> events = ServiceLocator<IEventTicketEvents>::Service();
    // A missing event service is treated like a type without a running event: both end in the
    // warning below, and the tickets are lost.
    LiveEventPtr running = events ? events->GetRunningEvent(m_eventType) : nullptr;
    if (!running) {
        ::Engine::Debug::LogWarning(
            Runtime::Format("{0} tickets of {1} are dropped: no such event runs.", m_amount, EventTypeName()));
        return;
    }
    std::shared_ptr<IEventTicketData> data = events->GetEventTicketData(*running);
    // An event that runs but holds no tickets also drops the reward, here without a warning or an
    // analytics entry.
    if (!data) return;
    const int32_t walletAmount = data->Tickets();
    // Without a source the change is counted as undefined.
    const std::string sourceName =
        rewardSourceInfo ? Runtime::EnumToString(rewardSourceInfo->Source()) : std::string("Undefined");
    const Player::InventoryChangeType changeType =
        rewardSourceInfo ? Rewards::Classes::ChangeTypeFromSource(rewardSourceInfo->Source(), true)
                         : Player::InventoryChangeType::Undefined;
    // The change is logged before the balance is written, and from the amount read above, so the
    // entry shows the old balance.
    m_analyticsLogger->LogCurrencyChangeEvent(sourceName, Runtime::EnumToString(changeType), walletAmount, m_amount,
                                              EventTypeName());
    data->SetTickets(Player::AddToBalance(walletAmount, m_amount, "event tickets"));
    // Read back from the event's data rather than taken from the sum, so EventAmount reports what
    // the data holds after the write.
    m_eventAmount = data->Tickets();
}

EventTicketRewardFactory::EventTicketRewardFactory(
    std::shared_ptr<IEventController> eventController,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<IEventTicketRewardAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_eventController(std::move(eventController)),
      m_localizationAdapter(std::move(localizationAdapter)),
      m_analyticsLogger(std::move(analyticsLogger)),
      m_debugLogger(std::move(debugLogger)) {}

std::vector<RewardType> EventTicketRewardFactory::RewardTypes() { return {RewardType::EventTicket}; }

Rewards::RewardPtr EventTicketRewardFactory::Create(RewardType, int32_t amount, const RewardData&,
                                                    Rewards::RewardModels::RewardSource,
                                                    Rewards::IRewardMultiplierProvider&, Rewards::IRewardFactory&) {
    namespace Models = GameServer::Common::Models::Events;
    // This type stands when no replacement event runs and when the running one names no usable
    // type. The list is also empty until the server time is synced, so rewards created before then
    // get this type too.
    EventType eventType = EventType::JetpackRun;
    std::vector<LiveEventPtr> running =
        m_eventController->GetRunningEvents<Models::RewardReplacementEventConfiguration>();
    if (!running.empty()) {
        // Only the first event in the controller's order is asked, and it may be in its grace
        // period. If its name is unusable, no later event is tried.
        const LiveEvent& event = *running.front();
        std::shared_ptr<Models::RewardReplacementEventConfiguration> configuration;
        event.TryGetConfiguration(event, configuration);
        // Configuration, replacement reward and list are checked in turn, since front() needs at
        // least one element. If one is missing, the name stays empty and the default type is kept.
        const std::string name = configuration && configuration->ReplacementReward() &&
                                         !configuration->ReplacementReward()->RewardData.empty()
                                     ? configuration->ReplacementReward()->RewardData.front()
                                     : std::string();
        // Only the exact member name counts: no number, no other case, no surrounding blanks.
        EventType named{};
        // Comparing the parsed member's name with the input is what makes the match exact: should
        // the parser accept "JetpackRun" with a trailing blank, the two texts still differ and the
        // warning branch is taken.
        if (Runtime::EnumTryParse(name, named, false) && Runtime::EnumIsDefined(named) &&
            Runtime::EnumToString(named) == name) {
            eventType = named;
        } else {
            ::Engine::Debug::LogWarning("The reward replacement event names no event type for its tickets (\"" + name +
                                        "\"); they go to " + Runtime::EnumToString(eventType) + ".");
        }
    }
    return std::make_shared<EventTicketReward>(amount, eventType, m_localizationAdapter, m_analyticsLogger,
                                               m_debugLogger);
}

}  // namespace Brask::Tezra::Events
