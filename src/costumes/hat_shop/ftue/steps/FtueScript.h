#pragma once
// What the hat shop tutorial's steps share: the overlay checked after each wait, the screen's
// widgets checked where a step needs them, and the advisor's lines read from the localisation at the
// moment they are shown.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::HatShop::Ftue::Script {

using Overlay = Engine::Ref<UI::Tutorial::TutorialToolkit>;

// The overlay; OperationCanceledException once it has gone (its scene was unloaded): the run is cut off.
UI::Tutorial::TutorialToolkit& Live(const Overlay& overlay);

// InvalidOperationException "The hat shop tutorial cannot find the <what>." when the screen has no
// such widget (or it has been destroyed).
[[noreturn]] void ThrowMissingWidget(const char* what);
template <class T>
T* Require(T* widget, const char* what) {
    if (widget == nullptr) ThrowMissingWidget(what);
    return widget;
}

// The advisor says the key's text on the side, for `period` seconds (infinity: until hidden).
void Say(const Overlay& overlay, Frameworks::Localization::ILocalizationAdapter& localization, const std::string& key,
         UI::Tutorial::Side side = UI::Tutorial::Side::Left,
         float period = UI::Tutorial::ITutorialToolkit::INFINITE_PERIOD);

// The next screen tap, without a time limit.
Runtime::Task<void> Tap(Overlay overlay);
// Only the button is open until it is used; everything is locked again afterwards.
Runtime::Task<void> Press(Overlay overlay, UI::GUI::Button* button);

}  // namespace Brask::Tezra::HatShop::Ftue::Script
