/*
 * Puts the announcement on screen and turns its button presses into the presenter's callbacks.
 * Back and OK raise the close at once, while go-to only records the choice and leaves its callback
 * to the exit handler set in Init. The presenter reaches the view through a handle that checks on
 * each call whether the view still exists. The factory shows the view first, because the countdown
 * is built on a label inside it, and then assembles the presenter around it.
 */
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopupView.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"
#include "analytics/core/PopupAnalytics.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::AQBCoinRush {

void AQBCoinRushEventPopupView::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // The context is moved into the base here and must not be used afterwards.
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    // The exit handler tests this reference before using the view, so it does nothing if the view
    // has already gone.
    Engine::Ref<AQBCoinRushEventPopupView> self(this);
    Exited.Add([self] {
        // The exit follows a back or OK press too; the flag keeps those from starting the go-to.
        if (!self || !self.Get()->m_goToChosen) return;
        // Calls a copy, so the function stays alive even if the call replaces or clears the
        // member.
        if (auto onGoTo = self.Get()->m_onGoTo) onGoTo();
    });
    auto layer = GetInteractionLayer();
    // These delegates capture a bare this, which is why OnDestroy clears them. A template may lack
    // any of the three buttons; it is then skipped.
    if (auto* back = BackButton()) back->SetClickDelegate(layer, [this] { return OnBackPressed(); });
    if (auto* ok = m_okButton.Get()) ok->SetClickDelegate(layer, [this] { return OnBackPressed(); });
    if (auto* goTo = m_goToButton.Get()) goTo->SetClickDelegate(layer, [this] { return OnGoToPressed(); });
}

void AQBCoinRushEventPopupView::SetMessage(const std::string& topMessage, const std::string& multiplier) {
    if (auto* top = m_topMessage.Get()) top->SetText(topMessage);
    if (auto* label = m_multiplierLabel.Get()) label->SetText(multiplier);
}

// Both setup methods set all three buttons, so the result does not depend on how the template left
// them or on which setup ran before.
void AQBCoinRushEventPopupView::SetupGoToFlowButtons() {
    if (auto* goTo = m_goToButton.Get()) goTo->GameObject()->SetActive(true);
    if (auto* back = BackButton()) back->GameObject()->SetActive(true);
    if (auto* ok = m_okButton.Get()) ok->GameObject()->SetActive(false);
}

void AQBCoinRushEventPopupView::SetupOkFlowButtons() {
    if (auto* goTo = m_goToButton.Get()) goTo->GameObject()->SetActive(false);
    if (auto* back = BackButton()) back->GameObject()->SetActive(false);
    if (auto* ok = m_okButton.Get()) ok->GameObject()->SetActive(true);
}

// The close is raised before the tween starts, so the presenter reports it without waiting for the
// popup to leave.
std::shared_ptr<UI::UIOperation> AQBCoinRushEventPopupView::OnBackPressed() {
    if (auto onClose = m_onClose) onClose();
    return BackAfterTween();
}

// Does not raise the close: that would use up the presenter's single report as a plain close, and
// the later go-to could no longer be logged as a success.
std::shared_ptr<UI::UIOperation> AQBCoinRushEventPopupView::OnGoToPressed() {
    m_goToChosen = true;
    return BackAfterTween();
}

void AQBCoinRushEventPopupView::OnDestroy() {
    // Releases the delegates that point at this view before it goes away.
    for (auto* button : {BackButton(), m_okButton.Get(), m_goToButton.Get()}) {
        if (button != nullptr) button->ClearClickDelegates();
    }
    // Moved into a local, so the callback no longer depends on the member while it runs. It comes
    // before the base's own OnDestroy and is what stops the countdown.
    if (auto onTearDown = std::move(m_onTearDown)) onTearDown();
    UI::GUIFullscreenPopup::OnDestroy();
}

