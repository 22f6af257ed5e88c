/*
 * Connects the lobby's widgets to the actions the presenter sets, and passes the presenter's texts
 * and states on to the widgets. ShowAsync binds the buttons and then shows the popup; a click
 * looks up the view through an Engine::Ref and runs the action stored at that moment. Destruction
 * clears the actions and abandons the presenter. The handle at the end repeats the view's
 * interface for the presenter and looks the view up anew on each call.
 */
#include "events/content/jetpack_run/JetpackRunEventSimpleView.h"

#include <memory>
#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// Runs the action picked from a live view; a finished operation either way.
std::shared_ptr<UI::UIOperation> JetpackRunEventSimpleViewRun(
    const Engine::Ref<JetpackRunEventSimpleView>& self,
    const IJetpackRunEventSimpleView::Action& (*pick)(const JetpackRunEventSimpleView&)) {
    // The action is picked at click time, not when the button is bound, so one set later still
    // takes effect. The click's operation is finished on return: it does not wait for work the
    // action began, such as the start's closing tween.
    if (const JetpackRunEventSimpleView* view = self.Get()) {
        // A copy: the action may replace itself while it runs.
        IJetpackRunEventSimpleView::Action action = pick(*view);
        if (action) action();
    }
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace

JetpackRunEventSimpleView::~JetpackRunEventSimpleView() = default;

// The popup is not owned here. ShowAsync needs it, so this must run first.
void JetpackRunEventSimpleView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

Runtime::Task<void> JetpackRunEventSimpleView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The jetpack-run lobby has no popup");
    // Bound before the popup shows, so taps can arrive while it is still appearing; the
    // presenter's StartAsync copes with such early ones.
    BindButtons();
    // The popup's bool is dropped; callers learn only that showing has finished.
    Runtime::Task<bool> shown = m_popupView->ShowAsync();
    co_await shown;
}

void JetpackRunEventSimpleView::BindButtons() {
    // The delegates capture this reference and not a bare pointer, because they are stored outside
    // the view and could be called after it is destroyed.
    Engine::Ref<JetpackRunEventSimpleView> self(this);
    // The lambda is not a coroutine: it returns the tween's task, so its capture is not needed
    // once it has returned. Close runs first, which means the lobby's result is set before the
    // tween begins.
    m_popupView->SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
        JetpackRunEventSimpleView* view = self.Get();
        if (view == nullptr) return Runtime::CompletedTask();
        // Works on a copy, since OnDestroy or a new SetClose may clear or replace m_close while it
        // runs.
        if (Action close = view->m_close) close();
        return view->BackAfterTweenAsync();
    });
    const std::shared_ptr<UI::UIInteractionLayer> layer = m_popupView->GetInteractionLayer();
    const std::shared_ptr<UI::UICoordinator> coordinator = m_popupView->GetUICoordinator();
    // A button the scene leaves unassigned is skipped, and the rest of the lobby still works.
    if (UI::GUI::Button* button = start.Get()) {
        button->SetClickDelegate(
            layer,
            [self] {
                return JetpackRunEventSimpleViewRun(
                    self, [](const JetpackRunEventSimpleView& v) -> const Action& { return v.m_start; });
            },
            coordinator);
        // Lets a tap without tickets lead to the out-of-tickets hint instead of nothing.
        button->SetDisabledClickDelegate(
            layer,
            [self] {
                return JetpackRunEventSimpleViewRun(
                    self, [](const JetpackRunEventSimpleView& v) -> const Action& { return v.m_disabledStart; });
            },
            coordinator);
    }
    if (UI::GUI::Button* button = info.Get()) {
        button->SetClickDelegate(
            layer,
            [self] {
                return JetpackRunEventSimpleViewRun(
                    self, [](const JetpackRunEventSimpleView& v) -> const Action& { return v.m_showInfo; });
            },
            coordinator);
    }
}

