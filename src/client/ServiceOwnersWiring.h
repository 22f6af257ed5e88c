#pragma once
// The owners of services that scene components and helpers read through the service locator and
// that no subsystem's own installer registers: the start screen's bonus reward, the reward
// containers, the multiplier and bird-name texts, the in-run action tutorials and the feather
// meter's bird tutorial, the spells' score multiplier and the card fronts' templates.

#include <cstdint>
#include <memory>

#include "game/ports/flock/ScoreMultipliers.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Player {
class PlayerController;
}

namespace Brask::Tezra::Wirework {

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
