/*
 * Carries the shards of the live event from the loot table to the finished egg.
 * JackpotEggShardsEvent has its modifier write shards rewards into the floors; for a hand that
 * holds such a card it rolls whether the pick wins it and decides whether a repick is open.
 * JackpotEggShardsInventoryHandler adds won shards to the saved count and turns full sets into
 * eggs. Configuration and saved data are looked up again at each use through
 * JackpotEggShardsConfigurationProvider, so calls that need them throw unless exactly one event
 * runs. The installer wires the services as singletons, and ShardsLocatorBinding publishes three
 * of them on the service locator.
 */
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"

#include <algorithm>
#include <string>
#include <utility>

#include "analytics/core/CurrencyChangeEvent.h"
#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOverPopup.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsWidgets.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards {

namespace Models = GameServer::Common::Models;
using Models::Rewards::RewardSource;
using Models::Rewards::RewardType;

JackpotEggShardsConfigurationProvider::JackpotEggShardsConfigurationProvider(
    EventFetcherAccess eventFetcher, std::shared_ptr<Commons::ServerTime::IServerTime> time)
    : m_eventFetcher(std::move(eventFetcher)), m_time(std::move(time)) {
    // The checks read the members because the parameters have been moved from by now; the null
    // checks in the other constructors work the same way.
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
    if (!m_time) throw Runtime::ArgumentNullException("time");
}

// The fetcher is asked for anew at each call, and having none yet counts as no running event:
// IsRunning then gives false, while GetEvent throws with a count of 0.
std::vector<Tezra::Events::LiveEventPtr> JackpotEggShardsConfigurationProvider::Running(bool includeGrace) {
    std::shared_ptr<Tezra::Events::IEventFetcher> fetcher = m_eventFetcher();
    if (!fetcher) return {};
    return includeGrace ? fetcher->GetRunningEvents<JackpotEggShardsEventConfiguration>()
                        : fetcher->GetRunningEventsNotInGracePeriod<JackpotEggShardsEventConfiguration>();
}

Tezra::Events::LiveEventPtr JackpotEggShardsConfigurationProvider::GetEvent() {
    std::vector<Tezra::Events::LiveEventPtr> running = Running(true);
    // A lone null entry is refused as well, so callers can use the returned pointer without
    // testing it.
    if (running.size() != 1 || !running.front())
        throw Runtime::InvalidOperationException("Expected exactly one running jackpot egg shards event, found " +
                                                 std::to_string(running.size()) + ".");
    return running.front();
}

std::shared_ptr<const JackpotEggShardsEventConfiguration> JackpotEggShardsConfigurationProvider::GetConfig() {
    Tezra::Events::LiveEventPtr event = GetEvent();
    std::shared_ptr<JackpotEggShardsEventConfiguration> configuration;
    // A failed lookup and one that leaves the pointer null end in the same exception, so GetConfig
    // does not return null and its callers read the fields straight away.
    if (!event->TryGetConfiguration(*event, configuration) || !configuration)
        throw Runtime::InvalidOperationException("The jackpot egg shards event has no configuration.");
    return configuration;
}

Runtime::DateTime JackpotEggShardsConfigurationProvider::GetEventEndDate() { return GetEvent()->EndDate; }

std::string JackpotEggShardsConfigurationProvider::GetDataDrivenToFConfigId() {
    return GetConfig()->TOFDataDrivenConfigId;
}

// Does not go through GetEvent, so several running events give true here instead of an exception;
// IsRunning works the same way.
bool JackpotEggShardsConfigurationProvider::IsRunningNotInGrace() { return !Running(false).empty(); }

bool JackpotEggShardsConfigurationProvider::IsRunning() { return !Running(true).empty(); }

