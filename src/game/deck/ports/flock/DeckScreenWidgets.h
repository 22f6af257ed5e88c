#pragma once
// What the deck screens' card views and the bird unlock use of the flock's widgets, which
// builds on the game module: the bird unlock popup (the card button, the cage and the card
// front's moods are the flock's own, flock/cards/CardButton.h, flock/birds/GUIBirdCage.h and
// flock/deck/CardContentAnimator.h). Declared here in the owner's namespace; the flock subsystem
// implements it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "flock/birds/GUIBirdCage.h"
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
