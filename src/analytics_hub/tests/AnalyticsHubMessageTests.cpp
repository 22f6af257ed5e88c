// The analytics hub hears each of its messages once and leaves the bus at shutdown.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics_hub/tests/AnalyticsHubHeardMessages.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"

namespace Brask::Tezra::Analytics::Hub {
namespace HubTestSupport {

// Checks the hub's subscriptions against the full list of messages it should hear, of which the
// first 53 are supplied here. CountingBus stands in for the event bus and records subscriptions,
// handler runs and handlers still registered. The test puts a listener of its own on every type,
// lets the hub subscribe, sends one sample of each type, shuts the hub down and sends them all
// again. The counters are cumulative, so each expected number depends on the steps before it.
HeardMessageHalf FirstHeardMessages() {
    return MakeHeardMessageHalf(
        MessageList<GameStates::BeforeAssetDownloadPromptEventArgs, GameStates::AcceptAssetDownloadPromptEventArgs,
                    GameStates::RejectAssetDownloadPromptEventArgs, Bootstrap::AllSystemsReadyEventArgs,
                    GameStates::RunFinishedEventArgs, Run::RunStartedEventArgs, Player::InventoryChangeEventArgs,
                    Platform::RateAppEventArgs, Shop::ShopScreenLifecycleEventArgs, Shop::GemShopTabChangeEventArgs,
                    ::GameStateChangeEventArgs, Billing::HardCurrencyPurchaseCompletedEvent,
                    Progression::AchievementReportedDoneEvent, Player::ConnectedToFacebookEvent,
                    Platform::MuteMusicPlayerSettingChangedEventArgs, Platform::MuteSfxPlayerSettingChangedEventArgs,
                    Player::CardUnlockedEventArgs, Ads::AdDisplayedEventArgs, Ads::AdClickedEventArgs,
                    Flock::AnalyticsGainedTokensEventArgs, Player::FeatureUnlockedEventArgs,
                    Player::Ports::Game::GuestBirdUnlockedEventArgs, GameStates::TutorialStepCompletedEventArgs,
                    Tezra::Analytics::DailyQuestClaimedEventArgs, Tezra::Analytics::DailyQuestCompletedEventArgs,
                    Run::SpellSwapEventArgs, RunScreens::SpellSwapButtonPressedEventArgs, Audio::HeadphoneJackEventArgs,
                    Platform::UserMuteMusicToggleEventArgs, Offers::OfferWasShownEventArgs, Saga::GachaOpenedEventArgs,
                    Rewards::Screens::RepeatBuyPremiumGachas, Player::GachaClaimedEventArgs,
                    TowerOfFortune::RezidEdUrereruOpenedEventArgs, Platform::NewsShownEventArgs,
                    Run::ShuffleDeckToggledEventArgs, RunScreens::ShuffleDeckEventArgs,
                    GameStates::ReloadRoomToggledEventArgs, Costumes::CostumeSetCompletedEventArgs,
                    Platform::StartedFromNotificationEventArgs, Platform::NotificationImpressionEventArgs,
                    TowerOfFortune::RezidEdUrereruActionEventArgs, Tezra::Analytics::PerformanceMonitorEvent,
                    Billing::LoyaltyPointsChangedEventArgs, Billing::LoyaltyRewardClaimedEventArgs,
                    Feats::FeatProgressEventArgs, Feats::FeatTierChangedEventArgs, Feats::FeatClaimedEventArgs,
                    Player::Storage::PlayerDataPatchedEventArgs, Tezra::Analytics::DiagnosticReportEventArgs,
                    Player::Storage::PlayerDataMergeOccurredEventArgs, Flock::GuestBirdSelectedEventArgs,
                    Profile::PlayerNameChangedEventArgs>{});
}

}  // namespace HubTestSupport

namespace {

using namespace HubTestSupport;

// A bus that counts, per message type, the handlers it runs and keeps the order of subscription.
class CountingBus final : public GameStates::IEventManager {
public:
    // Grows with every AddHandler and is not reduced on removal; the test clears it to look at the
    // hub's subscriptions alone.
    std::vector<const Runtime::TypeInfo*> subscribed;
    // Counts handlers run, not messages sent: one message with two handlers adds 2.
    std::map<const Runtime::TypeInfo*, int> runs;
    // Handlers registered at the moment, over all types.
    size_t filed = 0;

protected:
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        // Iterates over a copy, so a handler may add or remove handlers during the send without
        // invalidating the loop. One removed meanwhile still runs this time, and one added waits
        // for the next send.
        auto handlers = m_handlers[&type];
        for (const auto& [key, handler] : handlers) {
            ++runs[&type];
            handler(event);
        }
    }
    GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo& type, ErasedHandler handler) override {
        subscribed.push_back(&type);
        ++filed;
        // Keys start at 1 and come from a single counter for all types, so no two handlers share
        // one.
        m_handlers[&type].emplace_back(++m_nextKey, std::move(handler));
        return m_nextKey;
    }
    void RemoveHandlerOf(const Runtime::TypeInfo& type, GameStates::EventHandlerKey key) override {
        auto& list = m_handlers[&type];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->first != key) continue;
            // erase invalidates the iterator, so the function returns before the loop can advance
            // it. A key that is not found leaves `filed` unchanged.
            list.erase(it);
            --filed;
            return;
        }
    }

