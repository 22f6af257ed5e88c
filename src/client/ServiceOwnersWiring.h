#pragma once
// The owners of services that scene components and helpers read through the service locator and
// that no subsystem's own installer registers: the start screen's bonus reward, the reward
// containers, the multiplier and bird-name texts, the in-run action tutorials and the feather
// meter's bird tutorial, the spells' score multiplier, the card fronts'
// templates, the deck screens' costume controllers of other players and the player info's bars
// the spell cards and the rainbow-feather pick's flock for
// the hand-outs.

#include <cstdint>
#include <memory>

#include "game/deck/power/BirdPower.h"
#include "game/ports/flock/ScoreMultipliers.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Player {
class PlayerController;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::Wirework {

// The deck screens' costume controller of another player: the local costume controller's query
// controller over that player's section.
class DeckCostumeControllerFactory final : public Costumes::IDeckCostumeControllerFactory {
public:
    explicit DeckCostumeControllerFactory(std::shared_ptr<Costumes::CostumeController> costumes);
    std::shared_ptr<Costumes::IDeckCostumeController> CreateCostumeController(const Player::TEZRAUser& user) override;

private:
    std::shared_ptr<Costumes::CostumeController> m_costumes;
};

// The spells' score multiplier: the total card multiplier of the local player's core bird with
// the lowest bird power (no other user, no hatchling), from the player controller.
class PlayerSpellScoreMultiplier final : public Flock::ISpellScoreMultiplierSource {
public:
    explicit PlayerSpellScoreMultiplier(std::shared_ptr<Player::PlayerController> player);
    int32_t LowestBirdPowerCardMultiplier() override;

private:
    std::shared_ptr<Player::PlayerController> m_player;
};

class ServiceOwnersWiringInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
