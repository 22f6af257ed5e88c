#pragma once
// What the season-pass ticket's handout uses of the season pass: the passive
// rewards the player's pass grants and the end of the current season (the
// seasonal blueprint provider, declared with the backend's season-pass ports). Owned
// by the season-pass subsystem, which implements these, registers them in the
// service locator and takes the declarations over.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::SeasonPass {

enum class PassiveRewardTypes : int32_t { OOBExtraCard = 0, AimingLine = 1 };
TEZRA_ENUM(PassiveRewardTypes, OOBExtraCard, AimingLine)

class ISeasonPassPassiveRewardsProvider {
public:
    virtual ~ISeasonPassPassiveRewardsProvider() = default;
    virtual bool HasPassiveReward(PassiveRewardTypes type) = 0;
    // The amount of that passive reward the pass grants; none when it grants none.
    virtual std::optional<int32_t> TryGetAmountForPassiveReward(PassiveRewardTypes type) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
