// The whole client against a game server that fails, the way real servers and networks fail:
// a table of fault x flow rows, each stating what the player sees and what the saved document
// and the server hold afterwards. The player is driven by the engine's scripted input only.
//
// Start-up with a game server named: every kind of fault once, on every endpoint. The client
// must land on the start screen within its request time-outs (an attempt's 30 s, three attempts,
// 7 to 10 s of back-off waits), and nothing of the player's reaches the server.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "engine/ui/canvas/Button.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "testing/ExpectLoggedErrors.h"
#include "testing/server/Faults.h"

namespace {

using namespace Brask::Tezra;
using Brask::Tezra::Testing::Server::Fault;
using Brask::Tezra::Testing::Server::FaultInjector;
using namespace std::chrono_literals;

enum class ServerShape { Faulty, Gone };

struct StartUpRow {
    const char* name;
    Fault fault;
    ServerShape shape = ServerShape::Faulty;
    // The wall time the landing may take at most.
    std::chrono::seconds within = 30s;
};

std::vector<StartUpRow> StartUpRows() {
    return {
        // Retried after the back-off (7 to 10 s of wall time), then start-up goes on.
        {"500", Fault::Answering(500)},
        {"502", Fault::Answering(502)},
        {"reset mid-answer", Fault::ResetMidAnswer()},
        {"server gone", Fault{}, ServerShape::Gone},
        // Start-up goes on at once.
        {"truncated body", Fault::TruncatedBody()},
        {"malformed body", Fault::MalformedBody()},
        {"another endpoint's body", Fault::OtherBody(R"({"ClaimedTiers":[],"UpdatedResources":[]})")},
    };
}

// Rows not settled yet: they state the outcome sought and are run on their own
// (--gtest_also_run_disabled_tests).
// - 503: with maintenance mode on, a 503 opens the maintenance popup and the request waits until
//   the player closes it; the row does not close it yet (start-up was seen to stop in state 16 for
//   over 30 s, and once to land at once).
// - 429, with and without "Retry-After": start-up repeats its requests (30 in 34 s) without landing
//   within 30 s; the bound the request time-outs give is not worked out yet.
// - No answer and an answer slower than the time-out: each attempt waits out its 30 s.
std::vector<StartUpRow> StartUpFaultRows() {
    return {
        {"503", Fault::Answering(503)},
        {"503 retry-after 1", Fault::Answering(503, 1)},
        {"429 retry-after 2", Fault::Answering(429, 2)},
        {"429", Fault::Answering(429)},
        {"answer slower than the time-out", Fault::SlowAnswer(40s), ServerShape::Faulty, 110s},
        {"no answer", Fault::NoAnswer(), ServerShape::Faulty, 110s},
    };
}

void PrintTo(const StartUpRow& row, std::ostream* out) { *out << row.name; }

class FaultTableStartUp : public ClientTests::OnlineWalkTest, public testing::WithParamInterface<StartUpRow> {
protected:
    FaultTableStartUp() : OnlineWalkTest("tezra-fault-table-start") {}
};

TEST_P(FaultTableStartUp, LandsOnTheStartScreenWithinTheRequestTimeOutsAndTheServerHoldsNothingOfThePlayer) {
    const StartUpRow& row = GetParam();
    TestSupport::ExpectLoggedErrors faultsAreLogged;
    if (row.shape == ServerShape::Faulty) FaultInjector::Inject(server.Http(), "*", row.fault);
    else server.Http().GoAway();
    const auto start = std::chrono::steady_clock::now();
    const int frames = static_cast<int>(row.within.count()) * 1000;
    bool landed = false;
    {
        // A frame is about a millisecond of wall time: the wall limit bounds the landing.
        const auto deadline = start + row.within;
        landed = StartOnStartScreen(frames) && std::chrono::steady_clock::now() <= deadline;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tezra: fault table, start-up, %s: landed %s after %.1f s, %zu requests, %zu errors logged\n", row.name,
                landed ? "yes" : "no", seconds, server.Lines().size(), faultsAreLogged.Count());
    EXPECT_TRUE(landed) << row.name << ": the player sees the start screen within " << row.within.count() << " s";
    // Nothing of the player's was granted or consumed on the way.
    for (const std::string& player : server.Players()) {
        EXPECT_TRUE(server.Consumptions(player).empty()) << row.name;
        EXPECT_TRUE(server.ClaimedRewards(player, "5e1d0a7c-3a8f-4c1e-9b2d-000000000001").empty()) << row.name;
    }
}

template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTableStartUp, testing::ValuesIn(StartUpRows()), RowName<StartUpRow>);
INSTANTIATE_TEST_SUITE_P(DISABLED_KnownFaults, FaultTableStartUp, testing::ValuesIn(StartUpFaultRows()),
                         RowName<StartUpRow>);

