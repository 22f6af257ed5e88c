/*
 * Drives the engine loop by hand and checks which callbacks run, in which order and in which
 * frame. The components here write to one shared call list or to their own fields, loop.Step
 * advances the game by a given time, and TakeCalls returns the list and empties it, so each
 * expectation covers only what happened since the last take. Setup calls are discarded in the same
 * way. The fixture owns the loop, and only one may exist at a time, so tests that need no loop or
 * a shorter-lived one do without the fixture. The usual frame of 20 ms holds exactly one fixed
 * step.
 */
#include "engine/tests/EngineTestSupport.h"

#include "engine/Application.h"
#include "engine/routines/Routine.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

#include <stdexcept>

using namespace EngineTests;
using Engine::GameObject;
using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using FrameLoop = EngineTest;

TEST_F(FrameLoop, AddComponentAwakesAndEnablesAtOnceAndStartsBeforeTheFirstFrameCall) {
    MakeWith<Recorder>("A");
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Awake", "A:OnEnable"));

    // Start is held back until the frame and runs even ahead of FixedUpdate. The second frame
    // shows that it runs only once.
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:FixedUpdate", "A:Update", "A:LateUpdate"));
}

TEST_F(FrameLoop, ComponentsOfAPassGoInCreationOrder) {
    MakeWith<Recorder>("A");
    MakeWith<Recorder>("B");
    TakeCalls();
    // A phase is finished for both components before the next one begins, so the calls are grouped
    // by phase and not by object.
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update",
                                         "A:LateUpdate", "B:LateUpdate"));
}

// Logs every phase of a frame it can observe.
class PhaseProbe : public Engine::Behaviour {
protected:
    // Sets up one source for each phase that has no callback of its own. The name is registered
    // before InvokeRepeating refers to it, and the interval of 0.02 s makes the invocation come
    // due once in a 20 ms frame.
    void Start() override {
        StartCoroutine(NextFrames());
        StartCoroutine(FixedSteps());
        StartCoroutine(EndsOfFrames());
        RegisterInvokable("Invoked", &PhaseProbe::Invoked);
        InvokeRepeating("Invoked", 0.0f, 0.02f);
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Invoked() { Record("Invoke"); }
    // Waits before it records, so the frame that starts it is not counted as a resumption. The
    // entry posted to the dispatcher shows that work posted by a routine still runs in the same
    // frame.
    Engine::Routine NextFrames() {
        while (true) {
            co_yield nullptr;
            Record("Routine");
            Runtime::MainThreadDispatcher::Post([] { Record("Dispatcher"); });
        }
    }
    Engine::Routine FixedSteps() {
        while (true) {
            co_yield Engine::WaitForFixedUpdate{};
            Record("WaitForFixedUpdate");
        }
    }
    Engine::Routine EndsOfFrames() {
        while (true) {
            co_yield Engine::WaitForEndOfFrame{};
            Record("EndOfFrame");
        }
    }
};

Runtime::Task<> RecordAfterDelay(int32_t milliseconds) {
    co_await Runtime::Delay(milliseconds);
    Record("Delay");
}

TEST_F(FrameLoop, FramePhasesRunInTheDocumentedOrder) {
    Runtime::Connection input = loop.InputUpdate().Subscribe([] { Record("Input"); });
    Runtime::Connection physics = loop.PhysicsUpdate().Subscribe([](float step) {
        EXPECT_FLOAT_EQ(step, 0.02f);
        Record("Physics");
    });
    GameObject* probe = Make("Probe");
    probe->AddComponent<PhaseProbe>();
    // The first frame runs Start and brings the routines to their waits. Its calls are dropped so
    // that the next frame shows the regular order.
    loop.Step(kFrame);
    TakeCalls();

    // The delay is as long as the frame, so it comes due within this single step.
    Runtime::Task<> delayed = RecordAfterDelay(20);
    // Destroy is called before the step, yet the probe goes through the whole frame; OnDisable and
    // OnDestroy close it.
    Engine::Object::Destroy(probe);
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("Input", "FixedUpdate", "Physics", "WaitForFixedUpdate", "Update", "Invoke", "Routine",
                            "Delay", "Dispatcher", "LateUpdate", "EndOfFrame", "OnDisable", "OnDestroy"));
    EXPECT_TRUE(delayed.IsCompleted());
}

