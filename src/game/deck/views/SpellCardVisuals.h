#pragma once
// The reward hand-out's spell cards: the spell's card from the game data's card provider at the
// player's maximum card level with no tokens, set to the level of the player's bird with the
// lowest final score multiplier, and drawn by a card visual made under each slot.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/ports/deck/SpellCardVisuals.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class PlayerController;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Deck {

class SpellCardVisuals final : public ISpellCardVisuals {
public:
    SpellCardVisuals(std::shared_ptr<Player::IGameDataProvider> gameData,
                     std::shared_ptr<Player::PlayerController> player);

    std::shared_ptr<Cards::Card> CreateSpellCard(const std::string& spellIdentifier) override;
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Cards::Card>& card) override;
    // The visual is reset, then shows the card's front with that multiplier, no costume and that
    // render queue; false when no visual could be made.
    bool CreateCardVisual(Engine::Transform* parent, const std::shared_ptr<Cards::Card>& card,
                          int32_t bonusScoreMultiplier, int32_t renderQueue) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<Player::PlayerController> m_player;
};

}  // namespace Brask::Tezra::Deck