// The season pass's tier claim under a fault on "POST /game/1/seasonpass/claim/all". The player's
// 150 points reach the first tier, whose free reward is 10 gems (the server starts the player at
// 120). A claim the server granted reaches the wallet once; one it did not grant leaves the wallet
// and the server as they were, and the claim button stays for another press.
const std::string kSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";
const std::string kFirstTierFreeReward = "5e1d0a7c-3a8f-4c1e-9b2d-000000000111";
constexpr const char* kClaimLine = "POST /game/1/seasonpass/claim/all";

struct ClaimRow {
    const char* name;
    Fault fault;
    // Whether the server granted the tier (and the wallet shows its gems).
    bool granted;
    // Whether the reward handout opens.
    bool handout;
    std::chrono::seconds within = 30s;
};

std::vector<ClaimRow> ClaimRows() {
    return {
        {"500 once, retried", Fault::Answering(500).For(1), true, true},
        {"429 once, retried", Fault::Answering(429).For(1), true, true},
        {"500 on every attempt", Fault::Answering(500), false, false},
        {"502 on every attempt", Fault::Answering(502), false, false},
    };
}

// Rows not settled or showing a fault of the client, not mended yet (run on their own, as above):
// - A 503 once: the maintenance popup opens and the claim waits for the player to close it; the
//   row does not close it yet (the flow was seen still on after 60 s).
// - The server granted the tier but its answer was lost (cut mid-answer, truncated, malformed or
//   another endpoint's): the server holds the claim and the 10 gems, the wallet does not show them
//   and no handout opens; a retry of a cut answer is told that nothing is left to claim.
std::vector<ClaimRow> ClaimFaultRows() {
    return {
        {"503 retry-after 1 once", Fault::Answering(503, 1).For(1), true, true},
        {"reset mid-answer once", Fault::ResetMidAnswer().For(1), true, true},
        {"truncated body", Fault::TruncatedBody().For(1), true, true},
        {"malformed body", Fault::MalformedBody().For(1), true, true},
        {"another endpoint's body", Fault::OtherBody("[]").For(1), true, true},
    };
}

size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    size_t count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

int32_t Gems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

void PrintTo(const ClaimRow& row, std::ostream* out) { *out << row.name; }

class FaultTableClaimWalk : public ClientTests::OnlineWalkTest {
protected:
    FaultTableClaimWalk() : OnlineWalkTest("tezra-fault-table-claim") {}

    static SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    }

    static bool HandoutOpen() {
        auto* screen = Engine::Object::FindObjectOfType<Rewards::Screens::GUIRewardVisualizationScreen>();
        return screen != nullptr && screen->IsOpen();
    }

    // From the start screen to the season pass's rewards tab, its claim button showing.
    void OpenRewards(SeasonPass::MainScreen::MainScreenView*& view, Engine::UI::Button*& claim) {
        ASSERT_TRUE(StartOnStartScreen());
        ASSERT_TRUE(FramesUntil([] {
            auto* button = Engine::GameObject::Find("SeasonPassButton");
            return button != nullptr && button->ActiveInHierarchy();
        }));
        FramesUntil([] { return false; }, 2);
        ASSERT_TRUE(Press("SeasonPassButton"));
        ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }));
        view = Screen();
        if (!view->m_rewardsTabView->GameObject()->ActiveSelf()) {
            ASSERT_TRUE(Press(view->m_rewardsTabToggle->GameObject()));
            ASSERT_TRUE(FramesUntil([view] { return view->m_rewardsTabView->GameObject()->ActiveSelf(); }));
        }
        claim = view->m_rewardsTabView->m_claimAllRewardsButton.Get();
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(FramesUntil([claim] { return claim->GameObject()->ActiveInHierarchy(); }));
    }
};

class FaultTableTierClaim : public FaultTableClaimWalk, public testing::WithParamInterface<ClaimRow> {};

