#pragma once
// What the spell spawner of the reward presentation uses of the run deck and
// the player: the spell card shown for a spell reward and the card visual that
// draws it. Owned by the run deck, which sits above the rewards.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Cards {
class Card;
}

namespace Brask::Tezra::Deck {

class ISpellCardVisuals {
public:
    virtual ~ISpellCardVisuals() = default;
    // The spell's card at the player's maximum card level with no tokens, then
    // set to the level of the player's bird with the lowest final score
    // multiplier; null for an unknown spell.
    virtual std::shared_ptr<Cards::Card> CreateSpellCard(const std::string& spellIdentifier) = 0;
    // The player's total bonus score multiplier for the card.
    virtual int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) = 0;
    // A card visual made under `parent`; false when none could be made. A
    // made visual is reset, then shows the card's front with that multiplier,
    // no costume and that render queue.
    virtual bool CreateCardVisual(Engine::Transform* parent, const std::shared_ptr<Cards::Card>& card,
                                  int32_t bonusScoreMultiplier, int32_t renderQueue) = 0;
};

}  // namespace Brask::Tezra::Deck
