/*
 * Shows the exit question and turns a button press, a back key or a destruction into one bool on
 * the presenter's task. Init wires both buttons to Close, which latches m_pressed and starts
 * CloseAsync; the answer goes out after the closing tween, through the Exit handlers to
 * OnViewExit. Back and OnDestroy answer true unless a press is already on its way. Several paths
 * may reach the presenter, and its task keeps the first result.
 */
#include "tower_of_fortune/glue/pig_detector/PigDetectorExitPopup.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/ui/widgets/Localization.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI {

PigDetectorExitPresenter::PigDetectorExitPresenter(int32_t charges)
    : m_charges(charges), m_playOnResult(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

void PigDetectorExitPresenter::Init(IPigDetectorExitView& view) {
    m_view = &view;
    // The presenter's address is the key, so Terminate removes this handler alone. The lambda
    // holds a bare this; the view's m_presenter keeps the presenter alive until CloseAsync has
    // called Terminate.
    view.AddExit(this, [this](bool playOn) { OnViewExit(playOn); });
    view.SetPigDetectorCharges(m_charges);
}

void PigDetectorExitPresenter::Terminate(IPigDetectorExitView& view) {
    // A second Terminate throws too, because m_view is null by then.
    if (&view != m_view) throw Runtime::InvalidOperationException("Terminate called on invalid presenter");
    view.RemoveExit(this);
    m_view = nullptr;
}

// TrySetResult rather than a throwing setter: AnswerPlayOnUnlessPressed can arrive here twice for
// one closing.
void PigDetectorExitPresenter::OnViewExit(bool playOn) { m_playOnResult->TrySetResult(playOn); }

void PigDetectorExitView::Init(std::shared_ptr<InitContextBase> context, Tezra::UI::FullScreenPopupStack& popupStack,
                               std::shared_ptr<Tezra::UI::UICoordinator> coordinator) {
    // The context is checked before the base Init, so a wrong one throws with the popup still
    // untouched.
    auto initContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!initContext)
        throw Runtime::InvalidCastException("The context of PigDetectorExitView must be its InitContext.");
    if (!initContext->Presenter) throw Runtime::ArgumentNullException("Presenter");
    GUIPopup::Init(context, popupStack, coordinator);
    m_presenter = initContext->Presenter;
    std::shared_ptr<Tezra::UI::UIInteractionLayer> layer = GetInteractionLayer();
    if (Tezra::UI::GUI::Button* exit = m_exitButton.Get())
        exit->SetClickDelegate(
            layer, [this] { return OnExitClicked(); }, GetUICoordinator());
    if (Tezra::UI::GUI::Button* playOn = m_playOnButton.Get())
        playOn->SetClickDelegate(
            layer, [this] { return OnPlayOnClicked(); }, GetUICoordinator());
    // Last, because the presenter calls straight back into AddExit and SetPigDetectorCharges.
    m_presenter->Init(*this);
}

void PigDetectorExitView::SetParts(Engine::Ref<RezidEdUrereru::UI::Card::GUIPigDetectorOnCard> pigDetector,
                                   Engine::Ref<Tezra::UI::GUI::Button> exitButton,
                                   Engine::Ref<Tezra::UI::GUI::Button> playOnButton) {
    m_pigDetector = std::move(pigDetector);
    m_exitButton = std::move(exitButton);
    m_playOnButton = std::move(playOnButton);
}

void PigDetectorExitView::SetPigDetectorCharges(int32_t charges) {
    if (RezidEdUrereru::UI::Card::GUIPigDetectorOnCard* detector = m_pigDetector.Get()) detector->SetQuantity(charges);
    const std::string text = Runtime::Format(Engine::Widgets::Localization::Get(TOP_MESSAGE_KEY), charges);
    if (Tezra::UI::GUITextLayout* texts = TextLayout()) {
        // A missing layout, a missing entry and an entry without a text object all end at the
        // warning below.
        std::optional<Tezra::UI::GUITextLayout::GUIText> top = (*texts)[TOP_MESSAGE_ID];
        if (top && top->Text != nullptr) {
            top->Text->SetText(text);
            return;
        }
    }
    Engine::Debug::LogWarning("[PigDetectorExitView] The popup has no \"TopMessage\" text; the charges are not told.");
}

void PigDetectorExitView::AddExit(const void* key, ExitHandler handler) {
    // A replaced handler keeps its place in the calling order.
    for (auto& entry : m_exit) {
        if (entry.first == key) {
            entry.second = std::move(handler);
            return;
        }
    }
    m_exit.emplace_back(key, std::move(handler));
}

void PigDetectorExitView::RemoveExit(const void* key) {
    std::erase_if(m_exit, [key](const auto& entry) { return entry.first == key; });
}

void PigDetectorExitView::InvokeExit(bool playOn) {
    // A handler may remove itself: call a copy.
    std::vector<std::pair<const void*, ExitHandler>> handlers = m_exit;
    for (const auto& entry : handlers) entry.second(playOn);
}

std::shared_ptr<Tezra::UI::UIOperation> PigDetectorExitView::Close(bool playOn) {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    // A later press gets an operation that is already finished, so its button does not wait. Exit
    // followed by Play on starts one CloseAsync, and the answer stays false.
    if (m_pressed) {
        operation->MarkAsFinished();
        return operation;
    }
    m_pressed = true;
    Runtime::Task<void> closing = CloseAsync(playOn, operation);
    (void)closing;
    return operation;
}

Runtime::Task<void> PigDetectorExitView::CloseAsync(bool playOn, std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    // The Ref tells after the await whether the view still exists. The presenter is copied because
    // the view's own pointer may be gone by then.
    Engine::Ref<PigDetectorExitView> self(this);
    std::shared_ptr<PigDetectorExitPresenter> presenter = m_presenter;
    try {
        Runtime::Task<void> closed = BackAfterTweenAsync();
        co_await closed;
    } catch (const std::exception& error) {
        // Gone before the close animation ended: the answer still counts.
        Engine::Debug::LogWarning(std::string("[PigDetectorExitView] The popup closed early: ") + error.what());
    }
    // Reached after a normal close and after a caught exception alike, so the pressed button's
    // operation ends in both cases.
    operation->MarkAsFinished();
    PigDetectorExitView* view = self.Get();
    if (view == nullptr) {
        // The handler list died with the view, so the presenter is told directly.
        presenter->OnViewExit(playOn);
        co_return;
    }
    view->InvokeExit(playOn);
    // A throwing Terminate is logged here so that m_presenter is still released below.
    try {
        presenter->Terminate(*view);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[PigDetectorExitView] ") + error.what());
    }
    view->m_presenter.reset();
}

void PigDetectorExitView::AnswerPlayOnUnlessPressed() {
    // After a press CloseAsync owns the answer: if Exit is pressed and the popup is destroyed
    // during the tween, this returns and false is still delivered.
    if (m_pressed || !m_presenter) return;
    // Set before the handlers run, so an OnDestroy after Back does not answer again.
    m_pressed = true;
    InvokeExit(true);
    m_presenter->OnViewExit(true);
}

void PigDetectorExitView::Back() {
    AnswerPlayOnUnlessPressed();
    GUIPopup::Back();
}

void PigDetectorExitView::OnDestroy() {
    AnswerPlayOnUnlessPressed();
    // The click delegates hold a bare this and must not outlive the view.
    if (Tezra::UI::GUI::Button* exit = m_exitButton.Get()) exit->ClearClickDelegates();
    if (Tezra::UI::GUI::Button* playOn = m_playOnButton.Get()) playOn->ClearClickDelegates();
    GUIPopup::OnDestroy();
}

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector::UI
