#pragma once
// Prepares what a card view in a run shows for a card: its bonus multiplier, its costume and the
// hat set of its flock-power sprite, and fills the card view with it for the in-run card panel
// (which finds it through the service locator).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "game/birds/BirdTemplates.h"
#include "game/deck/ports/costumes/DeckCostumeServices.h"
#include "game/deck/views/CardVisual.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Player {
class PlayerController;
}

namespace Brask::Tezra::Cards {

// The player's bonus multipliers a card view shows.
class ICardBonusMultipliers {
public:
    virtual ~ICardBonusMultipliers() = default;
    // The multiplier of the player's core bird with the lowest bird power.
    virtual int32_t LowestBirdPowerMultiplier() = 0;
    virtual int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Card>& card) = 0;
    virtual int32_t TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Card>& card) = 0;
};

// The local player's multipliers, from the player controller.
class PlayerCardBonusMultipliers final : public ICardBonusMultipliers {
public:
    explicit PlayerCardBonusMultipliers(std::shared_ptr<Player::PlayerController> playerController);
    int32_t LowestBirdPowerMultiplier() override;
    int32_t TotalBonusScoreMultiplier(const std::shared_ptr<Card>& card) override;
    int32_t TotalBonusScoreMultiplierWithCostume(const std::shared_ptr<Card>& card) override;

private:
    std::shared_ptr<Player::PlayerController> m_playerController;
};

struct GameplayCardContext {
    std::shared_ptr<Cards::Card> CardData;
    int32_t BonusMultiplier = 0;
    Gameplay::Birds::CustomizationInfo Costume{{}, {}, {}, 0.0f};
    int32_t RenderQueue = 0;
    bool Locked = false;
    // The bird's best owned hat set (all sets counted), for the background's flock-power sprite.
    std::string FlockPowerSpriteSetId;
};

class GameplayCardInitializer final : public Run::IGameplayCardInitializer {
public:
    using Interfaces = std::tuple<Run::IGameplayCardInitializer>;

    GameplayCardInitializer(std::shared_ptr<ICardBonusMultipliers> multipliers,
                            std::shared_ptr<Costumes::IDeckCostumeController> costumeController);

    // A spell carries the weakest core bird's multiplier and no costume (pose "Idle"); a bird its
    // player's costume, or with an override hat set the owned parts of that set.
    GameplayCardContext CreateContext(const std::shared_ptr<Card>& card,
                                      const std::optional<std::string>& overrideHatSet, bool locked,
                                      int32_t renderQueue);
    // The view's flock-power sprite and its context from CreateContext (an empty hat set is none).
    void Initialize(Run::CardVisual& cardVisual, const std::shared_ptr<Card>& card, const std::string& overrideHatSet,
                    bool locked, int32_t renderQueue) override;

private:
    std::shared_ptr<ICardBonusMultipliers> m_multipliers;
    std::shared_ptr<Costumes::IDeckCostumeController> m_costumeController;
};

}  // namespace Brask::Tezra::Cards
