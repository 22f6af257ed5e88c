/*
 * Warns a player whose flock power is too low and turns the answer into a go or no-go for the
 * level. ConfirmStartAsync decides from plain inputs whether a popup is needed, has the factory
 * build one with its presenter, hands over the two numbers and awaits the answer. Yes, No and back
 * all run into the presenter's Answer, which settles one completion source; the popup's
 * destruction cancels that same source. Popup and presenter may each outlive the other, so the
 * presenter goes through a checking handle and the popup's listeners hold the presenter weakly.
 */
#include "flock/power/LowFlockPowerPopup.h"

#include <limits>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {

// Drops the bool result so that showing can be given to Forget as a Task<void>. The task is a
// by-value parameter and so lives in the coroutine frame until it ends.
Runtime::Task<void> WaitShown(Runtime::Task<bool> showing) { co_await showing; }

// The popup on the stack, by handle: once it is gone every call does nothing.
class LowFlockPowerPopupViewHandle final : public ILowFlockPowerPopupView {
public:
    explicit LowFlockPowerPopupViewHandle(LowFlockPowerPopupView* view) : m_view(view) {}
    void SetButtonYesListener(UI::ClickAsyncDelegate handler) override {
        if (auto* view = m_view.Get()) view->SetButtonYesListener(std::move(handler));
    }
    void SetButtonNoListener(UI::ClickAsyncDelegate handler) override {
        if (auto* view = m_view.Get()) view->SetButtonNoListener(std::move(handler));
    }
    void SetFlockPower(int32_t current, int32_t recommended) override {
        if (auto* view = m_view.Get()) view->SetFlockPower(current, recommended);
    }
    void SetBackListener(UI::ClickAsyncDelegate handler) override {
        if (auto* view = m_view.Get()) view->SetBackListener(std::move(handler));
    }
    void SetDestroyedListener(std::function<void()> handler) override {
        if (auto* view = m_view.Get()) view->SetDestroyedListener(std::move(handler));
    }
    void StartShowing() override {
        if (auto* view = m_view.Get()) view->StartShowing();
    }
    void StartClosing() override {
        if (auto* view = m_view.Get()) view->StartClosing();
    }

private:
    // Looked up again in each call, because the popup can be destroyed between two of them.
    Engine::Ref<LowFlockPowerPopupView> m_view;
};

}  // namespace

// --- view ---