// Adds a Recorder on a new object during its first Update.
class Spawner : public Engine::Behaviour {
protected:
    void Update() override {
        // Without the flag a further object would be created in each frame.
        if (!m_spawned) {
            m_spawned = true;
            GameObject::Create("B")->AddComponent<Recorder>();
        }
    }

private:
    bool m_spawned = false;
};

TEST_F(FrameLoop, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    MakeWith<Spawner>("Spawner");
    // B is awoken and enabled inside the Update pass but gets no LateUpdate in that frame,
    // although that pass is still to come: a component takes part in frames only after its Start.
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("B:Awake", "B:OnEnable"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("B:Start", "B:FixedUpdate", "B:Update", "B:LateUpdate"));
}

TEST_F(FrameLoop, DisabledComponentIsAwokenButStartsOnlyOnceEnabled) {
    auto* recorder = MakeWith<Recorder>("A");
    // AddComponent has already awoken and enabled the component, so disabling it yields OnDisable.
    // Start has not run yet and stays pending.
    recorder->SetEnabled(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Awake", "A:OnEnable", "A:OnDisable"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());

    // Enabling calls OnEnable at once, but Start waits for the next frame.
    recorder->SetEnabled(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:OnEnable"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"));
    EXPECT_TRUE(recorder->IsActiveAndEnabled());
}

TEST_F(FrameLoop, ComponentOnAnInactiveObjectWaitsForActivation) {
    GameObject* object = Make("A");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    // The component has not been awoken, so changing its flag here calls nothing.
    recorder->SetEnabled(false);
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());

    // Awake comes with activation even for a disabled component; OnEnable does not.
    object->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Awake"));
    recorder->SetEnabled(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:OnEnable"));
}

TEST_F(FrameLoop, DeactivationDisablesTheSubtreeAndActivationEnablesParentsFirst) {
    GameObject* parent = Make("P");
    parent->AddComponent<Recorder>();
    GameObject* child = Make("C");
    child->AddComponent<Recorder>();
    child->Transform()->SetParent(parent->Transform());
    GameObject* sleeper = Make("S");
    sleeper->AddComponent<Recorder>();
    sleeper->Transform()->SetParent(child->Transform());
    // The sleeper is switched off by its own flag, not through a parent, and therefore must stay
    // off when the parent comes back.
    sleeper->SetActive(false);
    loop.Step(kFrame);
    TakeCalls();

    // Deactivation also goes from parent to child. The child keeps its own flag, so ActiveSelf
    // remains true while ActiveInHierarchy becomes false.
    parent->SetActive(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("P:OnDisable", "C:OnDisable"));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("P:OnEnable", "C:OnEnable"));
    EXPECT_FALSE(sleeper->ActiveInHierarchy());
}

TEST_F(FrameLoop, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = Make("H");
    hidden->SetActive(false);
    GameObject* object = Make("A");
    object->AddComponent<Recorder>();
    TakeCalls();
    // What counts is the activity of the whole parent chain, so moving the object alone switches
    // its components, at once and without a frame.
    object->Transform()->SetParent(hidden->Transform());
    EXPECT_THAT(TakeCalls(), ElementsAre("A:OnDisable"));
    object->Transform()->SetParent(nullptr);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:OnEnable"));
}

// Destroys its target during Update and checks the handle in LateUpdate.
class Killer : public Engine::Behaviour {
public:
    Ref<Engine::GameObject> target;
    bool targetAliveInLateUpdate = false;

protected:
    void Update() override {
        // The handle becomes empty once the target is destroyed, so later frames do nothing.
        if (target) {
            Record("Killer:Destroy");
            Destroy(target.Get());
        }
    }
    // Runs in the same frame as the Destroy call and so shows whether the destruction was really
    // put off.
    void LateUpdate() override { targetAliveInLateUpdate = static_cast<bool>(target); }
};

