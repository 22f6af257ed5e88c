// The scripted player's shots through the bird's own input: the remote's buttons, read from the
// engine's input by the pad input, aim and release a bird in a headless room.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "game/birds/abilities/Abilities.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "engine/Time.h"
#include "client/LevelPlayer.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunProgress.h"
#include "platform/input/GameInputBehaviour.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class LevelPlayerShotTest : public BirdTest {};

// Each shot leaves the slingshot in the plan's direction, within what the bird's press steps can
// reach. (How far the bird itself follows the pull point is the bird's affair: in this small
// headless room it trails it, so the shots pull fully.)
TEST_F(LevelPlayerShotTest, TheBirdLeavesAtThePlansAngle) {
    struct Case {
        Play::Shot shot;
    };
    const Case cases[] = {{{30.0, 1.0}}, {{55.0, 1.0}}, {{-10.0, 1.0}}};
    for (const Case& c : cases) {
        Slingshot* slingshot = MakeSlingshot(5.0f, 20.0f);
        // Steps fine enough for this small slingshot (the pull point starts 100 units behind the
        // bird and 50 below it).
        Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.2f; });
        Load(slingshot, bird);
        Platform::Input::GameInputBehaviour::Bootstrap();
        auto fired = Record<FireSlingshotEventArgs>();
        Engine::ScriptedInput input;
        std::vector<std::string> lines;
        Play::LevelPlayer player(bus, input, 1, {c.shot}, [&](const std::string& line) { lines.push_back(line); });
        player.StartInRun();
        for (int frame = 0; frame < 4000 && fired->empty(); ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        ASSERT_EQ(fired->size(), 1u) << c.shot.AngleDegrees << ": waiting for " << player.Waiting();
        const auto velocity = fired->front().LaunchVelocity;
        const double angle = std::atan2(velocity.y, velocity.x) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(angle, c.shot.AngleDegrees, 3.0) << c.shot.AngleDegrees;
        EXPECT_GT(fired->front().PullFactor, 0.0f) << c.shot.AngleDegrees;
        EXPECT_TRUE(bird->IsFired());
        // The plan is spent: nothing more is pressed for a bird that comes next.
        player.AfterFrame();
        loop.Step(kFrame);
        player.AfterFrame();
        loop.Step(kFrame);
        player.AfterFrame();
        EXPECT_EQ(player.ShotsFired(), 1);
        EXPECT_TRUE(lines.empty());
        Engine::Object::DestroyImmediate(slingshot->GameObject());
        Engine::Object::DestroyImmediate(bird->GameObject());
        if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
    }
}

// The shipped run scene has no main camera: the pad's pull point still steers the bird, so two
// plans launch at their own angles, and at the speeds their pulls give.
TEST_F(LevelPlayerShotTest, EachPlanLaunchesAtItsOwnAngleAndSpeedWithoutAMainCamera) {
    Engine::Object::DestroyImmediate(mainCamera->GameObject());
    mainCamera = nullptr;
    constexpr float kPullBack = 5.0f;
    constexpr float kPower = 20.0f;
    const Play::Shot plans[] = {{30.0, 1.0}, {60.0, 0.6}, {-20.0, 0.8}};
    for (const Play::Shot& plan : plans) {
        Slingshot* slingshot = MakeSlingshot(kPullBack, kPower);
        Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.1f; });
        Load(slingshot, bird);
        Platform::Input::GameInputBehaviour::Bootstrap();
        auto fired = Record<FireSlingshotEventArgs>();
        Engine::ScriptedInput input;
        Play::LevelPlayer player(bus, input, 1, {plan}, [](const std::string&) {});
        player.StartInRun();
        for (int frame = 0; frame < 4000 && fired->empty(); ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        ASSERT_EQ(fired->size(), 1u) << plan.AngleDegrees << ": waiting for " << player.Waiting();
        const auto velocity = fired->front().LaunchVelocity;
        const double angle = std::atan2(velocity.y, velocity.x) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(angle, plan.AngleDegrees, 3.0) << plan.AngleDegrees;
        EXPECT_NEAR(velocity.Magnitude(), plan.Pull * kPower, 0.05 * kPower) << plan.AngleDegrees;
        EXPECT_NEAR(fired->front().PullFactor, plan.Pull, 0.05) << plan.AngleDegrees;
        Engine::Object::DestroyImmediate(slingshot->GameObject());
        Engine::Object::DestroyImmediate(bird->GameObject());
        if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
    }
}

