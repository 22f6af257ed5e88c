/*
 * Splits opponent generation into steps behind small interfaces, so that one step can be replaced
 * without touching the others. A distribution picks the rating and a league config maps ratings to
 * power and difficulty. The stats calculator combines the two, and a profile generator turns the
 * power into birds and levels. IFakeOpponentFactory is the entry point that runs them in order.
 * Steps that draw random numbers have non-const methods, because each draw moves a stream on,
 * while the league config is const and depends only on its arguments.
 */
#pragma once
// Generated arena opponents: a profile with a random name and avatar, a
// skill rating near the player's within the league, a flock whose power lands
// on a league-dependent target, and a simulated run at a chosen difficulty.
// The order of the random draws is part of the behaviour: the same random
// streams give the same opponent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/math/random/IRandom.h"
#include "commons/math/random/IRandomFactory.h"
#include "competitive/arena/FakeOpponentRecords.h"
#include "competitive/arena/RunGenerator.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/costumes/Costume.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Competitive::Arena {

using CostumeCatalogue = std::vector<GameServer::Common::Models::Costumes::Costume>;
using RunningEvents = std::vector<GameServer::Common::Models::Events::Event>;

// OpponentStatsCalculator uses the returned rating as it is, so an implementation has to keep it
// inside the league itself.
class IMatchmakingDistribution {
public:
    virtual ~IMatchmakingDistribution() = default;
    virtual int32_t GetRandomSkillRating(int32_t skillRating, const ArenaLeague& league) = 0;
};

// A draw within a range around the rating, both kept inside the league.
class RandomRangeMatchmakingDistribution final : public IMatchmakingDistribution {
public:
    // minOffset must not be above maxOffset: they become the lower and upper bounds of the draw,
    // and nothing swaps them.
    RandomRangeMatchmakingDistribution(std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> random,
                                       int32_t minOffset, int32_t maxOffset);
    int32_t GetRandomSkillRating(int32_t skillRating, const ArenaLeague& league) override;

private:
    // Each rating drawn advances this generator, so repeated calls with the same arguments can
    // differ.
    std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> m_random;
    int32_t m_minOffset;
    int32_t m_maxOffset;
};

// Kept free of random draws, so the same league and rating give the same answer each time.
class ILeagueConfig {
public:
    virtual ~ILeagueConfig() = default;
    // `flockPower` is a fallback: LeagueConfig returns it only for a league without both upper
    // limits, and only when the rating is above the demotion threshold.
    virtual int32_t GetFlockPower(const ArenaLeague& league, int32_t skillRating, int32_t flockPower) const = 0;
    // `leagueDifficulty` has to describe the same league as `league`, since the thresholds come
    // from one and the range from the other, and their names are not compared.
    virtual float GetDifficulty(const ArenaLeague& league, const ArenaLeagueDifficulty& leagueDifficulty,
                                int32_t skillRating) const = 0;
};

// Interpolates over the rating's place between the league's thresholds.
class LeagueConfig final : public ILeagueConfig {
public:
    // The rating's place in 0..1; 0 for a league whose thresholds coincide.
    static float Interpolation(const ArenaLeague& league, int32_t skillRating);

    int32_t GetFlockPower(const ArenaLeague& league, int32_t skillRating, int32_t flockPower) const override;
    float GetDifficulty(const ArenaLeague& league, const ArenaLeagueDifficulty& leagueDifficulty,
                        int32_t skillRating) const override;
};

class IOpponentStatsCalculator {
public:
    virtual ~IOpponentStatsCalculator() = default;
    // `flockPower` and `skillRating` are those of the player to be matched. The opponent's own
    // values come back in the result.
    virtual FakeOpponentStats Calculate(int32_t flockPower, int32_t skillRating, const ArenaLeague& league,
                                        const ArenaLeagueDifficulty& leagueDifficulty) = 0;
};

class OpponentStatsCalculator final : public IOpponentStatsCalculator {
public:
    OpponentStatsCalculator(std::shared_ptr<IMatchmakingDistribution> distribution,
                            std::shared_ptr<const ILeagueConfig> leagueConfig);
    FakeOpponentStats Calculate(int32_t flockPower, int32_t skillRating, const ArenaLeague& league,
                                const ArenaLeagueDifficulty& leagueDifficulty) override;

private:
    // Held as non-const because drawing a rating changes its state, unlike the league config
    // below.
    std::shared_ptr<IMatchmakingDistribution> m_distribution;
    std::shared_ptr<const ILeagueConfig> m_leagueConfig;
};

// The multiplier belongs with the id: the caller takes it off the bird's card level and adds it
// back as the bonus.
struct GeneratedCostume {
    std::string CostumeId;
    int32_t Multiplier = 0;
};

