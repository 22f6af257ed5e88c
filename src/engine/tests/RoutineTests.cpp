/*
 * Drives coroutines frame by frame and checks when they start, resume, fail and end. Small
 * behaviours hold the routine bodies, which note their progress with Record or in fields; a test
 * starts them, advances the loop and compares the notes that TakeCalls hands over. TakeCalls also
 * empties the list, so an expectation covers just what happened since the previous call. Starting
 * a routine runs its body up to the first yield, so counts and notes can appear before any frame
 * has passed. Where a test must know that a coroutine frame was freed, a shared flag set by a
 * destructor tells it.
 */
#include "engine/tests/EngineTestSupport.h"

#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

#include <stdexcept>

using namespace EngineTests;
using Engine::Coroutine;
using Engine::GameObject;
using Engine::Ref;
using Engine::Routine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Counts the steps of the routines it runs, and notes when their frames go.
class Runner : public Engine::Behaviour {
public:
    int32_t steps = 0;
    bool ended = false;

    // Marks `flag` when the routine's frame is destroyed, however it ends.
    // Shared, so a routine that outlives the test body writes into live memory.
    struct FrameProbe {
        std::shared_ptr<bool> flag;
        ~FrameProbe() { *flag = true; }
    };

    Routine WaitScaled(float seconds) {
        co_yield Engine::WaitForSeconds(seconds);
        ended = true;
    }
    Routine WaitRealtime(float seconds) {
        co_yield Engine::WaitForSecondsRealtime(seconds);
        ended = true;
    }
    Routine CountFrames(std::shared_ptr<bool> frameGone) {
        // The probe is built when the body starts to run, so a routine that was created but never
        // started leaves the flag false even when its frame goes.
        FrameProbe probe{frameGone};
        while (true) {
            ++steps;
            co_yield nullptr;
        }
    }
    Routine RecordSteps(std::string name, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Record(name + ":" + std::to_string(i));
            co_yield nullptr;
        }
        Record(name + ":end");
    }
};

using Routines = EngineTest;

TEST_F(Routines, AScaledWaitNeverEndsAtTimeScaleZeroWhileARealtimeWaitDoes) {
    auto* scaled = MakeWith<Runner>("Scaled");
    auto* realtime = MakeWith<Runner>("Realtime");
    // Scaled time stands still from here on, before either wait begins, while the realtime clock
    // goes on.
    Engine::Time::SetTimeScale(0.0f);
    scaled->StartCoroutine(scaled->WaitScaled(1.0f));
    realtime->StartCoroutine(realtime->WaitRealtime(1.0f));

    // Fifty frames of kFrame make up the one second: after 49 the wait is still open, and the next
    // frame ends it.
    loop.RunFrames(49, kFrame);
    EXPECT_FALSE(realtime->ended);
    loop.Step(kFrame);
    EXPECT_TRUE(realtime->ended);
    loop.RunFrames(500, kFrame);
    EXPECT_FALSE(scaled->ended);

    // The 550 frames at scale zero added nothing to the scaled wait, so it still needs its full
    // fifty frames now.
    Engine::Time::SetTimeScale(1.0f);
    loop.RunFrames(49, kFrame);
    EXPECT_FALSE(scaled->ended);
    loop.Step(kFrame);
    EXPECT_TRUE(scaled->ended);
}