// An ability that notes the game time of each activation it accepts.
class TimedAbility final : public ShootableAbility {
public:
    std::vector<float> at;
    bool ClickedInMidAir() override {
        const bool accepted = ShootableAbility::ClickedInMidAir();
        if (accepted) at.push_back(Engine::Time::ScaledTime());
        return accepted;
    }
};

// A shot with a tap time fires the flying bird's ability that long after the launch, once; a shot
// without one leaves the ability alone.
TEST_F(LevelPlayerShotTest, AShotsTapFiresTheAbilityThatLongAfterTheLaunch) {
    struct Case {
        Play::Shot shot;
        bool taps;
    };
    const Case cases[] = {{{45.0, 1.0, 0.6}, true}, {{45.0, 1.0, 1.5}, true}, {{45.0, 1.0}, false}};
    for (const Case& c : cases) {
        Slingshot* slingshot = MakeSlingshot(5.0f, 20.0f);
        Engine::GameObject* abilityTemplate = Engine::GameObject::Create("Ability");
        abilityTemplate->SetActive(false);
        abilityTemplate->AddComponent<TimedAbility>()->m_numberOfMidAirClicksAllowed = 2;
        Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) {
            s.shortPressOffect = 0.2f;
            s.m_abilityId = "Boost";
            s.m_shootableAbilityPrefab = abilityTemplate;
        });
        auto birdTemplate = std::make_shared<Cards::CardTemplate>();
        birdTemplate->Identifier = "VudariZizu";
        const Flock::CardsConfiguration cards;
        bird->Card = std::make_shared<Cards::Card>(birdTemplate, 8, 0, &cards);
        Load(slingshot, bird);
        Platform::Input::GameInputBehaviour::Bootstrap();
        std::optional<float> launchedAt;
        bus->RegisterHandler<FireSlingshotEventArgs>(std::function<void(const FireSlingshotEventArgs&)>(
            [&](const FireSlingshotEventArgs&) { launchedAt = Engine::Time::ScaledTime(); }));
        Engine::ScriptedInput input;
        std::vector<std::string> lines;
        Play::LevelPlayer player(bus, input, 1, {c.shot}, [&](const std::string& line) { lines.push_back(line); });
        player.StartInRun();
        for (int frame = 0; frame < 4000 && !launchedAt; ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        ASSERT_TRUE(launchedAt) << player.Waiting();
        for (int frame = 0; frame < 150; ++frame) {
            loop.Step(kFrame);
            player.AfterFrame();
        }
        auto* controller =
            dynamic_cast<Gameplay::Abilities::ShootableAbilitiesController*>(bird->AbilitiesController());
        ASSERT_NE(controller, nullptr);
        auto* ability = static_cast<TimedAbility*>(controller->Ability());
        ASSERT_NE(ability, nullptr);
        // Each accepted activation is reported with the flying bird's card.
        EXPECT_EQ(lines,
                  c.taps ? std::vector<std::string>{"tezra: ability fired, VudariZizu"} : std::vector<std::string>{});
        if (!c.taps) {
            EXPECT_TRUE(ability->at.empty());
        } else {
            ASSERT_EQ(ability->at.size(), 1u) << *c.shot.TapSeconds;
            EXPECT_NEAR(ability->at[0] - *launchedAt, *c.shot.TapSeconds, 3 * kFrame) << *c.shot.TapSeconds;
        }
        Engine::Object::DestroyImmediate(slingshot->GameObject());
        Engine::Object::DestroyImmediate(bird->GameObject());
        Engine::Object::DestroyImmediate(abilityTemplate);
        if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
    }
}

// A run progress of a fixed score.
class ScoredProgress final : public RunProgress {
public:
    int32_t GetTotalScore() const override { return 12000; }
};