TEST_F(FrameLoop, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    auto* killer = MakeWith<Killer>("Killer");
    GameObject* victim = Make("V");
    victim->AddComponent<Recorder>();
    // The killer was created first, so its Update precedes the victim's. That is what makes
    // "V:Update" after "Killer:Destroy" proof of a delayed effect.
    killer->target = victim;
    Ref<Recorder> victimRecorder = victim->GetComponent<Recorder>();
    TakeCalls();

    loop.Step(kFrame);
    // The victim still gets its calls for this frame, then OnDisable and OnDestroy.
    EXPECT_THAT(TakeCalls(), ElementsAre("V:Start", "V:FixedUpdate", "Killer:Destroy", "V:Update", "V:LateUpdate",
                                         "V:OnDisable", "V:OnDestroy"));
    EXPECT_TRUE(killer->targetAliveInLateUpdate);
    EXPECT_FALSE(killer->target);
    EXPECT_TRUE(killer->target == nullptr);
    EXPECT_FALSE(victimRecorder);
    // Using an emptied handle throws instead of reaching into a destroyed object.
    EXPECT_THROW((void)victimRecorder->updates, Runtime::NullReferenceException);
}

TEST_F(FrameLoop, DestroyWithADelayWaitsForScaledTime) {
    GameObject* object = Make("A");
    Ref<GameObject> handle = object;
    // With 20 ms frames the clock stands at 0.02 and 0.04 after two steps, still short of 0.05;
    // the third reaches 0.06 and the object goes.
    Engine::Object::Destroy(object, 0.05f);
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_TRUE(handle);
    loop.Step(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(FrameLoop, DestroyImmediateOfAParentNotifiesTheWholeSubtreeAndEmptiesHandlesAtOnce) {
    GameObject* parent = Make("P");
    parent->AddComponent<Recorder>();
    GameObject* child = Make("C");
    child->AddComponent<Recorder>();
    child->Transform()->SetParent(parent->Transform());
    Ref<GameObject> childHandle = child;
    Ref<Engine::Transform> childTransform = child->Transform();
    TakeCalls();

    // No frame is needed. The whole subtree is disabled before the first OnDestroy, parent before
    // child in both rounds, so no OnDestroy finds an enabled component in the subtree.
    Engine::Object::DestroyImmediate(parent);
    EXPECT_THAT(TakeCalls(), ElementsAre("P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childTransform);
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(FrameLoop, DestroyingAComponentLeavesItsObject) {
    GameObject* object = Make("A");
    auto* recorder = object->AddComponent<Recorder>();
    // Destroying a component is put off in the same way as an object: it still gets its Start and
    // a full frame first.
    Engine::Object::Destroy(recorder);
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update",
                                         "A:LateUpdate", "A:OnDisable", "A:OnDestroy"));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // The remaining component is the transform, which belongs to every object.
    EXPECT_EQ(object->ComponentCount(), 1u);
}

TEST_F(FrameLoop, ANeverAwokenComponentGetsNoCallsWhenDestroyed) {
    GameObject* object = Make("A");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    // OnDisable and OnDestroy answer an earlier OnEnable and Awake; without those the component
    // vanishes silently.
    Engine::Object::DestroyImmediate(object);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(FrameLoop, TheTransformCannotBeDestroyedOnItsOwn) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    GameObject* object = Make("A");
    // The request is refused with a logged error and not with an exception, and the object keeps
    // its transform.
    Engine::Object::DestroyImmediate(object->Transform());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "transform"));
    EXPECT_NE(object->Transform(), nullptr);
}

// Throws from Update.
class Thrower : public Engine::Behaviour {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(FrameLoop, AnExceptionFromACallbackIsLoggedAndTheFrameGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The thrower is created first, so its Update fails before A's turn. A's Update and LateUpdate
    // show that neither the pass nor the frame was cut short.
    MakeWith<Thrower>("T");
    MakeWith<Recorder>("A");
    TakeCalls();
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "update failed"));
}

