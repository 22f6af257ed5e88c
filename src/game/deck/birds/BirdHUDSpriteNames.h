#pragma once
// The HUD's view of a bird: an id counts as a bird when the bird id repository lists it (core and
// guest birds), and its HUD sprite is "hud_" + the id in lower case.
//
// Main thread only.

#include <memory>
#include <string>

#include "game/ports/flock/BirdHudSprites.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Cards {

class BirdHUDSpriteNames final : public Flock::IBirdHUDSpriteNameProvider {
public:
    explicit BirdHUDSpriteNames(std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    bool IsBird(const std::string& birdId) const override;
    std::string GetHUDSpriteName(const std::string& birdId) const override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::Cards
