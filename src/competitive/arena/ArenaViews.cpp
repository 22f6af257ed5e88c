/*
 * Runs the arena's two working popups and the trophy's arrow and colour tweens. Initialize has to
 * hand a popup view its IPopupView before ShowAsync runs, because ShowAsync returns at once
 * without one. The coin boost popup closes from its own click handler, while the overlay's click
 * only raises a flag that the waiting ShowAsync acts on. Widget references are tested before use,
 * so an absent one skips its step and the rest still runs.
 */
#include "competitive/arena/ArenaViews.h"

#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "runtime/tasks/Delay.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Competitive::Arena {

void ArenaCoinBoostInfoPopupView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

Runtime::Task<void> ArenaCoinBoostInfoPopupView::ShowAsync() {
    UI::IPopupView* popup = m_popupView;
    if (popup == nullptr) co_return;
    popup->SetBackButtonActive(false);
    if (UI::GUI::Button* ok = m_okButton.Get()) {
        ok->GameObject()->SetActive(true);
        ok->SetClickAsyncDelegate(
            popup->GetInteractionLayer(), [this]() { return OnOkClicked(); }, popup->GetUICoordinator());
    }
    if (Engine::Widgets::Label* label = m_multiplierLabel.Get()) label->SetText("x" + std::to_string(MULTIPLIER));
    // The handler and the multiplier text are in place before this call, so the popup does not
    // open half set up.
    co_await popup->ShowAsync();
}

Runtime::Task<void> ArenaCoinBoostInfoPopupView::OnOkClicked() {
    // The closing may destroy this view: nothing of it is read after the wait.
    std::function<void()> onClose = OnClose;
    UI::IPopupView* popup = m_popupView;
    if (popup != nullptr) co_await popup->BackAfterTweenAsync();
    // Runs even when no popup was set, since only the closing is skipped then.
    if (onClose) onClose();
}

void ArenaCoinBoostInfoPopupView::OnDestroy() {
    if (OnTearDown) OnTearDown();
}

void ArenaCoinRushOverOverlayView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (UI::GUI::Button* button = m_continueButton.Get()) {
        // The handler leaves the closing to ShowAsync, so the popup is closed from one place
        // however often the button is clicked.
        button->SetClickDelegate(
            popupView.GetInteractionLayer(),
            [this]() -> std::shared_ptr<UI::UIOperation> {
                m_skipOverlay = true;
                return std::make_shared<UI::FinishedOperation>();
            },
            popupView.GetUICoordinator());
    }
}

Runtime::Task<void> ArenaCoinRushOverOverlayView::ShowAsync() {
    UI::IPopupView* popup = m_popupView;
    if (popup == nullptr) co_return;
    // A destroyed view ends the wait (the delay is cancelled) instead of reading a freed flag.
    const Runtime::CancellationToken destroyed = DestroyCancellationToken();
    const bool shown = co_await popup->ShowAsync();
    (void)shown;
    while (!m_skipOverlay) co_await Runtime::Delay(kCheckMilliseconds, destroyed);
    // The flag is tested before the first delay, so a click made during the opening closes the
    // overlay without waiting. A later click is noticed when the running delay ends, up to about
    // 500 ms afterwards. Lowering the flag here makes the next ShowAsync wait for a new click.
    m_skipOverlay = false;
    co_await popup->BackAfterTweenAsync();
}

void PromotionDemotionTrophyView::ShowPromotionArrow() {
    if (Engine::GameObject* arrow = m_promotionArrow.Get()) arrow->SetActive(true);
}

void PromotionDemotionTrophyView::ShowDemotionArrow() {
    if (Engine::GameObject* arrow = m_demotionArrow.Get()) arrow->SetActive(true);
}

void PromotionDemotionTrophyView::HideArrows() {
    if (Engine::Tweener* tween = m_hideTween.Get()) {
        tween->SetEnabled(true);
        tween->PlayForward();
    }
}

void PromotionDemotionTrophyView::PlayTweenColor(Engine::Color color) {
    if (Engine::ColorTween* tween = m_tweenColor.Get()) {
        // StopTweenColor leaves the tween disabled, so it has to be enabled again before it can
        // play.
        tween->SetEnabled(true);
        tween->SetTo(color);
        tween->PlayForward();
    }
}

void PromotionDemotionTrophyView::StopTweenColor() {
    if (Engine::ColorTween* tween = m_tweenColor.Get()) tween->SetEnabled(false);
}

// The string names are separate from the C++ class names, so renaming a class does not change
// them. The two views that take an IPopupView also pass through TypeRef::Of.
void RegisterArenaViewSceneComponents() {
    Engine::ComponentRegistry::Register<ArenaCoinBoostInfoPopupView>("Arena.ArenaCoinBoostInfoPopupView");
    Engine::ComponentRegistry::Register<ArenaCoinRushOverOverlayView>("Arena.ArenaCoinRushOverOverlayView");
    Engine::ComponentRegistry::Register<ArenaStreakResetPopupView>("Arena.ArenaStreakResetPopupView");
    Engine::ComponentRegistry::Register<PromotionDemotionTrophyView>("Arena.PromotionDemotionTrophyView");
    (void)UI::TypeRef::Of<ArenaCoinBoostInfoPopupView>();
    (void)UI::TypeRef::Of<ArenaCoinRushOverOverlayView>();
}

}  // namespace Brask::Tezra::Competitive::Arena
