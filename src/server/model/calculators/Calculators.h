#pragma once
// Calculations that client and game server must agree on to the unit: base
// flock power, slingshot level, clan rating after a battle and the amount of
// a season-end chest. Pure functions; any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/model/clans/ClanLeague.h"

namespace Brask::Tezra::GameServer::Common::Calculators {

class ISlingshotLevelCalculator {
public:
    virtual ~ISlingshotLevelCalculator() = default;
    // Null arguments raise ArgumentNullException.
    virtual int32_t Calculate(const std::vector<std::string>* completedCostumeSets,
                              const std::vector<int32_t>* costumeEvolutionUpgradeValues) const = 0;
};

// The number of completed sets plus the sum of the upgrade values.
class SlingshotLevelCalculator final : public ISlingshotLevelCalculator {
public:
    int32_t Calculate(const std::vector<std::string>* completedCostumeSets,
                      const std::vector<int32_t>* costumeEvolutionUpgradeValues) const override;
};

class IFlockpowerCalculator {
public:
    virtual ~IFlockpowerCalculator() = default;
    virtual int32_t CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                            const std::vector<int32_t>* guestBirdLevels,
                                            const std::vector<std::string>* completedCostumeSets,
                                            const std::vector<int32_t>* costumeEvolutionUpgradeValues) const = 0;
    virtual int32_t CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                            const std::vector<int32_t>* guestBirdLevels,
                                            int32_t slingshotLevel) const = 0;
    virtual int32_t CalculateBaseBirdPower(int32_t level, int32_t slingshotLevel) const = 0;
};

// The sum of the base bird power of the MaxNumBirds highest levels among the
// normal and then the guest birds (equal levels keep that order).
class FlockpowerCalculator final : public IFlockpowerCalculator {
public:
    static constexpr int32_t MaxNumBirds = 8;

    explicit FlockpowerCalculator(std::shared_ptr<ISlingshotLevelCalculator> slingshotLevelCalculator);

    int32_t CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                    const std::vector<int32_t>* guestBirdLevels,
                                    const std::vector<std::string>* completedCostumeSets,
                                    const std::vector<int32_t>* costumeEvolutionUpgradeValues) const override;
    int32_t CalculateBaseFlockpower(const std::vector<int32_t>* normalBirdLevels,
                                    const std::vector<int32_t>* guestBirdLevels, int32_t slingshotLevel) const override;
    int32_t CalculateBaseBirdPower(int32_t level, int32_t slingshotLevel) const override;

private:
    std::shared_ptr<ISlingshotLevelCalculator> m_slingshotLevelCalculator;
};

class ClanBattleOutcomeExtensions {
public:
    // Loss 0, Win 1, Draw 0.5; ArgumentOutOfRangeException("battleOutcome")
    // for any other value.
    static double ToDouble(Models::Clans::ClanBattleOutcome battleOutcome);
};

class ClanRatingCalculator {
public:
    // The clan's new rating after a battle against a clan of opponentRating
    // (an Elo update scaled by the league), never below 0.
    static int32_t Calculate(int32_t clanRating, int32_t opponentRating, Models::Clans::ClanBattleOutcome outcome,
                             const Models::Clans::ClanLeague& clanLeague);
    static double CalculateExpectedOutcome(int32_t clanRating, int32_t opponentRating, double c);
};

class SeasonEndChestRewardCalculator {
public:
    // (pointsDelta / constant, truncated) × multiplier, rounded down, never
    // below 0; 0 for a constant of 0. OverflowException when the product
    // leaves the 32-bit range.
    static int32_t CalculateRewardAmount(int32_t pointsDelta, int32_t constant, double multiplier);
};

}  // namespace Brask::Tezra::GameServer::Common::Calculators
