/*
 * Lets tests drive a real bracket view model without a server, a clock or a wallet. A test fills a
 * ViewModelRig and calls Make, which joins a fresh MakeEvent, the caller's progress and services
 * that read the rig's fields at the moment they are called, so a later change to the clock or the
 * gems acts on a model already made. Server calls land in FakeBracketController, which counts them
 * and answers from fields the test sets beforehand. MakeProgress and the rig must agree on who the
 * local player is. The reward factory and the popup stack work apart from the rig.
 */
#pragma once
// Test doubles of the bracket screens: a scripted tournament controller, an event with rewards
// 10/20/30/40/50, and a progress whose bracket is a consistent tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "game/deck/tests/RuleBreakingFakes.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Competitive::Bracket::Testing {

using GameServer::Common::Models::Events::BracketTournament::PlayerBracketScore;

// Minute zero of the event. Sign-up ends at minute 60, the rounds at 180, 300, 360 and 420, and
// the grace period at 450; the tests' expected times are offsets from here.
inline const Runtime::DateTime kStart(2026, 3, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);

inline GameServer::Common::Models::Rewards::Reward Feathers(int32_t quantity) {
    GameServer::Common::Models::Rewards::Reward reward;
    reward.Type = GameServer::Common::Models::Rewards::RewardType::Feathers;
    reward.Quantity = quantity;
    return reward;
}

// Sign-up 60 minutes, rounds 120, 120, 60, 60, grace 30; flock power 100, retry 25 gems.
inline BracketTournamentEvent MakeEvent() {
    auto config = std::make_shared<GameServer::Common::Models::Events::BracketTournamentEventConfiguration>();
    config->SignUpPeriodMinutes = 60;
    config->Round1PeriodMinutes = 120;
    config->Round2PeriodMinutes = 120;
    config->Round3PeriodMinutes = 60;
    config->Round4PeriodMinutes = 60;
    config->GracePeriodMinutes = 30;
    // FixedFlockPower starts at 100 as well, so a default rig stands exactly on the minimum.
    config->MinRequiredFlockPower = 100;
    config->RetryRunCost = 25;
    // The running totals 10, 30, 60, 100 and 150 all differ, so a total alone tells how many steps
    // a player has earned.
    config->RewardRound1 = std::vector{Feathers(10)};
    config->RewardRound2 = std::vector{Feathers(20)};
    config->RewardRound3 = std::vector{Feathers(30)};
    config->Reward2ndPlace = std::vector{Feathers(40)};
    config->Reward1stPlace = std::vector{Feathers(50)};
    BracketTournamentEvent event;
    event.SetId(Runtime::Guid::Parse("5b1c1f0e-1d2a-4c3b-9e8f-0a1b2c3d4e5f"));
    event.Type = GameServer::Common::Models::Events::EventType::BracketTournament;
    event.StartDate = kStart;
    // Sign-up and rounds add up to 420 minutes and the grace period brings the end to 450, so
    // EndDate lies after the grace period. The sum is written by hand and must follow any change
    // to the periods above.
    event.EndDate = kStart + Runtime::TimeSpan::FromMinutes(450);
    event.GracePeriod = Runtime::TimeSpan::FromMinutes(30);
    event.SetConfiguration(config);
    return event;
}

// MakeProgress adds the players in index order, so Players[i] is the player with this name for i.
inline std::string PlayerName(int32_t index) { return "p" + std::to_string(index); }

