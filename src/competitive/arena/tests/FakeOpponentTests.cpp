// Generated opponents: profiles, costumes, ratings, league interpolation and
// the factory's determinism.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "competitive/arena/FakeOpponents.h"
#include "competitive/arena/tests/FakeOpponentTestSupport.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using namespace Brask::Tezra::Competitive::Arena::Testing;
using Costumes::CostumeTierId;

// Sets only the id and tier; the other costume fields keep their defaults.
Costumes::Costume Hat(const std::string& id, CostumeTierId tier) {
    Costumes::Costume costume;
    costume.SetId(id);
    costume.TierId = tier;
    return costume;
}

// The generator's initialiser reads random and birds, so both must be declared above it. A fresh
// instance per case keeps scripted values and draw counts from leaking between cases.
struct Profiles {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<FixedBirds> birds = std::make_shared<FixedBirds>(
        std::vector<std::string>{"DarEzid", "ZoruDevu", "Ambar"}, std::vector<std::string>{"PinkBird", "GreenBird"});
    FakeProfileStatsGenerator generator{std::make_shared<FakeCostumeGenerator>(), random, birds};
};

TEST(FakeProfileStats, LevelsSlingshotAndPetFollowTheFlockPower) {
    {
        Profiles p;
        const auto stats = p.generator.Generate(7, {}, {});
        // Level 1 everywhere; 7 − 3 − 1 = 3 points go to the core birds in order.
        for (const char* id : {"DarEzid", "ZoruDevu", "Ambar"}) {
            EXPECT_EQ(stats.Birds.at(id).CardLevel, 1);
            EXPECT_EQ(stats.Birds.at(id).BonusMultiplier, 1);
        }
        EXPECT_EQ(stats.Birds.at("PinkBird").CardLevel, 1);
        // Ambar would come first by name, so this pins that iteration starts with the first core
        // bird of the repository.
        EXPECT_EQ(stats.Birds.begin()->first, "DarEzid");
        EXPECT_EQ(p.random->Draws, 0);  // no costume below level 2
    }
    const Costumes::Costume hat = Hat("Crown", CostumeTierId::Common);
    struct Case {
        int flockPower;
        std::vector<Costumes::Costume> catalogue;
        int level, slingshot, pet;
    };
    // One point of power separates the first two cases and brings the first slingshot level. In
    // the last three cases the slingshot level equals the number of catalogue entries: one, none
    // and two.
    for (const Case& c : {Case{1679, {hat}, 209, 0, 0}, Case{1680, {hat}, 210, 1, 0}, Case{1792, {}, 219, 0, 10},
                          Case{1800, {hat, hat}, 221, 2, 10}}) {
        Profiles p;
        // An empty queue would answer 0.0, which lies under the threshold and could dress a bird,
        // changing the levels checked below.
        p.random->Doubles = {0.9, 0.9, 0.9};  // above 0.8: no costume
        const auto stats = p.generator.Generate(c.flockPower, c.catalogue, {});
        EXPECT_EQ(stats.Birds.at("DarEzid").CardLevel, c.level) << c.flockPower;
        EXPECT_EQ(stats.SlingshotLevel, c.slingshot) << c.flockPower;
        EXPECT_EQ(stats.HatchlingLevel, c.pet) << c.flockPower;
        // Guests trail the core birds here: for 1680 the expected level is min(210, 1 + 0 + 198) =
        // 199, and for 1800 it is min(221, 2 + 10 + 198) = 210.
        EXPECT_EQ(stats.Birds.at("GreenBird").CardLevel, std::min(c.level, c.slingshot + c.pet + 198));
    }
}