class FakeCostumeGenerator {
public:
    // The lowest level that leaves room for a costume: a multiplier of 1 still leaves a card level
    // of 1.
    static constexpr int32_t MinBirdLevel = 2;
    // A draw equal to this limit still goes on to pick a costume; only a larger one ends without.
    static constexpr float CostumeProbability = 0.8f;
    // Declared; the candidate filter does not consult it.
    static constexpr GameServer::Common::Models::Costumes::CostumeTierId MaxAllowedCostumeTier =
        GameServer::Common::Models::Costumes::CostumeTierId::Legendary;

    // ArgumentException "Costume multiplier for tier <tier> isn't defined".
    static int32_t GetEstimatedMultiplier(GameServer::Common::Models::Costumes::CostumeTierId tier);

    // `excludedHatSets`: the hat sets of the running costume events.
    std::optional<GeneratedCostume> TryGenerateCostume(Brask::Commons::System::Math::Random::IRandom& random,
                                                       int32_t birdLevel, const CostumeCatalogue& allCostumes,
                                                       const std::vector<std::string>& excludedHatSets) const;
};

// `flockPower` is the total to reach, not a level per bird. The running events matter in two ways:
// they bar their hat sets from the costume draw and mark guest birds as boosted.
class IFakeProfileStatsGenerator {
public:
    virtual ~IFakeProfileStatsGenerator() = default;
    virtual FakeProfileStats Generate(int32_t flockPower, const CostumeCatalogue& allCostumes,
                                      const RunningEvents& runningEvents) = 0;
};

class FakeProfileStatsGenerator final : public IFakeProfileStatsGenerator {
public:
    // Limits a guest bird's level before slingshot and pet levels are added. Together with
    // MAX_HAT_MULTIPLIER it gives 209, the highest base level reached before the slingshot starts
    // to take points.
    static constexpr int32_t MAX_BIRD_FP = 198;
    // Caps the pet's share of the excess. The pet gets points only after the slingshot has taken
    // one for each costume in the catalogue.
    static constexpr int32_t MAX_HATCHLING_LEVEL = 10;
    // Equals the largest value GetEstimatedMultiplier returns, although drawn costumes stop at 10.
    // Changing it moves the power at which slingshot levels begin, now 8 * 210 = 1680.
    static constexpr int32_t MAX_HAT_MULTIPLIER = 11;

    FakeProfileStatsGenerator(std::shared_ptr<const FakeCostumeGenerator> costumes,
                              std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> random,
                              std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birds);

    FakeProfileStats Generate(int32_t flockPower, const CostumeCatalogue& allCostumes,
                              const RunningEvents& runningEvents) override;

private:
    // The card level and bonus of the result add up to `birdLevel`, with or without a costume.
    // Generate relies on that when it works out the points still to hand out.
    ArenaBirdData GenerateNormalBirdData(int32_t birdLevel, const CostumeCatalogue& allCostumes,
                                         const std::vector<std::string>& excludedHatSets);

    std::shared_ptr<const FakeCostumeGenerator> m_costumes;
    // Used for the costume draws alone. It runs on from one profile to the next, so equal
    // arguments can give different costumes.
    std::shared_ptr<Brask::Commons::System::Math::Random::IRandom> m_random;
    // Its order sets the order of the costume draws, of the leftover points and of the birds in
    // the profile.
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birds;
};

// The caller supplies the league, its difficulty range, the costumes and the events on each call,
// so an implementation need not look them up.
class IFakeOpponentFactory {
public:
    virtual ~IFakeOpponentFactory() = default;
    virtual FakeOpponentData GenerateFakeOpponent(int32_t skillRating, int32_t flockPower, const ArenaLeague& league,
                                                  const ArenaLeagueDifficulty& leagueDifficulty,
                                                  const std::vector<std::string>& flockOfTheDay,
                                                  const CostumeCatalogue& allCostumes,
                                                  const RunningEvents& runningEvents) = 0;
};

// Names the concrete class for each step in its constructor, so a different distribution or league
// rule is swapped in there. It holds the steps through their interfaces, and GenerateFakeOpponent
// stays unchanged.
class FakeOpponentFactory final : public IFakeOpponentFactory {
public:
    // Takes two unseeded generators from `randomFactory`, kept for its life.
    FakeOpponentFactory(std::shared_ptr<Brask::Commons::System::Math::Random::IRandomFactory> randomFactory,
                        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdRepository);

    FakeOpponentData GenerateFakeOpponent(int32_t skillRating, int32_t flockPower, const ArenaLeague& league,
                                          const ArenaLeagueDifficulty& leagueDifficulty,
                                          const std::vector<std::string>& flockOfTheDay,
                                          const CostumeCatalogue& allCostumes,
                                          const RunningEvents& runningEvents) override;

private:
    // These three are used in the order stats, profile, run. Each is built once and kept, so the
    // random streams inside them carry on across opponents.
    std::shared_ptr<IFakeProfileStatsGenerator> m_profiles;
    std::shared_ptr<IOpponentStatsCalculator> m_stats;
    std::shared_ptr<IFakeRunGenerator> m_runs;
};

}  // namespace Brask::Tezra::Competitive::Arena
