/*
 * Runs the cage-breaking animation on a card button as a timed routine and chains the bird's
 * tutorial after it. PlayUnlockAsync turns the routine from PlayUnlock into a task, and both end
 * up in the static Play, which does the visual steps between two waits. The flow controller awaits
 * that task before it calls the launcher, so an exception that leaves the animation's await keeps
 * the tutorial from starting.
 */
#include "game/deck/unlock/BirdUnlockFlow.h"

#include "game/deck/screens/CardButtonVisuals.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards::Unlock {

BirdUnlockAnimator::BirdUnlockAnimator(Flock::GUIBirdCage* cage, Flock::CardButton* cardButton,
                                       std::shared_ptr<ICardBonusMultipliers> multipliers,
                                       GameCard::UICreator<Flock::GUIBirdCage> createCage)
    : m_cage(cage),
      m_cardButton(cardButton),
      m_multipliers(std::move(multipliers)),
      m_createCage(std::move(createCage)) {
    if (cardButton == nullptr) throw Runtime::ArgumentNullException("cardButton");
    // The card is taken once, here. With no visual on the button m_card stays empty, and Play then
    // skips the reveal but still runs both waits.
    if (auto* view = GameCard::CardVisualOf(*cardButton)) m_card = view->Card;
}

Runtime::Task<void> BirdUnlockAnimator::PlayUnlockAsync(int32_t baseRenderQueue) {
    auto routine = std::make_shared<Engine::Routine>(PlayUnlock(baseRenderQueue));
    co_await RoutineHelper::RunRoutineAsTask(routine);
}

Engine::Routine BirdUnlockAnimator::PlayUnlock(int32_t baseRenderQueue) {
    // shared_from_this requires that a shared_ptr already owns the animator; on a bare or stack
    // object it throws std::bad_weak_ptr.
    return Play(shared_from_this(), baseRenderQueue);
}

// Null when the button or its visual is gone, so the result must be tested before use.
Flock::GUIBirdCage* BirdUnlockAnimator::CreateCage(int32_t renderQueue) {
    auto* button = m_cardButton.Get();
    auto* view = button != nullptr ? GameCard::CardVisualOf(*button) : nullptr;
    if (view == nullptr) return nullptr;
    return GameCard::CardVisualExtensions::CreateCage(*view, renderQueue, m_createCage);
}

// Static, with `self` by value: the coroutine frame owns a reference to the animator, which
// therefore outlives the waits even if the caller drops it.
Engine::Routine BirdUnlockAnimator::Play(std::shared_ptr<BirdUnlockAnimator> self, int32_t baseRenderQueue) {
    if (auto* cage = self->m_cage.Get()) cage->GameObject()->SetActive(false);
    auto* button = self->m_cardButton.Get();
    // The card's queue stays below the new cage's: a base of 3000 gives 3016 for the card and 3032
    // for the cage.
    if (auto* view = button != nullptr ? GameCard::CardVisualOf(*button) : nullptr)
        view->SetRenderQueue(baseRenderQueue + 16);
    if (auto* breaking = self->CreateCage(baseRenderQueue + 32))
        breaking->StartCoroutine(breaking->PlayUnlockAnimation(false));
    co_yield Engine::WaitForSeconds(kCageBreakSeconds);

    // Looked up again because the button or its visual may have been destroyed during the wait;
    // the pointers from before the co_yield must not be reused.
    button = self->m_cardButton.Get();
    auto* view = button != nullptr ? GameCard::CardVisualOf(*button) : nullptr;
    if (view != nullptr && self->m_card) {
        int32_t multiplier = self->m_multipliers ? self->m_multipliers->TotalBonusScoreMultiplier(self->m_card) : 0;
        view->UnlockBird(self->m_card->Level(), multiplier);
    }
    co_yield Engine::WaitForSeconds(kShowUnlockedSeconds);
}

BirdUnlockFlowController::BirdUnlockFlowController(std::shared_ptr<Birds::IBirdTutorialLauncher> tutorialLauncher,
                                                   std::shared_ptr<IBirdUnlockAnimator> animator,
                                                   Code::System::GameState afterTutorial)
    : m_tutorialLauncher(std::move(tutorialLauncher)), m_animator(std::move(animator)), m_afterTutorial(afterTutorial) {
    if (!m_tutorialLauncher) throw Runtime::ArgumentNullException("tutorialLauncher");
    if (!m_animator) throw Runtime::ArgumentNullException("animator");
}

// `birdId` is by value so that the coroutine frame owns the text across the first co_await; a
// reference could outlive the caller's string. After that await no member is read.
Runtime::Task<void> BirdUnlockFlowController::StartUnlockFlow(std::string birdId, int32_t renderQueue) {
    // The controller may go while the animation plays: what the tutorial needs is copied first.
    auto launcher = m_tutorialLauncher;
    auto afterTutorial = m_afterTutorial;
    co_await m_animator->PlayUnlockAsync(renderQueue);
    co_await launcher->LaunchBirdTutorial(birdId, afterTutorial, StartScreen::AdvisorSide::Left, kAdvisorSeconds);
}

}  // namespace Brask::Tezra::Cards::Unlock