bool JackpotEggShardsConfigurationProvider::IsInGrace() {
    std::vector<Tezra::Events::LiveEventPtr> running = Running(true);
    // With no event this returns before GetEvent, which would throw. With two or more, GetEvent
    // does throw.
    if (running.empty()) return false;
    Tezra::Events::LiveEventPtr event = GetEvent();
    // EndDate includes the grace period, so the start of grace is found by counting back from it.
    // With an end on the 10th and two days of grace, this is true from the 8th on, the starting
    // moment included.
    return m_time->Now() >= event->EndDate - event->GracePeriod;
}

JackpotEggShardsPersistentDataController::JackpotEggShardsPersistentDataController(
    std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider)
    : m_configurationProvider(std::move(configurationProvider)) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

// Finds the saved record of the running event at every call and keeps nothing, so a later event
// gets the record the source holds for that event. The getters and setters all go through here and
// share its ways to fail: a wrong number of running events, and a missing source or record.
std::shared_ptr<IJackpotEggShardsEventData> JackpotEggShardsPersistentDataController::Data() {
    Tezra::Events::LiveEventPtr event = m_configurationProvider->GetEvent();
    auto source = ::ServiceLocator<IJackpotEggShardsEventDataSource>::Service();
    std::shared_ptr<IJackpotEggShardsEventData> data = source ? source->GetJackpotEggShardsEventData(*event) : nullptr;
    if (!data) throw Runtime::InvalidOperationException("The jackpot egg shards event's saved data is not there.");
    return data;
}

int32_t JackpotEggShardsPersistentDataController::GetCollectedShards() { return Data()->GetCollectedShards(); }

bool JackpotEggShardsPersistentDataController::HasSeenEventOverPopup() { return Data()->GetHasSeenEventOverPopup(); }

void JackpotEggShardsPersistentDataController::SetSeenEventOverPopup() { Data()->SetHasSeenEventOverPopup(true); }

// Takes the new balance, not an increase; ConsumeShards does the adding.
void JackpotEggShardsPersistentDataController::SetCollectedShards(int32_t shards) {
    Data()->SetCollectedShards(shards);
}

JackpotEggShardsLootTableModifier::JackpotEggShardsLootTableModifier(
    std::shared_ptr<Commons::System::IRandom> random,
    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider)
    : m_random(std::move(random)), m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {
    if (!m_random) throw Runtime::ArgumentNullException("random");
    if (!m_rewardFactoryProvider) throw Runtime::ArgumentNullException("rewardFactoryProvider");
}

// Folding the two halves together lets the high bits of the date count in the seed too. Ticks of
// 0x0000000500000003 give 3 XOR 5, which is 6. The value is made unsigned first so that the shift
// brings in zeros.
int32_t JackpotEggShardsLootTableModifier::SeedOf(Runtime::DateTime endDate) {
    const auto ticks = static_cast<uint64_t>(endDate.Ticks());
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
}

// Changes the caller's table in place. Which pairs are hit depends on the seed, on the order of
// dropInfo and on the number of pairs per floor, because each drop takes the next draw of one
// sequence.
void JackpotEggShardsLootTableModifier::ModifyLootTable(Runtime::DateTime endDate,
                                                        const std::vector<JackpotEggShardsDropInfo>& dropInfo,
                                                        std::vector<FloorRewardInfo>& lootTableEntries) {
    // The same seed for the whole event: every opening puts the shards into the same pairs.
    m_random->SetSeed(SeedOf(endDate));
    std::shared_ptr<Rewards::IRewardFactory> factory = m_rewardFactoryProvider->Get();
    for (const JackpotEggShardsDropInfo& drop : dropInfo) {
        auto entry = std::find_if(lootTableEntries.begin(), lootTableEntries.end(),
                                  [&drop](const FloorRewardInfo& info) { return info.Floor == drop.Floor; });
        // A skipped floor takes no draw, so the floors after it use earlier numbers of the
        // sequence than they would otherwise.
        if (entry == lootTableEntries.end() || entry->RewardTierPairs.empty()) continue;
        // The upper bound is exclusive: three pairs give index 0, 1 or 2. The empty case is
        // excluded above, so there is at least one value to draw.
        const int32_t index = m_random->Next(0, static_cast<int32_t>(entry->RewardTierPairs.size()));
        RewardTierPair& pair = entry->RewardTierPairs[static_cast<size_t>(index)];
        // The drawn pair is overwritten, not added to, so the floor keeps its number of pairs and
        // loses the former reward. When two drops name one floor, the later may land on the pair
        // of the earlier.
        pair.Tier = drop.Rarity;
        // A missing factory and a factory that returns null both leave the pair without a reward;
        // the check below logs it and the loop goes on with the next drop.
        pair.Reward =
            factory ? factory->CreateReward(RewardType::JackpotEggShards, drop.Amount, RewardSource::RezidEdUrereru)
                    : nullptr;
        if (!pair.Reward)
            Engine::Debug::LogError("[JackpotEggShardsLootTableModifier] No shards reward for floor " +
                                    std::to_string(drop.Floor) + ".");
    }
}