void LowFlockPowerPopupView::SetButtonYesListener(UI::ClickAsyncDelegate handler) {
    // A button that is not there is skipped without an error, and the handler is dropped with it.
    if (UI::GUI::Button* button = _buttonYes.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void LowFlockPowerPopupView::SetButtonNoListener(UI::ClickAsyncDelegate handler) {
    if (UI::GUI::Button* button = _buttonNo.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

void LowFlockPowerPopupView::SetFlockPower(int32_t current, int32_t recommended) {
    // The labels are checked one by one, so a missing one does not keep the other from its number.
    if (Engine::Widgets::Label* label = _currentFlockPowerLabel.Get()) label->SetText(std::to_string(current));
    if (Engine::Widgets::Label* label = _recommendedFlockPowerLabel.Get()) label->SetText(std::to_string(recommended));
}

void LowFlockPowerPopupView::SetBackListener(UI::ClickAsyncDelegate handler) {
    // Copied before the move below empties the handler. The copy is what the back key runs when
    // the popup has no back button.
    m_back = handler;
    SetBackClickAsyncDelegate(std::move(handler));
}

void LowFlockPowerPopupView::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) {
    // With a back button, or with the key blocked, the base class decides. The return keeps one
    // key press from running m_back as well.
    if (BackButton() != nullptr || BlockAndroidBackButton()) {
        UI::GUIPopup::OnAndroidBackButtonPressed(args);
        return;
    }
    // Until ShowAsync has bound a listener, m_back is empty and the key does nothing here.
    if (m_back) Runtime::Forget(m_back());
}

void LowFlockPowerPopupView::StartShowing() { Runtime::Forget(WaitShown(UI::GUIPopup::ShowAsync())); }

void LowFlockPowerPopupView::StartClosing() { Runtime::Forget(UI::GUIPopup::BackAfterTweenAsync()); }

void LowFlockPowerPopupView::OnDestroy() {
    // The exchange empties the member before the call, so the handler cannot run twice. It runs
    // ahead of the base class teardown.
    if (auto destroyed = std::exchange(m_destroyed, {})) destroyed();
    UI::GUIPopup::OnDestroy();
}

// --- presenter ---

LowFlockPowerPopupPresenter::LowFlockPowerPopupPresenter(
    std::shared_ptr<ILowFlockPowerPopupView> view, std::shared_ptr<UI::IUICore> uiCore,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(std::move(view)), m_uiCore(std::move(uiCore)), m_localization(std::move(localization)) {
    // Tests the member, since the parameter has already been moved from.
    if (!m_view) throw Runtime::ArgumentNullException("view");
}

LowFlockPowerPopupPresenter::~LowFlockPowerPopupPresenter() {
    // A presenter dropped while its advisor waits must not let it speak later.
    m_advisorDelay.Cancel();
}

// ConfirmStartAsync calls this before ShowAsync, so the numbers are in place when the popup opens.
void LowFlockPowerPopupPresenter::SetFlockPower(int32_t current, int32_t recommended) {
    m_view->SetFlockPower(current, recommended);
}

Runtime::Task<LowFlockPowerPopupAnswer> LowFlockPowerPopupPresenter::ShowAsync() {
    if (m_shown) throw Runtime::InvalidOperationException("The low flock power popup is shown only once.");
    m_shown = true;
    // Needs a presenter owned by a shared_ptr; otherwise this pointer is empty and the buttons do
    // nothing. A strong pointer in the listeners would let the popup keep the presenter alive.
    std::weak_ptr<LowFlockPowerPopupPresenter> weak = weak_from_this();
    auto answerWith = [weak](LowFlockPowerPopupAnswer answer) -> UI::ClickAsyncDelegate {
        return [weak, answer]() -> Runtime::Task<void> {
            // The locked pointer keeps the presenter alive through Answer, even if the caller lets
            // go of it as soon as the result is set.
            if (auto self = weak.lock()) self->Answer(answer);
            return Runtime::CompletedTask();
        };
    };
    // All listeners are bound before StartShowing, so no press or destruction goes unheard.
    m_view->SetButtonYesListener(answerWith(LowFlockPowerPopupAnswer::Yes));
    m_view->SetButtonNoListener(answerWith(LowFlockPowerPopupAnswer::No));
    m_view->SetBackListener(answerWith(LowFlockPowerPopupAnswer::No));
    // The source, not the presenter: the popup may outlive a dropped presenter.
    m_view->SetDestroyedListener([answer = m_answer, weak]() mutable {
        if (auto self = weak.lock()) self->m_advisorDelay.Cancel();
        // Frees a caller still waiting when the popup goes away unanswered. After an answer the
        // source is already settled and this changes nothing.
        answer.TrySetCanceled();
    });
    m_view->StartShowing();
    // Kept in a member so that HideViewAndAdvisor hides the same advisor that was asked to speak.
    m_advisor = m_uiCore ? m_uiCore->Advisor() : nullptr;
    const std::string text = m_localization ? m_localization->Get(ADVISOR_MESSAGE_LOCALIZATION_KEY)
                                            : std::string(ADVISOR_MESSAGE_LOCALIZATION_KEY);
    // Not awaited: the player can answer while the advisor is still waiting to appear.
    Runtime::Forget(ShowAdvisorWithDelayAsync(m_advisor, text, ADVISOR_APPEAR_DELAY, m_advisorDelay.Token()));
    return m_answer.Task();
}

// Static, with its arguments by value, so the waiting coroutine neither uses the presenter nor
// keeps it alive. The token is the only tie between them.
Runtime::Task<void> LowFlockPowerPopupPresenter::ShowAdvisorWithDelayAsync(Engine::Ref<UI::GUIAdvisorCharacter> advisor,
                                                                           std::string text, float delaySeconds,
                                                                           Runtime::CancellationToken cancellation) {
    // An advisor still up from something else is sent away first, then comes back with this text
    // after the delay.
    if (UI::GUIAdvisorCharacter* character = advisor.Get(); character && character->IsOnScreenOrEntering()) {
        character->ManualHide(true);
    }
    co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(delaySeconds), cancellation);
    // A cancelled token means the popup was answered or destroyed, or the presenter dropped; in
    // each case the advisor must stay silent.
    if (cancellation.IsCancellationRequested()) co_return;
    if (UI::GUIAdvisorCharacter* character = advisor.Get()) {
        character->SetText(std::move(text), std::numeric_limits<float>::infinity(),
                           UI::GUIAdvisorCharacter::Side::Right, ADVISOR_CHARACTER);
    }
}

void LowFlockPowerPopupPresenter::Answer(LowFlockPowerPopupAnswer answer) {
    // The first answer wins: Yes followed by a back press during the closing animation stays Yes.
    if (m_answered) return;
    m_answered = true;
    // Stopped first: the caller's continuation may open the next screen at once.
    m_advisorDelay.Cancel();
    m_answer.TrySetResult(answer);
    HideViewAndAdvisor();
}

void LowFlockPowerPopupPresenter::HideViewAndAdvisor() {
    // Returns at once, so the advisor is hidden while the popup is still closing.
    m_view->StartClosing();
    if (UI::GUIAdvisorCharacter* advisor = m_advisor.Get()) advisor->ManualHide(true);
}

// --- factory ---

LowFlockPowerPopupPresenterFactory::LowFlockPowerPopupPresenterFactory(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_uiCore(std::move(uiCore)), m_localization(std::move(localization)) {}

std::shared_ptr<ILowFlockPowerPopupPresenter> LowFlockPowerPopupPresenterFactory::Create() {
    // Resolved into a local, so a null member stays null and the next Create asks the locator
    // again.
    std::shared_ptr<UI::IUICore> uiCore = m_uiCore ? m_uiCore : ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        throw Runtime::InvalidOperationException("No full-screen popup stack for the low flock power popup.");
    }
    // Made hidden, which leaves time to set the numbers and listeners before ShowAsync opens it.
    LowFlockPowerPopupView* view = stack->CreateAndInitButDontShow<LowFlockPowerPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The low flock power popup could not be made.");
    auto localization =
        m_localization ? m_localization : ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // The presenter must be made as a shared_ptr, because ShowAsync relies on weak_from_this.
    return std::make_shared<LowFlockPowerPopupPresenter>(std::make_shared<LowFlockPowerPopupViewHandle>(view),
                                                         std::move(uiCore), std::move(localization));
}

// --- check ---

int32_t LowFlockPowerCheck::RecommendedFlockPower(const Inputs& inputs) {
    // With a default of 120, a level value of 0 or -5 gives 120, while a level value of 80 gives
    // 80.
    return inputs.LevelRecommendedFlockPower < 1 ? inputs.DefaultRecommendedFlockPower
                                                 : inputs.LevelRecommendedFlockPower;
}

bool LowFlockPowerCheck::IsOn(const Inputs& inputs) {
    // The last test switches the check off when neither the level nor the default gives a positive
    // number.
    return inputs.RunType == Run::RunType::ScoreLevel && inputs.IsRecommendedFlockPowerEnabled &&
           RecommendedFlockPower(inputs) > 0;
}

bool LowFlockPowerCheck::ShouldShowPopup(const Inputs& inputs) {
    // Strictly below: with 100 recommended, 99 shows the popup and 100 does not.
    return IsOn(inputs) && inputs.CurrentFlockPower < RecommendedFlockPower(inputs);
}

Runtime::Task<bool> LowFlockPowerCheck::ConfirmStartAsync(
    Inputs inputs, std::shared_ptr<ILowFlockPowerPopupPresenterFactory> factory) {
    // Leaves before the factory is looked at, so a null factory matters only when a popup is
    // needed.
    if (!ShouldShowPopup(inputs)) co_return true;
    if (!factory) throw Runtime::ArgumentNullException("factory");
    // This local keeps the presenter alive across the await. Without it the weakly bound buttons
    // would find no presenter and the answer would not come.
    std::shared_ptr<ILowFlockPowerPopupPresenter> presenter = factory->Create();
    presenter->SetFlockPower(inputs.CurrentFlockPower, RecommendedFlockPower(inputs));
    Runtime::Task<LowFlockPowerPopupAnswer> answer = presenter->ShowAsync();
    const LowFlockPowerPopupAnswer given = co_await answer;
    co_return given == LowFlockPowerPopupAnswer::Yes;
}

}  // namespace Brask::Tezra::BuildYourDeck
