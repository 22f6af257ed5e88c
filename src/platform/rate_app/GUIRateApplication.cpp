/*
 * Turns the three buttons of the rate popup into events and closes the popup. Rating first waits
 * for a connection in a coroutine, while the other two close directly. m_userRatedOrDeclined
 * carries the choice to TearDown, which raises RemindLater when it is unset.
 */
#include "platform/rate_app/GUIRateApplication.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Platform {

void GUIRateApplication::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (UI::GUI::Button* button = m_rateButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnRateClicked(); }, GetUICoordinator());
    if (UI::GUI::Button* button = m_remindLaterButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnRemindLaterClicked(); }, GetUICoordinator());
    if (UI::GUI::Button* button = m_declineButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnDeclineClicked(); }, GetUICoordinator());
}

std::shared_ptr<UI::UIOperation> GUIRateApplication::OnRateClicked() {
    // Returned unfinished: the coroutine finishes it when the check fails, TearDown when the popup
    // closes after a rating.
    auto click = std::make_shared<UI::AsyncOperation>();
    StartCoroutine(RateWhenReachable(click));
    return click;
}

Engine::Routine GUIRateApplication::RateWhenReachable(std::shared_ptr<UI::AsyncOperation> click) {
    std::shared_ptr<IInternetRetryPrompt> prompt =
        InternetPrompt ? InternetPrompt : ::ServiceLocator<IInternetRetryPrompt>::Service();
    bool reachable = false;
    if (prompt) {
        Runtime::Task<bool> check = prompt->IsInternetReachableWithRetryPrompt(false, false, false);
        while (!check.IsCompleted()) co_yield nullptr;
        // The result is read only after success, so a failed check, like a missing prompt, counts
        // as unreachable.
        reachable = check.IsCompletedSuccessfully() && check.Result();
    }
    // The popup may have been torn down during the wait; TearDown has then settled the outcome and
    // Rate must not follow.
    if (!reachable || m_tornDown) {
        click->MarkAsFinished();
        co_return;
    }
    // Set before the handlers run, so a tear-down they cause does not raise RemindLater as well.
    m_userRatedOrDeclined = true;
    m_rateClick = click;
    Rate.Raise();
    BackAfterTween();
}

std::shared_ptr<UI::UIOperation> GUIRateApplication::OnRemindLaterClicked() { return BackAfterTween(); }

std::shared_ptr<UI::UIOperation> GUIRateApplication::OnDeclineClicked() {
    m_userRatedOrDeclined = true;
    Decline.Raise();
    return BackAfterTween();
}

void GUIRateApplication::TearDown() {
    if (!m_tornDown) {
        m_tornDown = true;
        if (!m_userRatedOrDeclined) RemindLater.Raise();
        if (auto click = std::exchange(m_rateClick, nullptr)) click->MarkAsFinished();
    }
    UI::GUIFullscreenPopup::TearDown();
}

}  // namespace Brask::Tezra::Platform
