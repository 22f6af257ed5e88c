#pragma once
// The popup that announces the Grunthar event (the live event of the daily challenge), and the
// record its caller fills to open it. The view offers two button flows: go-to (go-to and close
// buttons) or OK. Its presenter chooses the flow, sets the three actions and awaits ShowAsync,
// which ends when the popup has been closed: by the close or OK button, by the go-to button (whose
// action runs after the close finished), or by the view's destruction.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/Event.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
class ITimeLabelView;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
}

namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI {

// What a caller fills to open the popup; empty at construction.
struct GruntharEventContext {
    std::shared_ptr<GameServer::Common::Models::Events::Event> EventContext;
    // Show the go-to flow instead of the OK flow.
    bool IsGoToEnabled = false;
    std::function<void()> GoToAction;
    // Opened by the start screen's startup actions.
    bool HasShownOnStartup = false;
    // Where the popup was opened from ("start_screen" from the start screen's action).
    std::string EntryPoint;
};

class GruntharEventPopupView final : public KXBehaviour, public ::Brask::Tezra::UI::IPopupViewInitializable {
public:
    ~GruntharEventPopupView() override;

    // Keeps the popup side of the same object; the popup stack calls it when it creates the view.
    void Initialize(::Brask::Tezra::UI::IPopupView& popupView) override;
    // The widgets, for a view built in code rather than loaded with its scene fields.
    void SetWidgets(::Brask::Tezra::UI::Components::TimeLabelView* timeView,
                    ::Brask::Tezra::UI::GUI::Button* closeButton, ::Brask::Tezra::UI::GUI::Button* goToButton,
                    ::Brask::Tezra::UI::GUI::Button* okButton);

    // The countdown label, for the countdown presenter; null without one.
    ::Brask::Tezra::UI::ITimeLabelView* TimeView();

    void SetupGoToFlowButtons();
    void SetupOkFlowButtons();
    // Shows the popup; ends when it has been closed again (true), or with false when the view is
    // destroyed first. Fails with InvalidOperationException before Initialize.
    Runtime::Task<bool> ShowAsync();
    // The close and OK buttons' handler: OnClose, then Close().
    Runtime::Task<void> OnCloseButtonClicked();
    // Hides the popup with its closing tween, then ends ShowAsync.
    Runtime::Task<void> Close();

    std::function<void()> OnClose;
    std::function<void()> OnGoTo;
    std::function<void()> OnTearDown;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeView", s.m_timeView);
        v("m_closeButton", s.m_closeButton);
        v("m_goToButton", s.m_goToButton);
        v("m_okButton", s.m_okButton);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<::Brask::Tezra::UI::Components::TimeLabelView> m_timeView;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_closeButton;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_goToButton;
    Engine::Ref<::Brask::Tezra::UI::GUI::Button> m_okButton;

    ::Brask::Tezra::UI::IPopupView* m_popupView = nullptr;
    std::optional<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
};

// Registers the popup with the component registry and the UI configuration's type table.
void RegisterGruntharEventSceneComponents();

}  // namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI
