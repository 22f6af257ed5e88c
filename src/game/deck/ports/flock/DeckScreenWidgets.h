#pragma once
// What the deck screens' card views and the bird unlock use of the flock's widgets, which
// builds on the game module: the cage over a locked bird and
// the bird unlock popup (the card button is the flock's own, flock/cards/CardButton.h). Declared
// here in the owner's namespace with the least behaviour the card views need; the flock subsystem
// replaces them with its own widgets.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/cards/CardButton.h"
#include "flock/deck/CardContentAnimator.h"
#include "game/deck/views/CardVisual.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class Animator;
}
namespace Brask::Tezra::UI {
namespace GUI {
class Button;
}
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Flock {

// The cage widget over a locked bird card: it keeps its render queue, bird and tint; its breaking
// animation has no content to play here and ends at once.
class GUIBirdCage : public KXBehaviour, public Birds::IBirdCageVisuals {
public:
    virtual void Init(int32_t renderQueue, const std::string& birdIdentifier, bool animatorsUseUnscaledTime);
    virtual void SetCageTransformData(bool scalePadlockWithCage);
    virtual Engine::Routine PlayUnlockAnimation(bool fast);
    void Destroy() override;
    void SetDarkenedCageColor(float darkeningValue) override { m_darkening = darkeningValue; }
    void SetRenderQueue(int32_t renderQueue) override { m_renderQueue = renderQueue; }

    int32_t RenderQueue() const noexcept { return m_renderQueue; }
    const std::string& BirdIdentifier() const noexcept { return m_birdIdentifier; }
    float Darkening() const noexcept { return m_darkening; }
    bool ScalesPadlock() const noexcept { return m_scalePadlockWithCage; }

private:
    int32_t m_renderQueue = 0;
    std::string m_birdIdentifier;
    float m_darkening = 1.0f;
    bool m_scalePadlockWithCage = false;
};

// The bird unlock popup's start: which kinds it lists, whether for the prioritized guest bird, the
// source recorded with the unlock and the bird to unlock at once (empty: the player chooses).
struct BirdUnlockPopupInitContext {
    Cards::CardTypes CardType = Cards::CardTypes::CoreBirds;
    bool IsPrioritized = false;
    Player::Ports::Game::BirdUnlockSource Source = Player::Ports::Game::BirdUnlockSource::SagaMap;
    std::string AutoUnlockBirdId;
};

// Shows the bird unlock popup on the full-screen popup stack; the task ends when it has closed.
class IBirdUnlockPopupShower {
public:
    virtual ~IBirdUnlockPopupShower() = default;
    virtual Runtime::Task<void> ShowAndWaitUntilClosed(BirdUnlockPopupInitContext context) = 0;
};

}  // namespace Brask::Tezra::Flock
