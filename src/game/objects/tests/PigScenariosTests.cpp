/*
 * Drives pig animations, the tower introduction, cutscene copies and the battlecry, then reads the
 * result from animator parameters, controllers, transforms and recorded service calls. The trigger
 * handler and the introduction both borrow a pig's animator by swapping its controller, so their
 * tests hold on to the pig's own controller and compare it once the clip has ended. Tests that
 * send a tap or a bus event run one frame first, so that the behaviours have started and are
 * listening. A frame lasts 0.02 s, which the waits below rely on.
 */
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/ports/LevelObjectPorts.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"
#include "game/objects/visuals/PigScenarios.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/run/AIControllerPig.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Field order matches the arguments of StartSlowmotion, since calls are stored by brace
// initialisation. All three are floats, so a swapped order would still compile and record wrong
// values.
struct SlowmotionCall {
    float duration, timeScale, delay;
};

class RecordingSlowmotion final : public ISlowmotionStarter {
public:
    void StartSlowmotion(float duration, float timeScale, float delay) override {
        calls.push_back({duration, timeScale, delay});
    }
    std::vector<SlowmotionCall> calls;
};

// Counts music stops and drops posted events, so sounds played along the way don't affect the
// test.
class RecordingAudio final : public Audio::ILevelAudio {
public:
    void PostEvent(const std::string&, Engine::GameObject*, Audio::AudioAction) override {}
    void StopMusic() override { ++musicStops; }
    int32_t musicStops = 0;
};

// Does nothing in either method; it fills the audio handler's service slot while the battlecry
// test runs.
class IdleAudioHandler final : public Audio::IAudioEventHandler {
public:
    void Update(float) override {}
    void ShutDown() override {}
};

// A room component on the object that carries the tower introduction.
class RoomComponent : public KXBehaviour, public FakeRoom {
public:
    // Answers with the object the component sits on, so a room passed in an event leads back to
    // the object that holds the introduction and the pigs.
    Engine::GameObject* SceneObject() const override { return KXBehaviour::GameObject(); }
};

class PigScenariosTest : public LevelVisualsTest {
protected:
    // Puts the animator on a child of the pig, not on the pig itself, so a behaviour added to the
    // pig has to look below its own object to find it.
    Engine::Animator* AddAnimator(Engine::GameObject* parent, const std::string& controller) {
        Engine::GameObject* child = Engine::GameObject::Create("Visual");
        child->Transform()->SetParent(parent->Transform(), false);
        auto* animator = child->AddComponent<Engine::Animator>();
        animator->SetController(PigController(controller));
        return animator;
    }
};

// The snap applies to the shown value on the left side: -0.07 is shown as -0.1 and -0.03 as 0,
// while 0.03 to the right passes through unchanged.
TEST_F(PigScenariosTest, LookDirectionSnapsSmallLeftwardLooks) {
    struct Case {
        float smoothedX, shownX;
    };
    for (const Case& c : {Case{-0.07f, -0.1f}, Case{-0.03f, 0.0f}, Case{0.03f, 0.03f}}) {
        Engine::GameObject* pig = Engine::GameObject::Create("Pig");
        Engine::Animator* animator = AddAnimator(pig, "Pig");
        auto* look = pig->AddComponent<PigScenarioLookDirection>();
        // Smoothed and target directions start out equal, so the frame's smoothing has nothing to
        // move and the shown value depends on the snap alone.
        look->m_smoothedPOIDirection = {c.smoothedX, 0.0f};
        look->m_targetPOIDirection = {c.smoothedX, 0.0f};  // no points: the direction is kept
        Frames(1);
        EXPECT_FLOAT_EQ(animator->GetFloat("POI_Direction_X"), c.shownX) << c.smoothedX;
        Engine::Object::Destroy(pig);
    }
}

