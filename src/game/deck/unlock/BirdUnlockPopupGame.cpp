/*
 * Forwards the unlock popup's requests to the deck, tutorial and card visual code, keeping no
 * state of its own between calls. Controllers and services are created or looked up inside each
 * call. The longest path is PlayBirdTutorial, which prepares a run, attaches the leave handler
 * that AfterTutorial's result describes, and hands the run to the entry point. The card button
 * methods first resolve the button's visual and do nothing, or return null, when it has none.
 */
#include "game/deck/unlock/BirdUnlockPopupGame.h"

#include "bootstrap/commons/system/GameState.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flock/cards/CardButton.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/screens/CardButtonVisuals.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "game/deck/screens/FlockPickerCards.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/BirdTutorialHelpers.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Cards::Unlock {

std::vector<std::shared_ptr<Card>> BirdUnlockPopupGame::GetCardsInUnlockOrder(
    const std::vector<std::string>& unlockOrder, CardTypes cardTypes, bool prioritized) {
    return BirdUnlockOrderProviderFactory::Create()->GetCardsInUnlockOrder(unlockOrder, cardTypes, prioritized);
}

void BirdUnlockPopupGame::Unlock(const std::string& birdId, Player::Ports::Game::BirdUnlockSource source) {
    BirdUnlockControllerFactory::Create()->Unlock(birdId, source);
}

// The controller is a temporary that lives for this one call, built over whatever player
// controller the locator returns now.
void BirdUnlockPopupGame::AddRecommendations(const std::vector<std::shared_ptr<Flock::ICardButton>>& cardButtons,
                                             const std::vector<std::string>& recommendedIds) {
    BirdUnlockRecommendationController(::ServiceLocator<Player::PlayerController>::Service())
        .AddRecommendations(cardButtons, recommendedIds);
}

void BirdUnlockPopupGame::OpenDeckAfterTutorial(const std::string& birdId) {
    BuildYourDeck::OpenBydAfterTutorialActionController::Set(birdId);
}

std::unique_ptr<Flock::CardVisualContext> BirdUnlockPopupGame::CreateContext(const std::shared_ptr<Card>& card) {
    return GameCard::FlockPickerCards().CreateContext(card);
}

// Only the third case carries state information. SagaMap gives Menu with null, StartScreen gives
// the start screen with null, and any other exit value falls through to the start screen with a
// ReturnFromBirdTutorial entry action.
std::pair<Code::System::GameState, std::shared_ptr<const ::StateInfo>> BirdUnlockPopupGame::AfterTutorial(
    Flock::BirdTutorialExit exit) {
    if (exit == Flock::BirdTutorialExit::SagaMap) return {Code::System::GameState::Menu, nullptr};
    if (exit == Flock::BirdTutorialExit::StartScreen) return {Code::System::GameState::StartScreen, nullptr};
    return {Code::System::GameState::StartScreen,
            std::make_shared<StartScreen::StartScreenStateInfo>(
                StartScreen::StartScreenEntryAction::ReturnFromBirdTutorial, true, 0, true, Runtime::Guid(), false)};
}

// The entry point is checked before anything is prepared, so a missing one throws without a run
// having been built. The other services are passed on as the locator returns them, with no check
// here.
void BirdUnlockPopupGame::PlayBirdTutorial(const std::string& birdId, Flock::BirdTutorialExit exit) {
    auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
    if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
    GameStates::BirdTutorialServices services;
    services.levels = ::ServiceLocator<Saga::ITutorialLevels>::Service();
    services.player = ::ServiceLocator<Player::IPlayerController>::Service();
    services.serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.runConfigFactory = ::ServiceLocator<Run::IRunConfigFromPlayerProgressFactory>::Service();
    auto run = GameStates::EventDefinitionHelpers::PrepareBirdTutorialEventRun(birdId, services);

    auto [after, stateInfo] = AfterTutorial(exit);
    // The handler has to be attached before PlayEventRun, because `run` is moved into that call
    // and can't be touched afterwards. It holds both the state to go to and the information for
    // it, so the exit choice is fixed when the tutorial starts, not when it ends.
    run->RunLeaveHandler = std::make_shared<GameStates::BirdTutorialLeaveHandler>(
        after, ::ServiceLocator<GameStates::IEventManager>::Service(), ::ServiceLocator<UI::IUICore>::Service(),
        std::move(stateInfo));
    entry->PlayEventRun(std::move(run));
}

void BirdUnlockPopupGame::ShowInfoButtonIfLocked(Flock::CardButton& button) {
    if (auto* view = GameCard::CardVisualOf(button)) view->ShowInfoButtonIfLocked();
}

void BirdUnlockPopupGame::PlayLockedBirdAnimation(Flock::CardButton& button) {
    if (auto* view = GameCard::CardVisualOf(button)) view->TriggerScowlAnimation();
}

void BirdUnlockPopupGame::SetHighlighted(Flock::CardButton& button, bool highlighted) {
    auto* view = GameCard::CardVisualOf(button);
    // Two things may be absent, the visual and its glow object; either one leaves the highlight
    // request without effect.
    Engine::GameObject* glow = view != nullptr ? view->GetCardVisualBackgroundController().m_cardGlow.Get() : nullptr;
    if (glow != nullptr) glow->SetActive(highlighted);
}

// Makes the same UnlockBird call as BirdUnlockAnimator, but at once and with the caller's own
// level and multiplier, with no cage animation or wait around it.
void BirdUnlockPopupGame::ShowUnlocked(Flock::CardButton& button, int32_t level, int32_t bonusScoreMultiplier) {
    if (auto* view = GameCard::CardVisualOf(button)) view->UnlockBird(level, bonusScoreMultiplier);
}

// Returns null when the button has no visual, so callers must test the result. A null `parent` is
// allowed and is passed on as a null game object. This overload takes the parent and the padlock
// scaling, where BirdUnlockAnimator uses the one that takes a cage creator.
Flock::GUIBirdCage* BirdUnlockPopupGame::CreateCage(Flock::CardButton& button, Engine::Transform* parent,
                                                    int32_t renderQueue, bool scalePadlockWithCage) {
    auto* view = GameCard::CardVisualOf(button);
    if (view == nullptr) return nullptr;
    return GameCard::CardVisualExtensions::CreateCage(*view, parent != nullptr ? parent->GameObject() : nullptr,
                                                      renderQueue, scalePadlockWithCage);
}

}  // namespace Brask::Tezra::Cards::Unlock
