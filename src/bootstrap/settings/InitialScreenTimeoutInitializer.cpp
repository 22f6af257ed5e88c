/*
 * Hands the sleep timeout over to the device's setting in one synchronous call, without
 * suspending.
 */
#include "bootstrap/settings/InitialScreenTimeoutInitializer.h"

#include "bootstrap/ports/engine/ScreenSleep.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

Runtime::Task<void> InitialScreenTimeoutInitializer::InitializeAsync() {
    Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    co_return;
}

}  // namespace Brask::Tezra::Bootstrap