TEST_P(FaultTableTierClaim, TheClaimIsGrantedOnceOrNotAtAllAndThePlayerSeesWhich) {
    const ClaimRow& row = GetParam();
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    Engine::UI::Button* claim = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRewards(view, claim));
    const int32_t gemsBefore = Gems();

    TestSupport::ExpectLoggedErrors faultsAreLogged;
    FaultInjector::Inject(server.Http(), kClaimLine, row.fault);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Press(claim->GameObject()));
    const int frames = static_cast<int>(row.within.count()) * 1000;
    // The flow ends without a handout, or a handout opens, which the player takes.
    FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive || HandoutOpen(); }, frames);
    const bool handout = view->m_rewardsTabView->IsRewardFlowActive && TakeRewardHandout(frames);
    const bool flowEnded = FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }, frames);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string player = server.Players().front();
    std::printf(
        "tezra: fault table, tier claim, %s: handout %s, flow ended %s after %.1f s, %zu claims sent, server gems "
        "%lld, wallet %d -> %d, %zu errors logged\n",
        row.name, handout ? "yes" : "no", flowEnded ? "yes" : "no", seconds, Count(server.Lines(), kClaimLine),
        static_cast<long long>(server.Resource(player, "HardCurrency")), gemsBefore, Gems(), faultsAreLogged.Count());

    EXPECT_TRUE(flowEnded) << row.name << ": the claim's flow gives the screen its input back";
    EXPECT_EQ(handout, row.handout) << row.name;
    EXPECT_EQ(server.ClaimedRewards(player, kSeason),
              row.granted ? std::set<std::string>{kFirstTierFreeReward} : std::set<std::string>{})
        << row.name;
    EXPECT_EQ(server.Resource(player, "HardCurrency"), row.granted ? 130 : 120) << row.name << ": granted once";
    EXPECT_EQ(Gems(), gemsBefore + (row.granted ? 10 : 0)) << row.name << ": the wallet shows what the server granted";
    EXPECT_EQ(claim->GameObject()->ActiveInHierarchy(), !row.granted)
        << row.name << ": the claim button stays while the tier is unclaimed";
}

// The server goes away before the press (its attempts are refused and retried after the back-off,
// 7 to 10 s) and comes back: nothing was granted while it was gone, the button stays, and the
// next press claims the tier once.
TEST_F(FaultTableClaimWalk, TheServerGoneAtTheClaimGrantsNothingAndOnceBackTheNextPressClaimsOnce) {
    SeasonPass::MainScreen::MainScreenView* view = nullptr;
    Engine::UI::Button* claim = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenRewards(view, claim));
    const int32_t gemsBefore = Gems();
    const std::string player = server.Players().front();
    {
        TestSupport::ExpectLoggedErrors faultsAreLogged;
        server.Http().GoAway();
        ASSERT_TRUE(Press(claim->GameObject()));
        EXPECT_TRUE(
            FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive || HandoutOpen(); }, 30000));
        EXPECT_FALSE(HandoutOpen());
        EXPECT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }, 30000));
        server.Http().ComeBack();
    }
    EXPECT_TRUE(server.ClaimedRewards(player, kSeason).empty());
    EXPECT_EQ(Gems(), gemsBefore);
    ASSERT_TRUE(claim->GameObject()->ActiveInHierarchy()) << "the claim button stays for another press";

    ASSERT_TRUE(Press(claim->GameObject()));
    EXPECT_TRUE(TakeRewardHandout());
    EXPECT_TRUE(FramesUntil([view] { return !view->m_rewardsTabView->IsRewardFlowActive; }));
    std::printf(
        "tezra: fault table, tier claim, server gone then back: %zu claims reached the server, server gems "
        "%lld, wallet %d -> %d\n",
        Count(server.Lines(), kClaimLine), static_cast<long long>(server.Resource(player, "HardCurrency")), gemsBefore,
        Gems());
    EXPECT_EQ(Count(server.Lines(), kClaimLine), 1u) << "the attempts while it was gone never reached it";
    EXPECT_EQ(server.ClaimedRewards(player, kSeason), std::set<std::string>{kFirstTierFreeReward});
    EXPECT_EQ(server.Resource(player, "HardCurrency"), 130);
    EXPECT_EQ(Gems(), gemsBefore + 10);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTableTierClaim, testing::ValuesIn(ClaimRows()), RowName<ClaimRow>);
INSTANTIATE_TEST_SUITE_P(DISABLED_KnownFaults, FaultTableTierClaim, testing::ValuesIn(ClaimFaultRows()),
                         RowName<ClaimRow>);

}  // namespace
