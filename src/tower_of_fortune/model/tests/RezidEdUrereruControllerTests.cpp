// The tower controller: free entries, the time until the next free period and whether the tower
// may be used and played.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/document/PlayerProgress.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"

namespace Brask::Tezra::RezidEdUrereru {
namespace {

using namespace Testing;

// The controller and the test share this progress object, so the test also sees what the
// controller writes to it.
class RezidEdUrereruControllerTestsProgress final : public RezidEdUrereruController::ProgressProvider {
public:
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Acts as both the locator and the gate it returns, so one object sets the answer and records the
// question.
class Gate final : public Saga::IFeatureGate, public Saga::IFeatureGateLocator {
public:
    Saga::FeatureAccessResult access{true, 0, ""};
    // Empty until a gate is requested, which tells "never asked" apart from any feature.
    std::optional<FeatureUnlock::FeatureUnlock> asked;
    Saga::FeatureAccessResult RequestAccess() override { return access; }
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock feature) override {
        asked = feature;
        // The aliasing constructor with an empty owner gives a pointer that owns nothing. A plain
        // shared_ptr to this would delete an object the fixture already owns. The gate must
        // therefore outlive every pointer handed out.
        return std::shared_ptr<Saga::IFeatureGate>(std::shared_ptr<void>(), this);
    }
};

struct ControllerFixture {
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2024, 3, 1, 12, 0, 0));
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<RezidEdUrereruControllerTestsProgress> progress =
        std::make_shared<RezidEdUrereruControllerTestsProgress>();
    std::shared_ptr<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>> source =
        std::make_shared<FakeConfigurationDataProvider<RezidEdUrereruConfiguration>>();
    // Declared last because members are initialised in order and the controller takes the four
    // above.
    RezidEdUrereruController controller{clock, gate, progress, source};
};

TEST(RezidEdUrereruControllerTest, ANewPlayerHasAFreeEntryAndTheTowerIsOpen) {
    ControllerFixture f;
    f.progress->progress->FreeRezidEdUrereruEntriesUsed = 5;  // a long-past period resets the counter
    // The query itself resets the counter once the period is over, so the counter is checked only
    // after this call.
    EXPECT_TRUE(f.controller.HasFreeEntryAvailable());
    EXPECT_EQ(f.progress->progress->FreeRezidEdUrereruEntriesUsed, 0);
    // A negative time means the opening moment has already passed.
    EXPECT_LT(f.controller.TimeUntilTowerIsOpened(), Runtime::TimeSpan());
}

// 10 minutes gone and 1190 left make a period of 1200 minutes, or 20 hours. Within it the counter
// is kept: two used entries leave none, one used entry leaves another.
TEST(RezidEdUrereruControllerTest, TwoEntriesUsedTenMinutesAgoLeaveNoneFor1190Minutes) {
    ControllerFixture f;
    f.progress->progress->RezidEdUrereruPlayedTimestamp = f.clock->now - Runtime::TimeSpan::FromMinutes(10);
    f.progress->progress->FreeRezidEdUrereruEntriesUsed = 2;
    EXPECT_FALSE(f.controller.HasFreeEntryAvailable());
    EXPECT_EQ(f.progress->progress->FreeRezidEdUrereruEntriesUsed, 2);
    EXPECT_EQ(f.controller.TimeUntilTowerIsOpened(), Runtime::TimeSpan::FromMinutes(1190));
    f.progress->progress->FreeRezidEdUrereruEntriesUsed = 1;
    EXPECT_TRUE(f.controller.HasFreeEntryAvailable());
}

TEST(RezidEdUrereruControllerTest, AvailabilityAndPlayabilityGiveTheirReasons) {
    struct Case {
        bool allowed, unlocked, synced;
        bool available, playable;
        const char* reason;
    };
    // The rows give the obstacles one at a time: feature not allowed, gate locked, clock not
    // synced, none. The third row shows that an unsynced clock blocks playing but not
    // availability.
    for (const Case& c : {Case{false, true, true, false, false, "Clan-Feature-Unavailable"},
                          Case{true, false, true, false, false, "Reach level 12"},
                          Case{true, true, false, true, false, "No-Connection-Window-Message"},
                          Case{true, true, true, true, true, ""}}) {
        ControllerFixture f;
        f.source->value.RezidEdUrereruFeatureAllowed = c.allowed;
        f.gate->access = {c.unlocked, 12, c.unlocked ? "" : "Reach level 12"};
        f.clock->synced = c.synced;
        std::string availableReason = "stale";
        EXPECT_EQ(f.controller.IsFeatureAvailable(availableReason), c.available) << c.reason;
        // Starts with a wrong text so that the last row proves the reason is cleared on success,
        // not merely left alone.
        std::string reason = "stale";
        EXPECT_EQ(f.controller.IsFeaturePlayable(reason), c.playable) << c.reason;
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(f.controller.IsFeaturePlayable(), c.playable);
        // With the feature switched off the test leaves open whether the gate is asked at all.
        if (c.allowed) {
            EXPECT_EQ(f.gate->asked, FeatureUnlock::FeatureUnlock::RezidEdUrereru);
        }
    }
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru
