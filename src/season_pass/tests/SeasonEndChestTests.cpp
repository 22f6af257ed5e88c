/*
 * Checks how season points turn into end-chest rewards, and how a season's premium and points
 * resource ids are written and read back. The fixture runs the real calculator and blueprint
 * stores over in-memory lists: AddSeason and AddChest fill them, Hold gives the player a resource,
 * and Calculate runs one computation for a fixed season and player. The lists are shared by
 * pointer, so a test may change them between two calculations and see the effect in the second.
 * Failures arrive inside the returned task and are unwrapped before their type is checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/MockServerTime.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "rewards/resources/commons/repository/IReadOnlyPlayerResourceRepository.h"
#include "runtime/Exception.h"
#include "runtime/InvalidDataException.h"
#include "runtime/tasks/Task.h"
#include "season_pass/rewards/SeasonPassBlueprintStores.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/rewards/SeasonPassSeasonEndChestRewardCalculator.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using Blueprints::SeasonPassBlueprint;
using Blueprints::SeasonPassSeasonEndChest;
using Resources::SeasonPassResourceIdHelper;
using Runtime::Guid;
namespace RewardModels = GameServer::Common::Models::Rewards;
namespace PlayerResources = ::Brask::Game::Commons::Resources::PlayerResources;

// The expected ids and error messages below spell this value out, so they have to change together
// with it.
const Guid kSeason = Guid::Parse("00000000-0000-0000-0000-000000000001");
// Also used as a season id that no blueprint has, in the test of the stores.
const Guid kPlayer = Guid::Parse("6f1c8a52-3e0b-4f8e-9a47-2b6d0c9e1f30");

// --- resource ids ---

TEST(SeasonPassResourceIdTest, IdsArePrefixAndSeasonTextAndThePremiumOneParsesBack) {
    const std::string premium = SeasonPassResourceIdHelper::GetPremiumResourceId(kSeason);
    EXPECT_EQ(premium, "PremiumSeasonPass-00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(SeasonPassResourceIdHelper::GetPointsResourceId(kSeason),
              "SeasonPassPoints-00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(premium), kSeason);
    // The prefix stands at both ends here. Taking out just the leading one would leave text after
    // the closing brace, which is no GUID, so this case holds the helper to removing each
    // occurrence.
    EXPECT_EQ(SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(
                  "PremiumSeasonPass-{00000000-0000-0000-0000-000000000001}PremiumSeasonPass-"),
              kSeason)
        << "every prefix goes and any GUID form reads";
}

// Three ways to fail: the points id lacks the premium prefix, the bare prefix leaves nothing to
// parse, and the last leaves "not-a-guid".
TEST(SeasonPassResourceIdTest, AnIdWithoutAPremiumSeasonFailsWithTheGivenText) {
    for (const std::string& text : {SeasonPassResourceIdHelper::GetPointsResourceId(kSeason),
                                    std::string("PremiumSeasonPass-"), std::string("PremiumSeasonPass-not-a-guid")}) {
        SCOPED_TRACE(text);
        try {
            SeasonPassResourceIdHelper::GetSeasonIdFromPremiumResourceId(text);
            // Without this line a call that returned normally would let the test pass, since the
            // check of the message sits in the handler.
            ADD_FAILURE() << "parsed";
        } catch (const Runtime::InvalidDataException& error) {
            // The message carries the whole id as given, not the part left after the prefix is
            // removed.
            EXPECT_EQ(error.Message(), "Cannot obtain SeasonId from ResourceId:" + text);
        }
    }
}

// --- end chests ---

// The error a faulted task ended with, as its body threw it.
template <class T>
std::exception_ptr SeasonEndChestTestsErrorOf(const Runtime::Task<T>& task) {
    // An exception_ptr can only be looked into by rethrowing it. The task wraps its error in an
    // AggregateException, and the inner one is what tests match by type. The task must have
    // faulted, so callers assert IsFaulted first; an error of another type would leave this
    // function as a throw.
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        return aggregate.InnerException();
    }
}

// A reward reduced to its verbose text. That text is the only place the key is exposed, so it is
// what names the entry in the calculated table.
class KeyedReward final : public RewardModels::RewardBase {
public:
    explicit KeyedReward(std::string key) : m_key(std::move(key)) {}
    std::string ToVerboseString() const override { return m_key; }

private:
    std::string m_key;
};

class FakeRewards final : public ::Brask::Tezra::Resources::Commons::Repository::IReadOnlyCompositeRewardRepository {
public:
    std::shared_ptr<RewardModels::RewardBase> Get(RewardModels::RewardId id) override {
        auto found = byId.find(id.ToString());
        // An unknown id throws and does not give null; the test of a missing reward relies on this
        // very type reaching the task.
        if (found == byId.end()) throw Runtime::KeyNotFoundException("Reward with ID " + id.ToString() + " not found");
        return found->second;
    }
    Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetRange(
        std::vector<RewardModels::RewardId>) override {
        // The bulk reads throw, so a calculator that stopped asking for rewards one at a time
        // would fail here.
        throw Runtime::NotSupportedException();
    }
    Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetAll() override {
        throw Runtime::NotSupportedException();
    }
    // Get looks up by the id's ToString(), so the text given here must be in exactly that form.
    // Adding the same id again replaces the earlier reward.
    RewardModels::RewardId Add(const std::string& id, const std::string& key) {
        byId[id] = std::make_shared<KeyedReward>(key);
        return RewardModels::RewardId(Guid::Parse(id));
    }
    std::map<std::string, std::shared_ptr<RewardModels::RewardBase>> byId;
};

// Only the search by criteria serves the calculator.
class FakePlayerResources final
    : public ::Brask::Tezra::Resources::Commons::Repository::IReadOnlyPlayerResourceRepository {
public:
    using List = std::vector<std::shared_ptr<PlayerResource>>;
    // Both the player and the resource id must match, and the amount plays no part: a record of
    // amount 0 is found like any other. Matches come back in the order they were held.
    List GetByCriteria(const PlayerResources::PlayerResourceCriteria& criteria) override {
        List found;
        for (const auto& resource : held)
            if (resource->PlayerId() == criteria.PlayerId && resource->ResourceId() == criteria.ResourceId)
                found.push_back(resource);
        return found;
    }
    Runtime::Task<List> GetByCriteriaAsync(PlayerResources::PlayerResourceCriteria criteria) override {
        // Shares the search with the synchronous form, so results do not depend on which of the
        // two the calculator uses.
        return Runtime::FromResult(GetByCriteria(criteria));
    }
    // Holds for `kPlayer`, the player Calculate asks for. A second call with the same id adds
    // another record and does not raise the first one's amount.
    void Hold(const std::string& resourceId, int64_t amount) {
        auto resource = std::make_shared<PlayerResource>();
        resource->SetPlayerId(kPlayer);
        resource->SetResourceId(resourceId);
        resource->SetAmount(amount);
        held.push_back(resource);
    }
    List held;

    // From here on the interface is filled in just so that the class can be created. Throwing
    // turns any other read, and any write, into a visible failure.
    std::shared_ptr<PlayerResource> Get(const Guid&) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<std::shared_ptr<PlayerResource>> GetAsync(Guid) override { throw Runtime::NotSupportedException(); }
    List GetRange(const std::vector<Guid>&) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<List> GetRangeAsync(std::vector<Guid>) override { throw Runtime::NotSupportedException(); }
    List GetRange(const std::string&, const std::vector<Guid>&) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<List> GetRangeAsync(std::string, std::vector<Guid>) override {
        throw Runtime::NotSupportedException();
    }
    std::shared_ptr<PlayerResource> Create(std::shared_ptr<PlayerResource>) override {
        throw Runtime::NotSupportedException();
    }
    std::shared_ptr<PlayerResource> Update(std::shared_ptr<PlayerResource>) override {
        throw Runtime::NotSupportedException();
    }
    void Delete(const Guid&) override { throw Runtime::NotSupportedException(); }
    void Delete(std::shared_ptr<PlayerResource>) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<std::shared_ptr<PlayerResource>> CreateAsync(std::shared_ptr<PlayerResource>) override {
        throw Runtime::NotSupportedException();
    }
    Runtime::Task<std::shared_ptr<PlayerResource>> UpdateAsync(std::shared_ptr<PlayerResource>) override {
        throw Runtime::NotSupportedException();
    }
    Runtime::Task<void> DeleteAsync(Guid) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteAsync(std::shared_ptr<PlayerResource>) override {
        throw Runtime::NotSupportedException();
    }
    List CreateRange(List) override { throw Runtime::NotSupportedException(); }
    List UpdateRange(List) override { throw Runtime::NotSupportedException(); }
    void DeleteRange(const std::vector<Guid>&) override { throw Runtime::NotSupportedException(); }
    void DeleteRange(const List&) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<List> CreateRangeAsync(List) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<List> UpdateRangeAsync(List) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteRangeAsync(std::vector<Guid>) override { throw Runtime::NotSupportedException(); }
    Runtime::Task<void> DeleteRangeAsync(List) override { throw Runtime::NotSupportedException(); }
};

// The cached season blueprints, in both read forms.
class FakeSeasons final : public Blueprints::SeasonPassBlueprintStores::ReadAll,
                          public Blueprints::SeasonPassBlueprintStores::ReadAllAsync {
public:
    // The list holds shared pointers, so chests added to a season later are seen even by someone
    // who read the list before.
    Blueprints::SeasonPassBlueprintList GetAll() override { return seasons; }
    Runtime::Task<Blueprints::SeasonPassBlueprintList> GetAllAsync(Runtime::CancellationToken) override {
        return Runtime::FromResult(seasons);
    }
    Blueprints::SeasonPassBlueprintList seasons;
};

class SeasonEndChestTest : public ::testing::Test {
protected:
    // Every season gets the id `kSeason`, so one per test is enough. The returned pointer is the
    // stored object itself, which lets a test go on adding chests to it.
    std::shared_ptr<SeasonPassBlueprint> AddSeason(int32_t constant) {
        auto season = std::make_shared<SeasonPassBlueprint>();
        season->SetId(kSeason);
        season->SeasonEndChestConstant = constant;
        seasons->seasons.push_back(season);
        return season;
    }
    // A chest whose free reward is keyed `freeKey` and premium reward `premiumKey`.
    void AddChest(SeasonPassBlueprint& season, const std::string& freeKey, double freeMultiplier,
                  const std::string& premiumKey, double premiumMultiplier) {
        // The count of rewards so far serves as a unique number. Each chest adds two, so the first
        // chest gets 0 and the second gets 2. It must be read before the first Add below, so that
        // both rewards of a chest carry the same number.
        const int index = static_cast<int>(rewards->byId.size());
        SeasonPassSeasonEndChest chest;
        // The last group of a GUID has 12 digits. Adding the index to 100000000000 keeps that
        // width without padding: index 2 gives 100000000002. The group before it, 0001 or 0002,
        // keeps free and premium ids apart.
        chest.FreeRewardId = rewards->Add("00000000-0000-0000-0001-" + std::to_string(100000000000 + index), freeKey);
        chest.FreeMultiplier = freeMultiplier;
        chest.PremiumRewardId =
            rewards->Add("00000000-0000-0000-0002-" + std::to_string(100000000000 + index), premiumKey);
        chest.PremiumMultiplier = premiumMultiplier;
        // Stored by value, so the chest has to be complete at this point.
        season.SeasonEndChests.push_back(chest);
    }
    Runtime::Task<SeasonEndChests::SeasonPassSeasonEndChestReward> Calculate(int32_t pointsDelta) {
        return calculator.GetRewardsAsync(kSeason, kPlayer, pointsDelta);
    }

    // Members are built in the order declared: `stores` takes `seasons`, and `calculator` takes
    // the others, so it has to stay last.
    std::shared_ptr<FakeSeasons> seasons = std::make_shared<FakeSeasons>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<FakePlayerResources> resources = std::make_shared<FakePlayerResources>();
    // `seasons` is passed twice because the one object serves the synchronous and the asynchronous
    // read.
    std::shared_ptr<Blueprints::SeasonPassBlueprintStores> stores =
        std::make_shared<Blueprints::SeasonPassBlueprintStores>(
            seasons, seasons, std::make_shared<Commons::ServerTime::MockServerTime>(0));
    SeasonEndChests::SeasonPassSeasonEndChestRewardCalculator calculator{stores, resources, stores, rewards};
};

TEST_F(SeasonEndChestTest, EachChestPaysItsTrackInWholeStepsOfTheConstant) {
    auto season = AddSeason(100);
    AddChest(*season, "Coins", 1.5, "Gems", 2.0);
    // 0.3 keeps two steps below one whole reward, 0.6, to show that a chest which pays nothing
    // still has its entry in the table.
    AddChest(*season, "Feathers", 0.3, "Hats", 0.3);

    auto free = Calculate(250);
    ASSERT_TRUE(free.IsCompletedSuccessfully());
    EXPECT_EQ(*free.Result().ResourceRewards, (std::unordered_map<std::string, int64_t>{{"Coins", 3}, {"Feathers", 0}}))
        << "250 / 100 = 2 steps; 2 x 1.5 = 3; 2 x 0.3 floors to 0";

    // Nothing was held for the first calculation, so it took the free track. From here to the end
    // of the test the premium resource stays, which is why the last check expects premium keys
    // too.
    resources->Hold(SeasonPassResourceIdHelper::GetPremiumResourceId(kSeason), 0);
    auto premium = Calculate(250);
    ASSERT_TRUE(premium.IsCompletedSuccessfully());
    EXPECT_EQ(*premium.Result().ResourceRewards, (std::unordered_map<std::string, int64_t>{{"Gems", 4}, {"Hats", 0}}))
        << "a premium resource of amount 0 still gives the premium track";

    // Negative points must not become negative rewards: -250 / 100 would be -2 steps and -4 Gems,
    // yet both amounts are 0.
    EXPECT_EQ(*Calculate(-250).Result().ResourceRewards,
              (std::unordered_map<std::string, int64_t>{{"Gems", 0}, {"Hats", 0}}));
}

TEST_F(SeasonEndChestTest, ConstantZeroAndNoChestsStillGiveATable) {
    // A constant of 0 cannot be divided by, so the calculator has to treat it as no steps at all.
    auto season = AddSeason(0);
    auto none = Calculate(5000);
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    // Checked before the next line dereferences it: a season without chests gives an empty table,
    // not a null one.
    ASSERT_TRUE(none.Result().ResourceRewards);
    EXPECT_TRUE(none.Result().ResourceRewards->empty());

    // Added to the season already in use, and seen by the next calculation because the stores
    // reach the same object.
    AddChest(*season, "Coins", 1.5, "Gems", 2.0);
    AddChest(*season, "Feathers", 1.0, "Hats", 1.0);
    EXPECT_EQ(*Calculate(5000).Result().ResourceRewards,
              (std::unordered_map<std::string, int64_t>{{"Coins", 0}, {"Feathers", 0}}));
}

TEST_F(SeasonEndChestTest, AMissingSeasonARepeatedKeyAndAMissingRewardFailTheCalculation) {
    // Runs before any season is added, so the lookup finds nothing and the error names the season
    // asked for.
    auto missing = Calculate(100);
    ASSERT_TRUE(missing.IsFaulted());
    try {
        std::rethrow_exception(SeasonEndChestTestsErrorOf(missing));
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Season pass with ID 00000000-0000-0000-0000-000000000001 not found");
    }

    auto season = AddSeason(100);
    AddChest(*season, "Coins", 1.0, "Gems", 1.0);
    // The two free rewards have different ids but the same key. The clash therefore arises in the
    // result table, and the amounts 1 and 2 are not added up to 3.
    AddChest(*season, "Coins", 2.0, "Hats", 1.0);
    auto repeated = Calculate(100);
    ASSERT_TRUE(repeated.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(SeasonEndChestTestsErrorOf(repeated)), Runtime::ArgumentException);

    // The chests keep their ids while the rewards are gone. The lookup fails before any key is
    // known, so the repeated key can no longer be the error reported.
    rewards->byId.clear();
    auto unknown = Calculate(100);
    ASSERT_TRUE(unknown.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(SeasonEndChestTestsErrorOf(unknown)), Runtime::KeyNotFoundException)
        << "a reward the store does not know";
}

TEST_F(SeasonEndChestTest, TheStoresAnswerFromTheCachedSeasons) {
    auto season = AddSeason(100);
    AddChest(*season, "Coins", 1.0, "Gems", 1.0);
    // Compares pointers: the store hands out the cached season itself, not a copy.
    EXPECT_EQ(stores->Get(kSeason), season);
    // An unknown season is null here; turning that into an error is left to the calculator, as the
    // missing-season test shows.
    EXPECT_EQ(stores->Get(kPlayer), nullptr);
    EXPECT_EQ(stores->GetRangeAsync(kSeason).Result().size(), 1u);
    EXPECT_TRUE(stores->GetRangeAsync(kPlayer).Result().empty()) << "no chests for an unknown season";
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