TEST_F(Routines, ARoutineEndsWhenItsObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    auto disabledFrameGone = std::make_shared<bool>(false);
    auto deactivatedFrameGone = std::make_shared<bool>(false);
    auto destroyedFrameGone = std::make_shared<bool>(false);
    auto* disabled = MakeWith<Runner>("Disabled");
    auto* deactivated = MakeWith<Runner>("Deactivated");
    auto* destroyed = MakeWith<Runner>("Destroyed");
    disabled->StartCoroutine(disabled->CountFrames(disabledFrameGone));
    deactivated->StartCoroutine(deactivated->CountFrames(deactivatedFrameGone));
    destroyed->StartCoroutine(destroyed->CountFrames(destroyedFrameGone));
    loop.Step(kFrame);
    // One step was taken by StartCoroutine itself and one by the frame.
    EXPECT_EQ(disabled->steps, 2);

    disabled->SetEnabled(false);
    deactivated->GameObject()->SetActive(false);
    Engine::Object::Destroy(destroyed->GameObject());
    // Deactivation frees the routine's frame within the call, while Destroy is deferred to the end
    // of the next frame the loop runs.
    EXPECT_TRUE(*deactivatedFrameGone);
    EXPECT_FALSE(*destroyedFrameGone);
    loop.Step(kFrame);
    // The destroyed one still ran this frame; its frame went with it at the end.
    EXPECT_TRUE(*destroyedFrameGone);
    loop.RunFrames(3, kFrame);

    // Two steps before disabling, one in the frame of the destruction and three more after it: a
    // disabled behaviour keeps its routines running.
    EXPECT_EQ(disabled->steps, 6);
    EXPECT_FALSE(*disabledFrameGone);
    EXPECT_EQ(deactivated->steps, 2);
    // Activating again does not bring a routine back.
    deactivated->GameObject()->SetActive(true);
    loop.Step(kFrame);
    EXPECT_EQ(deactivated->steps, 2);
}