TEST_F(PigScenariosTest, LookDirectionTurnsTowardsAPointInThePigsOwnFrame) {
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    // Turned by 90 degrees, the pig's own right axis points up in the world. The point straight
    // above, at (0, 5), therefore lies in direction (1, 0) for the pig, where an unconverted world
    // direction would give (0, 1).
    pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Engine::Animator* animator = AddAnimator(pig, "Pig");
    auto* look = pig->AddComponent<PigScenarioLookDirection>();
    Engine::GameObject* point = Engine::GameObject::Create("Point");
    point->Transform()->SetPosition({0.0f, 5.0f, 0.0f});  // above: the pig's own right after its turn
    look->m_pointOfInterests.emplace_back(point->Transform());
    // One second of smoothing, enough to bring the direction within a thousandth of its target.
    Frames(50);
    EXPECT_NEAR(animator->GetFloat("POI_Direction_X"), 1.0f, 1e-3f);
    EXPECT_NEAR(animator->GetFloat("POI_Direction_Y"), 0.0f, 1e-3f);
}

// Follows one tap through its whole course: the target controller goes in at once, the dance
// plays, the own controller returns with its parameter, and a further tap is ignored until the
// cooldown has run out.
TEST_F(PigScenariosTest, TappedPigPlaysOnceWithinItsCooldownAndGetsItsControllerBack) {
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    auto* tap = pig->AddComponent<TapInteractor>();
    Engine::Animator* animator = AddAnimator(pig, "Own");
    // Carries the suffix an instantiated copy gets; the lookup below asks for the plain name and
    // must still find it.
    Engine::GameObject* joint = Engine::GameObject::Create("mainJoint(Clone)");
    joint->Transform()->SetParent(animator->Transform(), false);
    // An offset other than zero, so a joint reset by the swap of controllers would be noticed.
    joint->Transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto* handler = pig->AddComponent<PigScenarioTriggerHandler>();
    auto target = PigController("Target");
    handler->m_targetController = target;
    Frames(1);
    auto own = animator->Controller();
    // A value other than zero, so that losing it while the target controller is in place would
    // show after the restore.
    animator->SetInteger("AnimationIndex", 4);
    EXPECT_EQ(handler->GetNodeinHierarchy("mainJoint"), joint->Transform());

    tap->Tap({});
    // Checked without a frame in between: the swap happens inside the tap itself.
    EXPECT_EQ(animator->Controller(), target);
    EXPECT_TRUE(handler->IsPlayingAnimation());
    Frames(5);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Dance");
    EXPECT_EQ(joint->Transform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    Seconds(1.0);  // the dance (0.5 s) is over
    EXPECT_FALSE(handler->IsPlayingAnimation());
    EXPECT_EQ(animator->Controller(), own);
    EXPECT_EQ(animator->GetInteger("AnimationIndex"), 4);

    tap->Tap({});  // 1.1 s after the first: still cooling down
    EXPECT_EQ(animator->Controller(), own);
    EXPECT_FALSE(handler->IsPlayingAnimation());
    Seconds(2.0);
    // Now 3.1 s after the first tap, so the cooldown lies somewhere between 1.1 and 3.1 s.
    tap->Tap({});
    EXPECT_EQ(animator->Controller(), target);
}

// With no target controller set there is nothing to swap: the clip plays on the pig's own
// controller, and the playing state has to end with the clip all the same. Otherwise the handler
// would go on reporting a running animation.
TEST_F(PigScenariosTest, HandlerWithoutTargetControllerLeavesItsPlayingStateWhenTheClipEnds) {
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    Engine::Animator* animator = AddAnimator(pig, "Own");
    auto* handler = pig->AddComponent<PigScenarioTriggerHandler>();
    Frames(1);
    auto own = animator->Controller();
    // The argument reaches the animator as RandomNumber, which is read back below.
    handler->PlayAnimation(0.25f);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Dance");
    EXPECT_FLOAT_EQ(animator->GetFloat("RandomNumber"), 0.25f);
    Seconds(1.0);
    EXPECT_FALSE(handler->IsPlayingAnimation());
    EXPECT_EQ(animator->Controller(), own);
}

// An index is the pig's place among the room's pigs, counted whether or not a pig has an animator.
// The middle one has none here, so the third pig must get 2 and not 1, and the gap must not stop
// the others from playing.
TEST_F(PigScenariosTest, TowerIntroductionKeepsEachPigsIndexAndRestoresItsController) {
    Engine::GameObject* roomObject = Engine::GameObject::Create("Room");
    auto* room = roomObject->AddComponent<RoomComponent>();
    auto* intro = roomObject->AddComponent<TowerIntroduction>();
    auto introController = PigController("Intro");
    intro->m_runtimeController = introController;
    std::vector<Engine::Animator*> animators;
    for (int32_t i = 0; i < 3; ++i) {
        Engine::GameObject* pig = Engine::GameObject::Create("Pig");
        pig->Transform()->SetParent(roomObject->Transform(), false);
        pig->AddComponent<AIControllerPig>();
        // The null entry keeps positions in this vector equal to the pigs' order in the room.
        animators.push_back(i == 1 ? nullptr : AddAnimator(pig, "Own"));
    }
    auto own0 = animators[0]->Controller();
    auto own2 = animators[2]->Controller();
    Frames(1);
    // A room event of another type must not start the introduction, even though it names the same
    // room.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, room, nullptr));
    EXPECT_FALSE(intro->HasStartedIntroduction());
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, room, nullptr));
    ASSERT_TRUE(intro->HasStartedIntroduction());
    EXPECT_EQ(animators[0]->GetInteger("AnimationIndex"), 0);
    EXPECT_EQ(animators[2]->GetInteger("AnimationIndex"), 2);
    EXPECT_EQ(animators[2]->Controller(), introController);
    Seconds(1.2);  // the intro's idle (1 s) has played through once
    EXPECT_EQ(animators[0]->Controller(), own0);
    EXPECT_EQ(animators[2]->Controller(), own2);
    EXPECT_FALSE(intro->HasStartedIntroduction());
}

