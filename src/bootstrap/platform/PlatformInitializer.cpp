/*
 * Runs the two platform start-up steps one after the other, detection before the keyboard, without
 * suspending: the coroutine awaits nothing.
 */
#include "bootstrap/platform/PlatformInitializer.h"

#include "bootstrap/ports/platform/AndroidTouchScreenKeyboard.h"
#include "bootstrap/platform/PlatformHelper.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

Runtime::Task<void> PlatformInitializer::InitializeAsync() {
    PlatformHelper::InitPlatformDetection();
    Platform::AndroidTouchScreenKeyboard::Init();
    co_return;
}

}  // namespace Brask::Tezra::Bootstrap