// Records the clocks as FixedUpdate and Update see them.
class ClockProbe : public Engine::Behaviour {
public:
    int32_t fixedSteps = 0;
    float fixedDelta = 0.0f;
    float fixedTime = 0.0f;
    float delta = 0.0f;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        // DeltaTime depends on the caller: within a fixed step it gives the step length, in Update
        // the frame's time. That is why the test finds 0.02 here and 0.05 there.
        fixedDelta = Engine::Time::DeltaTime();
        fixedTime = Engine::Time::ScaledTime();
        EXPECT_TRUE(Engine::Time::InFixedTimeStep());
    }
    void Update() override { delta = Engine::Time::DeltaTime(); }
};

TEST_F(FrameLoop, TimeAdvancesByTheFrameTimeScaledCappedAndInFixedSteps) {
    auto* probe = MakeWith<ClockProbe>("Clock");
    EXPECT_EQ(Engine::Time::FrameCount(), 0);

    // 50 ms frames at a 20 ms fixed step: 2, then 3 steps.
    loop.Step(0.05);
    // Two steps use 40 ms and 10 ms are carried over. The next frame has 60 ms to spend and so
    // makes three steps, five in total.
    EXPECT_EQ(probe->fixedSteps, 2);
    loop.Step(0.05);
    EXPECT_EQ(probe->fixedSteps, 5);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_NEAR(probe->fixedTime, 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(probe->delta, 0.05f);
    EXPECT_EQ(Engine::Time::FrameCount(), 2);
    EXPECT_FALSE(Engine::Time::InFixedTimeStep());

    // The scale applies to game time only: 0.04 s at half speed adds 0.02 to the scaled clock, 0.1
    // to 0.12, while the unscaled clock goes from 0.1 to 0.14.
    Engine::Time::SetTimeScale(0.5f);
    loop.Step(0.04);
    EXPECT_FLOAT_EQ(probe->delta, 0.02f);
    EXPECT_NEAR(Engine::Time::ScaledTime(), 0.12f, 1e-6);
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 0.14f, 1e-6);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.04f);

    // A long frame counts at most MaximumDeltaTime of game time.
    Engine::Time::SetTimeScale(1.0f);
    loop.Step(2.0);
    EXPECT_FLOAT_EQ(probe->delta, Engine::Time::MaximumDeltaTime());
    // The cap does not touch the real-time clock, which takes the full 2 s: 0.14 + 2 = 2.14.
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 2.14f, 1e-5);

    // At time scale 0 nothing of game time moves.
    Engine::Time::SetTimeScale(0.0f);
    int32_t stepsBefore = probe->fixedSteps;
    float timeBefore = Engine::Time::ScaledTime();
    // Ten frames of 0.05 s still add 0.5 s of real time, 2.14 to 2.64. Update keeps running as
    // well, with a delta of 0, while no fixed step is made.
    loop.RunFrames(10, 0.05);
    EXPECT_EQ(probe->fixedSteps, stepsBefore);
    EXPECT_FLOAT_EQ(Engine::Time::ScaledTime(), timeBefore);
    EXPECT_FLOAT_EQ(probe->delta, 0.0f);
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 2.64f, 1e-5);
}

