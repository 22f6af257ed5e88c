#pragma once
// What the run set-up uses of the player's card collection (the flock subsystem serves it): the
// owned cards by kind and by identifier, and the identifiers of the guest birds. The player
// controller's card repository (Player::IPlayerController::CardRepository) is one of these once
// the flock subsystem fills it in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/player/PlayerServices.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Cards {

// Flags of the kinds of card.
enum class CardTypes : int32_t { None = 0, CoreBirds = 1, GuestBirds = 2, AllBirds = 3, Spells = 4, All = 7 };

class IGameCardRepository : public Player::IGameCardRepository {
public:
    // The owned cards of the kinds set: core birds, then guest birds, then spells, each in the
    // repository's order.
    virtual std::vector<std::shared_ptr<Card>> GetCards(CardTypes cardTypes) = 0;
    // The owned card of that identifier, or null.
    virtual std::shared_ptr<Card> GetCard(const std::string& identifier) = 0;
    std::vector<std::shared_ptr<Card>> GetAllBirdCards() final { return GetCards(CardTypes::AllBirds); }
};

// The identifiers of all guest birds, in their fixed order.
class IGuestBirds {
public:
    virtual ~IGuestBirds() = default;
    virtual std::vector<std::string> All() const = 0;
};

}  // namespace Brask::Tezra::Cards