namespace Analytics {

JackpotEggShardsAnalytics::JackpotEggShardsAnalytics(
    std::shared_ptr<Tezra::Analytics::CurrencyChangeEvent> currencyChangeEvent)
    : m_currencyChangeEvent(std::move(currencyChangeEvent)) {}

void JackpotEggShardsAnalytics::SendCurrencyChangedEvent(int32_t addedAmount) {
    // A missing reporter ends in a warning rather than an exception, so ConsumeShards still
    // returns its number of eggs.
    if (!m_currencyChangeEvent) {
        Engine::Debug::LogWarning("[JackpotEggShardsAnalytics] No analytics: the shards change is not reported.");
        return;
    }
    m_currencyChangeEvent->Send(std::string(), std::optional<std::string>(CURRENCY_CATEGORY), addedAmount, "");
}

}  // namespace Analytics

JackpotEggShardsInventoryHandler::JackpotEggShardsInventoryHandler(
    std::shared_ptr<Rewards::IRewardSystemProvider> rewardSystem,
    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactory,
    std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
    std::shared_ptr<JackpotEggShardsPersistentDataController> persistentDataController,
    std::shared_ptr<Analytics::JackpotEggShardsAnalytics> analytics)
    : m_rewardSystem(std::move(rewardSystem)),
      m_rewardFactory(std::move(rewardFactory)),
      m_configurationProvider(std::move(configurationProvider)),
      m_persistentDataController(std::move(persistentDataController)),
      m_analytics(std::move(analytics)) {
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
    if (!m_rewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_persistentDataController) throw Runtime::ArgumentNullException("persistentDataController");
    if (!m_analytics) throw Runtime::ArgumentNullException("analytics");
}

bool JackpotEggShardsInventoryHandler::IsEventRunning() { return m_configurationProvider->IsRunning(); }

int32_t JackpotEggShardsInventoryHandler::GetShardsThreshold() {
    return m_configurationProvider->GetConfig()->ShardsAmount;
}

int32_t JackpotEggShardsInventoryHandler::GetCurrentShards() {
    return m_persistentDataController->GetCollectedShards();
}

