#pragma once
// The two tabs of the bracket tournament's tabs popup (the duel tab and the bracket tab) and the
// context the popup hands both of them.
//
// Main thread only.

#include <functional>
#include <memory>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "competitive/bracket/BracketTournamentOverlays.h"
#include "engine/scene/Ref.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

// The tabs popup's init context, which is also what each tab is built from.
struct BracketTournamentTabsContext : UI::GUIPopup::InitContextBase {
    std::shared_ptr<BracketTournamentEventViewModel> viewModel;
    // The popup's interaction layer, set when the popup's content is shown.
    std::shared_ptr<UI::UIInteractionLayer> interactionLayer;
    // The popup's overlay, which plays the tabs' overlays.
    Engine::Ref<GUIBracketTournamentOverlay> overlay;
    // True from the popup's Init until its opening animation has ended.
    bool isPopupOpening = false;
};

class IBracketTournamentTab {
public:
    virtual ~IBracketTournamentTab() = default;
    // Makes the tab visible and builds it from the context unless it is built already.
    virtual void Show(std::shared_ptr<BracketTournamentTabsContext> context) = 0;
    // Marks the tab for a rebuild at its next Show.
    virtual void Refresh() = 0;
    virtual void Hide(bool isTearingDown) = 0;
    // Adds a callback run when the tab's opening flow ends.
    virtual void SetTabStartUpEndedAction(std::function<void()> action) = 0;
};

// What the duel tab adds to IBracketTournamentTab: its opening flow, which the popup starts once
// its opening tween has ended (when the duel tab is the one shown first).
class IBracketTournamentDuelTabOpening {
public:
    virtual ~IBracketTournamentDuelTabOpening() = default;
    virtual void TriggerOpeningFlow() = 0;
};

}  // namespace Brask::Tezra::Competitive::Bracket