// Sixteen players p0..p15, round 1 in index order (match k: p2k against p2k+1). In every match
// the lower index goes on, except `local`, which wins its first `localWins` rounds (and loses
// the next). Every slot scores 100 plus its slot number. The winner is named in the grace period.
inline BracketTournamentEventViewModel::Progress MakeProgress(BracketTournamentState state, int32_t local,
                                                              int32_t localWins) {
    BracketTournamentEventViewModel::Progress progress;
    progress.State = state;
    progress.HasSignedUp = true;
    for (int32_t i = 0; i < 16; ++i) {
        GameServer::Common::Models::Players::PublicPlayer player;
        player.PlayerId = PlayerName(i);
        player.Name = "Name " + PlayerName(i);
        progress.Players.push_back(player);
    }
    std::vector<int32_t> round;
    for (int32_t i = 0; i < 16; ++i) round.push_back(i);
    // Slots run round after round: 0 to 15 for round 1, 16 to 23 for round 2, 24 to 27 for round
    // 3, 28 and 29 for the final. They are filled whatever `state` is, so later rounds hold
    // players even while an early one is in play.
    std::vector<int32_t> slots = round;
    for (int32_t r = 1; r <= 4; ++r) {
        std::vector<int32_t> next;
        for (size_t m = 0; m + 1 < round.size(); m += 2) {
            int32_t a = round[m];
            int32_t b = round[m + 1];
            int32_t winner = a < b ? a : b;
            // With local 10 and localWins 1, p10 beats p11, then loses to p8 in round 2. It is
            // then gone from `round`, and the later matches fall back to the lower index.
            if (a == local || b == local) {
                const int32_t other = a == local ? b : a;
                winner = r <= localWins ? local : other;
            }
            next.push_back(winner);
        }
        // The final's winner gets no slot, since no later match holds it; a slot here would make
        // 31 scores instead of 30.
        if (r < 4) slots.insert(slots.end(), next.begin(), next.end());
        else if (state == BracketTournamentState::GracePeriod) progress.TournamentWinner = progress.Players[next[0]];
        round = next;
    }
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        // Side B has the higher slot and so leads its match by one point, even where side A goes
        // on: p0 has 100 against p1 with 101, yet p0 stands in round 2. This separates results
        // read from the tree from results read from the scores.
        progress.BracketScores.push_back(PlayerBracketScore{slots[slot], 100 + static_cast<int32_t>(slot)});
    }
    return progress;
}

// Its tasks are already completed when returned, except for a fetch under an open pendingFetch, so
// a test can read Result() right after a call. Counters rise before the answer is chosen and
// therefore count failed calls too.
class FakeBracketController final : public Events::IBracketTournamentController {
public:
    using Progress = BracketTournamentEventViewModel::Progress;

    void Initialize() override {}
    void Dispose() override {}
    void UpdateNotificationBadgesForEvent(const GameServer::Common::Models::Events::Event&) override { ++badgeUpdates; }
    // The bare co_return makes this a generator that ends without yielding anything.
    Runtime::Generator<LocalNotification> GetLocalNotificationsToSchedule() override { co_return; }
    Runtime::Task<Events::BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid, Runtime::Guid, Runtime::DateTime, std::shared_ptr<RunValidation::Common::IRunValidationManager>,
        int32_t) override {
        return Runtime::FromResult(Events::BracketScoreSubmissionResult{});
    }
    Runtime::Task<BracketResult<std::optional<Progress>>> FetchTournamentProgressAsync(
        BracketTournamentEvent) override {
        ++fetches;
        // While this source is set, nextProgress and fetchError are ignored. The fetch stays open
        // until the test sets the source's result, and the test must reset the source to get the
        // plain answers back.
        if (pendingFetch) return pendingFetch->Task();
        return Runtime::FromResult(BracketResult<std::optional<Progress>>{nextProgress, fetchError});
    }
    Runtime::Task<BracketResult<bool>> SignUpPlayerAsync(BracketTournamentEvent) override {
        ++signUps;
        return Runtime::FromResult(signUpResult);
    }
    Runtime::Task<BracketResult<bool>> StartBracketTournamentRunAsync(BracketTournamentEvent, Runtime::Guid,
                                                                      int32_t roundNum, Runtime::DateTime roundEnd,
                                                                      std::shared_ptr<const PlayerProfile> opponent,
                                                                      int32_t opponentScore) override {
        ++runs;
        runRound = roundNum;
        runRoundEnd = roundEnd;
        // A missing opponent, player or id is recorded as empty text instead of being
        // dereferenced.
        runOpponent = opponent && opponent->Player ? opponent->Player->PlayerId.value_or("") : "";
        runOpponentScore = opponentScore;
        return Runtime::FromResult(runResult);
    }
    Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> PurchaseRetryTicketAsync(
        BracketTournamentEvent) override {
        ++purchases;
        return Runtime::FromResult(purchaseResult);
    }
    Runtime::Task<BracketResult<std::optional<Reward>>> ClaimRewardsAsync(BracketTournamentEvent) override {
        ++claims;
        return Runtime::FromResult(claimResult);
    }

    // Empty by default, so a fetch brings neither progress nor an error. A test that expects a
    // refresh to change the model must fill this first.
    std::optional<Progress> nextProgress;
    std::optional<Online::DetailedErrorResponse> fetchError;
    std::optional<Runtime::TaskCompletionSource<BracketResult<std::optional<Progress>>>> pendingFetch;
    BracketResult<bool> signUpResult{true, std::nullopt};
    BracketResult<bool> runResult{true, std::nullopt};
    BracketResult<BracketTournamentPurchaseStatus> purchaseResult{BracketTournamentPurchaseStatus::Success,
                                                                  std::nullopt};
    BracketResult<std::optional<Reward>> claimResult{std::nullopt, std::nullopt};
    int32_t fetches = 0, signUps = 0, runs = 0, purchases = 0, claims = 0, badgeUpdates = 0;
    int32_t runRound = 0, runOpponentScore = 0;
    Runtime::DateTime runRoundEnd;
    std::string runOpponent;
};