private:
    std::map<const Runtime::TypeInfo*, std::vector<std::pair<GameStates::EventHandlerKey, ErasedHandler>>> m_handlers;
    GameStates::EventHandlerKey m_nextKey = 0;
};

TEST_F(AnalyticsHubTests, EveryHeardMessageRunsOneHubHandlerInSubscriptionOrderUntilShutdown) {
    const HeardMessageHalf halves[] = {FirstHeardMessages(), SecondHeardMessages()};
    std::vector<const Runtime::TypeInfo*> types;
    for (const auto& half : halves) types.insert(types.end(), half.types.begin(), half.types.end());
    // 53 types from the first half and 52 from the second. A wrong total stops the test here,
    // since the later expectations build on it.
    ASSERT_EQ(types.size(), 105u);
    auto bus = std::make_shared<CountingBus>();
    // A listener of every type that came before the hub: it runs first, and Shutdown leaves it.
    std::vector<std::string> heard;
    for (const auto& half : halves) half.listenToEach(*bus, heard);
    // Drops the entries of the test's own listeners, so the comparison after Init sees only what
    // the hub subscribed.
    bus->subscribed.clear();
    auto hub = std::make_unique<Analytics>(storage, collector, contexts, nullptr, bus, logger);
    hub->Init(BackendTests::MakeHub(factory));
    // Equality of the whole vectors catches a missing, extra, repeated or misplaced subscription.
    EXPECT_EQ(bus->subscribed, types);
    // 105 listeners of the test plus 105 handlers of the hub make 210.
    EXPECT_EQ(bus->filed, 2 * types.size());

    for (const auto& half : halves) half.sendEach(*bus);
    EXPECT_EQ(heard.size(), types.size());
    // Two runs per type are the test's listener and one hub handler. A hub handler that sent
    // another listed message in turn would raise that type's count.
    for (const auto* type : types) EXPECT_EQ(bus->runs[type], 2) << type->Name();

    hub->Shutdown();
    // Only the 105 listeners of the test remain; fewer would mean that Shutdown removed handlers
    // that are not the hub's.
    EXPECT_EQ(bus->filed, types.size());
    for (const auto& half : halves) half.sendEach(*bus);
    EXPECT_EQ(heard.size(), 2 * types.size());
    // The counts carry on from the first round: 2 runs before Shutdown plus 1 by the test's
    // listener. A hub handler left on the bus would make it 4.
    for (const auto* type : types) EXPECT_EQ(bus->runs[type], 3) << type->Name();
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
