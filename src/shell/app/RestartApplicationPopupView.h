#pragma once
// The restart-application popup's view: shown through the popup side it is initialised with. The
// restart prompt's presenter awaits Show and then waits for ever, leaving the player behind the
// popup until the game is restarted.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "runtime/tasks/Task.h"
#include "server/ports/ui/RestartPopup.h"
#include "ui/core/PopupStackAdapter.h"

namespace RestartApplication::UI {

class RestartApplicationPopupView : public KXBehaviour,
                                    public Brask::Tezra::UI::IRestartApplicationPopupView,
                                    public Brask::Tezra::UI::IPopupViewInitializable {
public:
    // The popup side is the popup this view belongs to, which outlives it.
    void Initialize(Brask::Tezra::UI::IPopupView& popupView) override;
    // Completes once the popup has opened; at once before Initialize.
    Runtime::Task<void> Show() override;

private:
    Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
};

}  // namespace RestartApplication::UI