// The player reports each completed room with the run's score and takes the run's first end (not
// its clean-up) as the play's result.
TEST_F(LevelPlayerShotTest, ClearedRoomsAndTheRunsEndAreReported) {
    Engine::ScriptedInput input;
    std::vector<std::string> lines;
    Play::LevelPlayer player(bus, input, 1, {{45.0, 1.0}}, [&](const std::string& line) { lines.push_back(line); });
    player.StartInRun();
    room.SetRoomIndex(1);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, nullptr));
    EXPECT_EQ(lines, (std::vector<std::string>{"tezra: room 2 cleared, score 0"}));
    EXPECT_FALSE(player.Result());
    EXPECT_FALSE(player.Finished());

    GameStates::RunFinishedEventArgs cleanUp(GameStates::RunFinishedEventType::CleanUpRun);
    bus->Send(cleanUp);
    EXPECT_FALSE(player.Result());
    GameStates::RunFinishedEventArgs completed(GameStates::RunFinishedEventType::RunCompleted);
    completed.RunProgress = std::make_shared<ScoredProgress>();
    bus->Send(completed);
    ASSERT_TRUE(player.Result());
    EXPECT_TRUE(player.Result()->Completed);
    EXPECT_EQ(player.Result()->Score, 12000);
    // The stars the run's own limits give its score (all three for this score above them).
    EXPECT_EQ(player.Result()->Stars, completed.RunProgress->GetNumStarsAchieved(12000));
    EXPECT_EQ(player.Result()->Stars, 3);
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunFailed));
    EXPECT_TRUE(player.Result()->Completed);
    // A win waits for the run-complete screen's continue (no screen here: nothing is pressed).
    player.AfterFrame();
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(player.Waiting(), "the run-complete screen's buttons");
}

// A failed run's play goes on to its run-failed screen, and a later end takes no place of it.
TEST_F(LevelPlayerShotTest, AFailedRunWaitsForItsScreenAndALaterWinChangesNothing) {
    Engine::ScriptedInput input;
    Play::LevelPlayer player(bus, input, 1, {{45.0, 1.0}}, [](const std::string&) {});
    player.StartInRun();
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunFailed));
    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    player.AfterFrame();
    EXPECT_FALSE(player.Finished());
    EXPECT_EQ(player.Waiting(), "the run-failed screen");
}

// A room that ends between the player's aim and its fire button drops the aim and hands the bird
// to the next room's slingshot: the player aims that bird again there instead of pressing the fire
// button on an unaimed slingshot for ever.
TEST_F(LevelPlayerShotTest, ABirdMovedOnBeforeItsLaunchIsAimedAgain) {
    Slingshot* first = MakeSlingshot(5.0f, 20.0f);
    Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.2f; });
    Load(first, bird);
    Platform::Input::GameInputBehaviour::Bootstrap();
    auto fired = Record<FireSlingshotEventArgs>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(bus, input, 1, {{30.0, 1.0}}, [](const std::string&) {});
    player.StartInRun();
    auto frame = [&] {
        loop.Step(kFrame);
        player.AfterFrame();
    };
    // Once the slingshot aims, the pull's arrow presses join the queue at once and drain; the fire
    // button's press and release join it after them.
    bool pullQueued = false;
    bool fireQueued = false;
    size_t pending = 0;
    for (int32_t i = 0; i < 8000 && !fireQueued && fired->empty(); ++i) {
        frame();
        const size_t now = input.PendingCount();
        if (first->IsActivated && now > pending + 2) pullQueued = true;
        else if (pullQueued && now > pending) fireQueued = true;
        pending = now;
    }
    ASSERT_TRUE(fireQueued) << "waiting for " << player.Waiting();
    ASSERT_TRUE(fired->empty());
    // The room ends: its slingshot lets go and the bird waits in the next room's.
    first->Deactivate(false);
    first->DetachShootable();
    Slingshot* next = MakeSlingshot(5.0f, 20.0f);
    next->AttachShootable(bird);
    for (int32_t i = 0; i < 8000 && fired->empty(); ++i) frame();
    ASSERT_EQ(fired->size(), 1u) << "waiting for " << player.Waiting();
    EXPECT_EQ(fired->front().Shootable, bird);
    frame();
    frame();
    EXPECT_EQ(player.ShotsFired(), 1);
    Engine::Object::DestroyImmediate(first->GameObject());
    Engine::Object::DestroyImmediate(next->GameObject());
    Engine::Object::DestroyImmediate(bird->GameObject());
    if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
}

