#pragma once
// The player info panel's bars as the reward hand-outs reach them: the energy bar that plays the
// infinite-hearts look, and the bars that currency particles fly into. Both read the panel of the
// moment (the UI core's, by default), so a panel made or destroyed later is followed; without a
// panel, or a bar, nothing happens.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"
#include "rewards/ports/profile/CurrencyBarParticles.h"
#include "rewards/ports/profile/EnergyBar.h"

namespace Brask::Tezra::Profile {

class IGUIPlayerInfo;

// The panel of the moment; null when there is none.
using PlayerInfoSource = std::function<IGUIPlayerInfo*()>;

// The service locator's UI core's panel.
IGUIPlayerInfo* LocatedPlayerInfo();

class PlayerInfoEnergyBarProvider final : public IEnergyBarProvider {
public:
    explicit PlayerInfoEnergyBarProvider(PlayerInfoSource playerInfo = LocatedPlayerInfo);
    IEnergyBar* EnergyBar() override;

private:
    PlayerInfoSource m_playerInfo;
};

// Gems, food, free bird tokens and both tower tickets fly to their bars; the panel has no bar of
// the event currency or the saga energy that particles reach.
class PlayerInfoCurrencyBarParticles final : public ICurrencyBarParticles {
public:
    explicit PlayerInfoCurrencyBarParticles(PlayerInfoSource playerInfo = LocatedPlayerInfo);
    void SendParticles(CurrencyBar bar, Engine::Vector3 from, int32_t amount, float duration) override;

private:
    PlayerInfoSource m_playerInfo;
};

}  // namespace Brask::Tezra::Profile
