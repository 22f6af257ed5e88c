/*
 * Drives the start-screen pet through Init, bus events and engine frames, and checks the last
 * state it asked its visuals for. Each test builds its own screen, which wires one pet component
 * to a shared PetWorld (controller, bus and clock) and swaps the visuals for a recorder. Pet data
 * goes in through the controller before Init, since Init is what produces the first shown state.
 * Later changes arrive as a bus event or by moving the clock and running frames.
 */
#include <gtest/gtest.h>

#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/hatchling/HatchlingVisuals.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/hatchling/ui/GUIStartScreenHatchling.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

// Records what the start screen asks the models to show.
class GUIStartScreenHatchlingTestsRecordingVisuals final : public HatchlingVisualsHandler {
public:
    void SetVisuals(State state, int32_t, bool, bool) override { shown.push_back(state); }
    std::vector<State> shown;
};

struct GUIStartScreenHatchlingTestsStartScreen {
    GUIStartScreenHatchlingTestsStartScreen() {
        auto* models = Engine::GameObject::Create("Models");
        models->SetActive(false);  // the models stay asleep: only what is asked of them counts
        visuals = models->AddComponent<GUIStartScreenHatchlingTestsRecordingVisuals>();
        pet = Engine::GameObject::Create("StartScreenPet")->AddComponent<GUIStartScreenHatchling>();
        pet->m_visuals = visuals;
        pet->controller = world.hatchling;
        pet->eventManager = world.bus;
        pet->serverTime = world.clock;
        world.bus->RegisterHandler<HatchlingScoreMultiplierUpdatedEvent>(
            std::function<void(const HatchlingScoreMultiplierUpdatedEvent&)>([this](const auto&) { ++refreshes; }));
    }
    // Looks at the latest request only, so earlier states in the same test don't matter; Unknown
    // means nothing was ever requested.
    State Shown() const { return visuals->shown.empty() ? State::Unknown : visuals->shown.back(); }

    // Members are built in this order before the constructor body runs, so the loop exists before
    // any game object is created and is destroyed last.
    Engine::EngineLoop loop;
    PetWorld world;
    GUIStartScreenHatchlingTestsRecordingVisuals* visuals = nullptr;
    GUIStartScreenHatchling* pet = nullptr;
    int refreshes = 0;
};

TEST(GUIStartScreenHatchlingTests, APetThatDiedUnseenShowsAsDyingUntilItsDeathIsWatched) {
    GUIStartScreenHatchlingTestsStartScreen screen;
    auto dead = HatchedPet(screen.world.clock->now - Runtime::TimeSpan::FromMinutes(600));
    dead.DeathTime = screen.world.clock->now - Runtime::TimeSpan::FromMinutes(1);
    screen.world.hatchling->UpdatePlayerHatchling(dead);
    // Drops anything counted during setup, so the single refresh expected below comes from Init
    // alone.
    screen.refreshes = 0;
    screen.pet->Init();
    EXPECT_EQ(screen.Shown(), State::Dying);
    EXPECT_EQ(screen.refreshes, 1) << "the multiplier views hear of the dead pet";

    screen.world.hatchling->SetPlayerHasSeenHatchlingDeath(dead.Id);
    // The event carries None yet Dead is expected, so the screen must work out the state again
    // from the pet instead of showing the event's value.
    screen.world.bus->Send(Pet::HatchlingStateChangeEvent{State::None, 1});
    EXPECT_EQ(screen.Shown(), State::Dead);
}

TEST(GUIStartScreenHatchlingTests, WithoutAPetTheScreenShowsTheEgg) {
    GUIStartScreenHatchlingTestsStartScreen screen;
    screen.pet->Init();
    ASSERT_TRUE(screen.pet->LastStatus());
    EXPECT_EQ(screen.pet->LastStatus()->Id, -1);
    EXPECT_EQ(screen.Shown(), State::None);
}

TEST(GUIStartScreenHatchlingTests, APassedStateChangeRefreshesWithinASecondOfRealTime) {
    GUIStartScreenHatchlingTestsStartScreen screen;
    auto pet = HatchedPet(screen.world.clock->now - Runtime::TimeSpan::FromMinutes(600));
    pet.LastFedTime = screen.world.clock->now - Runtime::TimeSpan::FromMinutes(30);
    pet.FeedAgainTime = screen.world.clock->now + Runtime::TimeSpan::FromMinutes(30);
    screen.world.hatchling->UpdatePlayerHatchling(pet);
    screen.pet->Init();
    ASSERT_EQ(screen.Shown(), State::Fed);

    Engine::Time::SetTimeScale(0.0f);  // the game is paused; the start screen's clock is not
    // Feeding is due at +30 minutes, so +31 puts the clock one minute past the change from Fed to
    // Hungry.
    screen.world.clock->now = screen.world.clock->now + Runtime::TimeSpan::FromMinutes(31);
    // Four frames of 0.26 s make 1.04 s, just over the one second allowed for the refresh.
    screen.loop.RunFrames(4, 0.26);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(screen.Shown(), State::Hungry);
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
