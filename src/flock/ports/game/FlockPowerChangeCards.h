#pragma once
// What the flock power change animation asks of the run deck, which builds on the flock: whether the
// player owns a bird, a display card of a bird, the achievable birds, a card visual context with the
// bird's hat and bonus, the level number label and power icon of a card button's visual, and the
// sentence that describes a change. Declared here; the game module implements it and the
// composition root puts it into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Flock {

class CardButton;
struct CardVisualContext;

class IFlockPowerChangeCards {
public:
    virtual ~IFlockPowerChangeCards() = default;
    virtual bool HasCard(const std::string& birdId) = 0;
    // A new card of the bird at the player's maximum card level with no tokens; null for a bird
    // without a template.
    virtual std::shared_ptr<Cards::Card> CreateDisplayCard(const std::string& birdId) = 0;
    // The achievable core birds followed by the achievable guest birds.
    virtual std::vector<std::string> AchievableBirdIds() = 0;
    // A context for the card carrying the player's hat display data of the bird and the total bonus
    // score multiplier with the pet bird's status; the caller fills in the rest.
    virtual std::unique_ptr<CardVisualContext> CreateContext(const std::shared_ptr<Cards::Card>& card) = 0;
    // The background's level number label of the button's card visual; null without one.
    virtual Engine::Widgets::Label* LevelNumberLabel(const CardButton& button) = 0;
    // The power icon of the button's card visual follows the bird's best owned hat set, event
    // multipliers counted.
    virtual void UpdatePowerIcon(const CardButton& button, const std::string& birdId) = 0;
    // The localised sentence under the flock: the increase text for a change of 1 or more, else the
    // decrease text, with the pet bird's gain for a rise from the pet bird, else the size of the change.
    virtual std::string ChangeDescription(int32_t change, bool fromPetBird) = 0;
};

}  // namespace Brask::Tezra::Flock
