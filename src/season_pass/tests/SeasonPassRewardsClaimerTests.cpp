/*
 * Checks how claimed season pass rewards are built, merged, handed out and announced, with a real
 * claimer between fakes. Tiers and claimed resource ids go in, the mapper asks the table handler
 * for the rewards, and the logging reward system records what is handed out. The rig's
 * subscription writes to the same log, so the order of announcements and hand-outs can be
 * compared. A hand-out needs Initialize first; without it the returned task faults.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ports/season_pass/SeasonPassRewardFactories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/SeasonPassInitializers.h"
#include "season_pass/rewards/SeasonPassRewardsClaimer.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using Tezra::Rewards::RewardPtr;

// The reward of an id: its type from the table (hard currency otherwise), its amount as given.
class TableRewardHandler final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(Blueprints::RewardId) override { return true; }
    RewardPtr CreateReward(Blueprints::RewardId id, RewardSource, int32_t amount) override {
        // The table is keyed by the text of the reward id, and Type on the rig fills it. Points
        // need their own class because SeasonPassPointsReward also carries the current points, the
        // tier and the thresholds.
        auto found = types.find(id.ToString());
        if (found != types.end() && found->second == RewardType::SeasonPassPoints)
            return std::make_shared<SeasonPassPointsReward>(amount, "", "", "");
        return std::make_shared<Tezra::Rewards::BaseReward>(
            found == types.end() ? RewardType::HardCurrency : found->second, amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    std::map<std::string, RewardType> types;
};

// One reward per type with the amounts summed; a single reward stays itself.
class SummingMerger final : public Tezra::Rewards::IRewardMerger {
public:
    using IRewardMerger::Merge;
    // The first reward of a type keeps its place and later ones are added into it: points 30, gems
    // 5, points 40 become points 70, gems 5. A merged entry is a new object, so the incoming
    // rewards keep their own amounts, which the announcements per quest rely on.
    Tezra::Rewards::RewardSequence Merge(Tezra::Rewards::RewardSequence rewards) override {
        std::vector<RewardPtr> merged;
        for (const RewardPtr& reward : Tezra::Rewards::ToList(rewards)) {
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&](const RewardPtr& r) { return r->RewardType() == reward->RewardType(); });
            if (same == merged.end()) {
                merged.push_back(reward);
            } else if (reward->RewardType() == RewardType::SeasonPassPoints) {
                *same = std::make_shared<SeasonPassPointsReward>((*same)->Amount() + reward->Amount(), "", "", "");
            } else {
                *same = std::make_shared<Tezra::Rewards::BaseReward>(reward->RewardType(),
                                                                     (*same)->Amount() + reward->Amount(), "", "", "");
            }
        }
        // The list is copied into the returned closure and the generator reads it from there. The
        // closure has to outlive a generator it starts, because a coroutine lambda's captures are
        // not copied into the coroutine frame.
        return [merged]() -> Runtime::Generator<RewardPtr> {
            for (const RewardPtr& reward : merged) co_yield reward;
        };
    }
};

// A routine that finishes without doing anything, for the interface calls these tests do not look
// at.
inline Engine::Routine NoRoutine() { co_return; }

// Records every hand-out into the shared log.
class LoggingRewardSystem final : public Tezra::Rewards::IRewardSystem {
public:
    // The arguments of one call to the list overload, as far as the tests compare them; the
    // callback data is dropped.
    struct Given {
        Tezra::Rewards::RewardList rewards;
        RewardSource source;
        Tezra::Rewards::RewardSourceInfoPtr info;
        int32_t renderQueue;
        bool registers;
    };
    // The log is held by reference and belongs to the rig, which declares it before the system so
    // that it is destroyed later.
    explicit LoggingRewardSystem(std::vector<std::string>& log) : m_log(log) {}
    Runtime::Task<void> GiveRewardsAsync(Tezra::Rewards::RewardList rewards, RewardSource source,
                                         Tezra::Rewards::RewardCallbackData, int32_t renderQueue,
                                         Tezra::Rewards::RewardSourceInfoPtr info, bool registers) override {
        m_log.push_back("handout");
        lists.push_back({std::move(rewards), source, std::move(info), renderQueue, registers});
        return Runtime::CompletedTask();
    }
    // Tier hand-outs arrive here as rewards paired with their sources, quest and end chest
    // hand-outs at the list overload above. Both write the same word to the log, so a test tells
    // them apart by the container that grew.
    Runtime::Task<void> GiveRewardsAsync(Tezra::Rewards::RewardsWithSources rewards, Tezra::Rewards::RewardCallbackData,
                                         int32_t renderQueue) override {
        m_log.push_back("handout");
        dictionaries.push_back(std::move(rewards));
        dictionaryQueue = renderQueue;
        return Runtime::CompletedTask();
    }
    void RegisterReward(RewardPtr, Tezra::Rewards::RewardSourceInfoPtr, bool) override {}
    void RegisterRewards(const Tezra::Rewards::RewardList&, Tezra::Rewards::RewardSourceInfoPtr) override {}
    void BeginHandoutFlow(int32_t, RewardSource) override {}
    Engine::Routine EndHandoutFlow(RewardSource) override { return NoRoutine(); }
    Engine::Routine HandoutRegisteredRewards(Tezra::Rewards::RewardCallbackData) override { return NoRoutine(); }
    Engine::Routine GiveRewards(Tezra::Rewards::RewardList, RewardSource, Tezra::Rewards::RewardCallbackData, int32_t,
                                Tezra::Rewards::RewardSourceInfoPtr, bool) override {
        return NoRoutine();
    }
    Engine::Routine ClaimUnclaimedRewards() override { return NoRoutine(); }
    Engine::Routine HandoutFirstRegisteredRewardInQueue(Tezra::Rewards::RewardCallbackData) override {
        return NoRoutine();
    }
    bool IsHandoutFlowInProgress() const override { return false; }
    void RegisterEndHandoutTaskDelegate(std::function<Runtime::Task<void>()>) override {}
    Engine::Routine CreateRepeatableFreeGachaReward() override { return NoRoutine(); }
    Engine::Routine CreateFreeGatchaReward() override { return NoRoutine(); }
    Tezra::Rewards::RewardList GetQueuedRewards(RewardType) override { return {}; }

    std::vector<Given> lists;
    std::vector<Tezra::Rewards::RewardsWithSources> dictionaries;
    int32_t dictionaryQueue = 0;

private:
    std::vector<std::string>& m_log;
};

// Resource ids n (free) and 100 + n (premium) of tier n; reward ids 1000 + the resource id, of
// amount the resource id.
Blueprints::SeasonPassTierResource Resource(int id) {
    // The premium resource of tier 2, for example, has id 102, reward id 1102 and amount 102.
    // Since the amount repeats the resource id, an amount in a result tells which resource it came
    // from.
    Blueprints::SeasonPassTierResource resource;
    resource.Id = IdOf(id);
    resource.RewardQuantity.Id = Blueprints::RewardId(IdOf(1000 + id).ToString());
    resource.RewardQuantity.Quantity = id;
    return resource;
}
Blueprints::SeasonPassTierBlueprint SeasonPassRewardsClaimerTestsTier(int number, int32_t threshold = 100) {
    Blueprints::SeasonPassTierBlueprint tier;
    tier.TierNumber = number;
    tier.FreeResource = Resource(number);
    tier.PremiumResource = Resource(100 + number);
    tier.SeasonTierPointThreshold = threshold;
    return tier;
}

struct ClaimerRig {
    std::vector<std::string> log;
    std::shared_ptr<TableRewardHandler> handler = std::make_shared<TableRewardHandler>();
    std::shared_ptr<LoggingRewardSystem> system = std::make_shared<LoggingRewardSystem>(log);
    // The mapper gets one handler that accepts every id and no replacers, so a reward's type comes
    // straight from the table.
    Rewards::SeasonPassRewardsClaimer claimer{
        std::make_shared<SummingMerger>(),
        std::make_shared<Tezra::Rewards::Mapping::RewardMapper>(
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardHandler>>{handler},
            std::vector<std::shared_ptr<Tezra::Rewards::Mapping::IRewardReplacer>>{}),
        std::make_shared<NoServer>()};
    std::vector<EndChest::SeasonPassRewardClaimedContext> claimed;
    std::vector<bool> lastTier;
    // Both subscriptions are declared after the log and the two vectors, so they are dropped
    // before the containers their handlers write to.
    Runtime::Connection claimedConnection = claimer.RewardClaimed().Subscribe([this](const auto& context) {
        log.push_back("claimed");
        claimed.push_back(context);
    });
    Runtime::Connection lastTierConnection =
        claimer.ReachedLastTier().Subscribe([this](bool reached) { lastTier.push_back(reached); });

    // Tiers 1 to 3, given out of order.
    std::vector<Blueprints::SeasonPassTierBlueprint> tiers{SeasonPassRewardsClaimerTestsTier(3),
                                                           SeasonPassRewardsClaimerTestsTier(1),
                                                           SeasonPassRewardsClaimerTestsTier(2)};

    // Takes a resource id and stores the type under the matching reward id, so Type(2, Sparkles)
    // marks the free reward of tier 2 and leaves its premium one alone. It has to run before
    // Build, which maps the rewards.
    void Type(int resourceId, RewardType type) { handler->types[IdOf(1000 + resourceId).ToString()] = type; }
    // The claimed ids are the small resource numbers, turned into Guids here. With these fakes the
    // task completes within the call, so its result can be read at once.
    EndChest::RewardHandout Build(int32_t tier, bool premium, std::vector<int> claimedIds,
                                  std::set<RewardType> skipped = {}) {
        std::vector<Runtime::Guid> ids;
        for (int id : claimedIds) ids.push_back(IdOf(id));
        auto task = claimer.GetAllRewardsToClaimAsync(tier, tiers, premium, ids, std::move(skipped));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
};

template <class E, class TTask>
std::string FaultMessage(const TTask& task) {
    // Marker texts stand for no fault and for a wrong exception type, so a failed comparison shows
    // what happened instead. The caller has to name E, since it appears in no parameter; an
    // exception derived from E also counts.
    if (!task.IsFaulted()) return "not faulted";
    try {
        // An exception_ptr can be inspected only by rethrowing it. The outer catch opens the
        // aggregate, the inner one the exception that faulted the task. A fault that is not an
        // aggregate leaves this function as an exception.
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const E& inner) {
            return inner.what();
        } catch (...) {
            return "another error";
        }
    }
    return "no aggregate";
}

// Amount (the resource id), tier details and "paid"/"free" of each entry.
std::vector<std::string> Describe(const EndChest::RewardHandout& rewards) {
    // The free reward of tier 2 gives 2@2:free and its premium one 102@2:paid. Entries stay in
    // hand-out order, so a comparison checks the order too.
    std::vector<std::string> out;
    for (const auto& [reward, source] : rewards)
        out.push_back(std::to_string(reward->Amount()) + "@" + source->Details() + ":" + source->Context());
    return out;
}

// The rows separate the filters: the tier limits how many tiers are read once they are ordered by
// number, the claimed ids select resources within them, premium opens the second track, and the
// skip set drops by reward type. With tier 2 and ids 1, 3, 103 and 102, tier 3 is out of range,
// which leaves 1 and 102.
TEST(SeasonPassRewardsClaimerTest, TierRewardsFollowTheClaimedIdsTheTracksAndTheSkipSet) {
    struct Case {
        const char* name;
        int32_t tier;
        bool premium;
        std::vector<int> claimedIds;
        std::set<RewardType> skipped;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tier 0", 0, true, {1, 101}, {}, {}},
        {"no claimed ids", 3, true, {}, {}, {}},
        {"free track only without premium", 3, false, {1, 2, 101, 102}, {}, {"1@1:free", "2@2:free"}},
        {"free entries then premium ones, by tier number",
         3,
         true,
         {3, 1, 102, 103},
         {},
         {"1@1:free", "3@3:free", "102@2:paid", "103@3:paid"}},
        {"only the first `tier` tiers", 2, true, {1, 3, 103, 102}, {}, {"1@1:free", "102@2:paid"}},
        {"a skipped sparkle drops only that track's reward", 2, true, {2, 102}, {RewardType::Sparkles}, {"102@2:paid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClaimerRig rig;
        // Set for every row, yet the sparkle is dropped just in the last one, where the skip set
        // names its type. The third row still returns 2@2:free.
        rig.Type(2, RewardType::Sparkles);
        const EndChest::RewardHandout rewards = rig.Build(c.tier, c.premium, c.claimedIds, c.skipped);
        EXPECT_EQ(Describe(rewards), c.expected);
        // Has to stop the test on a mismatch, because the loop below indexes claimed by the size
        // of rewards.
        ASSERT_EQ(rig.claimed.size(), rewards.size()) << "each returned reward is announced, no other";
        for (size_t i = 0; i < rewards.size(); ++i) {
            // Compares pointers: the announced reward is the same object as the returned one.
            EXPECT_EQ(rig.claimed[i].Reward, rewards[i].first);
            EXPECT_EQ(rig.claimed[i].Tier, std::stoi(rewards[i].second->Details()));
            EXPECT_EQ(rig.claimed[i].IsPremium, rewards[i].second->Context() == "paid");
            EXPECT_TRUE(rig.claimed[i].QuestId.IsEmpty());
            EXPECT_FALSE(rig.claimed[i].GivenOnGracePeriod);
            EXPECT_EQ(rewards[i].second->Source(), RewardSource::SeasonPass);
        }
    }
}

TEST(SeasonPassRewardsClaimerTest, TheTierHandOutGivesTheBuiltDictionaryAndAnEmptyOneForNothingClaimed) {
    ClaimerRig rig;
    rig.claimer.Initialize(rig.system);
    // Free entries come before premium ones even when their tier is higher, so tier 2 free
    // precedes tier 1 premium in the result.
    ASSERT_TRUE(rig.claimer.ShowHandoutAsync(2, rig.tiers, true, {IdOf(2), IdOf(101)}).IsCompletedSuccessfully());
    // Tier 0 yields no rewards, but the empty dictionary is still handed out. The log therefore
    // holds two hand-outs, while both announcements stem from the first call.
    ASSERT_TRUE(rig.claimer.ShowHandoutAsync(0, rig.tiers, true, {IdOf(2)}).IsCompletedSuccessfully());
    ASSERT_EQ(rig.system->dictionaries.size(), 2u);
    EXPECT_EQ(Describe(rig.system->dictionaries[0]), (std::vector<std::string>{"2@2:free", "101@1:paid"}));
    EXPECT_TRUE(rig.system->dictionaries[1].empty());
    EXPECT_EQ(rig.system->dictionaryQueue, -1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"claimed", "claimed", "handout", "handout"}))
        << "tier rewards are announced while the dictionary is built";
}

TEST(SeasonPassRewardsClaimerTest, ATierBeyondTheSeasonOrAnInvalidResourceFaultsTheBuild) {
    ClaimerRig rig;
    auto beyond = rig.claimer.GetAllRewardsToClaimAsync(4, rig.tiers, true, {IdOf(1)}, {});
    // The message text is left open; the two checks rule out a task without a fault and an
    // exception of another type.
    EXPECT_NE(FaultMessage<Runtime::ArgumentOutOfRangeException>(beyond), "not faulted");
    EXPECT_NE(FaultMessage<Runtime::ArgumentOutOfRangeException>(beyond), "another error");
    EXPECT_TRUE(rig.claimed.empty()) << "nothing read past the list, nothing announced";

    // Index 2 is tier 2, since the list is given as 3, 1, 2. In tier order, tier 1 is built and
    // announced first, then tier 2 faults the build. The message names the resource id, not the
    // reward id.
    rig.tiers[2].FreeResource.RewardQuantity.Id = Blueprints::RewardId(Runtime::Guid().ToString());
    auto invalid = rig.claimer.GetAllRewardsToClaimAsync(3, rig.tiers, false, {IdOf(1), IdOf(2)}, {});
    EXPECT_EQ(FaultMessage<Runtime::ArgumentException>(invalid),
              "Tried to claim invalid resource with id: " + IdOf(2).ToString());
    ASSERT_EQ(rig.claimed.size(), 1u) << "the tier before the invalid one was already announced";
    EXPECT_EQ(rig.claimed[0].Tier, 1);
}

TEST(SeasonPassRewardsClaimerTest, EveryHandOutBeforeInitializeFaultsItsTaskNamingTheRewardSystem) {
    ClaimerRig rig;
    // The calls return faulted tasks instead of throwing, so the vector can be filled. The second
    // call builds its rewards before it needs the reward system, which is why it leaves an
    // announcement in the log.
    std::vector<Runtime::Task<void>> tasks{
        rig.claimer.ShowHandoutAsync(EndChest::RewardHandout{}),
        rig.claimer.ShowHandoutAsync(1, rig.tiers, false, {IdOf(1)}),
        rig.claimer.ShowClaimRewardHandoutFlow({}, 0, 0, {}),
        rig.claimer.ShowClaimRewardHandoutFlowAsync({}, false, 3,
                                                    static_cast<int32_t>(RewardSource::SeasonPassEndChest)),
    };
    // The marker texts of FaultMessage do not contain the interface name, so a missing fault or
    // another exception type fails this check as well.
    for (const auto& task : tasks)
        EXPECT_NE(FaultMessage<Runtime::InvalidOperationException>(task).find("IRewardSystem"), std::string::npos)
            << FaultMessage<Runtime::InvalidOperationException>(task);
    EXPECT_TRUE(rig.log.size() == 1 && rig.log[0] == "claimed") << "the build still ran and announced tier 1";
}

TEST(SeasonPassRewardsClaimerTest, QuestRewardsAreMergedHandedOutOneByOneAndAnnouncedPerQuestAfterwards) {
    ClaimerRig rig;
    rig.claimer.Initialize(rig.system);
    auto points = [](int32_t amount) { return std::make_shared<SeasonPassPointsReward>(amount, "", "", ""); };
    auto gems = std::make_shared<Tezra::Rewards::BaseReward>(RewardType::HardCurrency, 5, "", "", "");
    const std::map<int32_t, int32_t> thresholds{{0, 100}, {1, 100}, {2, 100}};
    EndChest::QuestRewards quests{{IdOf(7), {points(30), gems}}, {IdOf(8), {points(40)}}};

    // Merging leaves points 70 and gems 5, so there are two hand-outs, but three announcements
    // follow, one for each reward the quests gave.
    ASSERT_TRUE(rig.claimer.ShowClaimRewardHandoutFlow(quests, 250, 2, thresholds).IsCompletedSuccessfully());
    ASSERT_EQ(rig.system->lists.size(), 2u) << "one merged points hand-out and the gems";
    // The merged points reward receives the caller's season state before it is handed out, here
    // 250 points, tier 2 and the thresholds. Without that it would carry just an amount.
    auto merged = std::dynamic_pointer_cast<SeasonPassPointsReward>(rig.system->lists[0].rewards.at(0));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Amount(), 70);
    EXPECT_EQ(merged->CurrentSeasonPoints(), 250);
    EXPECT_EQ(merged->CurrentTier(), 2);
    EXPECT_EQ(merged->NextTiers(), thresholds);
    for (const auto& given : rig.system->lists) {
        EXPECT_EQ(given.rewards.size(), 1u);
        EXPECT_EQ(given.source, RewardSource::SeasonPass);
        EXPECT_EQ(given.info->Details(), "2");
        EXPECT_EQ(given.info->Context(), "free");
        EXPECT_EQ(given.renderQueue, -1);
        EXPECT_TRUE(given.registers);
    }
    EXPECT_EQ(rig.lastTier, std::vector<bool>{true}) << "250 + 70 reaches the 300 of the last tier";
    EXPECT_EQ(rig.log, (std::vector<std::string>{"handout", "handout", "claimed", "claimed", "claimed"}));
    ASSERT_EQ(rig.claimed.size(), 3u);
    EXPECT_EQ(rig.claimed[0].QuestId, IdOf(7));
    EXPECT_EQ(rig.claimed[0].Reward, quests[0].second[0]) << "the rewards as given, not merged";
    EXPECT_EQ(rig.claimed[2].QuestId, IdOf(8));
    // The announcement of this quest reward carries tier 0, although the source info of the
    // hand-out names the current tier 2.
    EXPECT_EQ(rig.claimed[2].Tier, 0);

    // Cleared so that an event from the second call would show. Tier 3 equals the number of
    // thresholds, so the last tier counts as reached before the 500 points are added.
    rig.lastTier.clear();
    ASSERT_TRUE(rig.claimer.ShowClaimRewardHandoutFlow({{IdOf(9), {points(500)}}}, 300, 3, thresholds)
                    .IsCompletedSuccessfully());
    EXPECT_TRUE(rig.lastTier.empty()) << "already at the last tier";
}

TEST(SeasonPassRewardsClaimerTest, TheLastTierIsUnlockedWhenThePointsReachTheSumOfTheThresholds) {
    struct Case {
        int32_t points, tier, reward;
        std::map<int32_t, int32_t> thresholds;
        bool unlocked;
    };
    // 90 + 10 = 100 reaches 40 + 60 but not 40 + 61 = 101. Without thresholds there is no last
    // tier to unlock, even though the points exceed an empty sum. With two thresholds, tier 2 is
    // already the last, so 510 points unlock nothing new.
    const Case cases[] = {
        {90, 0, 10, {{0, 40}, {1, 60}}, true},
        {90, 1, 10, {{0, 40}, {1, 61}}, false},
        {90, 0, 10, {}, false},
        {500, 2, 10, {{0, 40}, {1, 60}}, false},
    };
    for (const Case& c : cases) {
        const SeasonPassPointsReward reward(c.reward, "", "", "");
        EXPECT_EQ(Rewards::SeasonPassRewardsClaimer::HasUnlockedLastTier(c.points, c.tier, c.thresholds, reward),
                  c.unlocked)
            << c.points << " + " << c.reward << " at tier " << c.tier;
    }
}

TEST(SeasonPassRewardsClaimerTest, TheEndChestHandOutCarriesTheCallersSourceTierAndTrack) {
    ClaimerRig rig;
    rig.claimer.Initialize(rig.system);
    auto chest = std::make_shared<Tezra::Rewards::BaseReward>(RewardType::HardCurrency, 9, "", "", "");
    // The source is passed as an int32_t and has to come back as the same enum value in the
    // hand-out and in its source info. The tier becomes the text of the details, and the premium
    // flag becomes "paid".
    ASSERT_TRUE(
        rig.claimer
            .ShowClaimRewardHandoutFlowAsync({chest}, true, 30, static_cast<int32_t>(RewardSource::SeasonPassEndChest))
            .IsCompletedSuccessfully());
    ASSERT_EQ(rig.system->lists.size(), 1u);
    EXPECT_EQ(rig.system->lists[0].source, RewardSource::SeasonPassEndChest);
    EXPECT_EQ(rig.system->lists[0].info->Source(), RewardSource::SeasonPassEndChest);
    EXPECT_EQ(rig.system->lists[0].info->Details(), "30");
    EXPECT_EQ(rig.system->lists[0].info->Context(), "paid");
}

TEST(SeasonPassRewardsClaimerTest, TheStartUpUnitGivesTheRewardSystemOnlyWhenTheSeasonPassIsEnabled) {
    for (bool enabled : {true, false}) {
        ClaimerRig rig;
        // The rig holds the claimer as a plain member, so the shared pointer gets a deleter that
        // does nothing; the default one would delete memory it does not own. The pointer and the
        // unit are declared after the rig and are destroyed before it.
        auto claimer = std::shared_ptr<Rewards::SeasonPassRewardsClaimer>(&rig.claimer, [](auto*) {});
        auto configuration = std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
        configuration->value.IsEnabled = enabled;
        Rewards::Initializers::SeasonPassRewardsClaimerInitializer unit(claimer, rig.system, configuration);
        // The unit completes successfully either way; a disabled season pass shows in the claimer
        // staying uninitialised.
        EXPECT_TRUE(unit.InitializeAsync().IsCompletedSuccessfully());
        EXPECT_EQ(rig.claimer.IsInitialized(), enabled);
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
