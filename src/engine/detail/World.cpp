/*
 * Runs the world of one EngineLoop: construction makes it current and installs its delay scheduler
 * in the runtime, Step carries out a frame, and Quit or the destructor tears it down. Step
 * advances the clocks first; scene requests, fixed steps, updates, invokes, routines, delays,
 * dispatched work, late updates and end-of-frame routines follow in that order, and queued
 * destructions come after them. g_current allows one world at a time. A Quit during a frame only
 * sets a flag, which Step acts on once the frame's work is done.
 */
#include "engine/detail/World.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/detail/Logged.h"
#include "engine/detail/TimeState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/MainThreadDispatcher.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Engine::Detail {

namespace {

World* g_current = nullptr;

}  // namespace

// The runtime's delay clock: Runtime::Delay and CancelAfter complete on the
// frame where the loop's unscaled clock reaches their due time.
class EngineDelayScheduler final : public Runtime::IDelayScheduler {
public:
    void Schedule(int64_t delayTicks, std::function<void()> callback,
                  Runtime::CancellationToken cancellationToken) override {
        std::lock_guard lock(m_mutex);
        // A tick is 100 ns, so 5,000,000 ticks make 0.5 s. The delay counts from the clock last
        // set by Step, not from the moment of the call.
        m_items.push_back(Item{m_clock + static_cast<double>(delayTicks) / 1e7, m_sequence++, std::move(callback),
                               std::move(cancellationToken)});
    }

    void SetClock(double now) {
        std::lock_guard lock(m_mutex);
        m_clock = now;
    }