// The pull misses its point after the presses (as when they were counted while the bird still
// hopped to its slingshot): the refused launch is aimed again from where the pull is, not pressed
// again and again.
TEST_F(LevelPlayerShotTest, ALaunchRefusedForAMissedPullIsAimedAgain) {
    Slingshot* slingshot = MakeSlingshot(5.0f, 20.0f);
    Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.2f; });
    Load(slingshot, bird);
    Platform::Input::GameInputBehaviour::Bootstrap();
    auto fired = Record<FireSlingshotEventArgs>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(bus, input, 1, {{30.0, 1.0}}, [](const std::string&) {});
    player.StartInRun();
    bool pullQueued = false;
    bool fireQueued = false;
    size_t pending = 0;
    for (int32_t i = 0; i < 8000 && !fireQueued && fired->empty(); ++i) {
        loop.Step(kFrame);
        player.AfterFrame();
        const size_t now = input.PendingCount();
        if (slingshot->IsActivated && now > pending + 2) pullQueued = true;
        else if (pullQueued && now > pending) fireQueued = true;
        pending = now;
    }
    ASSERT_TRUE(fireQueued) << "waiting for " << player.Waiting();
    // The pull ends far in front of the slingshot, where no launch is allowed.
    bird->SetBirdPositionOffset(60.0f, 0.0f);
    for (int32_t i = 0; i < 8000 && fired->empty(); ++i) {
        loop.Step(kFrame);
        player.AfterFrame();
    }
    ASSERT_EQ(fired->size(), 1u) << "waiting for " << player.Waiting();
    const auto velocity = fired->front().LaunchVelocity;
    EXPECT_NEAR(std::atan2(velocity.y, velocity.x) * 180.0 / std::numbers::pi, 30.0, 3.0);
    Engine::Object::DestroyImmediate(slingshot->GameObject());
    Engine::Object::DestroyImmediate(bird->GameObject());
    if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
}

// The room ends in the frame its slingshot starts to aim: the next room's slingshot has had no press
// that starts an aim, so the player starts the shot over there rather than wait for it.
TEST_F(LevelPlayerShotTest, ARoomThatEndsAsTheAimStartsLeavesTheShotToTheNextSlingshot) {
    Slingshot* first = MakeSlingshot(5.0f, 20.0f);
    Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) { s.shortPressOffect = 0.2f; });
    Load(first, bird);
    Platform::Input::GameInputBehaviour::Bootstrap();
    auto fired = Record<FireSlingshotEventArgs>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(bus, input, 1, {{30.0, 1.0}}, [](const std::string&) {});
    player.StartInRun();
    for (int32_t i = 0; i < 8000 && !first->IsActivated; ++i) {
        loop.Step(kFrame);
        if (!first->IsActivated) player.AfterFrame();
    }
    ASSERT_TRUE(first->IsActivated) << "waiting for " << player.Waiting();
    first->Deactivate(false);
    first->DetachShootable();
    Slingshot* next = MakeSlingshot(5.0f, 20.0f);
    next->AttachShootable(bird);
    for (int32_t i = 0; i < 8000 && fired->empty(); ++i) {
        loop.Step(kFrame);
        player.AfterFrame();
    }
    ASSERT_EQ(fired->size(), 1u) << "waiting for " << player.Waiting();
    EXPECT_EQ(fired->front().Shootable, bird);
    Engine::Object::DestroyImmediate(first->GameObject());
    Engine::Object::DestroyImmediate(next->GameObject());
    Engine::Object::DestroyImmediate(bird->GameObject());
    if (auto* pad = Engine::GameObject::Find("PadInput")) Engine::Object::DestroyImmediate(pad);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