// Counts the saved balance together with the new amount, so shards left from earlier calls go
// towards the next egg. With a threshold of 10, 7 saved and 15 added, the total is 22: two eggs
// are registered, 2 shards are saved and the result is 2.
int32_t JackpotEggShardsInventoryHandler::ConsumeShards(int32_t amount, Rewards::RewardSourceInfoPtr rewardSourceInfo) {
    std::shared_ptr<const JackpotEggShardsEventConfiguration> config = m_configurationProvider->GetConfig();
    const int32_t threshold = config->ShardsAmount;
    const int32_t total = m_persistentDataController->GetCollectedShards() + amount;
    // A threshold the validation refuses gives no egg rather than a division by zero.
    const int32_t eggs = threshold > 0 ? total / threshold : 0;
    // Only what the eggs did not use up is stored; with no egg that is the whole total.
    m_persistentDataController->SetCollectedShards(total - eggs * threshold);
    // The factory and the reward system are asked for only when an egg is due, so a gain that
    // completes no set works without them.
    if (eggs > 0) {
        std::shared_ptr<Rewards::IRewardFactory> factory = m_rewardFactory->Get();
        std::shared_ptr<Rewards::IRewardSystem> system = m_rewardSystem->Get();
        if (!factory || !system)
            throw Runtime::InvalidOperationException("The jackpot eggs need the reward factory and the reward system.");
        // Eggs take over the source of the shards that completed them, or the tower's when the
        // caller gives none.
        const RewardSource source = rewardSourceInfo ? rewardSourceInfo->Source() : RewardSource::RezidEdUrereru;
        for (int32_t i = 0; i < eggs; ++i) {
            // Each egg gets its own data and is a reward of amount 1, so two full sets become two
            // rewards rather than one of amount 2.
            Rewards::RewardData data;
            data.insert_or_assign(Rewards::RewardDataKeys::Identifier, Rewards::Box(config->EggId));
            Rewards::RewardPtr egg = factory->CreateRewardIgnoringReplacements(RewardType::Jackpot, 1, source, &data);
            // The egg is given up by the move and must not be used after this line. The source
            // info is not moved, because the next round needs it again.
            system->RegisterReward(std::move(egg), rewardSourceInfo, true);
        }
    }
    // Reports the shards that came in, not the balance or the eggs, and does so also when no egg
    // was made.
    m_analytics->SendCurrencyChangedEvent(amount);
    return eggs;
}

JackpotEggShardsEvent::JackpotEggShardsEvent(
    std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
    std::shared_ptr<CardSwap::CardRewardSwapper> cardRewardSwapper,
    std::shared_ptr<IJackpotEggShardsIntroWidget> widgetInitializer,
    std::shared_ptr<JackpotEggShardsLootTableModifier> lootTableModifier,
    std::shared_ptr<Repick::RezidEdUrereruRepicker> repicker)
    : m_configurationProvider(std::move(configurationProvider)),
      m_cardRewardSwapper(std::move(cardRewardSwapper)),
      m_widgetInitializer(std::move(widgetInitializer)),
      m_lootTableModifier(std::move(lootTableModifier)),
      m_repicker(std::move(repicker)) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_cardRewardSwapper) throw Runtime::ArgumentNullException("cardRewardSwapper");
    if (!m_lootTableModifier) throw Runtime::ArgumentNullException("lootTableModifier");
    if (!m_repicker) throw Runtime::ArgumentNullException("repicker");
}

std::string JackpotEggShardsEvent::GetDataDrivenToFConfig() {
    return m_configurationProvider->GetDataDrivenToFConfigId();
}

bool JackpotEggShardsEvent::IsRunningNotInGrace() { return m_configurationProvider->IsRunningNotInGrace(); }

bool JackpotEggShardsEvent::IsRunning() { return m_configurationProvider->IsRunning(); }

void JackpotEggShardsEvent::ShowIntroContent(Engine::GameObject& introPopup,
                                             std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> /*layer*/) {
    if (m_widgetInitializer) m_widgetInitializer->Initialize(introPopup, m_configurationProvider->GetConfig()->EggId);
}

