/*
 * Builds an opponent in steps that feed one another. A rating is drawn near the given one, the
 * league turns it into a flock-power target, and the target is spread over bird, slingshot and pet
 * levels, with costumes drawn on the way. The finished profile and a difficulty then go to the run
 * generator. FakeOpponentFactory wires the steps together and adds a random identity. The
 * generators keep their random streams between calls, so adding, removing or reordering a draw
 * changes the opponents that follow.
 */
#include "competitive/arena/FakeOpponents.h"

#include <algorithm>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/players/RandomPlayerNameGenerator.h"

namespace Brask::Tezra::Competitive::Arena {

namespace Random = Brask::Commons::System::Math::Random;
namespace Costumes = GameServer::Common::Models::Costumes;
namespace Events = GameServer::Common::Models::Events;
namespace Players = GameServer::Common::Models::Players;

namespace {

// The single-precision 0.8 widened, as the draw compares it.
constexpr double CostumeDrawLimit = static_cast<double>(FakeCostumeGenerator::CostumeProbability);
// A Vaunty costume's multiplier of 11 is above this cap, so that tier is not picked.
constexpr int32_t MaxCostumeMultiplier = 10;

// A league without a promotion threshold has no upper limit here.
int32_t ClampToLeague(int32_t rating, const ArenaLeague& league) {
    if (rating < league.DemotionThreshold) return league.DemotionThreshold;
    if (league.PromotionThreshold && rating > *league.PromotionThreshold) return *league.PromotionThreshold;
    return rating;
}

// The sum is formed in 64 bits because signed 32-bit overflow is undefined. For example,
// 2147483640 + 20 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

RandomRangeMatchmakingDistribution::RandomRangeMatchmakingDistribution(std::shared_ptr<Random::IRandom> random,
                                                                       int32_t minOffset, int32_t maxOffset)
    : m_random(std::move(random)), m_minOffset(minOffset), m_maxOffset(maxOffset) {}

// With offsets -20 and 20, a rating of 1010 in a league from 1000 to 1500 gives bounds 1000 and
// 1030, the lower one raised from 990. A rating of 900 puts both bounds at 1000, so the result is
// 1000.
int32_t RandomRangeMatchmakingDistribution::GetRandomSkillRating(int32_t skillRating, const ArenaLeague& league) {
    // The bounds around the rating are each kept inside the league.
    const int32_t low = ClampToLeague(SaturatingAdd(skillRating, m_minOffset), league);
    const int32_t high = ClampToLeague(SaturatingAdd(skillRating, m_maxOffset), league);
    // Equal bounds give `low` without a draw.
    return ClampToLeague(m_random->Next(low, high), league);
}

float LeagueConfig::Interpolation(const ArenaLeague& league, int32_t skillRating) {
    // A missing promotion threshold counts as equal to the demotion threshold, which makes the
    // span 0 and avoids a division by zero. With thresholds 1000 and 1500, a rating of 1250 gives
    // 0.5, and ratings outside them clamp to 0 or 1.
    const int64_t span =
        static_cast<int64_t>(league.PromotionThreshold.value_or(league.DemotionThreshold)) - league.DemotionThreshold;
    if (span == 0) return 0.0f;
    const float t =
        static_cast<float>(static_cast<int64_t>(skillRating) - league.DemotionThreshold) / static_cast<float>(span);
    return std::clamp(t, 0.0f, 1.0f);
}

int32_t LeagueConfig::GetFlockPower(const ArenaLeague& league, int32_t skillRating, int32_t flockPower) const {
    // Both optional limits are needed to interpolate. Halfway through a league with powers 40 to
    // 80 the result is 60, and a fraction is cut off.
    if (league.MaxFlockPower && league.PromotionThreshold) {
        const float t = Interpolation(league, skillRating);
        return SaturatingTruncate(t * static_cast<float>(*league.MaxFlockPower) +
                                  (1.0f - t) * static_cast<float>(league.MinFlockPower));
    }
    // An open-ended league has no upper power to aim at, so the caller's flock power is passed
    // through. A rating exactly at the demotion threshold still gets the minimum.
    return skillRating > league.DemotionThreshold ? flockPower : league.MinFlockPower;
}

float LeagueConfig::GetDifficulty(const ArenaLeague& league, const ArenaLeagueDifficulty& leagueDifficulty,
                                  int32_t skillRating) const {
    // A quarter of the way from difficulty 1.0 to 3.0 gives 0.75 + 0.75 = 1.5. Without both upper
    // limits the minimum applies to the whole league.
    if (leagueDifficulty.MaxDifficulty && league.PromotionThreshold) {
        const float t = Interpolation(league, skillRating);
        return (1.0f - t) * leagueDifficulty.MinDifficulty + t * *leagueDifficulty.MaxDifficulty;
    }
    return leagueDifficulty.MinDifficulty;
}

OpponentStatsCalculator::OpponentStatsCalculator(std::shared_ptr<IMatchmakingDistribution> distribution,
                                                 std::shared_ptr<const ILeagueConfig> leagueConfig)
    : m_distribution(std::move(distribution)), m_leagueConfig(std::move(leagueConfig)) {}

FakeOpponentStats OpponentStatsCalculator::Calculate(int32_t flockPower, int32_t skillRating, const ArenaLeague& league,
                                                     const ArenaLeagueDifficulty& leagueDifficulty) {
    FakeOpponentStats stats;
    stats.SkillRating = m_distribution->GetRandomSkillRating(skillRating, league);
    // The power follows the opponent's drawn rating, so the draw has to come first.
    stats.FlockPower = m_leagueConfig->GetFlockPower(league, stats.SkillRating, flockPower);
    // This takes the rating passed in, not the drawn one, so the luck of the draw does not alter
    // the difficulty.
    stats.Difficulty = m_leagueConfig->GetDifficulty(league, leagueDifficulty, skillRating);
    return stats;
}

int32_t FakeCostumeGenerator::GetEstimatedMultiplier(Costumes::CostumeTierId tier) {
    // There is no default case, so a value outside the listed tiers reaches the throw below. The
    // smallest multiplier is 1, which TryGenerateCostume relies on for its lowest bird level.
    switch (tier) {
        case Costumes::CostumeTierId::Common:
            return 1;
        case Costumes::CostumeTierId::Uncommon:
            return 2;
        case Costumes::CostumeTierId::Rare:
            return 3;
        case Costumes::CostumeTierId::Magical:
            return 4;
        case Costumes::CostumeTierId::Exotic:
            return 6;
        case Costumes::CostumeTierId::Legendary:
            return 10;
        case Costumes::CostumeTierId::Vaunty:
            return 11;
    }
    throw Runtime::ArgumentException("Costume multiplier for tier " + ::Runtime::EnumToString(tier) + " isn't defined");
}

std::optional<GeneratedCostume> FakeCostumeGenerator::TryGenerateCostume(
    Random::IRandom& random, int32_t birdLevel, const CostumeCatalogue& allCostumes,
    const std::vector<std::string>& excludedHatSets) const {
    // Returning here consumes no draw, so the random stream stays where it was.
    if (birdLevel < MinBirdLevel || allCostumes.empty()) return std::nullopt;
    // The first draw decides whether there is a costume at all: 0.5 goes on, 0.9 ends with none.
    if (random.NextDouble() > CostumeDrawLimit) return std::nullopt;
    // Stopping one short of the bird's level leaves a card level of at least 1 once the multiplier
    // is taken off. A bird at level 5 has a cap of 4, so Magical is the highest tier it can get.
    const int32_t cap = std::min(birdLevel - 1, MaxCostumeMultiplier);
    std::vector<GeneratedCostume> candidates;
    for (const auto& costume : allCostumes) {
        const int32_t multiplier = GetEstimatedMultiplier(costume.TierId);
        if (multiplier > cap) continue;
        // Costume ids are compared directly with the events' hat set ids.
        if (std::find(excludedHatSets.begin(), excludedHatSets.end(), costume.Id()) != excludedHatSets.end()) continue;
        candidates.push_back({costume.Id(), multiplier});
    }
    if (candidates.empty()) return std::nullopt;
    // The second draw happens only when a candidate exists. Candidates keep the catalogue's order,
    // so reordering the catalogue changes which costume a given draw picks.
    return candidates[static_cast<size_t>(random.Next(static_cast<int32_t>(candidates.size())))];
}

FakeProfileStatsGenerator::FakeProfileStatsGenerator(std::shared_ptr<const FakeCostumeGenerator> costumes,
                                                     std::shared_ptr<Random::IRandom> random,
                                                     std::shared_ptr<Costumes::IBirdIdRepository> birds)
    : m_costumes(std::move(costumes)), m_random(std::move(random)), m_birds(std::move(birds)) {}

ArenaBirdData FakeProfileStatsGenerator::GenerateNormalBirdData(int32_t birdLevel, const CostumeCatalogue& allCostumes,
                                                                const std::vector<std::string>& excludedHatSets) {
    ArenaBirdData bird;
    bird.CardLevel = birdLevel;
    if (auto costume = m_costumes->TryGenerateCostume(*m_random, birdLevel, allCostumes, excludedHatSets)) {
        // The multiplier moves from the level to the bonus, so their sum stays at birdLevel: level
        // 12 with a Rare costume becomes 9 + 3.
        bird.CardLevel = birdLevel - costume->Multiplier;
        bird.BonusMultiplier = costume->Multiplier;
        bird.CostumeId = costume->CostumeId;
    }
    return bird;
}

FakeProfileStats FakeProfileStatsGenerator::Generate(int32_t flockPower, const CostumeCatalogue& allCostumes,
                                                     const RunningEvents& runningEvents) {
    const auto costumeCount = static_cast<int32_t>(allCostumes.size());
    // An eighth of the target, rounded down. The points lost in rounding are handed out further
    // below.
    int32_t closestBirdLevel = flockPower / 8;
    int32_t slingshotLevel = 0;
    int32_t petLevel = 0;
    if (flockPower < 8) {
        // The division would give 0 or less here, and a bird needs at least level 1.
        closestBirdLevel = 1;
    } else if (flockPower >= 8 * (MAX_BIRD_FP + MAX_HAT_MULTIPLIER + 1)) {
        // This branch starts at 8 * 210 = 1680, so the excess is at least 1. The slingshot takes
        // it first, up to the number of costumes, then the pet. For a target of 1840 the excess is
        // 230 - 209 = 21: with 15 costumes the slingshot gets 15 and the pet 6. With 5 costumes
        // they get 5 and 10.
        const int32_t excess = closestBirdLevel - (MAX_BIRD_FP + MAX_HAT_MULTIPLIER);
        slingshotLevel = std::min(excess, costumeCount);
        petLevel = std::clamp(excess - slingshotLevel, 0, MAX_HATCHLING_LEVEL);
        // Rebuilt from the capped parts, so excess that neither could take leaves the base level.
        // In the case with 5 costumes it falls from 230 to 224.
        closestBirdLevel = slingshotLevel + petLevel + MAX_BIRD_FP + MAX_HAT_MULTIPLIER;
    }

    std::vector<std::string> hatSets;
    std::vector<std::shared_ptr<Events::BirdFeverEventConfiguration>> fevers;
    for (const auto& event : runningEvents) {
        std::shared_ptr<Events::ICostumeEventConfiguration> costumeEvent;
        // The two tests are independent, so one event can add to both lists.
        if (event.TryGetConfiguration(event, costumeEvent)) hatSets.push_back(costumeEvent->HatSetId());
        std::shared_ptr<Events::BirdFeverEventConfiguration> fever;
        if (event.Type == Events::EventType::BirdFever && event.TryGetConfiguration(event, fever))
            fevers.push_back(fever);
    }

    FakeProfileStats stats;
    std::vector<std::string> coreIds;
    for (const auto& bird : m_birds->Get(Costumes::BirdType::Core)) {
        // The costume draws happen inside this call, so the repository's bird order decides which
        // bird gets which draw.
        stats.Birds.insert_or_assign(bird.Id, GenerateNormalBirdData(closestBirdLevel, allCostumes, hatSets));
        coreIds.push_back(bird.Id);
    }
    // Guests wear no costume, so the hat allowance is left out of their limit. A base level of 205
    // without slingshot or pet levels gives guests 198.
    const int32_t guestBirdLevel = std::min(closestBirdLevel, slingshotLevel + petLevel + MAX_BIRD_FP);

    // The guest level is subtracted once however many guests there are, since only one counts
    // toward flock power. For a target of 100 and seven core birds at 12, 100 - 12 - 84 leaves 4,
    // and the first four core birds gain one bonus point each. A negative remainder skips the
    // loop.
    int64_t remaining = static_cast<int64_t>(flockPower) - guestBirdLevel;
    for (const auto& id : coreIds) remaining -= stats.Birds.at(id).CardLevel + stats.Birds.at(id).BonusMultiplier;
    const int32_t levelCap = costumeCount + 219;
    // Points go round the core birds in repository order. The test for an empty list also guards
    // the modulo against zero.
    for (int64_t i = 0; i < remaining && !coreIds.empty(); ++i) {
        ArenaBirdData& bird = stats.Birds.at(coreIds[static_cast<size_t>(i % static_cast<int64_t>(coreIds.size()))]);
        // A bird at the cap passes the point over; it is lost.
        if (bird.CardLevel + bird.BonusMultiplier < levelCap) ++bird.BonusMultiplier;
    }

    for (const auto& bird : m_birds->Get(Costumes::BirdType::Guest)) {
        ArenaBirdData guest;
        guest.CardLevel = guestBirdLevel;
        // One running fever event that lists the bird is enough, and without such events no guest
        // is boosted.
        guest.IsBoosted = std::any_of(fevers.begin(), fevers.end(), [&](const auto& fever) {
            return std::find(fever->BirdIdentifiers.begin(), fever->BirdIdentifiers.end(), bird.Id) !=
                   fever->BirdIdentifiers.end();
        });
        stats.Birds.insert_or_assign(bird.Id, guest);
    }
    stats.HatchlingLevel = petLevel;
    stats.SlingshotLevel = slingshotLevel;
    return stats;
}

FakeOpponentFactory::FakeOpponentFactory(std::shared_ptr<Random::IRandomFactory> randomFactory,
                                         std::shared_ptr<Costumes::IBirdIdRepository> birdRepository) {
    auto costumes = std::make_shared<FakeCostumeGenerator>();
    // The profile generator takes the first generator and the rating distribution the second, so
    // swapping these calls would swap their streams.
    m_profiles = std::make_shared<FakeProfileStatsGenerator>(costumes, randomFactory->Create(), birdRepository);
    auto leagues = std::make_shared<LeagueConfig>();
    // A rating of 1200 is drawn from between 1180 and 1220, before the league's limits apply.
    auto distribution = std::make_shared<RandomRangeMatchmakingDistribution>(randomFactory->Create(), -20, 20);
    m_stats = std::make_shared<OpponentStatsCalculator>(distribution, leagues);
    auto config = std::make_shared<ClientConfig>();
    // The same config object goes to both BirdBack and RunGenerator, so the two work from one set
    // of settings.
    m_runs = std::make_shared<RunGenerator>(std::make_shared<BirdBack>(config), config, std::make_shared<CardGame>(),
                                            randomFactory);
}

FakeOpponentData FakeOpponentFactory::GenerateFakeOpponent(int32_t skillRating, int32_t flockPower,
                                                           const ArenaLeague& league,
                                                           const ArenaLeagueDifficulty& leagueDifficulty,
                                                           const std::vector<std::string>& flockOfTheDay,
                                                           const CostumeCatalogue& allCostumes,
                                                           const RunningEvents& runningEvents) {
    // Each step needs the one before: the profile is built from the power in these stats, and the
    // recording from the profile and the difficulty.
    const FakeOpponentStats stats = m_stats->Calculate(flockPower, skillRating, league, leagueDifficulty);
    const FakeProfileStats profile = m_profiles->Generate(stats.FlockPower, allCostumes, runningEvents);
    FakeOpponentData data;
    data.Recording = m_runs->Generate(profile, flockOfTheDay, stats.Difficulty);

    // The name and avatar share this seed, while the player's id comes from a second Guid. Both
    // are fresh on each call and do not come from the IRandom streams.
    const std::string nameSeed = Runtime::Guid::NewGuid().ToString();
    const Runtime::Guid guid = Runtime::Guid::NewGuid();
    const std::string playerId = "QZ" + guid.ToString();

    auto& publicPlayer = data.OpponentInfo.PublicPlayer;
    // The same id string goes into the arena record below, so the two records refer to one player.
    publicPlayer.PlayerId = playerId;
    publicPlayer.PlayerGuid = guid;
    publicPlayer.Name = Players::RandomPlayerNameGenerator::GetRandomFullName(nameSeed);
    Players::ClientSettings settings;
    settings.Avatar = Players::RandomPlayerNameGenerator::GetRandomAvatar(nameSeed);
    settings.Frame = 0;
    publicPlayer.ClientSettings = settings;
    // This is the target power the profile was built from, not a sum taken back from its birds.
    publicPlayer.FlockPower = stats.FlockPower;

    auto& player = data.OpponentInfo.ArenaPlayer;
    player.PlayerId = playerId;
    player.SkillRating = stats.SkillRating;
    player.LeagueName = league.Name;
    player.LeagueRank = league.Rank;
    data.OpponentInfo.PlayerLeague = league;
    return data;
}

}  // namespace Brask::Tezra::Competitive::Arena
