/*
 * Thin shell over Detail::World: the constructor gives the world a reference to this loop, the
 * calls on an instance are handed to that world, and Current() goes the other way, from the
 * current world back to its loop.
 */
#include "engine/EngineLoop.h"

#include "engine/detail/World.h"
#include "runtime/Check.h"
#include "runtime/Exception.h"

namespace Engine {

EngineLoop::EngineLoop() : m_world(std::make_unique<Detail::World>(*this)) {}

// Defined here, where World is a complete type: the unique_ptr must be able to delete it, and the
// header only forward-declares it.
EngineLoop::~EngineLoop() = default;

EngineLoop* EngineLoop::Current() noexcept {
    Detail::World* world = Detail::World::Current();
    return world != nullptr ? &world->Loop() : nullptr;
}

void EngineLoop::Step(double frameSeconds) {
    TEZRA_CHECK_MAIN_THREAD();
    m_world->Step(frameSeconds);
}

void EngineLoop::RunFrames(int32_t count, double frameSeconds) {
    // Refused before the first frame runs; a count of 0 runs none.
    if (count < 0) throw Runtime::ArgumentOutOfRangeException("count", "The number of frames cannot be negative.");
    for (int32_t i = 0; i < count; ++i) m_world->Step(frameSeconds);
}

bool EngineLoop::IsRunning() const noexcept { return m_world->IsRunning(); }

bool EngineLoop::InFrame() const noexcept { return m_world->InFrame(); }

void EngineLoop::Quit() { m_world->Quit(); }

void EngineLoop::SetApplicationPaused(bool paused) { m_world->DeliverPause(paused); }

void EngineLoop::SetApplicationFocused(bool focused) { m_world->DeliverFocus(focused); }

Runtime::EventSource<>& EngineLoop::InputUpdate() { return m_world->InputUpdate(); }

Runtime::EventSource<float>& EngineLoop::PhysicsUpdate() { return m_world->PhysicsUpdate(); }

}  // namespace Engine