TEST_F(Routines, StartRunsAtOnceToTheFirstYieldAndNothingResumesInTheSameFrame) {
    auto* runner = MakeWith<Runner>("R");
    runner->StartCoroutine(runner->RecordSteps("a", 2));
    // The first note is there before any frame, because StartCoroutine runs the body to its first
    // yield before it returns.
    EXPECT_THAT(TakeCalls(), ElementsAre("a:0"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("a:1"));
    loop.Step(kFrame);
    // The end takes a frame of its own: the loop yields after its last note too, and only the next
    // resume leaves it.
    EXPECT_THAT(TakeCalls(), ElementsAre("a:end"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

// Starts a routine from Update and from within a routine.
class Starter : public Engine::Behaviour {
public:
    Routine Outer() {
        Record("outer:start");
        // Yielding a routine runs it as a child and holds this one back until the child has ended.
        co_yield Inner();
        Record("outer:after-inner");
        co_yield Immediate();
        Record("outer:after-immediate");
    }
    Routine Inner() {
        Record("inner:start");
        co_yield nullptr;
        Record("inner:end");
    }
    // Ends without yielding, so a parent that waits on it should not lose a frame.
    Routine Immediate() {
        Record("immediate");
        co_return;
    }

protected:
    void Update() override {
        // Update runs every frame; the flag keeps it from starting a second Outer.
        if (!m_started) {
            m_started = true;
            StartCoroutine(Outer());
        }
    }

private:
    bool m_started = false;
};

TEST_F(Routines, ANestedRoutineRunsAtOnceAndItsParentResumesAsSoonAsItEnds) {
    MakeWith<Starter>("S");
    loop.Step(kFrame);
    // The routine was started inside Update, and routines resume later in the same frame. That
    // inner:end is absent shows that a new routine is left out of that pass.
    EXPECT_THAT(TakeCalls(), ElementsAre("outer:start", "inner:start"));
    loop.Step(kFrame);
    // All four notes fall in one frame: the parent goes on as soon as the inner routine ends, and
    // the child that never yields lets it run straight through.
    EXPECT_THAT(TakeCalls(), ElementsAre("inner:end", "outer:after-inner", "immediate", "outer:after-immediate"));
}

// Nested routines that fail.
class Failing : public Engine::Behaviour {
public:
    std::string caught;
    bool afterUncaught = false;

    Routine Throws() {
        // The yield moves the failure into a later frame, so it comes up while the loop resumes
        // the routine and not inside StartCoroutine.
        co_yield nullptr;
        throw std::runtime_error("inner failed");
    }
    Routine Catches() {
        try {
            // The child's exception is thrown again at this yield, so an ordinary try block around
            // it catches it.
            co_yield Throws();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        // One more wait after the catch shows that the routine is still alive and scheduled.
        co_yield nullptr;
        Record("catches:end");
    }
    Routine DoesNotCatch() {
        co_yield Throws();
        afterUncaught = true;
    }
};

TEST_F(Routines, AnErrorOfANestedRoutineReachesItsParentOrIsLogged) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto* failing = MakeWith<Failing>("F");
    failing->StartCoroutine(failing->Catches());
    failing->StartCoroutine(failing->DoesNotCatch());
    loop.Step(kFrame);
    EXPECT_EQ(failing->caught, "inner failed");
    EXPECT_FALSE(failing->afterUncaught);
    // Both children throw, but just the error that no parent caught is logged. It ends
    // DoesNotCatch without stopping the loop or the other routine.
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "inner failed"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("catches:end"));
}

// Yields each kind of wait once, recording what it resumes after.
class Waiter : public Engine::Behaviour {
public:
    bool flag = false;
    int32_t polls = 0;

    Routine WaitForFlag() {
        // Counts its calls, so that the test can tell when the condition is first asked.
        auto flagSet = [this] {
            ++polls;
            return flag;
        };
        co_yield Engine::WaitUntil(flagSet);
        Record("until");
        auto flagStillSet = [this] { return flag; };
        co_yield Engine::WaitWhile(flagStillSet);
        Record("while");
    }
    Routine EndOfFrame() {
        co_yield Engine::WaitForEndOfFrame{};
        Record("eof:1");
        co_yield Engine::WaitForEndOfFrame{};
        Record("eof:2");
    }

protected:
    void Update() override { Record("update"); }
    void LateUpdate() override { Record("late"); }
};

TEST_F(Routines, AWaitConditionIsPolledFromTheNextFrameOn) {
    auto* waiter = MakeWith<Waiter>("W");
    waiter->flag = true;
    waiter->StartCoroutine(waiter->WaitForFlag());
    // The flag is already set, yet the start does not ask the condition; the first poll comes with
    // the next frame.
    EXPECT_EQ(waiter->polls, 0);
    loop.Step(kFrame);
    EXPECT_EQ(waiter->polls, 1);
    // Routines resume between Update and LateUpdate.
    EXPECT_THAT(TakeCalls(), ElementsAre("update", "until", "late"));

    loop.RunFrames(3, kFrame);
    // The second wait holds for as long as the flag stays true, so these three frames add no note
    // from the routine.
    EXPECT_THAT(TakeCalls(), ElementsAre("update", "late", "update", "late", "update", "late"));
    waiter->flag = false;
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("update", "while", "late"));
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfThisFrameThenOfTheNext) {
    auto* waiter = MakeWith<Waiter>("W");
    // This frame and its notes are thrown away, so that the next expectations begin with the frame
    // after the start.
    loop.Step(kFrame);
    TakeCalls();
    waiter->StartCoroutine(waiter->EndOfFrame());
    loop.Step(kFrame);
    // The second wait begins during the end-of-frame pass but is not served by that same pass, so
    // eof:2 has to wait for the next frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("update", "late", "eof:1"));
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("update", "late", "eof:2"));
}

// A hand-written enumerator: three steps, each waiting a frame.
class ThreeSteps final : public Engine::IEnumerator {
public:
    explicit ThreeSteps(int32_t* counter) : m_counter(counter) {}
    // Returns true for the calls that bring the counter to 1 and 2, and false at 3, which ends the
    // routine on its third call.
    bool MoveNext() override { return ++*m_counter < 3; }
    Engine::YieldInstruction Current() const override { return nullptr; }

private:
    // The counter belongs to the test and must outlive the enumerator, which writes through this
    // pointer.
    int32_t* m_counter;
};

// Counts polls until it is told to stop waiting.
class Gate final : public Engine::CustomYieldInstruction {
public:
    bool open = false;
    bool KeepWaiting() override { return !open; }
};

// Waits on things that run or change outside its own routines: the handle of a coroutine already
// started, and a shared gate.
class Host : public Engine::Behaviour {
public:
    Routine WaitFor(Coroutine other) {
        co_yield other;
        Record("other ended");
    }
    Routine WaitAtGate(std::shared_ptr<Gate> gate) {
        co_yield gate;
        Record("gate opened");
    }
};

TEST_F(Routines, AnyEnumeratorAndAnyWaitConditionRunAsRoutines) {
    auto* host = MakeWith<Host>("H");
    int32_t counter = 0;
    auto steps = std::make_shared<ThreeSteps>(&counter);
    Coroutine running = host->StartCoroutine(steps);
    // StartCoroutine makes the first MoveNext call itself, so two frames are left until the third.
    EXPECT_EQ(counter, 1);
    host->StartCoroutine(host->WaitFor(running));
    loop.Step(kFrame);
    EXPECT_EQ(counter, 2);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    loop.Step(kFrame);
    EXPECT_EQ(counter, 3);
    // The waiting routine goes on in the very frame in which the enumerator finishes.
    EXPECT_THAT(TakeCalls(), ElementsAre("other ended"));

    auto gate = std::make_shared<Gate>();
    host->StartCoroutine(host->WaitAtGate(gate));
    loop.RunFrames(2, kFrame);
    // Opening the gate resumes nothing by itself; the routine notices at the poll in the next
    // frame.
    gate->open = true;
    EXPECT_THAT(TakeCalls(), IsEmpty());
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("gate opened"));
}

