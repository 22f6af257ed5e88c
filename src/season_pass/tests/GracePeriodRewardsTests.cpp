/*
 * Runs the grace-period claim of an ended season against in-memory fakes and checks what is handed
 * out, what is recorded and whether the claim stays due. A rig builds the controller over a
 * scripted pass server, an end chest and a claimer that keeps the hand-outs. A test sets the
 * clock, the resource amounts and the server's claims, runs the flow, then reads the fakes and the
 * player document. The server's claims before and after the request, together with the pending
 * record in the document, decide what goes out, so the scripted order of reads matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rewards/core/RewardRecords.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "backend/vantor/ISessionManager.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// The game server's reads of the ended season's pass, as the season pass proxy answers them:
// TryGetAsync none on a failure online, the empty pass offline; TryReadServerAsync none for both;
// GetAsync the empty pass for both. Nothing else is expected to be asked.
class PassServer final : public UnusedPassServer {
public:
    // The offline answer comes before the script is touched, so an offline run uses up no entry of
    // `claimsAfter`; the entries stay in place for a later online read.
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(Runtime::Guid seasonId,
                                                                                Runtime::CancellationToken) override {
        ++reads;
        if (offline) return Runtime::FromResult<std::optional<Players::PlayerSeasonPassResponse>>(Empty(seasonId));
        if (!claimsAfter.empty()) {
            // Copied, not referenced: the erase on the next line shifts the vector and would
            // change the element a reference points at.
            std::optional<std::vector<Runtime::Guid>> next = claimsAfter.front();
            // The last entry stays and repeats. With {none claimed, 100 claimed} the first read
            // answers no claims, and the second, third and later reads answer 100.
            if (claimsAfter.size() > 1) claimsAfter.erase(claimsAfter.begin());
            // A scripted failure uses up its entry like an answer does, but leaves `pass` with the
            // claims of the last successful read.
            if (!next) return Runtime::FromResult<std::optional<Players::PlayerSeasonPassResponse>>(std::nullopt);
            pass.ClaimedRewards = *next;
        }
        // An expectation outside a test body only marks the running test as failed; the read still
        // answers.
        EXPECT_EQ(seasonId, pass.SeasonId) << "the ended season's pass is read";
        Players::PlayerSeasonPassResponse answer;
        answer.SeasonPass = pass;
        return Runtime::FromResult<std::optional<Players::PlayerSeasonPassResponse>>(std::move(answer));
    }
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryReadServerAsync(
        Runtime::Guid seasonId, Runtime::CancellationToken token) override {
        // Must come before the delegation: TryGetAsync answers an empty pass offline, which a
        // caller could not tell from a pass with nothing claimed. This branch also leaves `reads`
        // unchanged.
        if (offline) return Runtime::FromResult<std::optional<Players::PlayerSeasonPassResponse>>(std::nullopt);
        return TryGetAsync(seasonId, std::move(token));
    }
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid seasonId,
                                                              Runtime::CancellationToken token) override {
        // Result() has nothing to wait for here, since TryGetAsync returns a finished task on each
        // of its paths.
        std::optional<Players::PlayerSeasonPassResponse> answer = TryGetAsync(seasonId, std::move(token)).Result();
        // A failed read turns into the empty pass, so a caller of GetAsync sees no claims where
        // TryGetAsync reports that nothing was read.
        return Runtime::FromResult(answer ? std::move(*answer) : Empty(seasonId));
    }

    Players::PlayerSeasonPass pass;
    // The server's claims each read answers in turn, the last one from then on (none: the read
    // fails); empty: `pass` as it is.
    std::vector<std::optional<std::vector<Runtime::Guid>>> claimsAfter;
    // Checked at each read, so a test can go back online between two runs of the flow on one rig.
    bool offline = false;
    int reads = 0;

private:
    static Players::PlayerSeasonPassResponse Empty(Runtime::Guid seasonId) {
        // Taken from the proxy itself, so the fake's offline answer has the same content as the
        // one the proxy builds.
        return ApiGateway::PlayerSeasonPassClientProxy::EmptyResponse(seasonId);
    }
};

// An end chest that is due or not, and whose claim answers the given rewards.
class EndChestFake final : public EndChest::EndChestRewardsClaimer {
public:
    // The base is given null for all six of its services; the two overrides below use none of
    // them.
    EndChestFake() : EndChestRewardsClaimer(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    // Ignores the blueprint and the pass: `due` alone decides, so the tests do not depend on the
    // real rule for when a chest can be claimed.
    bool CanClaim(const Blueprints::SeasonPassBlueprint&, const Players::PlayerSeasonPass*) const override {
        return due;
    }
    Runtime::Task<std::vector<Tezra::Rewards::RewardPtr>> ClaimEndChestAsync(Blueprints::SeasonPtr season) override {
        // Keeps the season's id, which lets a test check both that the chest was claimed once and
        // that it was the ended season's.
        claimed.push_back(season->Id());
        return Runtime::FromResult(rewards);
    }
    bool due = false;
    std::vector<Tezra::Rewards::RewardPtr> rewards;
    std::vector<Runtime::Guid> claimed;
};

// Members are initialised in the order they are declared, and later ones take earlier ones: the
// cache needs the server, the tiers need the season list and the clock, and the controller needs
// nearly all of them. Moving the controller up would hand it pointers that are not built yet.
struct GraceRig {
    AnalyticsRig base;
    std::shared_ptr<Section<SeasonPassData>> data = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<HeldResources> resources = std::make_shared<HeldResources>();
    std::shared_ptr<PassServer> server = std::make_shared<PassServer>();
    // The one fake server fills both client parameters, so its read count and its script cover the
    // cache's reads through either. The quest processor gets a document section of its own, apart
    // from `data`.
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(
            server, server, base.seasons,
            std::make_shared<Quests::ServerSideQuestProcessor>(base.clock, base.seasons,
                                                               std::make_shared<Section<SeasonPassData>>()),
            std::make_shared<FakeDebugLogger>());
    std::shared_ptr<Tiers::SeasonPassTierController> tiers =
        std::make_shared<Tiers::SeasonPassTierController>(base.seasons, base.clock);
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<EndChestFake> chest = std::make_shared<EndChestFake>();
    // Runs from 1 to 8 with a grace period up to 12: time 5 is inside the season, 10 is in its
    // grace period and 13 is past it.
    std::shared_ptr<Blueprints::SeasonPassBlueprint> ended = Season(1, At(1), At(8), At(12));
    Grace::GracePeriodRewardsController controller{
        data,
        resources,
        cache,
        tiers,
        base.seasons,
        base.claimer,
        base.clock,
        chest,
        std::make_shared<Tiers::SeasonPassClaimableRewardsProvider>(base.seasons, cache, tiers, configuration,
                                                                    std::make_shared<OnlineSession>(), resources,
                                                                    std::make_shared<ObjectStore>())};

    GraceRig() {
        configuration->value.IsEnabled = true;
        // Four tiers of 100 points: 150 points reach one tier and 250 reach two. The count of four
        // also shows up as the details of the chest's reward source.
        ended->Tiers.resize(4);
        for (size_t i = 0; i < ended->Tiers.size(); ++i) {
            ended->Tiers[i].TierNumber = static_cast<int32_t>(i + 1);
            ended->Tiers[i].SeasonTierPointThreshold = 100;
        }
        // The list holds the same object as `ended`, so a test can still change the tiers'
        // resource ids after the rig is built. Season 2 starts at 9, which makes it the running
        // season while season 1 is in grace.
        base.seasons->SetBlueprints({ended, Season(2, At(9), At(28), At(30))});
        // The record's own id is not the season's.
        server->pass.SetId(IdOf(500));
        // Must match the season the flow asks for, as the fake checks at each read. A resource
        // looked up by the record's id 500 would find no amount.
        server->pass.SeasonId = IdOf(1);
    }
};

// Makes a new object at each call. The tests compare the pointers, so a hand-out must carry this
// very reward and not an equal one.
Tezra::Rewards::RewardPtr Gems(int32_t amount) {
    return std::make_shared<DataReward>(RewardType::HardCurrency, amount, Tezra::Rewards::RewardData{});
}

// Asks the same controller again after each change of the clock or of the marker, so the answer
// has to be worked out anew at each call and not be remembered.
TEST(GracePeriodRewardsTest, TheClaimIsDueOnlyInAGracePeriodNotYetClaimed) {
    GraceRig rig;
    rig.base.clock->now = At(10);
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod()) << "ended, in grace, not claimed";
    // Season 2 is the running one. The marker suppresses the claim only when it names the ended
    // season.
    rig.data->value->SeenGracePopupForSeasonId = IdOf(2).ToString();
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod()) << "another season's claim is recorded";
    rig.data->value->SeenGracePopupForSeasonId = IdOf(1).ToString();
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "already claimed, grace still runs";
    // Cleared first, so that the two refusals below come from the clock alone and not from the
    // marker.
    rig.data->value->SeenGracePopupForSeasonId.reset();
    rig.base.clock->now = At(13);
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "the grace period is over";
    rig.base.clock->now = At(5);
    EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod()) << "no season has ended";
}

// The claimer names no ids and no chest is due, yet the run still counts as done: the season is
// marked and the unclaimed flag is cleared, so the claim does not come back at the next check.
TEST(GracePeriodRewardsTest, NothingClaimedShowsNothingButRecordsTheSeason) {
    GraceRig rig;
    rig.data->value->HasUnClaimedRewards = true;
    auto flow = rig.controller.TriggerRewardsClaimFlow();
    ASSERT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(rig.base.claimer->claimedSeasons, std::vector<Runtime::Guid>{IdOf(1)});
    EXPECT_TRUE(rig.base.claimer->handouts.empty());
    // -1 is the claimer's value while nobody has asked it to build tier rewards.
    EXPECT_EQ(rig.base.claimer->askedTier, -1) << "no tier rewards are built";
    EXPECT_EQ(rig.data->value->SeenGracePopupForSeasonId, IdOf(1).ToString());
    EXPECT_FALSE(rig.data->value->HasUnClaimedRewards);
    EXPECT_TRUE(rig.chest->claimed.empty()) << "no chest was due";
}

TEST(GracePeriodRewardsTest, TierAndChestRewardsGoOutTogetherWithTheEndedSeasonsPremiumTrack) {
    GraceRig rig;
    // Both amounts are stored under ids derived from season 1. The flow has to build the same ids
    // from the pass's SeasonId to find them.
    rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPremiumResourceId(IdOf(1))] = 1;
    // 250 points pay for tier 1 (100) and tier 2 (200) and leave 50, which is short of tier 3 at
    // 300.
    rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(IdOf(1))] = 250;
    rig.base.claimer->claimedNow = {IdOf(70), IdOf(71)};
    auto tierReward = Gems(10);
    rig.base.claimer->tierRewards = {
        {tierReward, std::make_shared<Tezra::Rewards::SeasonPassRewardSource>(RewardSource::SeasonPass, 1, true)}};
    rig.chest->due = true;
    auto chestReward = Gems(300);
    rig.chest->rewards = {chestReward};

    ASSERT_TRUE(rig.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
    EXPECT_EQ(rig.base.claimer->askedTier, 2) << "250 points reach two tiers of 100";
    EXPECT_TRUE(rig.base.claimer->askedPremium) << "the premium resource of the record's SeasonId";
    EXPECT_EQ(rig.base.claimer->askedIds, (std::vector<Runtime::Guid>{IdOf(70), IdOf(71)}));
    // The sets must be equal, so a second skipped reward type would fail the test as much as a
    // missing one.
    EXPECT_EQ(rig.base.claimer->askedSkipped, std::set<RewardType>{RewardType::Sparkles});
    EXPECT_EQ(rig.chest->claimed, std::vector<Runtime::Guid>{IdOf(1)});
    // Asserted, not just expected, because the next line takes a reference to the first hand-out.
    ASSERT_EQ(rig.base.claimer->handouts.size(), 1u) << "one hand-out";
    const EndChest::RewardHandout& handout = rig.base.claimer->handouts[0];
    ASSERT_EQ(handout.size(), 2u);
    EXPECT_EQ(handout[0].first, tierReward) << "tier rewards first";
    EXPECT_EQ(handout[1].first, chestReward);
    EXPECT_EQ(handout[1].second->Source(), RewardSource::SeasonPassEndChest);
    EXPECT_EQ(handout[1].second->Details(), "4") << "the season's tier count";
    // "paid" follows from the premium amount of 1 set above; the second rig below owns no premium
    // resource and gets "free" for the same chest reward.
    EXPECT_EQ(handout[1].second->Context(), "paid");

    // Only a chest, without the premium pass: no tier rewards are built.
    GraceRig chestOnly;
    chestOnly.chest->due = true;
    chestOnly.chest->rewards = {chestReward};
    ASSERT_TRUE(chestOnly.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
    EXPECT_EQ(chestOnly.base.claimer->askedTier, -1);
    ASSERT_EQ(chestOnly.base.claimer->handouts.size(), 1u);
    ASSERT_EQ(chestOnly.base.claimer->handouts[0].size(), 1u);
    EXPECT_EQ(chestOnly.base.claimer->handouts[0][0].second->Context(), "free");
}

// The ended season's first tier (free reward IdOf(100)) is reached and unclaimed. Whatever becomes
// of the claim's answer and of the reads after it, the reward is handed out once when the server
// granted it and never otherwise, and the claim stays due while it is unsettled.
TEST(GracePeriodRewardsTest, AClaimWhoseAnswerIsLostIsHandedOutOnceFromTheServersClaims) {
    using Guid = Runtime::Guid;
    using Claims = std::optional<std::vector<Guid>>;
    // Filled by position in the table below, so a new field belongs at the end with a default, or
    // each row has to change. The last four fields have defaults and most rows leave them out.
    struct Case {
        const char* name;
        // What the rewards tab left recorded for the ended season, and the server's claims read by
        // the flow (the first before the claim, each later one after it).
        std::vector<std::string> recorded;
        std::vector<Claims> serverClaims;
        // The claim's answer is lost (else it names `answered`).
        bool answerLost;
        // Ids the claimer returns when the claim succeeds. Empty with no lost answer models a
        // request that went through on an earlier attempt.
        std::vector<Runtime::Guid> answered;
        // The first run's outcome: faulted (the claim stays due) or the ids handed out.
        bool faults;
        std::vector<Runtime::Guid> handedOut;
        // A second run (the next reminder) and what it hands out; -1: not due.
        std::vector<Claims> secondServerClaims = {};
        std::vector<Runtime::Guid> secondHandedOut = {};
        // The first run is offline; whether its claim goes out.
        bool offline = false;
        // False for rows whose first run has no readable pass; such a run must neither send the
        // claim nor save the document.
        bool claims = true;
    };
    const Runtime::Guid tier = IdOf(100);
    // An id goes out when it is on record and the server holds it claimed. "answer lost, granted"
    // reads no claims, records 100, loses the answer, then reads 100 and hands it out. "answer
    // lost, not granted" still reads none afterwards, so the run faults and the record waits for
    // the second run. When the rewards tab's record already names 100, a first read that holds it
    // claimed settles it; when the first read fails, nothing is recorded, and the 100 read by the
    // second run counts as given earlier.
    const std::vector<Case> cases = {
        {"claim ok", {}, {std::vector<Guid>{}, std::vector<Guid>{tier}}, false, {tier}, false, {tier}},
        {"answer lost, granted", {}, {std::vector<Guid>{}, std::vector<Guid>{tier}}, true, {}, false, {tier}},
        {"answer lost, not granted",
         {},
         {std::vector<Guid>{}, std::vector<Guid>{}},
         true,
         {},
         true,
         {},
         {std::vector<Guid>{}, std::vector<Guid>{tier}},
         {tier}},
        {"answer and the read after lost, then the next reminder",
         {},
         {std::vector<Guid>{}, std::nullopt},
         true,
         {},
         true,
         {},
         {std::vector<Guid>{tier}},
         {tier}},
        {"an attempt got through, its retry answers nothing",
         {},
         {std::vector<Guid>{}, std::vector<Guid>{tier}},
         false,
         {},
         false,
         {tier}},
        {"the rewards tab's claim of the season was left unsettled",
         {tier.ToString()},
         {std::vector<Guid>{tier}},
         false,
         {},
         false,
         {tier}},
        {"the first read fails after the reward was given: nothing is claimed or given again",
         {},
         {std::nullopt, std::vector<Guid>{tier}},
         false,
         {},
         true,
         {},
         {std::vector<Guid>{tier}},
         {},
         false,
         false},
        {"a record left by a kill, the next run offline: kept for the run after",
         {tier.ToString()},
         {std::vector<Guid>{}},
         true,
         {},
         true,
         {},
         {std::vector<Guid>{tier}},
         {tier},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraceRig rig;
        rig.base.clock->now = At(10);
        for (size_t i = 0; i < rig.ended->Tiers.size(); ++i) {
            // Free rewards get the ids 100 to 103 and premium ones 200 to 203, so a mix-up of tier
            // or track shows in the ids.
            rig.ended->Tiers[i].FreeResource.Id = IdOf(100 + static_cast<int32_t>(i));
            rig.ended->Tiers[i].PremiumResource.Id = IdOf(200 + static_cast<int32_t>(i));
        }
        // 150 points reach the first tier only, and no premium resource is set, so 100 is the one
        // id that can be claimed.
        rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(IdOf(1))] = 150;
        if (!c.recorded.empty()) {
            rig.data->value->TierRewardClaimsPendingForSeasonId = IdOf(1).ToString();
            rig.data->value->TierRewardClaimsPending = c.recorded;
            // The marker says the season is done while ids are still pending. The pending ids must
            // win, or the unsettled reward would be lost.
            rig.data->value->SeenGracePopupForSeasonId = IdOf(1).ToString();
            EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod()) << "an unsettled claim keeps it due";
        }
        rig.server->claimsAfter = c.serverClaims;
        rig.server->offline = c.offline;
        rig.base.claimer->claimFails = c.answerLost;
        rig.base.claimer->claimedNow = c.answered;
        // A placeholder that tells "no save happened" from "an empty record was saved".
        std::vector<std::string> savedRecord{"not saved"};
        // Copies the record as it stands at each save, and the last save wins. The record is
        // emptied when the claim settles, so finding the id here shows it was saved while still
        // pending.
        rig.controller.SaveDocument = [&] { savedRecord = rig.data->value->TierRewardClaimsPending; };
        // The claimer may have been asked for ids without a hand-out following, so its asked ids
        // count only once a hand-out exists.
        auto handedOut = [&rig]() {
            return rig.base.claimer->handouts.empty() ? std::vector<Guid>{} : rig.base.claimer->askedIds;
        };

        auto flow = rig.controller.TriggerRewardsClaimFlow();
        // Only completion is asserted, since a fault is the expected outcome of several rows.
        ASSERT_TRUE(flow.IsCompleted());
        EXPECT_EQ(flow.IsFaulted(), c.faults);
        if (flow.IsFaulted()) (void)flow.Exception();
        if (c.claims) {
            EXPECT_EQ(savedRecord, std::vector<std::string>{tier.ToString()}) << "recorded and saved before the claim";
        } else {
            EXPECT_TRUE(rig.base.claimer->claimedSeasons.empty()) << "nothing is claimed on an unread pass";
            EXPECT_EQ(savedRecord, std::vector<std::string>{"not saved"});
            // Empty for the row whose first read failed and {100} for the offline row: a run that
            // could not read the pass neither adds to the record nor drops it.
            EXPECT_EQ(rig.data->value->TierRewardClaimsPending, c.recorded) << "the record is kept";
        }
        EXPECT_EQ(handedOut(), c.handedOut);
        EXPECT_LE(rig.base.claimer->handouts.size(), 1u);
        EXPECT_EQ(rig.controller.IsPreviousSeasonInGracePeriod(), c.faults) << "due while unsettled";
        if (!c.faults) {
            EXPECT_TRUE(rig.data->value->TierRewardClaimsPending.empty()) << "settled";
            // Settled rows end here. The rest goes on with the same rig, so the second run meets
            // the document the first one left behind.
            continue;
        }
        // Replaces what is left of the first script, so the second run starts at its own first
        // entry.
        rig.server->claimsAfter = c.secondServerClaims;
        rig.server->offline = false;
        rig.base.claimer->claimFails = false;
        // The second answer names nothing, so a hand-out can only come from the record and the
        // server's claims.
        rig.base.claimer->claimedNow = {};
        ASSERT_TRUE(rig.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
        EXPECT_EQ(handedOut(), c.secondHandedOut);
        // Counts both runs. The first one handed out nothing in these rows, so a total of one is
        // the second run's.
        EXPECT_EQ(rig.base.claimer->handouts.size(), c.secondHandedOut.empty() ? 0u : 1u) << "handed out once";
        EXPECT_TRUE(rig.data->value->TierRewardClaimsPending.empty());
        EXPECT_FALSE(rig.controller.IsPreviousSeasonInGracePeriod());
    }
}

// The rewards tab's claim of the running season, unsettled, is not the ended season's: the grace
// claim is recorded beside it and leaves it recorded; the record of a season that is neither
// running nor in its grace period is dropped, nothing could settle it.
TEST(GracePeriodRewardsTest, TheClaimIsRecordedBesideTheRunningSeasonsUnsettledOne) {
    GraceRig rig;
    rig.base.clock->now = At(10);
    rig.ended->Tiers[0].FreeResource.Id = IdOf(100);
    rig.resources->amounts[Resources::SeasonPassResourceIdHelper::GetPointsResourceId(IdOf(1))] = 150;
    // At time 10 season 2 is running and season 7 is in no blueprint. The first record has to
    // survive the flow and the second has to go.
    rig.data->value->SetTierRewardClaimsPending(IdOf(2).ToString(), {IdOf(300).ToString()});
    rig.data->value->SetTierRewardClaimsPending(IdOf(7).ToString(), {IdOf(400).ToString()});
    // The first read holds no claims and the next one holds 100. With the answer lost, that second
    // read is the only sign that the claim was granted.
    rig.server->claimsAfter = {std::vector<Runtime::Guid>{}, std::vector<Runtime::Guid>{IdOf(100)}};
    rig.base.claimer->claimFails = true;
    std::vector<std::string> savedRecord;
    // Asks for season 1 by its id, because several seasons have a record at this point.
    rig.controller.SaveDocument = [&] { savedRecord = rig.data->value->TierRewardClaimsPendingOf(IdOf(1).ToString()); };
    ASSERT_TRUE(rig.controller.TriggerRewardsClaimFlow().IsCompletedSuccessfully());
    EXPECT_EQ(savedRecord, std::vector<std::string>{IdOf(100).ToString()}) << "recorded before the claim";
    EXPECT_EQ(rig.base.claimer->askedIds, std::vector<Runtime::Guid>{IdOf(100)}) << "the lost answer's grant";
    EXPECT_TRUE(rig.data->value->TierRewardClaimsPendingOf(IdOf(1).ToString()).empty()) << "settled";
    EXPECT_EQ(rig.data->value->TierRewardClaimsPendingOf(IdOf(2).ToString()),
              std::vector<std::string>{IdOf(300).ToString()});
    EXPECT_EQ(rig.data->value->SeasonsWithTierRewardClaimsPending(), std::vector<std::string>{IdOf(2).ToString()});
}

// No points are set, so no tier is reached and there is no id a later read could settle. The
// failed request therefore faults the flow, and the marker stays unset for the next try.
TEST(GracePeriodRewardsTest, AFailedServerClaimLeavesTheClaimDue) {
    GraceRig rig;
    rig.base.clock->now = At(10);
    rig.base.claimer->claimFails = true;
    auto flow = rig.controller.TriggerRewardsClaimFlow();
    ASSERT_TRUE(flow.IsFaulted());
    (void)flow.Exception();
    EXPECT_FALSE(rig.data->value->SeenGracePopupForSeasonId.has_value());
    EXPECT_TRUE(rig.controller.IsPreviousSeasonInGracePeriod());
    EXPECT_TRUE(rig.base.claimer->handouts.empty());
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
