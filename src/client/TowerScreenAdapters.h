#pragma once
// The tower screen's popups over the tower's widgets: the bad-card question, the leave question
// over it and the pig-detector exit question, each shown on the UI core's full-screen popup stack.
// The composition binds them into the screen's service record with BindTowerScreenPopups.
//
// Main thread only.

#include <functional>
#include <memory>

#include "tower_of_fortune/screen/EntryViewServices.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::RezidEdUrereru {
class RezidEdUrereruGameModel;
}
namespace Brask::Tezra::RezidEdUrereru::UI::BadCardPopup {
class GUICasinoBadCardPopup;
}

namespace Brask::Tezra::Wirework {

using TowerGameModelSource = std::function<std::shared_ptr<RezidEdUrereru::RezidEdUrereruGameModel>()>;

// The bad-card popup as the screen's question: its exit callbacks, layer and tweened close.
// Once the popup is gone, the callbacks are not set, the layer is null and the close does nothing.
std::shared_ptr<RezidEdUrereru::UI::IBadCardPrompt> MakeBadCardPrompt(
    RezidEdUrereru::UI::BadCardPopup::GUICasinoBadCardPopup* popup);

// Fills the screen's popup members that are empty: ShowBadCardPopup (over the running game the
// source yields; none while it yields null), ShowLeavePopup and ShowPigDetectorExitView. The popup
// stack is the UI core's at each showing (the record's UICore, else the service locator's).
void BindTowerScreenPopups(RezidEdUrereru::UI::EntryViewServices& services, TowerGameModelSource model);

}  // namespace Brask::Tezra::Wirework