    // Main thread: runs the callbacks that are due, in due order, outside the lock.
    void RunDue() {
        std::vector<Item> due;
        {
            std::lock_guard lock(m_mutex);
            // Pending items stay in front and due ones gather at the tail, where they are moved
            // out and erased together. An item whose token is cancelled also stays until it is
            // due.
            auto split = std::stable_partition(m_items.begin(), m_items.end(),
                                               [this](const Item& item) { return item.due > m_clock + kDueTolerance; });
            due.assign(std::make_move_iterator(split), std::make_move_iterator(m_items.end()));
            m_items.erase(split, m_items.end());
        }
        std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
        // A callback may call Schedule, which locks the same non-recursive mutex. What it adds
        // waits for the next RunDue, even with a delay of 0.
        for (Item& item : due) {
            // Asked just before each call, so that a callback can still cancel a later one of the
            // same batch.
            if (item.token.IsCancellationRequested()) continue;
            try {
                item.callback();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

    // Forgets every pending delay (the loop is going away).
    void Drop() {
        // Declared outside the locked block, so that the callbacks and whatever they own are
        // destroyed after the mutex is released.
        std::vector<Item> dropped;
        {
            std::lock_guard lock(m_mutex);
            dropped.swap(m_items);
        }
    }

private:
    struct Item {
        double due;
        uint64_t sequence;
        std::function<void()> callback;
        Runtime::CancellationToken token;
    };

    std::mutex m_mutex;
    double m_clock = 0.0;
    uint64_t m_sequence = 0;
    std::vector<Item> m_items;
};

// World -----------------------------------------------------------------------

World::World(EngineLoop& loop) : m_loop(loop), m_lifecycle(*this), m_objects(*this), m_scenes(*this) {
    // Comes before any global state is changed, so a second world that fails here leaves the clock
    // and the delay scheduler of the first untouched; its destructor does not run either.
    if (g_current != nullptr) throw Runtime::InvalidOperationException("An EngineLoop already exists.");
    ResetClock();
    m_delayScheduler = std::make_shared<EngineDelayScheduler>();
    Runtime::SetDelayScheduler(m_delayScheduler);
    Application::ClearQuitRequest();
    g_current = this;
}

World::~World() {
    try {
        DestroyEverything();
    } catch (...) {
        // Only a broken invariant of the object tree throws here.
        TEZRA_CHECK(false, "tearing the world down threw " + Runtime::MessageOf(std::current_exception()));
    }
    physics.reset();
    // A scheduler that was installed by someone else in the meantime stays in place.
    if (Runtime::GetDelayScheduler() == m_delayScheduler) Runtime::SetDelayScheduler(nullptr);
    m_delayScheduler->Drop();
    g_current = nullptr;
    // A world gone without its quit still writes the preferences' save it was asked for.
    PlayerPrefs::WriteRequestedSave();
    ResetClock();
}

World* World::Current() noexcept { return g_current; }

World& World::Require() {
    if (g_current == nullptr) throw Runtime::InvalidOperationException("No EngineLoop is running.");
    return *g_current;
}

// Frames ----------------------------------------------------------------------

void World::Step(double frameSeconds) {
    // Written as a negation so that NaN, for which >= is false, is refused too.
    if (!(frameSeconds >= 0.0) || std::isinf(frameSeconds)) {
        throw Runtime::ArgumentOutOfRangeException("frameSeconds",
                                                   "The frame time must be a finite number of seconds, 0 or more.");
    }
    if (m_inFrame) throw Runtime::InvalidOperationException("A frame cannot be stepped from within a frame.");
    if (!m_running) return;
    TimeState& clock = Clock();
    m_inFrame = true;
    struct FrameScope {
        World& world;
        TimeState& clock;
        ~FrameScope() {
            world.m_inFrame = false;
            clock.inFixedStep = false;
        }
    } scope{*this, clock};

    ++clock.frameCount;
    clock.unscaledDeltaTime = static_cast<float>(frameSeconds);
    clock.unscaledTime += frameSeconds;
    clock.realtime += frameSeconds;
    // A frame of 1 s at timeScale 1 moves unscaledTime by 1 s but scaledTime by only about 0.333
    // s, with the default maximum. The cap also bounds the fixed steps below, to 16 or 17 at the
    // default step of 0.02 s.
    double scaled = std::min(frameSeconds, static_cast<double>(clock.maximumDeltaTime)) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.scaledTime += scaled;
    m_delayScheduler->SetClock(clock.realtime);

    m_scenes.ProcessRequests();
    RaiseLogged(m_inputUpdate);

    // Fixed time catches up with scaled time in whole steps, and the rest carries over. At 0.02 s
    // a step, a first frame of 0.05 s runs two steps and leaves about 0.01 s; a second such frame
    // runs three. With timeScale 0 scaled time stands still and no further steps fall due.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.scaledTime + kDueTolerance) {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        m_lifecycle.RunStarts();
        m_lifecycle.ForEachRunning(ComponentLifecycle::Pass::FixedUpdate);
        RaiseLogged(m_physicsUpdate, clock.fixedDeltaTime);
        m_routines.ResumeFixedStep();
        clock.inFixedStep = false;
    }

    m_lifecycle.RunStarts();
    m_lifecycle.ForEachRunning(ComponentLifecycle::Pass::Update);
    m_messages.RunInvokes();
    m_routines.ResumeFrame();
    m_delayScheduler->RunDue();
    try {
        Runtime::MainThreadDispatcher::RunPending();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    m_lifecycle.ForEachRunning(ComponentLifecycle::Pass::LateUpdate);
    m_routines.ResumeEndOfFrame();
    m_objects.ProcessDestroyQueue();
    m_lifecycle.Compact();
    // The preferences' saves of the frame are one write.
    PlayerPrefs::WriteRequestedSave();

    if (m_quitRequested || Application::IsQuitRequested()) {
        // Quit only sets the flag while m_inFrame is true, so it is cleared first.
        m_inFrame = false;
        Quit();
    }
}

void World::Quit() {
    if (!m_running) return;
    if (m_inFrame) {
        m_quitRequested = true;
        return;
    }
    m_lifecycle.DeliverToAwoken(
        [this](Component* component) { m_lifecycle.Notify(component, &Component::OnApplicationQuit); });
    DestroyEverything();
    m_running = false;
    // As on a device, preferences changed since the last save are written
    // when the application quits (Save logs a failure itself).
    PlayerPrefs::Save();
}

void World::DeliverPause(bool paused) {
    m_lifecycle.DeliverToAwoken([this, paused](Component* component) {
        m_lifecycle.Notify<bool>(component, &Component::OnApplicationPause, paused);
    });
}

void World::DeliverFocus(bool focused) {
    m_lifecycle.DeliverToAwoken([this, focused](Component* component) {
        m_lifecycle.Notify<bool>(component, &Component::OnApplicationFocus, focused);
    });
}

bool World::CanRunRoutines(const Behaviour* behaviour) const {
    // Only a pending destruction and the game object's activity in its hierarchy are asked about.
    return !behaviour->m_destroying && behaviour->m_gameObject->ActiveInHierarchy();
}

// Teardown --------------------------------------------------------------------

void World::DestroyEverything() {
    m_scenes.ClearRequests();
    m_objects.DestroyRoots(
        [this] {
            // Reserved: grown step by step, a large list is copied and freed
            // several times over.
            std::vector<ObjectEntry> roots;
            size_t count = 0;
            // AllScenes also holds unloaded scenes and the DontDestroyOnLoad scene, so roots left
            // in those are destroyed too.
            for (auto& scene : m_scenes.AllScenes()) count += scene->roots.Count();
            roots.reserve(count);
            for (auto& scene : m_scenes.AllScenes()) {
                scene->roots.ForEach([&](GameObject* root) { roots.emplace_back(root, root->Life()); });
            }
            return roots;
        },
        "the scene was torn down");
    m_objects.ClearDestroyQueue();
    m_lifecycle.Clear();
    m_messages.Clear();
    m_routines.Clear();
    m_lifecycle.Compact();
}

}  // namespace Engine::Detail
