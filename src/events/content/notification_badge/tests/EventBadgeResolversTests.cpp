#include "events/content/notification_badge/EventBadgeResolvers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::NotificationBadge {
namespace {

using GameServer::Common::Models::Events::EventType;

// A tower whose answers about being playable or available come from one flag, so a test row sets a
// single value; every route ends in the overload that takes a reason, and the reason is left
// untouched.
class EventBadgeTestsTower final : public RezidEdUrereru::IRezidEdUrereruController {
public:
    bool playable = false;
    bool IsFeaturePlayable(std::string&) override { return playable; }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
};

class EventBadgeTestsNotifications final : public StartScreenPorts::IEventNotificationService {
public:
    // Ids in this set count as enabled; an empty set means no event has a notification.
    std::unordered_set<Runtime::Guid> enabled;
    Runtime::EventSource<Runtime::Guid, bool>& EventNotificationEnabledChanged() override { return changed; }
    bool IsNotificationEnabled(const Runtime::Guid& eventId) override { return enabled.contains(eventId); }
    Runtime::Event<Runtime::Guid, bool> changed;
};

// Answers the join-clan factory and counts what is asked of it.
class EventBadgeTestsProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    // Keeps the requests in call order, repeats included, so a test can compare the whole list.
    std::vector<UI::NotificationBadgeType> asked;
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType type) override {
        asked.push_back(type);
        return std::make_shared<JoinClanBadgeResolverFactory>();
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType type, std::any) override {
        // The data is dropped and the call forwarded, so requests through either overload land in
        // the same record.
        return GetResolverFactory(type);
    }
};

// Reads the state without an event loop, which works only for resolvers that complete at once.
// EXPECT_TRUE records a failure but does not stop, so Result is still called on an unfinished
// task.
bool EventBadgeTestsState(UI::INotificationBadgeResolver& resolver) {
    Runtime::Task<bool> state = resolver.GetNotificationState();
    EXPECT_TRUE(state.IsCompleted());
    return state.Result();
}

TEST(EventButtonBadge, LightsForTheAdventureOrForAnEnabledNotificationOfAnAccessibleEvent) {
    struct Case {
        EventType type;
        bool towerPlayable;
        bool notificationEnabled;
        bool adventureLit;
        bool expected;
    };
    // The columns are event type, tower playable, notification enabled, adventure lit and expected
    // state. In the fifth row the event is accessible but its id is not enabled, so the second
    // half of the resolver's condition fails and the badge stays off.
    const Case cases[] = {
        {EventType::GameplayCostumeEvent, false, true, false, false},  // tower locked
        {EventType::GameplayCostumeEvent, false, true, true, true},    // the adventure resolver lights it
        {EventType::GameplayCostumeEvent, false, false, true, true},
        {EventType::GameplayCostumeEvent, true, true, false, true},
        {EventType::GameplayCostumeEvent, true, false, false, false},
        {EventType::CostumeChestEvent, false, true, false, true},  // not a gameplay event: always accessible
        {EventType::MiniMetaEvent, false, false, false, false},
    };
    for (const Case& c : cases) {
        auto tower = std::make_shared<EventBadgeTestsTower>();
        tower->playable = c.towerPlayable;
        auto notifications = std::make_shared<EventBadgeTestsNotifications>();
        auto event = std::make_shared<const GameServer::Common::Models::Events::Event>(
            Tezra::Events::Testing::MakeEvent(Runtime::DateTime(2026, 3, 1), Runtime::DateTime(2026, 3, 2), c.type));
        if (c.notificationEnabled) notifications->enabled.insert(event->Id());
        EventButtonBadgeResolver resolver(std::make_shared<Access::EventAccessibilityProvider>(tower), notifications,
                                          std::make_shared<UI::StaticStateBadgeResolver>(c.adventureLit), event);
        EXPECT_EQ(EventBadgeTestsState(resolver), c.expected)
            << static_cast<int>(c.type) << " tower " << c.towerPlayable << " notification " << c.notificationEnabled
            << " adventure " << c.adventureLit;
    }
}

TEST(EventButtonBadge, TheFactoryBuildsTheResolverOfItsEventFromTheServiceLocator) {
    // The golden pig's button shows exactly the event button's badge.
    for (const EventType type : {EventType::CostumeChestEvent, EventType::GameplayGoldenPigEvent}) {
        auto event = std::make_shared<const GameServer::Common::Models::Events::Event>(
            Tezra::Events::Testing::MakeEvent(Runtime::DateTime(2026, 3, 1), Runtime::DateTime(2026, 3, 2), type));
        EventBadgeTestsProvider provider;
        std::unique_ptr<UI::IBadgeResolverFactory> factory;
        if (type == EventType::GameplayGoldenPigEvent)
            factory = std::make_unique<GoldenPigBadgeResolverFactory>(std::any(EventData(event)));
        else factory = std::make_unique<EventBadgeResolverFactory>(std::any(EventData(event)));
        // Declared before Create and alive until the end of the pass, so it covers errors logged
        // while the resolver is built as well as while it is asked.
        TestSupport::ExpectLoggedErrors expected("has no event controller");
        auto resolver = factory->Create(provider);
        // ASSERT rather than EXPECT, because the next line dereferences the resolver. The golden
        // pig factory has to yield the same concrete type as the event factory.
        ASSERT_NE(dynamic_cast<EventButtonBadgeResolver*>(resolver.get()), nullptr);
        EXPECT_FALSE(EventBadgeTestsState(*resolver));  // without an event controller no notification is enabled
    }
    // Data of another type is refused in the constructor already; Create is not reached.
    EXPECT_THROW(EventBadgeResolverFactory{std::any(std::string("not an event"))}, Runtime::ArgumentException);
    EXPECT_THROW(GoldenPigBadgeResolverFactory{std::any(std::string("not an event"))}, Runtime::ArgumentException);
}

TEST(ClanBadges, TheClanEventsAndJoinClanBadgesNeverLight) {
    EventBadgeTestsProvider provider;
    auto clan = ClanBadgeResolverFactory().Create(provider);
    ASSERT_NE(clan, nullptr);
    EXPECT_FALSE(EventBadgeTestsState(*clan));
    // Comparing the whole list proves that the clan factory asked once, and for no other badge
    // type.
    EXPECT_EQ(provider.asked, std::vector<UI::NotificationBadgeType>{UI::NotificationBadgeType::JoinClan});
    EXPECT_EQ(JoinClanBadgeResolverFactory().Create(provider), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Events::NotificationBadge