int32_t JackpotEggShardsEvent::GetShardsIndex(const CardSelectionContext& cardSelection) {
    if (!cardSelection.CardContentListAtTimeOfSelect) return -1;
    const Cards::CardList& cards = *cardSelection.CardContentListAtTimeOfSelect;
    for (size_t i = 0; i < cards.size(); ++i) {
        // The cast gives null for another kind of card and for an empty slot, so both are passed
        // over.
        const auto* card = dynamic_cast<const Cards::RewardCard*>(cards[i].get());
        if (card != nullptr && card->Reward() && card->Reward()->RewardType() == RewardType::JackpotEggShards)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The hand is searched before the configuration is read, so a hand without shards returns early
// and does not depend on a running event.
void JackpotEggShardsEvent::ModifyCardSelection(int32_t floor, CardSelectionContext& cardSelection) {
    const int32_t shards = GetShardsIndex(cardSelection);
    if (shards < 0) return;
    std::shared_ptr<const JackpotEggShardsEventConfiguration> config = m_configurationProvider->GetConfig();
    auto drop = std::find_if(config->DropInfo.begin(), config->DropInfo.end(),
                             [floor](const JackpotEggShardsDropInfo& info) { return info.Floor == floor; });
    // Shards dealt by a data-driven tower on a floor the event has no chance for.
    if (drop == config->DropInfo.end()) return;
    // With shards at 0, a pick at 2 and a chance of 30, a draw of 12 swaps cards 0 and 2, and the
    // pick wins the shards. A draw of 30 or more loses and leaves this hand alone, since the
    // shards were not picked.
    m_cardRewardSwapper->RollAndSwap(cardSelection, shards, drop->DropChance);
}

// A repick is open only when the hand holds shards and the pick missed them. The index is searched
// again because ModifyCardSelection may have moved the card within the same list.
bool JackpotEggShardsEvent::CanRepick(CardSelectionContext& cardSelectionContext, int32_t floorNumber) {
    const int32_t shards = GetShardsIndex(cardSelectionContext);
    if (shards < 0 || shards == cardSelectionContext.SelectedCardIndex) return false;
    return Repick::RezidEdUrereruRepicker::CanRepick(floorNumber, m_configurationProvider->GetConfig()->Repick);
}

Runtime::Task<bool> JackpotEggShardsEvent::HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost) {
    std::shared_ptr<const JackpotEggShardsEventConfiguration> config = m_configurationProvider->GetConfig();
    // An event without repick settings gives a finished task with false; the test has to come
    // before the dereference below.
    if (!config->Repick) return Runtime::FromResult(false);
    return m_repicker->HandleRepickAsync(cards, continueCost, *config->Repick);
}

// Both lookups go through GetEvent, so this may be called only while exactly one event runs. They
// are done before the modifier starts, so if either throws the table is unchanged.
void JackpotEggShardsEvent::ModifyLootTable(std::vector<FloorRewardInfo>& lootTableEntries) {
    m_lootTableModifier->ModifyLootTable(m_configurationProvider->GetEventEndDate(),
                                         m_configurationProvider->GetConfig()->DropInfo, lootTableEntries);
}

namespace Event {

// A null stack is replaced before it is stored, so ShowAndWaitUntilClosedAsync can use
// m_popupStack without a test. The installer passes no stack and so gets the adapter.
JackpotEggShardsEventOverPopupChecker::JackpotEggShardsEventOverPopupChecker(
    std::shared_ptr<JackpotEggShardsConfigurationProvider> configurationProvider,
    std::shared_ptr<JackpotEggShardsPersistentDataController> persistentDataController,
    std::shared_ptr<Tezra::UI::IPopupStack> popupStack)
    : m_configurationProvider(std::move(configurationProvider)),
      m_persistentDataController(std::move(persistentDataController)),
      m_popupStack(popupStack ? std::move(popupStack) : std::make_shared<Tezra::UI::LazyPopupStackAdapter>()) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_persistentDataController) throw Runtime::ArgumentNullException("persistentDataController");
}

bool JackpotEggShardsEventOverPopupChecker::ShouldShow() {
    // The order of the tests matters: reading the saved data throws when no event runs, and
    // IsInGrace gives false in that case, so the second test is not reached.
    return m_configurationProvider->IsInGrace() && !m_persistentDataController->HasSeenEventOverPopup();
}

// Showing the popup does not set this flag. Until it is set, ShouldShow stays true for the rest of
// the grace period.
void JackpotEggShardsEventOverPopupChecker::SetSeen() { m_persistentDataController->SetSeenEventOverPopup(); }