// Like the other setters of the handle, this drops the callback when the view is gone.
void AQBCoinRushEventPopupViewHandle::SetOnClose(Callback callback) {
    if (auto* view = m_view.Get()) view->SetOnClose(std::move(callback));
}
void AQBCoinRushEventPopupViewHandle::SetOnGoTo(Callback callback) {
    if (auto* view = m_view.Get()) view->SetOnGoTo(std::move(callback));
}
void AQBCoinRushEventPopupViewHandle::SetOnTearDown(Callback callback) {
    if (auto* view = m_view.Get()) view->SetOnTearDown(std::move(callback));
}
void AQBCoinRushEventPopupViewHandle::SetMessage(const std::string& topMessage, const std::string& multiplier) {
    if (auto* view = m_view.Get()) view->SetMessage(topMessage, multiplier);
}
Runtime::Task<void> AQBCoinRushEventPopupViewHandle::WaitUntilClosedAsync() {
    if (auto* view = m_view.Get()) return view->WaitUntilClosedAsync();
    // An already completed task, so a caller awaiting the close of a vanished popup does not hang.
    return Runtime::CompletedTask();
}
void AQBCoinRushEventPopupViewHandle::SetupGoToFlowButtons() {
    if (auto* view = m_view.Get()) view->SetupGoToFlowButtons();
}
void AQBCoinRushEventPopupViewHandle::SetupOkFlowButtons() {
    if (auto* view = m_view.Get()) view->SetupOkFlowButtons();
}

std::shared_ptr<AQBCoinRushEventPopupPresenter> AQBCoinRushEventPopupFactory::CreatePresenter(
    Runtime::DateTime eventEndTime, AQBCoinRushEventContext context) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    // Nothing is on screen yet, so there is nothing to undo.
    if (stack == nullptr) return nullptr;
    auto* view = stack->ShowTemplate<AQBCoinRushEventPopupView>(
        AQBCoinRushEventPopupView::TemplatePath, std::make_shared<UI::GUIFullscreenPopup::InitContextBase>());
    if (view == nullptr) return nullptr;
    auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    Engine::Widgets::Label* timer = view->TimerLabel();
    // The popup is already showing at this point, so giving up has to take it down again. No
    // callbacks are attached yet, hence no close is reported.
    if (!serverTime || timer == nullptr) {
        view->Back();
        return nullptr;
    }
    // Added to the label's own object, so the countdown's view shares the lifetime of the text it
    // writes.
    auto* timeLabelView = timer->GameObject()->AddComponent<UI::Components::TimeLabelView>();
    timeLabelView->SetLabel(timer);
    auto timeLabel = std::make_shared<UI::Components::TimeLabelPresenter>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), serverTime, *timeLabelView, true);
    // The presenter receives the same end time below and passes it to StartUpdate; the two must
    // stay equal.
    timeLabel->SetEndTime(eventEndTime);
    auto localization = std::make_shared<CoinRushLocalizationProvider>(
        std::make_shared<Frameworks::Localization::LocalizationAdapter>());
    // The factory's reports dereference these three; without them the popup reports nothing.
    std::shared_ptr<Analytics::IPopupAnalytics> analytics;
    if (::ServiceLocator<Analytics::IAnalyticsLogger>::Service() &&
        ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service() &&
        ::ServiceLocator<Analytics::ISessionAnalytics>::Service()) {
        analytics = Analytics::PopupAnalyticsFactory::Create();
    } else {
        Engine::Debug::LogWarning(
            "[AQBCoinRushEventPopupFactory] No analytics services: the popup's reports are not sent.");
    }
    // The popup is up but its message and button choice are not set until the caller runs Show on
    // the returned presenter.
    return AQBCoinRushEventPopupPresenter::Create(std::make_shared<AQBCoinRushEventPopupViewHandle>(view),
                                                  std::move(timeLabel), std::move(localization), std::move(context),
                                                  eventEndTime, std::move(analytics));
}

// Has to run before the factory shows the template, and the name must match the one the template
// uses for this component.
void RegisterAQBCoinRushSceneComponents() {
    Engine::ComponentRegistry::Register<AQBCoinRushEventPopupView>("AQBCoinRushEventPopupView");
}

}  // namespace Brask::Tezra::Events::AQBCoinRush