class FixedFlockPower final : public Flock::IHiddenFlockPowerCalculator {
public:
    int32_t Calculate() override { return power; }
    int32_t power = 100;
};

// Everything a view model needs, with the local player, the clock and the gems to set.
struct ViewModelRig {
    // Models made by one rig share the controller, the event data and the flock power, so call
    // counts and seen markers carry over between them.
    std::shared_ptr<FakeBracketController> controller = std::make_shared<FakeBracketController>();
    std::shared_ptr<Events::BracketTournamentEventData> eventData =
        std::make_shared<Events::BracketTournamentEventData>();
    std::shared_ptr<FixedFlockPower> flockPower = std::make_shared<FixedFlockPower>();
    // Must name the player whose index went to MakeProgress as `local`: "p10" goes with 10.
    std::string localId = "p10";
    Runtime::DateTime now = kStart;
    int32_t gems = 0;
    int32_t saves = 0;

    std::shared_ptr<BracketTournamentEventViewModel> Make(BracketTournamentEventViewModel::Progress progress,
                                                          bool returning = false) {
        BracketTournamentEventViewModel::Services services;
        services.Controller = controller;
        // The services capture the rig's address, so the rig must outlive the model and stay in
        // place; changing a copy of the rig would not reach the model.
        services.LocalPlayerId = [this] { return localId; };
        services.ServerNow = [this] { return now; };
        services.Gems = [this] { return gems; };
        services.SaveToLocalStorage = [this] { ++saves; };
        return std::make_shared<BracketTournamentEventViewModel>(MakeEvent(), std::move(progress), eventData, returning,
                                                                 flockPower, std::move(services));
    }
};

using Cards::Testing::PlainReward;

// Makes plain rewards by type and amount and records their sources; the other forms are not used.
inline std::shared_ptr<Rewards::Testing::FakeRewardFactory> PlainRewardFactory() {
    auto factory = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    factory->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) {
        // A call through another entry throws, so a test notices it at once instead of getting a
        // reward built from the wrong fields.
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) throw Runtime::NotImplementedException();
        return std::make_shared<PlainReward>(call.type, call.amount);
    };
    return factory;
}

// Counts the connecting popups shown and closed; a close ends at once.
class RecordingConnectingPopups final : public UI::IConnectingPopupStack {
public:
    // Refers back to the stack that made it, so the stack must outlive its popups.
    class Popup final : public UI::IConnectingPopup {
    public:
        explicit Popup(RecordingConnectingPopups& owner) : m_owner(owner) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            // Counted when the close is requested, not when the returned wait ends; two requests
            // on one popup count as two.
            ++m_owner.closes;
            return std::make_shared<Engine::WaitUntil>([] { return true; });
        }

    private:
        RecordingConnectingPopups& m_owner;
    };
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext context) override {
        ++shows;
        type = context.Type;
        return std::make_shared<Popup>(*this);
    }
    int32_t shows = 0;
    int32_t closes = 0;
    // Holds the type of the latest popup. Before the first one it is just this start value, so
    // check `shows` along with it.
    UI::ConnectionType type = UI::ConnectionType::Facebook;
};

}  // namespace Brask::Tezra::Competitive::Bracket::Testing