// This is not a coroutine: the popup's own task goes straight to the caller. The catch covers what
// is thrown while the popup is made and started, whereas a failure carried by the returned task
// passes it by and reaches whoever waits on that task.
Runtime::Task<void> JackpotEggShardsEventOverPopupChecker::ShowAndWaitUntilClosedAsync() {
    try {
        JackpotEggShardsEventOverPopup* popup = m_popupStack->CreateAndInit<JackpotEggShardsEventOverPopup>();
        if (popup == nullptr)
            throw Runtime::InvalidOperationException("The jackpot egg shards event-over popup cannot be created.");
        return popup->ShowAndWaitUntilClosedAsync();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[JackpotEggShardsEventOverPopupChecker] ") + error.what());
        // The current exception has to be taken inside the handler; it keeps its real type, which
        // the std::exception reference alone would not pass on.
        return Runtime::FromException<void>(std::current_exception());
    }
}

}  // namespace Event

namespace Wirework {

namespace {

using Runtime::DI::IObjectResolver;
using Runtime::DI::Lifetime;

// The report needs all three services, so if one is missing this gives null and
// JackpotEggShardsAnalytics only logs a warning. They are looked up when the analytics singleton
// is built, not at each report.
std::shared_ptr<Tezra::Analytics::CurrencyChangeEvent> CurrencyChange() {
    auto logger = ::ServiceLocator<Tezra::Analytics::IAnalyticsLogger>::Service();
    auto session = ::ServiceLocator<Tezra::Analytics::ISessionAnalytics>::Service();
    auto playerState = ::ServiceLocator<Tezra::Analytics::IPlayerStateAnalytics>::Service();
    if (!logger || !session || !playerState) return nullptr;
    return std::make_shared<Tezra::Analytics::CurrencyChangeEvent>(
        logger, session, playerState, Tezra::Analytics::CurrencyChangeEventArgs{std::nullopt, "RezidEdUrereru"});
}

// The shards reward and the start screen reach these through the service locator.
class ShardsLocatorBinding final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<JackpotEggShardsInventoryHandler>,
                                    std::shared_ptr<Event::JackpotEggShardsEventOverPopupChecker>,
                                    std::shared_ptr<JackpotEggShardsConfigurationProvider>>;
    ShardsLocatorBinding(std::shared_ptr<JackpotEggShardsInventoryHandler> handler,
                         std::shared_ptr<Event::JackpotEggShardsEventOverPopupChecker> checker,
                         std::shared_ptr<JackpotEggShardsConfigurationProvider> provider)
        : m_handler(std::move(handler)), m_checker(std::move(checker)), m_provider(std::move(provider)) {}
    // Each entry is cleared only if it still holds this binding's object. When another container
    // has published its own service in the meantime, that one stays in place.
    ~ShardsLocatorBinding() override {
        if (::ServiceLocator<IJackpotEggShardsInventoryHandler>::Service() == m_handler)
            ::ServiceLocator<IJackpotEggShardsInventoryHandler>::SetService(nullptr);
        if (::ServiceLocator<IJackpotEggShardsEventOverPopup>::Service() == m_checker)
            ::ServiceLocator<IJackpotEggShardsEventOverPopup>::SetService(nullptr);
        if (::ServiceLocator<JackpotEggShardsConfigurationProvider>::Service() == m_provider)
            ::ServiceLocator<JackpotEggShardsConfigurationProvider>::SetService(nullptr);
    }
    // Publishing waits for this call; constructing the binding changes nothing on the locator. The
    // members keep the objects so that the destructor can compare the entries with them.
    void Start() override {
        ::ServiceLocator<IJackpotEggShardsInventoryHandler>::SetService(m_handler);
        ::ServiceLocator<IJackpotEggShardsEventOverPopup>::SetService(m_checker);
        ::ServiceLocator<JackpotEggShardsConfigurationProvider>::SetService(m_provider);
    }

private:
    std::shared_ptr<JackpotEggShardsInventoryHandler> m_handler;
    std::shared_ptr<Event::JackpotEggShardsEventOverPopupChecker> m_checker;
    std::shared_ptr<JackpotEggShardsConfigurationProvider> m_provider;
};

}  // namespace