TEST_F(Routines, WaitingOnARoutineThatIsStoppedEndsTheWait) {
    auto* host = MakeWith<Host>("H");
    auto* runner = MakeWith<Runner>("R");
    auto gone = std::make_shared<bool>(false);
    Coroutine counting = runner->StartCoroutine(runner->CountFrames(gone));
    host->StartCoroutine(host->WaitFor(counting));
    loop.Step(kFrame);
    // Stopping frees the endless routine's frame within the call. The host's wait counts a stopped
    // routine as ended, or it would wait forever.
    runner->StopCoroutine(counting);
    EXPECT_TRUE(*gone);
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("other ended"));
}

TEST_F(Routines, RoutinesStopByHandleByEnumeratorOrAllAtOnce) {
    auto* runner = MakeWith<Runner>("R");
    auto* other = MakeWith<Runner>("O");
    auto first = std::make_shared<bool>(false);
    auto second = std::make_shared<bool>(false);
    auto third = std::make_shared<bool>(false);
    Coroutine a = runner->StartCoroutine(runner->CountFrames(first));
    // The test keeps a share of this enumerator, so stopping the routine and freeing its frame
    // become two separate events.
    auto enumerator = std::make_shared<Routine>(runner->CountFrames(second));
    runner->StartCoroutine(enumerator);
    runner->StartCoroutine(runner->CountFrames(third));

    // A behaviour stops only routines it started itself; a foreign handle is ignored.
    other->StopCoroutine(a);  // not its routine
    EXPECT_FALSE(*first);
    runner->StopCoroutine(a);
    EXPECT_TRUE(*first);
    runner->StopCoroutine(enumerator);
    // The caller still shares the enumerator, so its frame lives on, stopped.
    EXPECT_FALSE(*second);
    // Dropping the last share destroys the Routine and with it the coroutine frame and its probe.
    enumerator.reset();
    EXPECT_TRUE(*second);
    runner->StopAllCoroutines();
    EXPECT_TRUE(*third);
    int32_t steps = runner->steps;
    // One more frame proves that none of the three is still scheduled.
    loop.Step(kFrame);
    EXPECT_EQ(runner->steps, steps);
}

// Stops its own routine from inside it.
class SelfStopper : public Engine::Behaviour {
public:
    Coroutine self;
    bool resumed = false;

    Routine Run() {
        // This yield has to come first: the body runs up to it inside StartCoroutine, before the
        // test has stored the returned handle in self.
        co_yield nullptr;
        // The running body is not cut off here. The stop takes effect at the next yield, so the
        // note below is still written.
        StopCoroutine(self);
        Record("after stop");
        co_yield nullptr;
        resumed = true;
    }
};

TEST_F(Routines, ARoutineStoppedFromInsideEndsAtItsNextYield) {
    auto* stopper = MakeWith<SelfStopper>("S");
    stopper->self = stopper->StartCoroutine(stopper->Run());
    loop.RunFrames(3, kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("after stop"));
    EXPECT_FALSE(stopper->resumed);
}

