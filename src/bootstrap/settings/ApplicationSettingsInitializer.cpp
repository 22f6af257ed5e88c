/*
 * Sets the frame rate target and the loading priority in two synchronous calls; the coroutine then
 * ends without ever having suspended.
 */
#include "bootstrap/settings/ApplicationSettingsInitializer.h"

#include "bootstrap/ports/platform/ApplicationEx.h"
#include "engine/Application.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

Runtime::Task<void> ApplicationSettingsInitializer::InitializeAsync() {
    Platform::ApplicationEx::SetTargetFrameRate(TargetFrameRate);
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    co_return;
}

}  // namespace Brask::Tezra::Bootstrap
