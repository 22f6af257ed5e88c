#pragma once
// The event shop's evolution confirmation content that the hat shop's direct evolution purchase
// shows, until the event shop brings its own: one mannequin per evolution tier, kept as state
// (active, dressed part, target or darkened, flock-power text shown) that the popup's tests and
// the headless engine read.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>

#include "costumes/ports/events/EventShopEvolutionConfirmation.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Wirework {

class EventShopEvolutionMannequins final : public Events::IEventShopEvolutionConfirmationView {
public:
    struct Mannequin {
        bool Active = false;
        Costumes::CostumePartId Part;
        bool IsTarget = false;
        bool Darkened = false;
        std::string FlockPowerText;
        bool FlockPowerShown = false;
    };

    void ActivateMannequinComponent(const Costumes::CostumePartId& part,
                                    GameServer::Common::Models::Costumes::CostumeEvolutionTier mannequinTier,
                                    const std::string& flockPowerMultiplierText,
                                    GameServer::Common::Models::Costumes::CostumeEvolutionTier targetTier) override;
    void HideEvolutionFlockpower(GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) override;

    // ArgumentOutOfRangeException for a tier outside Basic..Final.
    const Mannequin& Get(GameServer::Common::Models::Costumes::CostumeEvolutionTier tier) const;

private:
    Mannequin& At(GameServer::Common::Models::Costumes::CostumeEvolutionTier tier);

    std::array<Mannequin, 3> m_mannequins;
};

class EventShopEvolutionMannequinsFactory final : public Events::IEventShopEvolutionConfirmationViewFactory {
public:
    std::shared_ptr<Events::IEventShopEvolutionConfirmationView> Create(Engine::Transform* parent,
                                                                        int32_t renderQueue) override;
};

// Registers the factory as the event shop's evolution confirmation content (a singleton).
class EventShopEvolutionMannequinsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Wirework
