/*
 * Tests the anniversary helper against an event controller whose event list and clock the test
 * sets by hand. The fixture initialises the helper before events are added, so a change of the
 * list reaches it only through an Update call, while a change of the clock counts at the next
 * question. The cases cover the refusals without a running event, the cached event with its date
 * bounds, and the claimed-level count with disposal.
 */
#include "events/content/AnniversaryEventHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/orchestration/root/Game.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Events::Testing {
namespace {

using GameServer::Common::Models::Events::EventType;
using Runtime::TimeSpan;

// Four tiles: one terrain, no run settings, two terrains, and an empty terrain list. The expected
// ids are Cliffs and Beach: the first terrain of each tile that has one, so Cave is left out.
constexpr const char* kAnniversaryHelperTiles =
    R"({"Tiles":[{"RunSettings":{"PredefinedTerrains":[{"TerrainId":"Cliffs"}]}},{},)"
    R"({"RunSettings":{"PredefinedTerrains":[{"TerrainId":"Beach"},{"TerrainId":"Cave"}]}},)"
    R"({"RunSettings":{"PredefinedTerrains":[]}}]})";

// The events member is declared before the helper because the helper's initialiser uses its
// controller and clock; destruction in reverse order keeps them alive until the helper is gone.
struct AnniversaryHelperFixture {
    AnniversaryHelperFixture() { helper->Initialize(); }
    ~AnniversaryHelperFixture() { helper->Dispose(); }
    ContentEvents events;
    std::shared_ptr<AnniversaryEventHelper> helper =
        std::make_shared<AnniversaryEventHelper>(events.controller, events.time);
};

TEST(AnniversaryEventHelper, WithoutARunningEventItIsInactiveAndTheGuardedCallsRefuse) {
    AnniversaryHelperFixture f;
    // An event of another kind is running, so the refusals below depend on the event's type and
    // not on an empty list.
    f.events.Add(EventType::FeatherFrenzyEvent);
    f.events.Update();
    EXPECT_FALSE(f.helper->IsEventActive());
    EXPECT_THROW(f.helper->EventConfiguration(), Runtime::InvalidOperationException);
    for (const auto& call : std::vector<std::function<void()>>{[&] { f.helper->GetEventId(); },
                                                               [&] { f.helper->GetCompletedLevelsCount(); },
                                                               [&] { f.helper->GetTerrainIds(); }}) {
        try {
            call();
            ADD_FAILURE() << "a guarded call answered without a running event";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "Make sure the event is running before calling this!");
        }
    }
}

TEST(AnniversaryEventHelper, CachesTheFirstRunningEventAtEachRefreshAndCountsBothEndsAsActive) {
    AnniversaryHelperFixture f;
    auto first = f.events.Add(EventType::TenthAnniversaryEvent, kAnniversaryHelperTiles);
    // Same type and same hours as the first but without tiles, so the terrain and tile checks
    // below would fail if this one were chosen.
    f.events.Add(EventType::TenthAnniversaryEvent);
    EXPECT_FALSE(f.helper->IsEventActive());  // nothing until the first refresh
    f.events.Update();

    EXPECT_EQ(f.helper->GetEventId(), first->Id().ToString());
    EXPECT_EQ(f.helper->GetTerrainIds(), (std::vector<std::string>{"Cliffs", "Beach"}));
    EXPECT_EQ(f.helper->EventConfiguration()->TilesOrEmpty().size(), 4u);

    const Runtime::DateTime now = f.events.time->now;
    f.events.time->now = first->StartDate;
    EXPECT_TRUE(f.helper->IsEventActive());
    f.events.time->now = first->EndDate;
    EXPECT_TRUE(f.helper->IsEventActive());
    // One tick is the smallest step of the clock, so this is the first moment past the inclusive
    // end.
    f.events.time->now = first->EndDate + TimeSpan::FromTicks(1);
    EXPECT_FALSE(f.helper->IsEventActive());  // still cached, no longer active
    EXPECT_NO_THROW(f.helper->EventConfiguration());

    // The next refresh drops an event that no longer runs.
    f.events.time->now = now;
    // With the clock back inside the event's dates, the inactive answer below can come only from
    // the emptied list.
    f.events.source->active.clear();
    f.events.Update();
    EXPECT_FALSE(f.helper->IsEventActive());
    EXPECT_THROW(f.helper->EventConfiguration(), Runtime::InvalidOperationException);
}

TEST(AnniversaryEventHelper, CountsTheClaimedLevelsOfTheEventsDataAndStopsFollowingRefreshesOnceDisposed) {
    // Registered first, since the test fetches the event's data component from the controller
    // below and dereferences it unchecked.
    RegisterEventDataComponents();
    AnniversaryHelperFixture f;
    auto event = f.events.Add(EventType::TenthAnniversaryEvent);
    f.events.Update();
    // Written after the refresh, so a count of 3 shows that the helper does not answer with a
    // number cached at Update.
    f.events.controller->GetEventDataComponent<IGameplayChallengeEventData>(*event)->ClaimedLevels() = 3;
    EXPECT_EQ(f.helper->GetCompletedLevelsCount(), 3);

    // The fixture's destructor disposes the helper a second time, so Dispose has to tolerate being
    // repeated.
    f.helper->Dispose();
    f.events.source->active.clear();
    f.events.Update();
    EXPECT_TRUE(f.helper->IsEventActive());
    // The game's shutdown disposes the helper it finds by this class name.
    const IAnniversaryEventHelper& helper = *f.helper;
    EXPECT_EQ(Runtime::TypeRegistry::FullNameOf(typeid(helper)), GameStates::Game::kAnniversaryEventHelperType);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
