// The arena coin rush's access and its once-per-event announcement record.
#include <gtest/gtest.h>

#include <memory>

#include "events/content/arena/ArenaCoinRush.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/ports/saga/FeatureGates.h"

namespace Brask::Tezra::Events::ArenaCoinRush {
namespace {

using GameServer::Common::Models::Events::EventType;

// Open by default and read at each request, so a test can lock the arena halfway through.
struct ArenaCoinRushTestsGate final : Saga::IFeatureGate {
    bool unlocked = true;
    Saga::FeatureAccessResult RequestAccess() override { return {unlocked, 0, ""}; }
};

struct ArenaCoinRushTestsGates final : Saga::IFeatureGateLocator {
    std::shared_ptr<ArenaCoinRushTestsGate> arena = std::make_shared<ArenaCoinRushTestsGate>();
    std::shared_ptr<Saga::IFeatureGate> GetGate(::Brask::Tezra::FeatureUnlock::FeatureUnlock feature) override {
        // Other features get no gate at all, so a provider that asks for the wrong one cannot pass
        // as unlocked.
        return feature == ::Brask::Tezra::FeatureUnlock::FeatureUnlock::Arena ? arena : nullptr;
    }
};

class ArenaCoinRushTests : public ::testing::Test {
protected:
    ::Brask::Tezra::Events::Testing::ContentEvents events;
    std::shared_ptr<ArenaCoinRushTestsGates> gates = std::make_shared<ArenaCoinRushTestsGates>();
    ArenaCoinRushAccessProvider access{gates, events.controller};
};

// The gate starts unlocked, so the first refusal can only come from the missing arena event.
TEST_F(ArenaCoinRushTests, AccessNeedsARunningArenaCoinRushAndAnUnlockedArenaAndIgnoresOtherKinds) {
    events.Add(EventType::AQBCoinRushEvent);
    events.Update();
    EXPECT_FALSE(access.IsAccessible()) << "a bootcamp coin rush is no arena coin rush";
    EXPECT_EQ(access.GetArenaCoinRushEvent(), nullptr);

    auto arena = events.Add(EventType::ArenaCoinRush);
    events.Update();
    EXPECT_EQ(access.GetArenaCoinRushEvent(), arena);
    EXPECT_TRUE(access.IsAccessible());
    // The event still runs and the provider is the same object, so the changed answer shows that
    // the gate is asked anew on each call.
    gates->arena->unlocked = false;
    EXPECT_FALSE(access.IsAccessible());

    // A missing gate locator or controller has to give a plain refusal, not an exception.
    EXPECT_FALSE(ArenaCoinRushAccessProvider(nullptr, events.controller).IsAccessible());
    EXPECT_FALSE(ArenaCoinRushAccessProvider(gates, nullptr).IsAccessible());
}

TEST_F(ArenaCoinRushTests, AnAnnouncementCountsOnlyForTheSameEventStrictlyInsideItsPeriod) {
    auto event = events.Add(EventType::ArenaCoinRush);
    // Relies on the added event lasting longer than one minute.
    const Runtime::DateTime inside = event->StartDate + Runtime::TimeSpan::FromMinutes(1);
    struct Case {
        const char* name;
        bool sameId;
        Runtime::DateTime timestamp;
        bool shown;
    };
    // Both bounds are exclusive: for an event from 10:00 to 12:00, a record stamped 10:01 counts,
    // while one stamped 10:00 or 12:00 does not.
    const Case cases[] = {
        {"inside", true, inside, true},
        {"at the start", true, event->StartDate, false},
        {"at the end", true, event->EndDate, false},
        {"before the start", true, event->StartDate - Runtime::TimeSpan::FromSeconds(1), false},
        {"another event's", false, inside, false},
    };
    for (const Case& c : cases) {
        ArenaCoinRushEventData data;
        // A new id cannot match the event's, so the last case shows that a fitting timestamp alone
        // is not enough.
        data.LastEventAnnounced = c.sameId ? event->Id() : Runtime::Guid::NewGuid();
        data.LastAnnouncementTimestamp = c.timestamp;
        EXPECT_EQ(ArenaCoinRushAnnouncement::HasAlreadyShown(*event, data), c.shown) << c.name;
    }
}

TEST_F(ArenaCoinRushTests, RegisteringBlocksTheSameEventButNotANewOne) {
    auto first = events.Add(EventType::ArenaCoinRush);
    ArenaCoinRushEventData data;
    // An empty record must not count as an announcement.
    EXPECT_FALSE(ArenaCoinRushAnnouncement::HasAlreadyShown(*first, data));
    // The time given has to lie strictly inside the event's period, or the check after it would
    // not see the announcement.
    ArenaCoinRushAnnouncement::Register(*first, data, events.time->now);
    EXPECT_EQ(data.LastEventAnnounced, first->Id());
    EXPECT_EQ(data.LastAnnouncementTimestamp, events.time->now);
    EXPECT_TRUE(ArenaCoinRushAnnouncement::HasAlreadyShown(*first, data));

    // The record holds a single event id, still the first one's here, so the second event is free
    // to be announced.
    auto second = events.Add(EventType::ArenaCoinRush);
    EXPECT_FALSE(ArenaCoinRushAnnouncement::HasAlreadyShown(*second, data));
}

}  // namespace
}  // namespace Brask::Tezra::Events::ArenaCoinRush
