/*
 * Supplies small builders for reward lists and leaderboard rows, plus doubles that derive from the
 * production classes so that presenters accept them unchanged. A test writes the provider's public
 * fields and the next getter call returns the new value. Nothing checks one field against another,
 * so a test has to keep place, board and scored consistent by itself. A claim hands out the task
 * of a source that stays open, which lets a test look at the screen before it decides the outcome.
 */
#pragma once
// Doubles of the clan climb's provider and claim handler for the tests of its screens: the
// provider answers from plain fields, the claim handler records each claim and answers it when
// the test completes its source.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "events/core/clan_climb/ClanClimbClaimHandler.h"
#include "events/core/clan_climb/ClanClimbProvider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/players/PublicPlayer.h"
#include "social/ports/IGUIClanAvatar.h"

namespace ClanClimbScreensTests {

namespace ClanClimb = ::Brask::Tezra::Events::ClanClimb;

// Keeps the thresholds in the order given, without sorting, so tests can pass them shuffled.
inline ClanClimb::MilestoneRewardList Milestones(const std::vector<int32_t>& thresholds) {
    auto list = std::make_shared<std::vector<ClanClimb::MilestoneReward>>();
    for (int32_t threshold : thresholds) {
        ClanClimb::MilestoneReward milestone;
        milestone.Threshold = threshold;
        // An empty list and not a null pointer, so code that walks the rewards needs no special
        // case for these milestones.
        milestone.Rewards = std::make_shared<std::vector<ClanClimb::RewardQuantityWithReplacement>>();
        list->push_back(milestone);
    }
    return list;
}

// `rewardsPerPlace[i]` reward entries for place i.
inline ClanClimb::PlacementRewardList Placements(const std::vector<size_t>& rewardsPerPlace) {
    // A count of 0 still takes up a place: {2, 0, 1} makes three placements, the middle one with
    // an empty reward list.
    auto list = std::make_shared<std::vector<ClanClimb::PlacementReward>>();
    for (size_t count : rewardsPerPlace) {
        ClanClimb::PlacementReward placement;
        // Creates that many default-constructed entries; their number is the one thing that sets
        // one placement apart from another.
        placement.Rewards = std::make_shared<std::vector<ClanClimb::RewardQuantityWithReplacement>>(count);
        list->push_back(placement);
    }
    return list;
}

inline ClanClimb::ClanClimbLeaderboardPlayer Row(const std::string& id, int32_t floors) {
    ClanClimb::ClanClimbLeaderboardPlayer row;
    row.Player.PlayerId = id;
    // The name is derived from the id, so Row("ann", 5) is shown as "Name ann".
    row.Player.Name = "Name " + id;
    row.FloorsClimbed = floors;
    return row;
}

// A clan avatar widget that remembers whom it shows; registered as "Tests.ClanClimbAvatar".
class FakeAvatar final : public Engine::Behaviour, public ::Brask::Tezra::Social::IGUIClanAvatar {
public:
    void Init(const ::Brask::Tezra::GameServer::Common::Models::Players::PublicPlayer& member) override {
        // A member without an id leaves an empty text, which looks the same as an avatar that was
        // never initialized.
        shown = member.PlayerId.value_or("");
    }
    std::string shown;

    // Call this before instantiating a template that names the type.
    static void Register() { Engine::ComponentRegistry::Register<FakeAvatar>("Tests.ClanClimbAvatar"); }
};

class FakeProvider final : public ClanClimb::ClanClimbProvider {
public:
    // The base's default constructor spares the double the handler, session and clan that a real
    // provider takes.
    FakeProvider() = default;

    Runtime::DateTime GetGracePeriodBeginDate() override { return graceBegin; }
    Runtime::DateTime GetEventEndDate() override { return end; }
    Runtime::Guid GetEventId() override { return Runtime::Guid(); }
    bool IsInGrace() override { return inGrace; }
    // The co_return makes this a coroutine, so the exception below ends up in the returned task
    // and is not thrown at the caller.
    Runtime::Task<void> FetchAsync() override {
        // Counted before the failure check, so failed attempts are included. A failure leaves
        // hasProgress as it was.
        ++fetches;
        if (fetchFails) throw Runtime::InvalidOperationException("no answer");
        hasProgress = true;
        co_return;
    }
    bool IsRunning() override { return true; }
    // Derived from the same flag as IsInGrace, so the two can't both be true.
    bool IsRunningNotInGrace() override { return !inGrace; }
    bool HasProgress() const override { return hasProgress; }
    std::vector<ClanClimb::ClanClimbLeaderboardPlayer> GetLeaderboard() override { return board; }
    int32_t GetPlayerLeaderboardIndex() override { return place; }
    bool HasPlayerScored() override { return scored; }
    int32_t GetTotalFloorsClimbed() override { return total; }
    int32_t GetClaimableMilestoneMinIndex() override { return claimableMin; }
    ClanClimb::PlacementRewardList GetPlacementRewards() override { return placements; }
    ClanClimb::MilestoneRewardList GetMilestoneRewards() override { return milestones; }
    ClanClimb::ClanPlayer GetClanPlayer() override { return player; }
    bool HasClaimedMilestone(int32_t milestoneIndex) override { return claimed.contains(milestoneIndex); }
    bool CanClaimPlacementRewards() override { return canClaimPlacement; }
    bool HasClan() override { return true; }

    Runtime::DateTime graceBegin;
    Runtime::DateTime end;
    bool inGrace = false;
    // Starts as if a fetch had already succeeded; a test of the first fetch has to clear it.
    bool hasProgress = true;
    bool fetchFails = false;
    int fetches = 0;
    std::vector<ClanClimb::ClanClimbLeaderboardPlayer> board;
    int32_t place = -1;
    bool scored = false;
    int32_t total = 0;
    int32_t claimableMin = 0;
    // Both reward lists start empty but not null, matching what the builders return.
    ClanClimb::PlacementRewardList placements = Placements({});
    ClanClimb::MilestoneRewardList milestones = Milestones({});
    ClanClimb::ClanPlayer player;
    std::set<int32_t> claimed;
    bool canClaimPlacement = false;
};

class FakeClaimHandler final : public ClanClimb::ClanClimbClaimHandler {
public:
    FakeClaimHandler() = default;

    Runtime::Task<bool> ClaimMilestoneAsync(const std::vector<ClanClimb::MilestoneReward>&,
                                            int32_t milestoneIndex) override {
        milestoneClaims.push_back(milestoneIndex);
        // A new source replaces the previous one, so a test should complete one claim before it
        // triggers the next; after that the earlier source can't be reached through answer.
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    }
    Runtime::Task<bool> ClaimPlacementRewardsAsync(const ClanClimb::PlacementReward& placementReward) override {
        // A placement without a reward list is recorded as 0, the same as one with an empty list.
        placementClaims.push_back(placementReward.Rewards ? placementReward.Rewards->size() : 0);
        answer = Runtime::TaskCompletionSource<bool>();
        return answer.Task();
    }
    Runtime::Task<void> ClaimRewardsAsync(const std::vector<ClanClimb::RewardQuantityWithReplacement>&) override {
        // Completes at once and leaves no record, so tests can't observe this call.
        return Runtime::CompletedTask();
    }

    std::vector<int32_t> milestoneClaims;
    // The size of each claimed placement reward, which tells the places apart.
    std::vector<size_t> placementClaims;
    // Shared by milestone and placement claims: it belongs to whichever was made last.
    Runtime::TaskCompletionSource<bool> answer;
};

}  // namespace ClanClimbScreensTests