TEST_F(FrameLoop, TimeSettersRefuseValuesOutOfRange) {
    EXPECT_THROW(Engine::Time::SetTimeScale(-1.0f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(Engine::Time::SetTimeScale(101.0f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(Engine::Time::SetFixedDeltaTime(0.0f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(Engine::Time::SetMaximumDeltaTime(-0.1f), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(loop.Step(-0.01), Runtime::ArgumentOutOfRangeException);
    // A refused value leaves the old one in force.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Tries to step the loop from within a frame.
class Reentrant : public Engine::Behaviour {
public:
    bool threw = false;

protected:
    void Update() override {
        // The exception is caught here because the loop would otherwise log it as a failed
        // callback, and the test could not tell that it came from the nested Step.
        try {
            Engine::EngineLoop::Current()->Step(0.01);
        } catch (const Runtime::InvalidOperationException&) {
            threw = true;
        }
    }
};

TEST_F(FrameLoop, SteppingFromWithinAFrameIsRefused) {
    auto* reentrant = MakeWith<Reentrant>("R");
    loop.Step(kFrame);
    EXPECT_TRUE(reentrant->threw);
    // The refused inner step does not count as a frame.
    EXPECT_EQ(Engine::Time::FrameCount(), 1);
}

TEST_F(FrameLoop, OnlyOneLoopExistsAtATime) {
    EXPECT_EQ(Engine::EngineLoop::Current(), &loop);
    // The failed constructor must not disturb the registration of the loop that already exists, so
    // Current is checked again afterwards.
    EXPECT_THROW(Engine::EngineLoop second, Runtime::InvalidOperationException);
    EXPECT_EQ(Engine::EngineLoop::Current(), &loop);
}

// Written without the fixture, whose loop would make the creation succeed. The second refusal
// concerns a component made directly instead of through AddComponent.
TEST(FrameLoopWithoutLoop, ObjectsNeedALoopAndComponentsNeedAddComponent) {
    EXPECT_EQ(Engine::EngineLoop::Current(), nullptr);
    EXPECT_THROW(GameObject::Create("A"), Runtime::InvalidOperationException);
    EXPECT_THROW(Recorder recorder, Runtime::InvalidOperationException);
}

TEST_F(FrameLoop, PauseAndFocusReachAwokenComponentsOfActiveObjects) {
    MakeWith<Recorder>("A");
    auto* disabled = MakeWith<Recorder>("D");
    disabled->SetEnabled(false);
    GameObject* hidden = Make("H");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    TakeCalls();

    // The disabled component on D is notified as well, since being awoken on an active object is
    // enough. H is inactive and gets nothing.
    loop.SetApplicationPaused(true);
    loop.SetApplicationFocused(false);
    EXPECT_THAT(TakeCalls(), ElementsAre("A:Pause", "D:Pause", "A:Blur", "D:Blur"));
}

TEST_F(FrameLoop, QuitDeliversOnApplicationQuitThenDestroysEverything) {
    MakeWith<Recorder>("A");
    Ref<GameObject> kept = Make("K");
    // The mark keeps an object across scene loads, but it does not survive quitting.
    Engine::Object::DontDestroyOnLoad(kept.Get());
    TakeCalls();

    // Quit only makes a request; the loop acts on it during the next step.
    Engine::Application::Quit();
    loop.Step(kFrame);
    std::vector<std::string> calls = TakeCalls();
    // The quitting step may also deliver ordinary frame calls, so only the last three entries are
    // compared.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
                ElementsAre("A:Quit", "A:OnDisable", "A:OnDestroy"));
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_FALSE(kept);
    // A loop that has quit ignores further steps: the frame count stays at 1.
    loop.Step(kFrame);
    EXPECT_EQ(Engine::Time::FrameCount(), 1);
    // The request is made through static functions and not on the loop, so it is withdrawn here to
    // keep it away from later tests.
    Engine::Application::ClearQuitRequest();
}

TEST(FrameLoopTeardown, DestroyingTheLoopDestroysObjectsWithoutQuit) {
    // Without the fixture nobody empties the shared call list, so entries left by earlier tests
    // are cleared by hand.
    Calls().clear();
    // Declared outside the block so that it outlives the loop and can show that the object is
    // gone.
    Ref<GameObject> handle;
    {
        Engine::EngineLoop scoped;
        handle = GameObject::Create("A");
        handle->AddComponent<Recorder>();
        scoped.Step(0.02);
        TakeCalls();
    }
    // Ending the loop's lifetime is not a quit, so no "A:Quit" appears, but the object is still
    // disabled and destroyed in the usual order.
    EXPECT_THAT(TakeCalls(), ElementsAre("A:OnDisable", "A:OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(Engine::EngineLoop::Current(), nullptr);
}

}  // namespace