TEST(FakeProfileStats, CostumesStayUnderTheCapAndOutOfRunningHatSets) {
    const FakeCostumeGenerator costumes;
    ScriptedRandom random;
    const std::vector<Costumes::Costume> catalogue{Hat("Gold", CostumeTierId::Vaunty),
                                                   Hat("Halo", CostumeTierId::Legendary)};
    // Level 1 is turned down before any random number is drawn, so the scripted queues stay in
    // step.
    EXPECT_FALSE(costumes.TryGenerateCostume(random, 1, catalogue, {}).has_value());
    EXPECT_EQ(random.Draws, 0);

    // Nothing is scripted, so draws answer 0. Gold is listed first but is over the cap, which
    // leaves Halo.
    const auto legendary = costumes.TryGenerateCostume(random, 11, catalogue, {});
    ASSERT_TRUE(legendary.has_value());
    EXPECT_EQ(legendary->CostumeId, "Halo");
    EXPECT_EQ(legendary->Multiplier, 10);
    // Vaunty's 11 exceeds the cap of 10 at any level.
    EXPECT_FALSE(costumes.TryGenerateCostume(random, 300, {Hat("Gold", CostumeTierId::Vaunty)}, {}).has_value());
    // Halo is excluded by the last argument and Gold by the cap, so no candidate remains.
    EXPECT_FALSE(costumes.TryGenerateCostume(random, 11, catalogue, {"Halo"}).has_value());
    // The single-precision 0.8 widened: 0.8000000119 passes, 0.80000002 does not.
    random.Doubles = {0.8000000119, 0.80000002};
    // As a double, 0.8f is about 0.80000001192. The first value lies just under it yet above the
    // double 0.8, so a comparison in double precision would refuse it.
    EXPECT_TRUE(costumes.TryGenerateCostume(random, 11, catalogue, {}).has_value());
    EXPECT_FALSE(costumes.TryGenerateCostume(random, 11, catalogue, {}).has_value());

    // A try block is used instead of EXPECT_THROW because the message is checked too. FAIL returns
    // from the test without throwing, so the handler cannot swallow it.
    try {
        costumes.TryGenerateCostume(random, 11, {Hat("Odd", static_cast<CostumeTierId>(4))}, {});
        FAIL() << "an unknown tier was priced";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(std::string(error.Message()), "Costume multiplier for tier 4 isn't defined");
    }

    Profiles p;
    // Only the first value is under the threshold, so DarEzid gets the hat and ZoruDevu goes
    // without.
    p.random->Doubles = {0.1, 0.9, 0.9};
    const auto stats = p.generator.Generate(100, {Hat("Cap", CostumeTierId::Rare)}, {});
    const auto& worn = stats.Birds.at("DarEzid");
    EXPECT_EQ(worn.CostumeId, "Cap");
    // The hat is paid for in levels: 12 less 3 leaves 9.
    EXPECT_EQ(worn.CardLevel, 12 - 3);
    EXPECT_FALSE(stats.Birds.at("ZoruDevu").CostumeId.has_value());
}

TEST(FakeOpponentStats, RatingsStayInTheLeague) {
    ArenaLeague league;
    league.DemotionThreshold = 1000;
    league.PromotionThreshold = 1500;
    auto random = std::make_shared<ScriptedRandom>();
    RandomRangeMatchmakingDistribution distribution(random, -20, 20);
    // Both ends of the range, 10 - 20 and 10 + 20, lie below the demotion line, so the result is
    // that line. No draw is counted; ScriptedRandom does not count a request with equal bounds
    // either.
    EXPECT_EQ(distribution.GetRandomSkillRating(10, league), 1000);
    EXPECT_EQ(random->Draws, 0);
    random->Ints = {39};
    // The range runs from 1180 up to but excluding 1220, so 39 gives the highest reachable rating,
    // 1180 + 39 = 1219.
    EXPECT_EQ(distribution.GetRandomSkillRating(1200, league), 1219);
    random->Ints = {5};
    // The lower end is 1490 - 20 = 1470, and the scripted 5 is added to it.
    EXPECT_EQ(distribution.GetRandomSkillRating(1490, league), 1475);
}

