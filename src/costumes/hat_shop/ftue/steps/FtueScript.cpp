/*
 * Gives the tutorial's steps checked access to the overlay: the other helpers that use it go
 * through Live, and the two that wait repeat the check afterwards.
 */
#include "costumes/hat_shop/ftue/steps/FtueScript.h"

#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::HatShop::Ftue::Script {

UI::Tutorial::TutorialToolkit& Live(const Overlay& overlay) {
    UI::Tutorial::TutorialToolkit* toolkit = overlay.Get();
    // A lost overlay is reported as a cancellation, which callers can tell apart from the
    // InvalidOperationException for a missing widget.
    if (toolkit == nullptr) throw Runtime::OperationCanceledException("The hat shop tutorial's overlay is gone.");
    return *toolkit;
}

void ThrowMissingWidget(const char* what) {
    throw Runtime::InvalidOperationException(std::string("The hat shop tutorial cannot find the ") + what + ".");
}

void Say(const Overlay& overlay, Frameworks::Localization::ILocalizationAdapter& localization, const std::string& key,
         UI::Tutorial::Side side, float period) {
    // The overlay is checked before the text is looked up, so no text is fetched for one that is
    // gone.
    UI::Tutorial::TutorialToolkit& toolkit = Live(overlay);
    toolkit.ShowMessage(localization.Get(key), side, period);
}

Runtime::Task<void> Tap(Overlay overlay) {
    Runtime::Task<bool> tapped = Live(overlay).WaitForScreenTapAsync(0.0f);
    co_await tapped;
    Live(overlay);
}

Runtime::Task<void> Press(Overlay overlay, UI::GUI::Button* button) {
    std::vector<UI::GUI::Button*> buttons{button};
    Runtime::Task<bool> pressed = Live(overlay).WaitForInputAsync(std::move(buttons));
    co_await pressed;
    // Without this check the caller would resume as if the overlay had survived the wait.
    Live(overlay);
}

}  // namespace Brask::Tezra::HatShop::Ftue::Script
