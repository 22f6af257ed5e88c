/*
 * Drives the popup's buttons and ties the end of ShowAsync to its closing. A setup method picks
 * the visible buttons and gives them click handlers that reach the view through a Ref, resolved at
 * the click. Both ways out lead to Close, which plays the tween and completes the source that
 * ShowAsync waits on; OnDestroy completes the same source with false. Initialize has to come
 * before the setup methods and ShowAsync, as they work through the popup side it stores.
 */
#include "events/core/daily_challenge/GruntharEventPopupView.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI {

namespace {

void GruntharEventPopupViewSetActive(::Brask::Tezra::UI::GUI::Button* button, bool active) {
    if (button != nullptr) button->GameObject()->SetActive(active);
}

// A free coroutine: it must not live in the button's handler, which the close may destroy.
Runtime::Task<void> GruntharEventPopupViewGoTo(Engine::Ref<GruntharEventPopupView> self) {
    // The reference is a by-value parameter, so the coroutine frame holds its own copy once the
    // click handler is gone.
    GruntharEventPopupView* view = self.Get();
    if (view == nullptr) co_return;
    co_await view->Close();
    // Resolved again because the view may have been destroyed during the close; the go-to action
    // is then skipped.
    view = self.Get();
    if (view != nullptr && view->OnGoTo) view->OnGoTo();
}

}  // namespace

GruntharEventPopupView::~GruntharEventPopupView() = default;

void GruntharEventPopupView::Initialize(::Brask::Tezra::UI::IPopupView& popupView) { m_popupView = &popupView; }

// A widget may be null: TimeView then gives null, and the setup methods pass over a missing
// button.
void GruntharEventPopupView::SetWidgets(::Brask::Tezra::UI::Components::TimeLabelView* timeView,
                                        ::Brask::Tezra::UI::GUI::Button* closeButton,
                                        ::Brask::Tezra::UI::GUI::Button* goToButton,
                                        ::Brask::Tezra::UI::GUI::Button* okButton) {
    m_timeView = Engine::Ref<::Brask::Tezra::UI::Components::TimeLabelView>(timeView);
    m_closeButton = Engine::Ref<::Brask::Tezra::UI::GUI::Button>(closeButton);
    m_goToButton = Engine::Ref<::Brask::Tezra::UI::GUI::Button>(goToButton);
    m_okButton = Engine::Ref<::Brask::Tezra::UI::GUI::Button>(okButton);
}

::Brask::Tezra::UI::ITimeLabelView* GruntharEventPopupView::TimeView() { return m_timeView.Get(); }

// Before Initialize this still switches the buttons' visibility but attaches no handlers.
void GruntharEventPopupView::SetupGoToFlowButtons() {
    GruntharEventPopupViewSetActive(m_goToButton.Get(), true);
    GruntharEventPopupViewSetActive(m_closeButton.Get(), true);
    GruntharEventPopupViewSetActive(m_okButton.Get(), false);
    if (m_popupView == nullptr) return;
    Engine::Ref<GruntharEventPopupView> self(this);
    if (m_goToButton) {
        // The go-to click calls Close directly, so OnClose is not raised on this path.
        m_goToButton->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(),
                                            [self] { return GruntharEventPopupViewGoTo(self); });
    }
    if (m_closeButton) {
        m_closeButton->SetClickAsyncDelegate(
            m_popupView->GetInteractionLayer(),
            [self]() -> Runtime::Task<void> {
                // A click that arrives after the view is gone ends at once with a completed task.
                GruntharEventPopupView* view = self.Get();
                return view != nullptr ? view->OnCloseButtonClicked() : Runtime::CompletedTask();
            },
            m_popupView->GetUICoordinator());
    }
}

void GruntharEventPopupView::SetupOkFlowButtons() {
    GruntharEventPopupViewSetActive(m_goToButton.Get(), false);
    GruntharEventPopupViewSetActive(m_closeButton.Get(), false);
    GruntharEventPopupViewSetActive(m_okButton.Get(), true);
    if (m_popupView == nullptr || !m_okButton) return;
    Engine::Ref<GruntharEventPopupView> self(this);
    // OK shares the close button's handler, so it raises OnClose as well.
    m_okButton->SetClickAsyncDelegate(
        m_popupView->GetInteractionLayer(),
        [self]() -> Runtime::Task<void> {
            GruntharEventPopupView* view = self.Get();
            return view != nullptr ? view->OnCloseButtonClicked() : Runtime::CompletedTask();
        },
        m_popupView->GetUICoordinator());
}

Runtime::Task<bool> GruntharEventPopupView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The Grunthar event popup has no popup");
    // The source is stored before the popup is shown, so a close during the opening already finds
    // it. The local copy lets this coroutine go on waiting without touching the view.
    Runtime::TaskCompletionSource<bool> source;
    m_taskCompletionSource = source;
    Runtime::Task<bool> shown = m_popupView->ShowAsync();
    // The popup's own result is dropped; the caller gets the value set by Close or OnDestroy.
    co_await shown;
    co_return co_await source.Task();
}

Runtime::Task<void> GruntharEventPopupView::OnCloseButtonClicked() {
    if (OnClose) OnClose();
    return Close();
}

Runtime::Task<void> GruntharEventPopupView::Close() {
    if (m_popupView == nullptr) co_return;
    // The source is taken before the tween: the tween may destroy this view.
    std::optional<Runtime::TaskCompletionSource<bool>> source = m_taskCompletionSource;
    co_await m_popupView->BackAfterTweenAsync();
    // Empty when the popup was closed without a ShowAsync. If OnDestroy has already set false,
    // that result stands and this call changes nothing.
    if (source) source->TrySetResult(true);
}

void GruntharEventPopupView::OnDestroy() {
    // The click handlers go first, then a waiting ShowAsync is ended, then OnTearDown runs. The
    // three actions are cleared last, which releases whatever they captured.
    if (m_goToButton) m_goToButton->ClearClickDelegates();
    if (m_closeButton) m_closeButton->ClearClickDelegates();
    if (m_okButton) m_okButton->ClearClickDelegates();
    if (m_taskCompletionSource) m_taskCompletionSource->TrySetResult(false);
    if (OnTearDown) OnTearDown();
    OnClose = nullptr;
    OnGoTo = nullptr;
    OnTearDown = nullptr;
}

void RegisterGruntharEventSceneComponents() {
    Engine::ComponentRegistry::Register<GruntharEventPopupView>("DailyChallenge.GruntharEventPopupView");
    (void)::Brask::Tezra::UI::TypeRef::Of<GruntharEventPopupView>();
}

}  // namespace Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI
