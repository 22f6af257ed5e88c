/*
 * Provides a step that is complete as soon as it returns and one that waits a fixed time, neither
 * of which touches the overlay.
 */
#include "costumes/hat_shop/ftue/steps/FocusOnHatSteps.h"

#include <limits>

#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"

namespace Brask::Tezra::HatShop::Ftue {

Runtime::Task<void> FocusOnHatStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit>) {
    return Runtime::CompletedTask();
}

WaitSecondsStep::WaitSecondsStep(int32_t seconds) : m_seconds(seconds) {
    // The limit is 2147483647 / 1000 = 2147483, so the multiplication in Execute gives at most
    // 2147483000 and cannot overflow.
    if (seconds < 0 || seconds > std::numeric_limits<int32_t>::max() / 1000)
        throw Runtime::ArgumentOutOfRangeException("seconds", "The wait must be 0 to 2147483 seconds.");
}

Runtime::Task<void> WaitSecondsStep::Execute(Engine::Ref<UI::Tutorial::TutorialToolkit>) {
    return Runtime::Delay(m_seconds * 1000);
}

}  // namespace Brask::Tezra::HatShop::Ftue
