#pragma once
// The lasting perks a season grants to owners of its premium pass, read from the running season's
// PassiveRewards: the entry whose Name is the perk's text exactly ("AimingLine", "OOBExtraCard";
// the first one counts) and whose Param parses as a whole number above 0. A Param of 0, below 0 or
// not a number counts as absent, as does every perk while no season runs.
//
// The overriders lend the perks to the level code: with the premium pass owned, the perk's amount
// replaces the trajectory preview's dot count and the out-of-birds continue's number of bird cards
// (replaces, not adds to: 2 against a base of 3 gives 2), and the continue's card shows
// "cards_purple". Without the pass every overrider returns its input.
//
// The installer registers them and puts them into the service locator for the level code.
//
// Main thread only; no state beyond the collaborators.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "game/ports/seasonpass/TrajectoryDotsOverrider.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "rewards/ports/season_pass/SeasonPassServices.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassClaimableRewardsProvider;
}

namespace Brask::Tezra::SeasonPass::PassiveRewards {

class SeasonPassPassiveRewardsProvider : public ISeasonPassPassiveRewardsProvider {
public:
    using Interfaces = std::tuple<ISeasonPassPassiveRewardsProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Blueprints::SeasonalBlueprintProvider>>;

    explicit SeasonPassPassiveRewardsProvider(std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons);

    std::optional<int32_t> TryGetAmountForPassiveReward(PassiveRewardTypes type) override;
    bool HasPassiveReward(PassiveRewardTypes type) override { return TryGetAmountForPassiveReward(type).has_value(); }

private:
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasons;
};

// The perk's amount when the premium pass is owned and the season grants it.
class PremiumPassivePerk {
public:
    PremiumPassivePerk(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                       std::shared_ptr<SeasonPassPassiveRewardsProvider> passiveRewards);
    std::optional<int32_t> Amount(PassiveRewardTypes type) const;

private:
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> m_claimableRewards;
    std::shared_ptr<SeasonPassPassiveRewardsProvider> m_passiveRewards;
};

class SeasonPassTrajectoryMarkerDotsOverrider final : public ITrajectoryMarkerDotsOverrider {
public:
    using Interfaces = std::tuple<ITrajectoryMarkerDotsOverrider>;
    using Dependencies = std::tuple<std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>,
                                    std::shared_ptr<SeasonPassPassiveRewardsProvider>>;
    SeasonPassTrajectoryMarkerDotsOverrider(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                                            std::shared_ptr<SeasonPassPassiveRewardsProvider> passiveRewards)
        : m_perk(std::move(claimableRewards), std::move(passiveRewards)) {}
    int32_t Get(int32_t baseAmount) const override;

private:
    PremiumPassivePerk m_perk;
};

class SeasonPassAmountOfBirdsOverrider final : public RunScreens::IOutOfBirdsAmountOverrider {
public:
    using Interfaces = std::tuple<RunScreens::IOutOfBirdsAmountOverrider>;
    using Dependencies = std::tuple<std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>,
                                    std::shared_ptr<SeasonPassPassiveRewardsProvider>>;
    SeasonPassAmountOfBirdsOverrider(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                                     std::shared_ptr<SeasonPassPassiveRewardsProvider> passiveRewards)
        : m_perk(std::move(claimableRewards), std::move(passiveRewards)) {}
    int32_t Get(int32_t baseAmount) override;

private:
    PremiumPassivePerk m_perk;
};

class SeasonPassOutOfBirdsCardSpriteOverrider final : public RunScreens::IOutOfBirdsCardSpriteOverrider {
public:
    static constexpr const char* SEASON_PASS_OUT_OF_BIRDS_SPRITE_NAME = "cards_purple";
    using Interfaces = std::tuple<RunScreens::IOutOfBirdsCardSpriteOverrider>;
    using Dependencies = std::tuple<std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>,
                                    std::shared_ptr<SeasonPassPassiveRewardsProvider>>;
    SeasonPassOutOfBirdsCardSpriteOverrider(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
                                            std::shared_ptr<SeasonPassPassiveRewardsProvider> passiveRewards)
        : m_perk(std::move(claimableRewards), std::move(passiveRewards)) {}
    std::string Get(const std::string& defaultSpriteName) override;

private:
    PremiumPassivePerk m_perk;
};

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards

namespace Brask::Tezra::SeasonPass::PassiveRewards::Wirework {

class SeasonPassPassiveRewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::SeasonPass::PassiveRewards::Wirework
