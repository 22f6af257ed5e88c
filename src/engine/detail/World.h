#pragma once
// Internal: everything an EngineLoop holds, and the frame (see Component.h
// and EngineLoop.h for the contract). Only engine sources include this header.
//
// The world runs the frames and owns its collaborators, each with its own
// contract in its header:
// - ComponentLifecycle: the component registry and the lifecycle calls;
// - ObjectStore: scene objects, their hierarchy, copies, search and
//   destruction with its queue;
// - SceneStore: scenes, scene builders and the load and unload queue;
// - MessageRouter: messages and invokes by name;
// - RoutineScheduler: frame routines.
// The collaborators reach each other only through the world's accessors.
// Step is the one place that orders the frame's passes; the world's own
// events (InputUpdate, PhysicsUpdate) are raised by it alone. Teardown
// (the destructor and Quit) destroys every scene's roots through ObjectStore,
// then clears every collaborator's queues.

#include <cstdint>
#include <memory>

#include "engine/detail/ComponentLifecycle.h"
#include "engine/detail/MessageRouter.h"
#include "engine/detail/ObjectStore.h"
#include "engine/detail/RoutineScheduler.h"
#include "engine/detail/SceneStore.h"
#include "runtime/Event.h"

namespace Engine {
class Behaviour;
class EngineLoop;
}  // namespace Engine

namespace Engine::Detail {

class EngineDelayScheduler;

class World {
public:
    explicit World(EngineLoop& loop);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() noexcept;
    // The current world; InvalidOperationException when there is none.
    static World& Require();
    // The owner handed to the component under construction, or null.
    static GameObject* ConstructingOwner() noexcept { return ObjectStore::ConstructingOwner(); }

    EngineLoop& Loop() noexcept { return m_loop; }

    // Frames.
    void Step(double frameSeconds);
    bool InFrame() const noexcept { return m_inFrame; }
    bool IsRunning() const noexcept { return m_running; }
    void Quit();
    void DeliverPause(bool paused);
    void DeliverFocus(bool focused);
    Runtime::EventSource<>& InputUpdate() noexcept { return m_inputUpdate; }
    Runtime::EventSource<float>& PhysicsUpdate() noexcept { return m_physicsUpdate; }
    // The 2D physics world (engine/physics/), made on first use; it goes
    // after every object, so colliders and bodies can leave it on destroy.
    std::shared_ptr<void> physics;
    // See ComponentLifecycle::StructureVersion.
    uint64_t StructureVersion() const noexcept { return m_lifecycle.StructureVersion(); }

    ComponentLifecycle& Lifecycle() noexcept { return m_lifecycle; }
    ObjectStore& Objects() noexcept { return m_objects; }
    SceneStore& Scenes() noexcept { return m_scenes; }
    MessageRouter& Messages() noexcept { return m_messages; }
    RoutineScheduler& Routines() noexcept { return m_routines; }
    // Whether the behaviour's object lets routines start (active, not being destroyed).
    bool CanRunRoutines(const Behaviour* behaviour) const;

private:
    void DestroyEverything();

    EngineLoop& m_loop;
    bool m_running = true;
    bool m_inFrame = false;
    bool m_quitRequested = false;
    Runtime::Event<> m_inputUpdate;
    Runtime::Event<float> m_physicsUpdate;

    ComponentLifecycle m_lifecycle;
    ObjectStore m_objects;
    MessageRouter m_messages;
    RoutineScheduler m_routines;
    SceneStore m_scenes;

    std::shared_ptr<EngineDelayScheduler> m_delayScheduler;
};

}  // namespace Engine::Detail