// The scale depends on the flag, while parent and position do not. The original stands at the
// origin, so finding the copy at (3, 4, 0) shows that it was moved to the spawn point.
TEST_F(PigScenariosTest, CutsceneVisualCopiesAreParentedAndEnlargedUnlessTheyPermitSpawning) {
    Engine::GameObject* spawn = Engine::GameObject::Create("Spawn");
    spawn->Transform()->SetPosition({3.0f, 4.0f, 0.0f});
    for (bool permits : {false, true}) {
        auto* visual = Engine::GameObject::Create("Visual")->AddComponent<CutsceneVisual>();
        visual->m_permitsCutsceneSpawning = permits;
        Engine::GameObject* copy = visual->CopySceneObject(spawn->Transform());
        EXPECT_EQ(copy->Transform()->Parent(), spawn->Transform());
        EXPECT_EQ(copy->Transform()->Position(), Engine::Vector3(3.0f, 4.0f, 0.0f));
        EXPECT_FLOAT_EQ(copy->Transform()->LocalScale().x, permits ? 1.0f : 1.6f);
    }
}

TEST_F(PigScenariosTest, BattlecrySlowsTheGameAndStopsTheMusic) {
    // The test keeps its own shared pointers to the two recorders, because the locator hands them
    // out by interface and the recorded calls are read from the concrete types.
    auto slowmotion = std::make_shared<RecordingSlowmotion>();
    auto audio = std::make_shared<RecordingAudio>();
    ::ServiceLocator<ISlowmotionStarter>::SetService(slowmotion);
    ::ServiceLocator<Audio::ILevelAudio>::SetService(audio);
    ::ServiceLocator<Audio::IAudioEventHandler>::SetService(std::make_shared<IdleAudioHandler>());
    // Created after the services are set, so the scenario finds the recorders whenever it looks
    // them up.
    Engine::GameObject::Create("Scenario")->AddComponent<FirstLevelScenario>();
    Frames(1);
    bus->Send(BattlecryEventArgs{});
    ASSERT_EQ(slowmotion->calls.size(), 1u);
    EXPECT_FLOAT_EQ(slowmotion->calls[0].duration, 3.0f);
    EXPECT_FLOAT_EQ(slowmotion->calls[0].timeScale, 0.4f);
    EXPECT_FLOAT_EQ(slowmotion->calls[0].delay, 0.0f);
    bus->Send(RoomObjectiveCompletedEventArgs{});
    // The count spans both events: the battlecry and the completed objective.
    EXPECT_EQ(audio->musicStops, 2);
    ::ServiceLocator<ISlowmotionStarter>::SetService(nullptr);
    ::ServiceLocator<Audio::ILevelAudio>::SetService(nullptr);
    ::ServiceLocator<Audio::IAudioEventHandler>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