// Shared by the back button, a start and the event's end. Without a popup there is no tween to
// wait for, so the callers carry on at once.
Runtime::Task<void> JetpackRunEventSimpleView::BackAfterTweenAsync() {
    for (const Engine::Ref<Engine::ParticleSystem>& thruster : thrusterParticles) {
        // Empty or destroyed entries in the list are passed over.
        if (Engine::ParticleSystem* particles = thruster.Get()) particles->Stop();
    }
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void JetpackRunEventSimpleView::ShowEventDescription() {
    if (Action showInfo = m_showInfo) showInfo();
}

void JetpackRunEventSimpleView::SetHighScore(const std::string& text) {
    if (Engine::Widgets::Label* label = highScoreLabel.Get()) label->SetText(text);
}

// Both colours default to white, so the two states look alike until the scene sets them. With no
// tickets the text remains the price and only the colour changes.
void JetpackRunEventSimpleView::SetTicketAmount(const std::string& amount, bool hasTickets) {
    Engine::Widgets::Label* label = ticketAmountLabel.Get();
    if (label == nullptr) return;
    label->SetText(amount);
    label->SetColor(hasTickets ? activeTicketColor : inactiveTicketColor);
}

void JetpackRunEventSimpleView::EnableStartButton(bool enabled) {
    if (UI::GUI::Button* button = start.Get()) button->SetEnabled(enabled);
}

// Null when the scene assigns no label; the presenter then makes no countdown.
UI::ITimeLabelView* JetpackRunEventSimpleView::TimeLeftLabel() { return timeLeftLabel.Get(); }

void JetpackRunEventSimpleView::OnDestroy() {
    // Removes the delegates from buttons that may outlive this component. The back delegate is not
    // cleared here and relies on its reference check.
    if (UI::GUI::Button* button = start.Get()) button->ClearClickDelegates();
    if (UI::GUI::Button* button = info.Get()) button->ClearClickDelegates();
    m_close = nullptr;
    m_start = nullptr;
    m_disabledStart = nullptr;
    m_showInfo = nullptr;
    // Moving the pointer to a local empties the member first and keeps the presenter alive until
    // Abandon returns, even if this was its last owner.
    if (std::shared_ptr<JetpackRunEventSimplePresenter> presenter = std::move(m_presenter)) presenter->Abandon();
}

// With the view gone the action is simply dropped, as in the setters below.
void JetpackRunEventSimpleViewHandle::SetClose(Action action) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetClose(std::move(action));
}

void JetpackRunEventSimpleViewHandle::SetStart(Action action) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetStart(std::move(action));
}

void JetpackRunEventSimpleViewHandle::SetDisabledStart(Action action) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetDisabledStart(std::move(action));
}

void JetpackRunEventSimpleViewHandle::SetShowInfo(Action action) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetShowInfo(std::move(action));
}

// A completed task lets an awaiting presenter continue instead of hanging on a view that no longer
// exists.
Runtime::Task<void> JetpackRunEventSimpleViewHandle::ShowAsync() {
    if (JetpackRunEventSimpleView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::CompletedTask();
}

// If the scene is torn down just as a run starts, StartAsync gets past this await and still
// requests the level.
Runtime::Task<void> JetpackRunEventSimpleViewHandle::BackAfterTweenAsync() {
    if (JetpackRunEventSimpleView* view = m_view.Get()) return view->BackAfterTweenAsync();
    return Runtime::CompletedTask();
}

void JetpackRunEventSimpleViewHandle::SetHighScore(const std::string& text) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetHighScore(text);
}

void JetpackRunEventSimpleViewHandle::SetTicketAmount(const std::string& amount, bool hasTickets) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->SetTicketAmount(amount, hasTickets);
}

void JetpackRunEventSimpleViewHandle::EnableStartButton(bool enabled) {
    if (JetpackRunEventSimpleView* view = m_view.Get()) view->EnableStartButton(enabled);
}

// The pointer belongs to the view and must not be kept beyond it. The presenter asks for it once,
// in its constructor.
UI::ITimeLabelView* JetpackRunEventSimpleViewHandle::TimeLeftLabel() {
    JetpackRunEventSimpleView* view = m_view.Get();
    return view != nullptr ? view->TimeLeftLabel() : nullptr;
}

void RegisterJetpackRunEventSimpleSceneComponents() {
    // The registered name is a string of its own, so renaming the class does not change it.
    Engine::ComponentRegistry::Register<JetpackRunEventSimpleView>("Events.JetpackRunEventSimpleView");
    (void)UI::TypeRef::Of<JetpackRunEventSimpleView>();
}

}  // namespace Brask::Tezra::Events::JetpackRun