TEST(FakeOpponentStats, LeagueInterpolationIsSafeAtTheEdges) {
    const LeagueConfig config;
    ArenaLeague league;
    league.DemotionThreshold = 1000;
    league.PromotionThreshold = 2000;
    league.MinFlockPower = 100;
    league.MaxFlockPower = 300;
    ArenaLeagueDifficulty difficulty;
    difficulty.MinDifficulty = 0.4f;
    difficulty.MaxDifficulty = 0.8f;
    // Halfway between the thresholds, t = 0.5 gives 100 + 0.5 × 200 = 200. The player's own power,
    // 7, plays no part while a promotion threshold exists.
    EXPECT_EQ(config.GetFlockPower(league, 1500, 7), 200);
    // A rating beyond the promotion line is held at t = 1 and does not extrapolate past the
    // league's maximum.
    EXPECT_EQ(config.GetFlockPower(league, 5000, 7), 300);
    // t = 250 / 1000 = 0.25, so the difficulty is 0.4 + 0.25 × 0.4 = 0.5.
    EXPECT_FLOAT_EQ(config.GetDifficulty(league, difficulty, 1250), 0.5f);

    // Equal thresholds take t = 0 rather than dividing by zero.
    league.PromotionThreshold = 1000;
    EXPECT_EQ(config.GetFlockPower(league, 1000, 7), 100);
    EXPECT_FLOAT_EQ(config.GetDifficulty(league, difficulty, 1000), 0.4f);
    // Products beyond the int range saturate.
    league.PromotionThreshold = 2000;
    // As a float this limit rounds up to 2147483648, one more than an int32_t holds, so a plain
    // cast back would be undefined.
    league.MaxFlockPower = std::numeric_limits<int32_t>::max();
    league.MinFlockPower = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(config.GetFlockPower(league, 2000, 7), std::numeric_limits<int32_t>::max());

    // Without promotion: the player's power above the demotion line, else the league's minimum.
    league.PromotionThreshold.reset();
    league.MinFlockPower = 100;
    EXPECT_EQ(config.GetFlockPower(league, 1001, 77), 77);
    // A rating exactly on the demotion line does not count as above it, so the league's minimum
    // applies.
    EXPECT_EQ(config.GetFlockPower(league, 1000, 77), 100);
    // With no upper threshold there is nothing to interpolate towards, so even 1900 keeps the
    // minimum difficulty.
    EXPECT_FLOAT_EQ(config.GetDifficulty(league, difficulty, 1900), 0.4f);
    // Casting NaN or an out-of-range float to an integer is undefined in C++; the helper gives NaN
    // and overflow fixed results.
    EXPECT_EQ(SaturatingTruncate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(SaturatingTruncate(-1e20f), std::numeric_limits<int32_t>::min());
}

TEST(FakeOpponentFactory, SameStreamsGiveTheSameOpponentUnderANewId) {
    ArenaLeague league;
    league.Name = LeagueName::Silver;
    league.Rank = 2;
    league.DemotionThreshold = 1000;
    league.PromotionThreshold = 1400;
    league.MinFlockPower = 60;
    league.MaxFlockPower = 140;
    // Equal minimum and maximum make the interpolated difficulty 1 at any rating, which the
    // noise-free comparison below relies on.
    ArenaLeagueDifficulty difficulty{LeagueName::Silver, 2, 1.0f, 1.0f};
    const std::vector<std::string> flock{"DarEzid", "ZoruDevu", "Blizzard", "Ambar"};
    const std::vector<Costumes::Costume> catalogue{Hat("Cap", CostumeTierId::Common), Hat("Top", CostumeTierId::Rare)};
    const auto birds = std::make_shared<FixedBirds>(std::vector<std::string>{"DarEzid", "ZoruDevu", "Ambar"},
                                                    std::vector<std::string>{"PinkBird"});
    // Each factory needs its own random source: the unseeded counter lives in that object, so a
    // shared one would give the second factory later seeds.
    FakeOpponentFactory first(std::make_shared<RecordingRandomFactory>(), birds);
    FakeOpponentFactory second(std::make_shared<RecordingRandomFactory>(), birds);
    const auto a = first.GenerateFakeOpponent(1200, 90, league, difficulty, flock, catalogue, {});
    const auto b = second.GenerateFakeOpponent(1200, 90, league, difficulty, flock, catalogue, {});

    EXPECT_EQ(a.OpponentInfo.ArenaPlayer.SkillRating, b.OpponentInfo.ArenaPlayer.SkillRating);
    EXPECT_GE(a.OpponentInfo.ArenaPlayer.SkillRating, 1180);
    EXPECT_LT(a.OpponentInfo.ArenaPlayer.SkillRating, 1220);
    EXPECT_EQ(a.OpponentInfo.PublicPlayer.FlockPower, b.OpponentInfo.PublicPlayer.FlockPower);
    // Three core birds and one guest come from the repository. Blizzard is in the flock but gets
    // no entry, as it is not a repository bird.
    ASSERT_EQ(a.Recording.AllBirds.size(), 4u);
    for (const auto& [id, bird] : a.Recording.AllBirds) {
        EXPECT_EQ(bird.CardLevel, b.Recording.AllBirds.at(id).CardLevel) << id;
        EXPECT_EQ(bird.CostumeId, b.Recording.AllBirds.at(id).CostumeId) << id;
    }
    // Difficulty 1: no noise, so the whole recording repeats.
    ASSERT_EQ(a.Recording.CardsPlayed.size(), b.Recording.CardsPlayed.size());
    for (size_t i = 0; i < a.Recording.CardsPlayed.size(); ++i)
        EXPECT_EQ(a.Recording.CardsPlayed[i].ScoreAfterPlaying, b.Recording.CardsPlayed[i].ScoreAfterPlaying);
    EXPECT_FLOAT_EQ(a.Recording.Difficulty, 1.0f);

    // The prefix is followed by a lowercase version 4 UUID: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    const std::regex id("QZ[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string playerId = a.OpponentInfo.PublicPlayer.PlayerId.value_or("");
    EXPECT_TRUE(std::regex_match(playerId, id)) << playerId;
    EXPECT_EQ(a.OpponentInfo.ArenaPlayer.PlayerId, playerId);
    EXPECT_EQ("QZ" + a.OpponentInfo.PublicPlayer.PlayerGuid.ToString(), playerId);
    // Both factories had identical streams, so the differing ids show that the id does not follow
    // from those streams alone.
    EXPECT_NE(b.OpponentInfo.PublicPlayer.PlayerId, playerId);
    EXPECT_EQ(a.OpponentInfo.ArenaPlayer.LeagueName, LeagueName::Silver);
    EXPECT_EQ(a.OpponentInfo.ArenaPlayer.LeagueRank, 2);
    EXPECT_EQ(a.OpponentInfo.PlayerLeague.ToString(), "Silver_2");
    EXPECT_EQ(difficulty.ToString(), "Silver_2");
    EXPECT_FALSE(a.OpponentInfo.PublicPlayer.Name.value_or("").empty());
}

}  // namespace
