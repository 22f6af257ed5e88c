#pragma once
// The run deck's and the run orchestration's side of the flock's bird unlock popup: the unlock
// order, the bird unlock controller, the recommendation labels, the deck-building request after a
// tutorial, the bird's tutorial run and the run deck's card visual. Every call takes the services
// from the service locator when it runs, so the one object the composition root puts there serves
// whatever was installed after it.
//
// Main thread only.

#include <memory>
#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/StateInfo.h"
#include "flock/ports/game/BirdUnlockGame.h"

namespace Brask::Tezra::Cards::Unlock {

class BirdUnlockPopupGame final : public Flock::IBirdUnlockGame {
public:
    // The game state a tutorial run's leaving requests and the state information it carries.
    static std::pair<::Code::System::GameState, std::shared_ptr<const ::StateInfo>> AfterTutorial(
        Flock::BirdTutorialExit exit);

    std::vector<std::shared_ptr<Card>> GetCardsInUnlockOrder(const std::vector<std::string>& unlockOrder,
                                                             CardTypes cardTypes, bool prioritized) override;
    void Unlock(const std::string& birdId, Player::Ports::Game::BirdUnlockSource source) override;
    void AddRecommendations(const std::vector<std::shared_ptr<Flock::ICardButton>>& cardButtons,
                            const std::vector<std::string>& recommendedIds) override;
    void OpenDeckAfterTutorial(const std::string& birdId) override;
    // The flock picker's context: the parts of the hat the bird wears.
    std::unique_ptr<Flock::CardVisualContext> CreateContext(const std::shared_ptr<Card>& card) override;
    // InvalidOperationException when there is no run entry point or the bird has no tutorial level.
    void PlayBirdTutorial(const std::string& birdId, Flock::BirdTutorialExit exit) override;
    void ShowInfoButtonIfLocked(Flock::CardButton& button) override;
    void PlayLockedBirdAnimation(Flock::CardButton& button) override;
    // The card's glow stands for the highlight.
    void SetHighlighted(Flock::CardButton& button, bool highlighted) override;
    void ShowUnlocked(Flock::CardButton& button, int32_t level, int32_t bonusScoreMultiplier) override;
    Flock::GUIBirdCage* CreateCage(Flock::CardButton& button, Engine::Transform* parent, int32_t renderQueue,
                                   bool scalePadlockWithCage) override;
};

}  // namespace Brask::Tezra::Cards::Unlock
