/*
 * The public fields here are both script and record: a test sets values such as `connected`,
 * `scores` or `confirm` before the code under test runs, and reads `ends`, `lines`, `asked` or
 * `updates` afterwards. Nothing waits on real time or a network, since tasks are built from a
 * ready result or a ready error. Some fakes implement an interface outright, while others derive
 * from a real controller and override just the calls a test needs to steer. Methods that throw
 * std::logic_error mark calls the screens are not expected to make, so an unplanned call shows up
 * instead of being ignored.
 */
#pragma once
// Fakes the season-pass screen tests share: a countdown that keeps what it is given, a settable
// connection, an advisor that records its lines, a back-button handler that counts, a state
// machine with a settable current state, and an event bus that keeps the state requests.

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "season_pass/services/BackButtonHandler.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::ScreenFakes {

namespace RewardModels = GameServer::Common::Models::Rewards;

// Never fires by itself: a test plays the passing of time by calling the stored `expired` or
// `until`. Both expiry queries answer false whatever date they get, so code that asks first sees a
// timer still running.
class Countdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired) override { throw std::logic_error("not used"); }
    void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) override {
        // Three start overloads append to the same vector, so `ends` gives the order of starts
        // across them. The callback is different: a later start of the same kind overwrites the
        // earlier one.
        ends.push_back(endTime);
        expired = std::move(onExpired);
    }
    // Leaves `expired` and `until` as they were, so after this start they may still hold a
    // callback from an earlier deadline.
    void StartUpdate(Runtime::DateTime endTime) override { ends.push_back(endTime); }
    void StartUpdateUntil(OnExpiredShouldStop) override { throw std::logic_error("not used"); }
    void StartUpdateUntil(Runtime::DateTime endTime, OnExpiredShouldStop onExpired) override {
        ends.push_back(endTime);
        until = std::move(onExpired);
    }
    // Counts the stop but keeps the stored callbacks, so a test can still call one afterwards to
    // see how the screen takes a late expiry.
    void StopUpdate() override { ++stops; }
    // The parameter hides the field of the same name, hence `this->`; just the last key set is
    // kept.
    void SetTimerLocalizationKey(const std::string& key) override { this->key = key; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        throw std::logic_error("not used");
    }
    std::vector<Runtime::DateTime> ends;
    OnExpired expired;
    OnExpiredShouldStop until;
    std::string key;
    int stops = 0;
};

// `fails` takes precedence over `connected`: while it is set, the check ends in an error whatever
// the connection says.
class Connection final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showPopup, bool closable) override {
        // Recorded before the failure test, so a check that fails is counted too. The flags keep
        // the parameter order: a silent, closable check without a popup adds {true, false, true}.
        asked.push_back({silent, showPopup, closable});
        // The error travels inside the task, so the caller meets it when it awaits the result and
        // not at the call itself.
        if (fails) return Runtime::FromException<bool>(std::make_exception_ptr(std::runtime_error("check failed")));
        return Runtime::FromResult(connected);
    }
    bool connected = true;
    bool fails = false;
    std::vector<std::vector<bool>> asked;
};

// One recorded call of the advisor. It notes whether an offset was passed, not which one.
struct AdvisorLine {
    std::string key;
    float seconds = 0.0f;
    Tezra::StartScreen::AdvisorSide side = Tezra::StartScreen::AdvisorSide::Left;
    std::string character;
    bool hasOffset = false;
};

class Advisor final : public Tezra::StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, Tezra::StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        lines.push_back({key, seconds, side, character, offset.has_value()});
    }
    void ShowLocalized(const std::string& text, float seconds, Tezra::StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3> offset) override {
        // Goes through Show, so localized text lands in `key` and the two kinds of call look alike
        // in `lines`.
        Show(text, seconds, side, character, offset);
    }
    void Hide() override { ++hides; }
    // Already complete, whether or not Hide was called, so a flow that waits for the bird runs
    // straight on.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<AdvisorLine> lines;
    int hides = 0;
};

class BackButton final : public Services::IBackButtonHandler {
public:
    void Execute() override { ++executions; }
    int executions = 0;
};

class StateMachine final : public GameStates::IGameStateMachine {
public:
    ::Code::System::GameState MoveTo(::Code::System::GameState target, const GameStateChangeEventArgs*) override {
        // Stores the target and returns it in one step. No transition is refused and the event
        // arguments are ignored, so a test can also assign `state` directly to the same effect.
        return state = target;
    }
    bool HasCurrentState() const noexcept override { return true; }
    ::Code::System::GameState CurrentState() const override { return state; }
    ::Code::System::GameState state = ::Code::System::GameState::StartScreen;
};

// The application's bus, keeping the states requested on it.
struct StateRequests {
    // Created by its initializer before the constructor body runs, which needs the bus to register
    // on.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<::Code::System::GameState> requested;
    StateRequests() {
        // The handler captures `this`, so the struct must stay at its address and outlive every
        // state change raised on the bus. A copy would share the bus, yet requests would still
        // land in the original's `requested`.
        events->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& change) { requested.push_back(change.RequestedState()); });
    }
};

// A bundle store that has nothing.
class NoBundles final : public ::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider {
public:
    using Result = ::Brask::Frameworks::Assets::AssetBundles::AssetLookupResult;
    using AssetType = ::Brask::Frameworks::Assets::AssetType;
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, AssetType) override {
        // A miss is a normal answer, not an error: the flag is false and the asset null, which
        // leads callers down their path for an absent bundle.
        return Runtime::FromResult(Result(false, nullptr));
    }
    Runtime::Task<Result> TryGetAssetOfTypeAsync(std::string, std::string, AssetType) override {
        return Runtime::FromResult(Result(false, nullptr));
    }
    bool TryGetAssetOfType(const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        // The output pointer is left untouched, so a caller has to go by the returned flag.
        return false;
    }
    bool TryGetAssetOfType(const std::string&, const std::string&, AssetType,
                           std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {
        return false;
    }
    Runtime::Task<> UnloadBundledAssetAsync(std::string) override { return Runtime::CompletedTask(); }
};

// The claimable-rewards provider over the rig's seasons, with a settable premium answer.
class Premium final : public Tiers::SeasonPassClaimableRewardsProvider {
public:
    // Builds the real provider on fakes. The same `seasons` object goes to the provider, the
    // cache, the quest processor and the tier controller, so they cannot disagree about the
    // season. Both servers given to the cache throw when asked, so a path that reaches for the
    // network fails loudly.
    explicit Premium(TestFakes::AnalyticsRig& base)
        : SeasonPassClaimableRewardsProvider(
              base.seasons,
              std::make_shared<Players::PlayerSeasonPassCacheController>(
                  std::make_shared<TestFakes::NoServer>(), std::make_shared<TestFakes::NoServer>(), base.seasons,
                  std::make_shared<Quests::ServerSideQuestProcessor>(
                      base.clock, base.seasons, std::make_shared<TestFakes::Section<SeasonPassData>>()),
                  std::make_shared<TestFakes::FakeDebugLogger>()),
              std::make_shared<Tiers::SeasonPassTierController>(base.seasons, base.clock),
              std::make_shared<TestFakes::FakeConfigurationDataProvider<SeasonPassConfiguration>>(),
              std::make_shared<TestFakes::OnlineSession>(), std::make_shared<TestFakes::HeldResources>(),
              std::make_shared<TestFakes::ObjectStore>()) {}
    // Read afresh on each call, so a test can flip `owned` midway to play a purchase.
    bool IsPremiumAvailable() const override { return owned; }
    bool owned = false;
};

// Confirms the ids it is told to (all asked when none are named).
class ClaimServer final : public TestFakes::UnusedPassServer {
public:
    Runtime::Task<Quests::ClaimQuestResponse> ClaimQuestsAsync(std::optional<std::vector<Runtime::Guid>> ids,
                                                               Runtime::CancellationToken) override {
        // Absent ids are recorded as an empty list, so `asked` does not tell "no ids given" from
        // "an empty list given". The entry is made before the refusal, so refused claims are
        // counted as well.
        asked.push_back(ids.value_or(std::vector<Runtime::Guid>{}));
        if (refuse)
            return Runtime::FromException<Quests::ClaimQuestResponse>(
                std::make_exception_ptr(Runtime::InvalidOperationException("refused")));
        Quests::ClaimQuestResponse answer;
        // Asked for A and B, it answers A and B while `confirm` is unset, and just A when
        // `confirm` holds A. An empty list in `confirm` is not the same as unset: it confirms
        // nothing.
        answer.ClaimedQuestIds = confirm ? *confirm : asked.back();
        return Runtime::FromResult(answer);
    }
    std::vector<std::vector<Runtime::Guid>> asked;
    std::optional<std::vector<Runtime::Guid>> confirm;
    bool refuse = false;
};

// Scores read in turn (the last one repeats); records the milestone updates.
class TierScores final : public Tiers::SeasonPassTierController {
public:
    using SeasonPassTierController::SeasonPassTierController;
    int64_t GetCurrentSeasonScore(Tiers::PlayerResources&,
                                  const Players::PlayerSeasonPassCacheController&) const override {
        // With {150, 260} the reads give 150, 260, 260 and so on: at the third, min(2, 1) picks
        // index 1. `scores` must not be empty, because size() - 1 would wrap round and at() would
        // throw.
        int64_t score = scores.at(std::min(reads, scores.size() - 1));
        ++reads;
        return score;
    }
    // Replaces the base's update altogether, so no milestone is moved; the pair holds the points
    // first, then the earlier value.
    void UpdateMilestoneIndex(int64_t points, int32_t before) override { updates.push_back({points, before}); }
    std::vector<int64_t> scores{150, 260};
    // Mutable because the score getter is const yet has to advance. It goes on counting past the
    // last score, so it also tells how many reads were made.
    mutable size_t reads = 0;
    std::vector<std::pair<int64_t, int32_t>> updates;
};

// Accepts whatever id it is asked about and gives a Feathers reward in return. Just the amount
// comes through from the request, so tests can check amounts but not kinds or ids.
class AnyRewards final : public Tezra::Rewards::Mapping::IRewardHandler {
public:
    bool CanHandle(RewardModels::RewardId) override { return true; }
    Tezra::Rewards::RewardPtr CreateReward(RewardModels::RewardId, RewardModels::RewardSource,
                                           int32_t amount) override {
        return std::make_shared<Tezra::Rewards::BaseReward>(RewardModels::RewardType::Feathers, amount, "", "", "");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::SeasonPass::ScreenFakes