// Each lambda builds one service, mostly from others resolved out of the container.
// CardRewardSwapper, RezidEdUrereruRepicker, IServerTime and the two reward providers are resolved
// but not registered by this method, so the container must get them elsewhere.
void JackpotEggShardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<JackpotEggShardsConfigurationProvider>(
            [](IObjectResolver& r) {
                // The provider gets a lambda rather than the event controller itself, so the
                // locator is asked at each use and a controller published or replaced later is
                // picked up.
                return std::make_shared<JackpotEggShardsConfigurationProvider>(
                    [] { return ::ServiceLocator<Tezra::Events::IEventController>::Service(); },
                    r.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<JackpotEggShardsPersistentDataController>(
            [](IObjectResolver& r) {
                return std::make_shared<JackpotEggShardsPersistentDataController>(
                    r.Resolve<JackpotEggShardsConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<JackpotEggShardsLootTableModifier>(
            [](IObjectResolver& r) {
                // The modifier re-seeds its random source at every call, so it gets one of its
                // own; with a shared source it would restart the sequence for the other users too.
                return std::make_shared<JackpotEggShardsLootTableModifier>(
                    std::make_shared<Commons::System::RandomAdapter>(std::make_shared<Commons::System::SystemRandom>()),
                    r.Resolve<Rewards::IRewardFactoryProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<Analytics::JackpotEggShardsAnalytics>(
            [](IObjectResolver&) { return std::make_shared<Analytics::JackpotEggShardsAnalytics>(CurrencyChange()); },
            Lifetime::Singleton)
        .AsSelf();
    // Registered under its own type as well as its interface, because ShardsLocatorBinding and the
    // widget initializer ask for the class.
    builder
        .Register<JackpotEggShardsInventoryHandler>(
            [](IObjectResolver& r) {
                return std::make_shared<JackpotEggShardsInventoryHandler>(
                    r.Resolve<Rewards::IRewardSystemProvider>(), r.Resolve<Rewards::IRewardFactoryProvider>(),
                    r.Resolve<JackpotEggShardsConfigurationProvider>(),
                    r.Resolve<JackpotEggShardsPersistentDataController>(),
                    r.Resolve<Analytics::JackpotEggShardsAnalytics>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder
        .Register<Event::JackpotEggShardsEventOverPopupChecker>(
            [](IObjectResolver& r) {
                return std::make_shared<Event::JackpotEggShardsEventOverPopupChecker>(
                    r.Resolve<JackpotEggShardsConfigurationProvider>(),
                    r.Resolve<JackpotEggShardsPersistentDataController>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<UI::JackpotEggShardsToFWidgetProvider>(
            [](IObjectResolver&) { return std::make_shared<UI::JackpotEggShardsToFWidgetProvider>(); },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<UI::JackpotEggShardsToFWidgetInitializer>(
            [](IObjectResolver& r) {
                return std::make_shared<UI::JackpotEggShardsToFWidgetInitializer>(
                    r.Resolve<UI::JackpotEggShardsToFWidgetProvider>(), std::make_shared<Rewards::JackpotEggProvider>(),
                    r.Resolve<JackpotEggShardsInventoryHandler>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Registered without AsSelf, so it is reached as ILiveEvent or ILiveEventCardsModifier and not
    // by its class.
    builder
        .Register<JackpotEggShardsEvent>(
            [](IObjectResolver& r) {
                return std::make_shared<JackpotEggShardsEvent>(
                    r.Resolve<JackpotEggShardsConfigurationProvider>(), r.Resolve<CardSwap::CardRewardSwapper>(),
                    r.Resolve<UI::JackpotEggShardsToFWidgetInitializer>(),
                    r.Resolve<JackpotEggShardsLootTableModifier>(), r.Resolve<Repick::RezidEdUrereruRepicker>());
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
    // The binding's Start puts the inventory handler, the popup checker and the configuration
    // provider on the locator; without this entry point none of the registrations above would do
    // so.
    builder.RegisterEntryPoint<ShardsLocatorBinding>(Lifetime::Singleton);
}

}  // namespace Wirework

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards
