/*
 * The rig ties the fakes together: it places the analytics ones in the service locator, so code
 * under test finds them there while the test reads the same objects through the rig's fields.
 * Events end up in the logger, and OwnEvents strips what the player-state and session fakes
 * contribute before a comparison. The claimer works in both directions, answering from fields the
 * test sets and noting what it was asked. The throwing server is a base to derive from, so a
 * narrower fake overrides just the calls it means to answer.
 */
#pragma once
// Fakes of the season pass's analytics and reward tests: an analytics logger that keeps every event,
// player-state and session analytics that add a field each (the player state also offers a
// "reward_tier" of its own, which must never replace an event's), a reward with given data, a rewards
// claimer whose notifications the test raises and whose server claims it scripts, a game server
// never to be asked, an online session, and a rig that puts the three analytics services into the
// service locator for its lifetime.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"
#include "backend/vantor/ISessionManager.h"
#include <optional>
#include <stdexcept>

namespace Brask::Tezra::SeasonPass::TestFakes {

using Sent = std::pair<std::string, Analytics::AnalyticsFields>;

class AnalyticsLogger final : public Analytics::IAnalyticsLogger {
public:
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        // Copies the fields at the time of the call, in call order, so later changes by the sender
        // do not alter the record.
        sent.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
    // The events without the fields the player state and the session added.
    std::vector<Sent> OwnEvents() const {
        // Works on a copy, so `sent` keeps the full fields for tests that want to see them.
        std::vector<Sent> own = sent;
        for (auto& event : own) {
            event.second.Remove("player_state");
            event.second.Remove("session");
            const auto* tier = event.second.Find("reward_tier");
            // Drops the tier only when it holds the player state's marker. An event with its own
            // tier "3" keeps it; had the marker taken its place, the field would be gone here and
            // the comparison would fail.
            if (tier != nullptr && *tier == "player-state") event.second.Remove("reward_tier");
        }
        return own;
    }
    std::vector<Sent> sent;
};

class PlayerStateAnalytics final : public Analytics::IPlayerStateAnalytics {
public:
    void SetPlayerState(Analytics::AnalyticsFields& fields) override {
        // Shares its name with a field that events may carry on purpose. The value is one no real
        // tier has, which is how OwnEvents tells the two apart.
        fields.Add("reward_tier", "player-state");
        fields.Add("player_state", "1");
    }
};

class SessionAnalytics final : public Analytics::ISessionAnalytics {
public:
    // The name has to match the one OwnEvents removes, or each expected event would show an extra
    // field.
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Add("session", "1"); }
    int SessionCount() const override { return 1; }
};

// Returns its data exactly as given. Nothing ties that data to the type and amount, so a test that
// needs them to agree must pass matching values.
class DataReward final : public Tezra::Rewards::IReward {
public:
    DataReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount, Tezra::Rewards::RewardData data)
        : m_type(type), m_amount(amount), m_data(std::move(data)) {}
    GameServer::Common::Models::Rewards::RewardType RewardType() const override { return m_type; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return {}; }
    Tezra::Rewards::RewardData ToDictionary() const override { return m_data; }

private:
    GameServer::Common::Models::Rewards::RewardType m_type;
    int32_t m_amount;
    Tezra::Rewards::RewardData m_data;
};

class RewardsClaimer final : public EndChest::ISeasonPassRewardsClaimer {
public:
    // Code under test subscribes through this reference, and the test raises the same event
    // through the public `rewardClaimed`. The reference points into the claimer, which must
    // outlive its use.
    Runtime::EventSource<const EndChest::SeasonPassRewardClaimedContext&>& RewardClaimed() override {
        return rewardClaimed;
    }
    Runtime::EventSource<bool>& ReachedLastTier() override { return reachedLastTier; }
    Runtime::Task<std::vector<Runtime::Guid>> GetClaimedRewardsAsync(Runtime::Guid seasonId) override {
        // Noted before the failure below, so an attempt that fails still counts.
        claimedSeasons.push_back(seasonId);
        // The error is placed in the task, so it reaches the caller on await, as a failed server
        // call would.
        if (claimFails)
            return Runtime::FromException<std::vector<Runtime::Guid>>(
                std::make_exception_ptr(Runtime::InvalidOperationException("offline")));
        return Runtime::FromResult(claimedNow);
    }
    Runtime::Task<EndChest::RewardHandout> GetAllRewardsToClaimAsync(
        int32_t tier, std::vector<Blueprints::SeasonPassTierBlueprint>, bool isPremium,
        std::vector<Runtime::Guid> claimedRewardIds,
        std::set<GameServer::Common::Models::Rewards::RewardType> skipped) override {
        // Only the latest question is kept, each call overwriting the one before; the tier
        // blueprints are not recorded.
        askedTier = tier;
        askedPremium = isPremium;
        askedIds = std::move(claimedRewardIds);
        askedSkipped = std::move(skipped);
        // Answers with a copy, so the same handout can be given again on the next call.
        return Runtime::FromResult(tierRewards);
    }
    Runtime::Task<void> ShowHandoutAsync(EndChest::RewardHandout rewards) override {
        handouts.push_back(std::move(rewards));
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowHandoutAsync(int32_t, std::vector<Blueprints::SeasonPassTierBlueprint>, bool,
                                         std::vector<Runtime::Guid>) override {
        // Leaves no trace: `handouts` lists just the calls that passed a finished handout, so an
        // empty list does not prove that this overload was not used.
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowClaimRewardHandoutFlow(EndChest::QuestRewards rewards, int32_t points, int32_t tier,
                                                   std::map<int32_t, int32_t>) override {
        // Keeps rewards, points and tier in the order of QuestHandout's fields, and drops the map.
        questHandouts.push_back({std::move(rewards), points, tier});
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ClaimEndChestAsync(Runtime::Guid seasonId) override {
        chestClaims.push_back(seasonId);
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ShowClaimRewardHandoutFlowAsync(std::vector<Tezra::Rewards::RewardPtr>, bool, int32_t,
                                                        int32_t) override {
        return Runtime::CompletedTask();
    }

    struct QuestHandout {
        EndChest::QuestRewards rewards;
        int32_t points = 0;
        int32_t tier = 0;
    };
    std::vector<QuestHandout> questHandouts;
    Runtime::Event<const EndChest::SeasonPassRewardClaimedContext&> rewardClaimed;
    Runtime::Event<bool> reachedLastTier;
    // What a successful claim returns. It is not used up by a claim, so it stays the answer until
    // the test changes it.
    std::vector<Runtime::Guid> claimedNow;
    bool claimFails = false;
    EndChest::RewardHandout tierRewards;
    std::vector<Runtime::Guid> claimedSeasons;
    // -1 stands for "not asked yet", which keeps a question about tier 0 distinguishable.
    int32_t askedTier = -1;
    bool askedPremium = false;
    std::vector<Runtime::Guid> askedIds;
    std::set<GameServer::Common::Models::Rewards::RewardType> askedSkipped;
    std::vector<EndChest::RewardHandout> handouts;
    std::vector<Runtime::Guid> chestClaims;
};

// A game server whose every call fails the test as not used: a fake that answers some calls
// overrides those.
class UnusedPassServer : public ApiGateway::IPlayerSeasonPassClient, public ApiGateway::IPlayerSeasonPassReader {
public:
    // Throws from the call itself and not through a faulted task, so the error arises even where
    // the caller would drop the task.
    Runtime::Task<std::optional<Players::PlayerSeasonPassResponse>> TryGetAsync(Runtime::Guid,
                                                                                Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>>,
                                                               Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<std::vector<Runtime::Guid>> ClaimTierResourcesAsync(Runtime::Guid,
                                                                      Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestAsync(Runtime::Guid, int32_t,
                                                                                  Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<std::vector<Quests::PlayerSeasonPassQuest>> IncrementQuestRangeAsync(
        Quests::IncrementQuestRangeRequest, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<void> ClaimSeasonEndChestsAsync(Runtime::Guid, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Players::PlayerSeasonPassResponse> GetAsync(Runtime::Guid, Runtime::CancellationToken) override {
        throw std::logic_error("not used");
    }
    Runtime::Task<Purchases::PurchaseConsumptionResponse> ConsumePremiumSeasonPassPurchaseAsync(
        Purchases::PurchaseConsumptionRequest) override {
        throw std::logic_error("not used");
    }
};

// A game server that the test never expects to be asked.
class NoServer final : public UnusedPassServer {};

// The answers describe one consistent state, connected and not offline. A variant that changes one
// has to change the others with it, as code may ask in any of these forms.
class OnlineSession final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return true; }
    bool IsOfflineMode() override { return false; }
    bool IsOfflineModeOrSessionNotConnected() override { return false; }
    bool IsOfflineModeOrInternetNotReachable() override { return false; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(false); }
};

class NoBlueprintClients final : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    // With a null client the rig's season provider can be built but has nothing to fetch through,
    // so seasons must reach it some other way.
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return nullptr; }
};

// Create one rig at a time. The locator has a single place for each service type, so a second rig
// would take over the first one's places and empty them when it ends.
struct AnalyticsRig {
    // Starts from a fixed UTC moment, so results do not hang on the machine's date or time zone.
    // It must stay above `seasons`, whose initializer takes this pointer.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons =
        std::make_shared<Blueprints::SeasonalBlueprintProvider>(std::make_shared<NoBlueprintClients>(), clock,
                                                                std::make_shared<FakeDebugLogger>());
    std::shared_ptr<AnalyticsLogger> logger = std::make_shared<AnalyticsLogger>();
    std::shared_ptr<PlayerStateAnalytics> playerState = std::make_shared<PlayerStateAnalytics>();
    std::shared_ptr<SessionAnalytics> session = std::make_shared<SessionAnalytics>();
    std::shared_ptr<RewardsClaimer> claimer = std::make_shared<RewardsClaimer>();

    // The members are ready before this body runs, so the locator gets the very objects the fields
    // hold. Code that looks up analytics has to run while the rig is alive.
    AnalyticsRig() {
        ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(logger);
        ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(playerState);
        ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(session);
    }
    // Sets the places to null and does not bring back what was there before, so nothing of one
    // test's analytics leaks into the next.
    ~AnalyticsRig() {
        ::ServiceLocator<Analytics::IAnalyticsLogger>::SetService(nullptr);
        ::ServiceLocator<Analytics::IPlayerStateAnalytics>::SetService(nullptr);
        ::ServiceLocator<Analytics::ISessionAnalytics>::SetService(nullptr);
    }
    // A copy's destructor would empty the locator while the original was still in use, so copying
    // is ruled out.
    AnalyticsRig(const AnalyticsRig&) = delete;
    AnalyticsRig& operator=(const AnalyticsRig&) = delete;

    // A claimer whose EndChestClaimed the test raises.
    std::shared_ptr<EndChest::EndChestRewardsClaimer> EndChestClaimer() const {
        // Wraps the rig's own claimer, so what it passes on is recorded in `claimer`. The five
        // other dependencies are null, which limits tests to paths that do not touch them.
        return std::make_shared<EndChest::EndChestRewardsClaimer>(claimer, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
};

}  // namespace Brask::Tezra::SeasonPass::TestFakes
