// The tower screen's pig: the reveal, the bad-card question and its answers (a continue after a
// video or for gems, or the forfeit through the leave question), the cards' return after a
// continue, and the reward panel while a pig waits for an answer.
#include <memory>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/screen/TowerStageViews.h"
#include "tower_of_fortune/widgets/BadCardPopup.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/CounterLabels.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace TezraUI = Brask::Tezra::UI;
using Tower::UI::CardFlip;
using Tower::UI::IBadCardPrompt;

namespace {

// The forfeit's last pause, whatever the speed.
constexpr float FORFEIT_PAUSE_SECONDS = 1.5f;

// Does nothing when the object is gone, so callers need no test of their own.
void EntryViewPigSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The button and the banner swap places: one of them is switched on as the other goes off.
// BadCardRoutine passes true, and both continues pass false.
void EntryView::SetRewardPanelExitButtonState(bool isOnBadCardState) {
    EntryViewPigSetActive(m_rewardExitButton, !isOnBadCardState);
    EntryViewPigSetActive(m_rewardExitBanner, isOnBadCardState);
}

// The flags tell how far the pig has come: BadCardRoutine saves true and false before the
// question, the continues save true and true after it. With UseSaveData off or no handler, nothing
// is stored.
void EntryView::SaveRun(bool pigDrawn, bool pigSkipped) {
    if (m_config.UseSaveData && m_services.SaveStateHandler)
        m_services.SaveStateHandler->Save(m_gameModel->State(), pigDrawn, pigSkipped);
}

// Ties the operation to the popup's own layer. The popup may be null, since callers pass a locked
// weak pointer; then nothing is tracked, and nothing is left for the popup's exit to finish.
void EntryView::TrackOnPopup(const std::shared_ptr<IBadCardPrompt>& popup,
                             const std::shared_ptr<TezraUI::AsyncOperation>& operation) {
    std::shared_ptr<TezraUI::UICoordinator> coordinator = GetUICoordinator();
    std::shared_ptr<TezraUI::UIInteractionLayer> layer = popup ? popup->Layer() : nullptr;
    if (coordinator && layer) coordinator->TrackOperation(*layer, operation);
}

// Records and reveals the pig, asks the question and waits for it to close. The answers run in
// callbacks; this routine learns of the end through the shared flag alone, whichever answer was
// given.
Engine::Routine EntryView::BadCardRoutine(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation) {
    // Not awaited: the reveal goes on during the upload, and a failure is logged.
    if (m_config.UploadProgressWhenSelectingPig && m_services.SynchronizeWithCloud)
        ForgetLogged(m_services.SynchronizeWithCloud(), "The upload after a pig failed: ", nullptr);
    if (m_analyticsTracker)
        m_analyticsTracker->SendEvent("encountered_pig", m_gameModel->FloorNumber(), m_gameModel->Stats().GemsSpent,
                                      m_runningCostumeEvent);
    m_autoPlaying = false;
    SetAutoplayButtonStates();
    SetRewardPanelExitButtonState(true);
    // Saved before the reveal, so a stored run already knows of the pig while the question is
    // open.
    SaveRun(true, false);

    // Only the pig is turned face up; every other view, a hidden one included, is lowered.
    const float duration = m_config.RevealCardDuration * SpeedMultiplier();
    for (int32_t p = 0; p < m_config.CardCount; ++p) {
        if (p == index) {
            if (Tower::UI::ITowerCardView* view = CardView(p)) view->SetRenderQueue(CARD_ON_TOP_RENDER_QUEUE);
            StartCardMove(p, m_cardTweenTargetMiddle.Get(), duration, CardFlip::ShowFront, HandCard(p));
        } else {
            // No card and no flip are passed, so the player does not learn what the other cards
            // were.
            StartCardMove(p, Slot(m_loweredCardTransforms, p), duration, CardFlip::None, nullptr, false);
        }
    }
    co_yield Engine::WaitForSeconds{duration};
    co_yield Engine::WaitForSeconds{m_config.LookAtCardPauseDuration * SpeedMultiplier()};

    // Paired with RemoveDependencies, which runs when the popup exits or when it could not be
    // shown.
    AddGemDependency();
    // Shared between this routine and the popup's exit handler, so the flag stays valid for
    // whichever of them lasts longer. It starts as true and must be set to false on each way out,
    // or the wait below would not end.
    auto visible = std::make_shared<bool>(true);
    ShowBadCardPopup(index, operation, visible);
    while (*visible) co_yield nullptr;
    // Let go outside the question's own exit, which is what ended the wait.
    m_badCardPrompt.reset();
    operation->MarkAsFinished();
}

// Builds the question from the model's state and wires its answers. The handlers reach the screen
// through a Ref and do nothing once it is gone.
void EntryView::ShowBadCardPopup(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation,
                                 std::shared_ptr<bool> popupVisible) {
    Tower::UI::BadCardPopup::InitContext context;
    context.canWatchRewardedAd = m_gameModel->ShowVideoRewardContinueButton();
    // Read once, before a continue can change the model, so the leave question and the analytics
    // get the same price.
    const int32_t continueCost = m_gameModel->GetContinueCost();
    context.floorNumber = m_gameModel->FloorNumber();
    context.pigDetectorChargesOnContinue = m_gameModel->GetPigDetectorChargesOnHardCurrencyContinue();
    context.isTutorial = IsTutorialActive();
    std::shared_ptr<IBadCardPrompt> popup =
        m_services.ShowBadCardPopup ? m_services.ShowBadCardPopup(context) : nullptr;
    if (!popup) {
        // The pig keeps the run locked; the press ends rather than waiting on a question never asked.
        Engine::Debug::LogError("The bad-card question cannot be shown.");
        *popupVisible = false;
        RemoveDependencies();
        return;
    }
    // The screen holds the popup while the question is open, because the callbacks below hold it
    // weakly. BadCardRoutine lets go of it after the wait.
    m_badCardPrompt = popup;
    // Separate from the press's operation: this one covers the time from a continue to the popup's
    // exit, on the popup's own layer.
    auto badCardOperation = std::make_shared<TezraUI::AsyncOperation>();
    Engine::Ref<EntryView> self(this);
    // The flag is cleared even when the screen is gone; the dependencies can be removed only
    // through a living screen.
    popup->SetExited([self, popupVisible] {
        *popupVisible = false;
        if (EntryView* screen = self.Get()) screen->RemoveDependencies();
    });
    // The popup holds its callbacks: they hold it weakly.
    std::weak_ptr<IBadCardPrompt> weak = popup;
    // The order is fixed: continue for gems, forfeit, continue after a video.
    popup->SetCallbacks(
        [self, index, weak, badCardOperation, continueCost] {
            if (EntryView* screen = self.Get())
                screen->ContinueRezidEdUrereru(index, weak.lock(), badCardOperation, continueCost);
        },
        [self, index, operation, continueCost, weak, badCardOperation] {
            if (EntryView* screen = self.Get())
                screen->ForfeitRezidEdUrereru(index, operation, continueCost, weak.lock(), badCardOperation);
        },
        [self, index, weak, badCardOperation] {
            if (EntryView* screen = self.Get()) screen->ContinueAfterVideo(index, weak.lock(), badCardOperation);
        });
}

void EntryView::ContinueAfterVideo(int32_t index, std::shared_ptr<IBadCardPrompt> popup,
                                   std::shared_ptr<TezraUI::AsyncOperation> badCardOperation) {
    SetRewardPanelExitButtonState(false);
    TrackOnPopup(popup, badCardOperation);
    // The second argument tells the model how the continue was paid: true for a video, false for
    // gems. The save follows, so the stored state includes the continue.
    m_gameModel->ContinueAndTrackPayment(index, true);
    SaveRun(true, true);
    if (m_analyticsTracker)
        m_analyticsTracker->SendEvent("video_continue", m_gameModel->FloorNumber(), m_gameModel->Stats().GemsSpent,
                                      m_runningCostumeEvent);
    if (Tower::UI::ITowerCardView* pig = CardView(index)) pig->SwapAnimatedPigForStatic();
    // Started, not awaited: the cards travel back while the popup closes.
    StartCoroutine(MoveAllCardsBackExceptTheSelected(index));
    if (popup) {
        // Added before Close, so the exit cannot be missed. The handler set in ShowBadCardPopup
        // must still run as well, since it ends BadCardRoutine's wait.
        popup->AddExited([badCardOperation] { badCardOperation->MarkAsFinished(); });
        popup->Close();
    }
}

// Reached from the bad-card question and from the leave question's play-on answer. The cost passed
// in is the one shown before the continue, and it is what the analytics report.
void EntryView::ContinueRezidEdUrereru(int32_t index, std::shared_ptr<IBadCardPrompt> popup,
                                       std::shared_ptr<TezraUI::AsyncOperation> badCardOperation,
                                       int32_t continueCost) {
    SetRewardPanelExitButtonState(false);
    TrackOnPopup(popup, badCardOperation);
    m_gameModel->ContinueAndTrackPayment(index, false);
    if (m_analyticsTracker)
        m_analyticsTracker->SendEvent("continue", m_gameModel->FloorNumber(), continueCost, m_runningCostumeEvent);
    if (Tower::UI::ITowerCardView* pig = CardView(index)) pig->SwapAnimatedPigForStatic();
    // A gem continue may add a pig-detector charge, and the label is touched only if it did.
    // SaveRun comes further down so that the stored state includes that charge.
    if (m_gameModel->TryAddPigDetectorOnHardCurrencyContinue())
        if (TezraUI::AnimatedCounterLabel* charges = m_pigDetectorChargesLabel.Get())
            charges->SetAmount(m_gameModel->State().PigDetectorCharges, true);
    StartCoroutine(MoveAllCardsBackExceptTheSelected(index));
    SaveRun(true, true);
    if (popup) {
        popup->AddExited([badCardOperation] { badCardOperation->MarkAsFinished(); });
        popup->Close();
    }
}

// Asks once more before anything is given up. The bad-card question stays open beneath: leaving
// leads to ForfeitAsync, playing on to the gem continue, and both then close it.
void EntryView::ForfeitRezidEdUrereru(int32_t index, std::shared_ptr<TezraUI::AsyncOperation> operation,
                                      int32_t continueCost, std::shared_ptr<IBadCardPrompt> popup,
                                      std::shared_ptr<TezraUI::AsyncOperation> badCardOperation) {
    if (!m_services.ShowLeavePopup) {
        Engine::Debug::LogError("The leave question cannot be shown; the bad-card question stays.");
        return;
    }
    Engine::Ref<EntryView> self(this);
    std::weak_ptr<IBadCardPrompt> weak = popup;
    m_services.ShowLeavePopup(
        m_config.CanShowPlayOn, continueCost,
        [self, operation, weak, badCardOperation] {
            if (EntryView* screen = self.Get())
                ForgetLogged(screen->ForfeitAsync(operation, weak.lock(), badCardOperation),
                             "The forfeit failed: ", operation);
        },
        [self, index, weak, badCardOperation, continueCost] {
            if (EntryView* screen = self.Get())
                screen->ContinueRezidEdUrereru(index, weak.lock(), badCardOperation, continueCost);
        });
}

Runtime::Task<void> EntryView::ForfeitAsync(std::shared_ptr<TezraUI::AsyncOperation> operation,
                                            std::shared_ptr<IBadCardPrompt> popup,
                                            std::shared_ptr<TezraUI::AsyncOperation> badCardOperation) {
    // Awaited before anything is undone: if it throws, the save and the loot are still there and
    // the bad-card question is still open.
    Runtime::Task<void> exitRewards = m_forfeitingAsync.InvokeAsync();
    co_await exitRewards;
    TrackOnPopup(popup, badCardOperation);
    if (m_analyticsTracker) {
        m_analyticsTracker->SendEvent("forfeit", m_gameModel->FloorNumber(), m_gameModel->Stats().GemsSpent,
                                      m_runningCostumeEvent);
        m_analyticsTracker->SendLiveEventsEnded();
    }
    // Started rather than awaited, because ForfeitRoutine does not return by itself. Closing the
    // popup next ends the wait in BadCardRoutine.
    StartCoroutine(ForfeitRoutine(operation));
    if (popup) popup->Close();
    Runtime::Task<void> leaving = GoToStartScreenByExiting();
    co_await leaving;
}

// Plays the farewell, drops the save and the loot, and starts the way out. After that it idles, so
// a caller that awaited it would hang.
Engine::Routine EntryView::ForfeitRoutine(std::shared_ptr<TezraUI::AsyncOperation> operation) {
    EnableExitButton(false, false);
    if (TezraUI::GUI::Button* autoPlay = m_autoPlayButton.Get()) autoPlay->GameObject()->SetActive(false);
    m_forfeited = true;
    // Cleared under the same conditions as SaveRun writes, so a forfeited run is not offered again
    // from the save.
    if (m_config.UseSaveData && m_services.SaveStateHandler) m_services.SaveStateHandler->Clear();
    SendAudio("GiveUp", false, 0.0f);
    co_yield PigAnimationTrigger("Enter");
    co_yield MakeAllCardsDisappear();
    // The loot is lost.
    if (m_services.LootList) m_services.LootList->Clear();
    co_yield PigAnimationTrigger("Exit");
    co_yield Engine::WaitForSeconds{FORFEIT_PAUSE_SECONDS};
    // Added before BackAfterTween starts the exit, so the handler is in place when the screen
    // leaves.
    Exited.Add([operation] { operation->MarkAsFinished(); });
    m_gameModel->MarkComplete();
    BackAfterTween();
    while (true) co_yield nullptr;
}

// Sends the pig away first and waits for it, then starts the other cards together. It does not
// wait for their return.
Engine::Routine EntryView::MoveAllCardsBackExceptTheSelected(int32_t index) {
    Tower::UI::ITowerCardView* pig = CardView(index);
    if (pig)
        co_yield pig->Move(m_cardTweenTargetElevator.Get(), m_config.BadCardDiscardDuration * SpeedMultiplier(),
                           CardFlip::None, nullptr, false);
    const float duration = m_config.RecoverFromBadCardDuration * SpeedMultiplier();
    // Limited by the hand as well as by CardCount, because HandCard is read for each position:
    // with a CardCount of 4 and a hand of 3, positions 0 to 2 are visited.
    for (int32_t p = 0; p < m_config.CardCount && p < HandSize(); ++p) {
        // Cards already taken in an earlier repick are invisible and must not come back.
        if (p == index || !HandCard(p)->IsVisible()) continue;
        StartCardMove(p, Slot(m_normalCardTransforms, p), duration, CardFlip::None, HandCard(p), false);
    }
    // The view is looked up again, since time has passed during the move. Its art is removed and
    // it is hidden once it has left the table.
    if ((pig = CardView(index))) {
        pig->RemoveArt();
        pig->SetShown(false);
    }
}
