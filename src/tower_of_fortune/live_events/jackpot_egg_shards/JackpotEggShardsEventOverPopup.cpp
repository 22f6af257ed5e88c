#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEventOverPopup.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event {

JackpotEggShardsEventOverPopup::JackpotEggShardsEventOverPopup()
    : m_closeTcs(std::make_shared<Runtime::TaskCompletionSource<bool>>()) {}

void JackpotEggShardsEventOverPopup::Initialize(Tezra::UI::IPopupView& popupView) {
    m_popupView = &popupView;
    popupView.SetBackButtonActive(true);
    popupView.SetBackClickAsyncDelegate([this] { return CloseAsync(); });
    if (Tezra::UI::GUI::Button* closeButton = button.Get()) {
        closeButton->SetClickAsyncDelegate(
            popupView.GetInteractionLayer(), [this] { return CloseAsync(); }, popupView.GetUICoordinator());
    } else {
        Engine::Debug::LogError(
            "[JackpotEggShardsEventOverPopup] The popup has no button; only the back key closes it.");
    }
}

Runtime::Task<void> JackpotEggShardsEventOverPopup::ShowAndWaitUntilClosedAsync() {
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_closeTcs;
    if (m_popupView == nullptr) {
        closed->TrySetResult(false);
    } else {
        // Taken off the stack before it opened: nobody can close it any more.
        m_showing = m_popupView->ShowAsync().ContinueWith([closed](Runtime::Task<bool> shown) {
            if (!shown.IsCompletedSuccessfully() || !shown.Result()) closed->TrySetResult(false);
        });
    }
    return closed->Task();
}

Runtime::Task<void> JackpotEggShardsEventOverPopup::CloseAsync() {
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> closed = m_closeTcs;
    if (m_popupView != nullptr) co_await m_popupView->BackAfterTweenAsync();
    // The popup may be gone by now; only the completion source is used.
    closed->TrySetResult(true);
}

void JackpotEggShardsEventOverPopup::OnDestroy() {
    if (Tezra::UI::GUI::Button* closeButton = button.Get()) closeButton->ClearClickDelegates();
    // Gone unanswered (a scene change): the start-up queue goes on.
    m_closeTcs->TrySetResult(false);
    KXBehaviour::OnDestroy();
}

void RegisterJackpotEggShardsEventOverPopupComponents() {
    Engine::ComponentRegistry::Register<JackpotEggShardsEventOverPopup>(
        "RezidEdUrereru.JackpotEggShards.JackpotEggShardsEventOverPopup");
    // Known to the UI configuration, which maps it to its template.
    (void)Tezra::UI::TypeRef::Of<JackpotEggShardsEventOverPopup>();
}

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event
