#pragma once
// Whether the out-of-birds continue offer of a run also carries the extra reward.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/game/deck/config/CardsRefillExtraRewardConfiguration.h"

namespace Brask::Tezra::Run {
class IRun;
}

namespace Brask::Tezra::CardRefill {

class ICardsRefillExtraRewardController {
public:
    virtual ~ICardsRefillExtraRewardController() = default;
    // timesExtraBirdWasBought: the refills bought plus the free refills taken in this run.
    virtual bool IsAdditionalChiliActivated(int32_t timesExtraBirdWasBought, const Run::IRun& run) const = 0;
};

class CardsRefillExtraRewardController final : public ICardsRefillExtraRewardController {
public:
    // Reads the configuration once.
    explicit CardsRefillExtraRewardController(
        Commons::Configuration::IConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration>& provider);

    // The rule is on, enough refills were taken, the run's type is listed and, for an event run,
    // the event type of its start information is listed too.
    bool IsAdditionalChiliActivated(int32_t timesExtraBirdWasBought, const Run::IRun& run) const override;

private:
    Cards::CardsRefillExtraRewardConfiguration m_configuration;
};

}  // namespace Brask::Tezra::CardRefill
