// The two saga badges: EnterSagaMap follows what the other start-screen badges show, PlaySagaMap
// asks their resolvers (events and daily deals last, the gem shop left out), and the progression
// criteria switch both off from the 51st unlocked level.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "player/config/FeatureConfigurationRecords.h"
#include "player/document/PlayerProgress.h"
#include "saga/quests/SagaMapBadges.h"
#include "server/model/events/Event.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Saga::NotificationBadge {
namespace {

using UI::NotificationBadgeType;

// Runs the two saga badge factories against a fake provider and checks which other badges they
// consult, in what order, and when they stop. A factory builds a resolver from the provider, and
// the provider's own resolvers add their kind to one shared list when they are asked for their
// state. Data passed along with a request is noted earlier, when the resolver is built, so the
// tests can tell building a resolver from asking it.
class CountingResolver final : public UI::INotificationBadgeResolver {
public:
    CountingResolver(bool state, std::vector<NotificationBadgeType>& asked, NotificationBadgeType type)
        : m_state(state), m_asked(asked), m_type(type) {}
    Runtime::Task<bool> GetNotificationState() override {
        m_asked.push_back(m_type);
        return Runtime::FromResult(m_state);
    }

private:
    bool m_state;
    // Refers to the provider's list, so the provider has to outlive the resolvers it hands out.
    std::vector<NotificationBadgeType>& m_asked;
    NotificationBadgeType m_type;
};

// Every kind answers false unless `states` says otherwise; events answer by their label.
class FakeProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    std::map<NotificationBadgeType, bool> states;
    std::map<std::string, bool> eventStates;
    std::vector<NotificationBadgeType> asked;
    std::vector<std::string> eventsGiven;
    bool dailyDealDataGiven = false;

    class Factory final : public UI::IBadgeResolverFactory {
    public:
        Factory(std::shared_ptr<UI::INotificationBadgeResolver> resolver) : m_resolver(std::move(resolver)) {}
        // Hands back the one resolver made in advance and ignores the provider passed in, so a
        // repeated Create returns the same object.
        std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider&) override {
            return m_resolver;
        }

    private:
        std::shared_ptr<UI::INotificationBadgeResolver> m_resolver;
    };

    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type) override {
        // The state is read from the map here, while the resolver is built, so a test must fill
        // `states` before calling Resolve. A kind that is not in the map is inserted as false.
        return std::make_shared<Factory>(std::make_shared<CountingResolver>(states[type], asked, type));
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type, std::any data) override {
        bool state = false;
        // The pointer form of any_cast gives null on another type instead of throwing, so the type
        // of the data picks the branch. The stored type must match exactly; data of an unknown
        // type leaves the state false.
        if (auto* event = std::any_cast<Events::BossSwapPorts::LiveEventPtr>(&data)) {
            eventsGiven.push_back((*event)->TargetPlatform);
            state = eventStates[(*event)->TargetPlatform];
        } else if (std::any_cast<DailyDealBadgeResolverData>(&data) != nullptr) {
            // Records that the daily deals were requested with their own data, which the overload
            // without data would not show.
            dailyDealDataGiven = true;
            state = states[type];
        }
        return std::make_shared<Factory>(std::make_shared<CountingResolver>(state, asked, type));
    }
};

// Hands out the events in the order a test lists them. The refresh event is only there to satisfy
// the interface; nothing here raises it.
class FakeEvents final : public Events::BossSwapPorts::IRunningEventFetcher {
public:
    std::vector<Events::BossSwapPorts::LiveEventPtr> running;
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return m_refreshed; }
    std::vector<Events::BossSwapPorts::LiveEventPtr> GetRunningEvents() override { return running; }

private:
    Runtime::Event<> m_refreshed;
};

Events::BossSwapPorts::LiveEventPtr EventWithId(const std::string& id) {
    auto event = std::make_shared<Events::BossSwapPorts::LiveEvent>();
    event->TargetPlatform = id;  // a label the fake provider reads
    return event;
}

// Builds a fresh resolver for each call, so repeated calls on one factory see the current state.
// The fakes answer at once, so the task is expected to be complete before its result is read.
bool Resolve(UI::IBadgeResolverFactory& factory, UI::IBadgeResolverFactoryProvider& provider) {
    Runtime::Task<bool> state = factory.Create(provider)->GetNotificationState();
    EXPECT_TRUE(state.IsCompleted());
    return state.Result();
}

