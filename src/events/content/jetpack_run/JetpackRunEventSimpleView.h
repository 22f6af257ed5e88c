#pragma once
// The jetpack-run lobby's widgets: the high score, the ticket price (in the active colour while
// the player has tickets, the inactive one otherwise), the start and info buttons, the time left
// and the thrusters' particles of the art. Made hidden by the full-screen popup stack from its
// object template, which hands it the popup side of its object.
//
// Showing binds the buttons on the popup's interaction layer: back runs the Close action and then
// the closing tween; start runs Start while enabled and DisabledStart while disabled; info runs
// ShowInfo. Closing stops every thruster before the closing tween.
//
// The view keeps its presenter while it exists; the presenter reaches the view through
// JetpackRunEventSimpleViewHandle, which holds it by Engine::Ref, so a view destroyed with its
// scene is never touched and no cycle forms. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenter.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class ParticleSystem;
}
namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IPopupView;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelView;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventSimpleView final : public KXBehaviour,
                                        public IJetpackRunEventSimpleView,
                                        public UI::IPopupViewInitializable {
public:
    ~JetpackRunEventSimpleView() override;

    void SetClose(Action action) override { m_close = std::move(action); }
    void SetStart(Action action) override { m_start = std::move(action); }
    void SetDisabledStart(Action action) override { m_disabledStart = std::move(action); }
    void SetShowInfo(Action action) override { m_showInfo = std::move(action); }

    // The popup side of the same object (the popup stack hands it over when it makes the view).
    void Initialize(UI::IPopupView& popupView) override;
    void Init(UI::IPopupView& popupView) { Initialize(popupView); }

    // InvalidOperationException without a popup side.
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    // Keeps the lobby's presenter while the view exists (its actions hold it only weakly); a view
    // destroyed while the lobby is open abandons it.
    void SetPresenter(std::shared_ptr<JetpackRunEventSimplePresenter> presenter) { m_presenter = std::move(presenter); }
    // Runs the ShowInfo action.
    void ShowEventDescription();
    void SetHighScore(const std::string& text) override;
    void SetTicketAmount(const std::string& amount, bool hasTickets) override;
    void EnableStartButton(bool enabled) override;
    UI::ITimeLabelView* TimeLeftLabel() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("highScoreLabel", s.highScoreLabel);
        v("start", s.start);
        v("info", s.info);
        v("ticketAmountLabel", s.ticketAmountLabel);
        v("activeTicketColor", s.activeTicketColor);
        v("inactiveTicketColor", s.inactiveTicketColor);
        v("timeLeftLabel", s.timeLeftLabel);
        v("thrusterParticles", s.thrusterParticles);
    }

protected:
    void OnDestroy() override;

private:
    void BindButtons();

    Engine::Ref<Engine::Widgets::Label> highScoreLabel;
    Engine::Ref<UI::GUI::Button> start;
    Engine::Ref<UI::GUI::Button> info;
    Engine::Ref<Engine::Widgets::Label> ticketAmountLabel;
    Engine::Color activeTicketColor = Engine::Color::White();
    Engine::Color inactiveTicketColor = Engine::Color::White();
    Engine::Ref<UI::Components::TimeLabelView> timeLeftLabel;
    std::vector<Engine::Ref<Engine::ParticleSystem>> thrusterParticles;

    UI::IPopupView* m_popupView = nullptr;
    Action m_close;
    Action m_start;
    Action m_disabledStart;
    Action m_showInfo;
    std::shared_ptr<JetpackRunEventSimplePresenter> m_presenter;
};

// The presenter's side of a lobby view: forwards to the view while it exists; once it is gone the
// setters do nothing, the tasks are complete and there is no time label.
class JetpackRunEventSimpleViewHandle final : public IJetpackRunEventSimpleView {
public:
    explicit JetpackRunEventSimpleViewHandle(Engine::Ref<JetpackRunEventSimpleView> view) : m_view(std::move(view)) {}

    void SetClose(Action action) override;
    void SetStart(Action action) override;
    void SetDisabledStart(Action action) override;
    void SetShowInfo(Action action) override;
    Runtime::Task<void> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;
    void SetHighScore(const std::string& text) override;
    void SetTicketAmount(const std::string& amount, bool hasTickets) override;
    void EnableStartButton(bool enabled) override;
    UI::ITimeLabelView* TimeLeftLabel() override;

    JetpackRunEventSimpleView* View() const { return m_view.Get(); }

private:
    Engine::Ref<JetpackRunEventSimpleView> m_view;
};

// Registers the lobby with the component registry and the UI configuration's type table.
void RegisterJetpackRunEventSimpleSceneComponents();

}  // namespace Brask::Tezra::Events::JetpackRun