// Destroys its own object from a routine and would go on if it could.
class SelfDestroyer : public Engine::Behaviour {
public:
    // Points to a variable of the test, since a field of this behaviour could not be read after
    // its destruction.
    bool* resumed = nullptr;

    Routine Run() {
        co_yield nullptr;
        // The object lives on until the end of the frame, so the body still reaches its second
        // yield; the frame after that must not resume it.
        Destroy(GameObject());
        co_yield nullptr;
        *resumed = true;
    }
};

TEST_F(Routines, AMemberRoutineNeverResumesAfterItsOwnerIsDestroyed) {
    bool resumed = false;
    auto* destroyer = MakeWith<SelfDestroyer>("D");
    destroyer->resumed = &resumed;
    // Turns false once the object is destroyed, which the plain pointer could not show.
    Ref<SelfDestroyer> handle = destroyer;
    destroyer->StartCoroutine(destroyer->Run());
    loop.RunFrames(4, kFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(resumed);
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto* runner = MakeWith<Runner>("R");
    runner->GameObject()->SetActive(false);
    auto gone = std::make_shared<bool>(false);
    Coroutine started = runner->StartCoroutine(runner->CountFrames(gone));
    // The refused start returns an empty handle and logs an error instead of throwing.
    EXPECT_FALSE(started);
    // Never started: its body did not run at all.
    EXPECT_FALSE(*gone);
    EXPECT_EQ(runner->steps, 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "inactive"));
}

// Waits for the fixed step.
class FixedWaiter : public Engine::Behaviour {
public:
    Routine Run() {
        co_yield Engine::WaitForFixedUpdate{};
        Record("after fixed");
    }

protected:
    void FixedUpdate() override { Record("fixed"); }
    void Update() override { Record("update"); }
};

TEST_F(Routines, WaitForFixedUpdateResumesAfterTheNextFixedStep) {
    auto* waiter = MakeWith<FixedWaiter>("F");
    // Lets the behaviour's first frame pass and drops its notes, so the list below covers a single
    // frame.
    loop.Step(kFrame);
    TakeCalls();
    waiter->StartCoroutine(waiter->Run());
    // Marks the physics step, to show that the routine resumes after it and not straight after
    // FixedUpdate.
    Runtime::Connection physics = loop.PhysicsUpdate().Subscribe([](float) { Record("physics"); });
    loop.Step(kFrame);
    EXPECT_THAT(TakeCalls(), ElementsAre("fixed", "physics", "after fixed", "update"));
}

TEST_F(Routines, TheDestroyTokenIsCancelledWhenTheBehaviourIsDestroyed) {
    auto* runner = MakeWith<Runner>("R");
    // Taken before the destruction, so it can still be asked when the behaviour is gone.
    Runtime::CancellationToken token = runner->DestroyCancellationToken();
    // Destroys the component alone. The call does not cancel the token; that happens when the
    // deferred destruction is carried out during the next frame.
    Engine::Object::Destroy(runner);
    EXPECT_FALSE(token.IsCancellationRequested());
    loop.Step(kFrame);
    EXPECT_TRUE(token.IsCancellationRequested());
}

// The flag is written when the delay is over, so it must live at least as long as the task.
Runtime::Task<> DelayThenMark(int32_t milliseconds, bool* done) {
    co_await Runtime::Delay(milliseconds);
    *done = true;
}

TEST_F(Routines, RuntimeDelayCompletesOnTheFrameWhereTheUnscaledClockReachesItsDueTime) {
    // With scaled time stopped, the delay can only complete by the unscaled clock.
    Engine::Time::SetTimeScale(0.0f);
    bool done = false;
    Runtime::Task<> task = DelayThenMark(100, &done);
    // A frame is 0.02 s, so four frames give 80 ms and the fifth reaches the 100 ms.
    loop.RunFrames(4, kFrame);
    EXPECT_FALSE(done);
    loop.Step(kFrame);
    EXPECT_TRUE(done);
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