TEST(SagaMapBadgeTest, EnterSagaMapIsOnOnlyWhileNoOtherStartScreenBadgeIsVisible) {
    auto tracker = std::make_shared<UI::NotificationBadgeVisibilityTracker>();
    EnterSagaMapBadgeResolverFactory factory(tracker);
    FakeProvider provider;
    EXPECT_TRUE(Resolve(factory, provider)) << "nothing visible anywhere";
    tracker->SetVisibility(NotificationBadgeType::EnterSagaMap, 1, true);
    EXPECT_TRUE(Resolve(factory, provider)) << "its own badge does not count";
    // The badge is switched on and off again with the same factory, so the result must follow the
    // tracker each time. The gem shop button counts here, although PlaySagaMap leaves it out.
    for (NotificationBadgeType type : {NotificationBadgeType::HatShop, NotificationBadgeType::GemShopButton}) {
        SCOPED_TRACE(static_cast<int>(type));
        tracker->SetVisibility(type, 7, true);
        EXPECT_FALSE(Resolve(factory, provider));
        tracker->SetVisibility(type, 7, false);
        EXPECT_TRUE(Resolve(factory, provider));
    }
    EXPECT_TRUE(provider.asked.empty()) << "the provider is not used";
}

TEST(SagaMapBadgeTest, PlaySagaMapAsksTheOtherResolversInOrderEventsAndDailyDealsLast) {
    auto events = std::make_shared<FakeEvents>();
    events->running = {EventWithId("e1"), EventWithId("e2")};
    PlaySagaMapBadgeResolverFactory factory(events);
    FakeProvider provider;
    // Nothing reports, so no resolver ends the search early and the whole list gets asked; this
    // makes the order below complete.
    EXPECT_TRUE(Resolve(factory, provider)) << "nothing to report";
    using T = NotificationBadgeType;
    // Fifteen entries: twelve fixed kinds, SpecialEvents once for each of the two running events,
    // then the daily deals.
    const std::vector<T> expected = {
        T::EnterArena,          T::EnterAquilor,        T::BonusShopTab,     T::HatShop,
        T::PiggyMail,           T::EnterHatchling,      T::EnterDailyQuests, T::Gacha,
        T::EnterRezidEdUrereru, T::EnterDailyChallenge, T::ClanEvents,       T::StartScreenBirdCard,
        T::SpecialEvents,       T::SpecialEvents,       T::DailyDeals};
    EXPECT_EQ(provider.asked, expected);
    EXPECT_EQ(provider.eventsGiven, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_TRUE(provider.dailyDealDataGiven);
}

TEST(SagaMapBadgeTest, PlaySagaMapIsOffAtTheFirstResolverThatReportsButNotForTheGemShop) {
    auto events = std::make_shared<FakeEvents>();
    events->running = {EventWithId("e1"), EventWithId("e2")};
    PlaySagaMapBadgeResolverFactory factory(events);

    FakeProvider gemShopOnly;
    gemShopOnly.states[NotificationBadgeType::GemShopButton] = true;
    // Stays on although the gem shop would report, because its resolver is never asked.
    EXPECT_TRUE(Resolve(factory, gemShopOnly));

    FakeProvider runningEvent;
    runningEvent.eventStates["e1"] = true;
    EXPECT_FALSE(Resolve(factory, runningEvent));
    // The first event reports and ends the search, so SpecialEvents is the last kind asked. Both
    // events were already handed to the provider by then, because their resolvers are built before
    // the asking starts.
    EXPECT_EQ(runningEvent.asked.back(), NotificationBadgeType::SpecialEvents);
    EXPECT_EQ(runningEvent.eventsGiven.size(), 2u) << "every running event's resolver is built";
    EXPECT_EQ(std::count(runningEvent.asked.begin(), runningEvent.asked.end(), NotificationBadgeType::SpecialEvents), 1)
        << "the second event and the daily deals are not asked";

    FakeProvider hatShop;
    hatShop.states[NotificationBadgeType::HatShop] = true;
    EXPECT_FALSE(Resolve(factory, hatShop));
    // The kinds before it in the order are EnterArena, EnterAquilor and BonusShopTab, which all
    // answer false.
    EXPECT_EQ(hatShop.asked.size(), 4u) << "stops at the fourth kind";
}

}  // namespace
}  // namespace Brask::Tezra::Saga::NotificationBadge
