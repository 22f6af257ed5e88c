#pragma once
// A bird unlocked outside the unlock popup: the locked card breaks out of its cage and turns into
// the unlocked card with its level and bonus multiplier (BirdUnlockAnimator), and after a purchase
// the bird's tutorial follows (BirdUnlockFlowController).
//
// The animation runs 3.6 s of game time: the old cage hides, the card goes to base + 16, a new cage
// at base + 32 plays its breaking animation beside it; 1.6 s later the card shows its level and the
// multiplier read at that moment; 2 s later the routine ends.
//
// Main thread only. The card and cages are held by Engine::Ref; the routine skips what is gone.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/system/GameState.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/deck/birds/BirdHelpers.h"
#include "flock/birds/GUIBirdCage.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/CardContentAnimator.h"
#include "game/deck/views/CardVisual.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards {
class ICardBonusMultipliers;
}

namespace Brask::Tezra::Cards::Unlock {

class IBirdUnlockAnimator {
public:
    virtual ~IBirdUnlockAnimator() = default;
    // Ends with the routine: completed when it ran out, cancelled when it was stopped.
    virtual Runtime::Task<void> PlayUnlockAsync(int32_t baseRenderQueue) = 0;
};

class BirdUnlockAnimator final : public IBirdUnlockAnimator,
                                 public Flock::ICardUnlockAnimator,
                                 public std::enable_shared_from_this<BirdUnlockAnimator> {
public:
    static constexpr float kCageBreakSeconds = 1.6f;
    static constexpr float kShowUnlockedSeconds = 2.0f;

    // `cage` may be null (nothing to hide); the multipliers are the local player's, with no pet status.
    BirdUnlockAnimator(Flock::GUIBirdCage* cage, Flock::CardButton* cardButton,
                       std::shared_ptr<ICardBonusMultipliers> multipliers,
                       GameCard::UICreator<Flock::GUIBirdCage> createCage = nullptr);
    // On the shared routine host.
    Runtime::Task<void> PlayUnlockAsync(int32_t baseRenderQueue) override;
    // For a caller that runs it itself (the guest bird selection card).
    Engine::Routine PlayUnlock(int32_t baseRenderQueue) override;
    Flock::GUIBirdCage* CreateCage(int32_t renderQueue);

private:
    static Engine::Routine Play(std::shared_ptr<BirdUnlockAnimator> self, int32_t baseRenderQueue);

    Engine::Ref<Flock::GUIBirdCage> m_cage;
    Engine::Ref<Flock::CardButton> m_cardButton;
    std::shared_ptr<Cards::Card> m_card;
    std::shared_ptr<ICardBonusMultipliers> m_multipliers;
    GameCard::UICreator<Flock::GUIBirdCage> m_createCage;
};

class IBirdUnlockFlowController {
public:
    virtual ~IBirdUnlockFlowController() = default;
    virtual Runtime::Task<void> StartUnlockFlow(std::string birdId, int32_t renderQueue) = 0;
};

// The animation, then the bird's tutorial with the advisor on the left for 2 s; the game returns to
// `afterTutorial` when the tutorial ends.
class BirdUnlockFlowController final : public IBirdUnlockFlowController {
public:
    static constexpr float kAdvisorSeconds = 2.0f;
    BirdUnlockFlowController(std::shared_ptr<Birds::IBirdTutorialLauncher> tutorialLauncher,
                             std::shared_ptr<IBirdUnlockAnimator> animator, ::Code::System::GameState afterTutorial);
    Runtime::Task<void> StartUnlockFlow(std::string birdId, int32_t renderQueue) override;

private:
    std::shared_ptr<Birds::IBirdTutorialLauncher> m_tutorialLauncher;
    std::shared_ptr<IBirdUnlockAnimator> m_animator;
    ::Code::System::GameState m_afterTutorial;
};

}  // namespace Brask::Tezra::Cards::Unlock
