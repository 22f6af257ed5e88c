/*
 * Drives a run entry, built on a lobby flow and a free-play controller, through button presses and
 * checks which services it calls and in what order. The fixture's callbacks write into one shared
 * list of steps, while the fake controller keeps its own lists of server calls and started runs.
 * Open has to run before the fixture's entry is used, since it builds the lobby and the entry and
 * empties the steps. Confirmation, gem shop and loading screen answer at once, so a press finishes
 * synchronously unless a test holds back the start response.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/DailyScoreChallengeRunEntry.h"
#include "competitive/bootcamp/tests/LobbyTestSupport.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament::Testing {
namespace {

// The callbacks capture this and write into steps, changes and visuals. lobby and entry are
// declared last so that they are destroyed first, entry before the lobby it was given.
class RunEntryTest : public ::testing::Test {
protected:
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<LobbyController> controller = std::make_shared<LobbyController>();
    std::vector<std::string> steps;
    int32_t gems = 100;
    bool psa = false;
    bool freeMatchConsumable = false;
    std::vector<Player::InventoryChangeEventArgs> changes;
    std::vector<std::pair<int32_t, int32_t>> visuals;
    std::unique_ptr<DailyScoreChallengeLobbyFlow> lobby;
    std::unique_ptr<DailyScoreChallengeRunEntry> entry;

    // hasEntry decides the kind of run: with an entry of 700 a press costs 60 gems, without one
    // the run is free although neither a free match nor an ad play is reported as consumable.
    // gems, psa and the controller's recordings carry over between calls, so a test that opens
    // twice resets what it needs.
    void Open(bool hasEntry) {
        auto response = TodayResponse(clock->now.AddHours(5), clock->now.AddHours(100));
        if (hasEntry) response.CurrentLeaderboard->PlayerEntry = Entry("me", "Me", 700);
        controller->response = response;
        controller->start.Response.RoomsCleared = 3;

        AQBFreePlayController::Services free;
        free.IsFreeMatchConsumable = [this] { return freeMatchConsumable; };
        free.TimeOfNextFreeMatch = [this] { return clock->now; };
        free.ConsumeFreeMatch = [this] { steps.push_back("consume free match"); };
        free.IsAdPlayConsumable = [] { return false; };
        free.ConsumeAdPlay = [this] { steps.push_back("consume ad play"); };
        free.StartCloudSync = [this] { steps.push_back("cloud sync"); };
        free.ServerTime = clock;
        free.Controller = controller;

        DailyScoreChallengeLobbyFlow::Services flow;
        flow.Controller = controller;
        flow.FreePlay = std::make_shared<AQBFreePlayController>(std::move(free));
        flow.Now = [this] { return clock->now; };
        flow.StartTicker = [this] { steps.push_back("ticker on"); };
        flow.StopTicker = [this] { steps.push_back("ticker off"); };
        lobby = std::make_unique<DailyScoreChallengeLobbyFlow>(std::move(flow));
        lobby->StartTicker();
        // The ticker runs before the press so that a test can see it stop; the steps of this
        // set-up are dropped so that the expected lists begin at the press.
        steps.clear();

        DailyScoreChallengeRunEntry::Services s;
        s.Gems = [this] { return gems; };
        s.UsePsaConsent = [this] { return psa; };
        s.ShowSpendingConfirmation = [this](std::shared_ptr<UI::AsyncOperation>, int32_t price,
                                            std::function<void()> continuation) {
            steps.push_back("confirm " + std::to_string(price));
            // Continuing at once plays a player who accepts the price.
            continuation();
        };
        s.OpenGemShop = [this](Shop::IAPScreenEntryPointType point, std::shared_ptr<UI::AsyncOperation>,
                               std::function<void()> done) {
            steps.push_back("gem shop " + std::to_string(static_cast<int32_t>(point)));
            done();
        };
        s.SetPlayedOnce = [this] { steps.push_back("played once"); };
        s.ShowLoadingScreen = [this](std::function<void()> shown) {
            steps.push_back("loading screen");
            shown();
        };
        s.ConsumeGems = [this](int32_t amount) {
            steps.push_back("pay " + std::to_string(amount));
            gems -= amount;
        };
        s.SendInventoryChange = [this](const Player::InventoryChangeEventArgs& change) { changes.push_back(change); };
        s.UpdateGemsVisually = [this](int32_t from, int32_t to) { visuals.emplace_back(from, to); };
        s.SaveToLocalStorage = [this] { steps.push_back("save"); };
        s.RestartFreePlayLabel = [this] { steps.push_back("free label"); };
        s.RefreshPlayBadge = [this] { steps.push_back("badge"); };
        entry = std::make_unique<DailyScoreChallengeRunEntry>(*lobby, std::move(s));
    }
};

TEST_F(RunEntryTest, TooFewGemsOpenTheGemShopBehindTheConfirmationWhereTheActApplies) {
    for (bool act : {true, false}) {
        SCOPED_TRACE(act);
        psa = act;
        // One gem below the price of 60, the closest balance that must still be refused.
        gems = 59;
        Open(true);

        auto operation = entry->OnPlayPressed();

        EXPECT_TRUE(operation->HasFinished());
        const std::vector<std::string> expected =
            act ? std::vector<std::string>{"confirm 60", "gem shop 14"} : std::vector<std::string>{"gem shop 14"};
        EXPECT_EQ(steps, expected);
        // Coming back from the gem shop does not carry on with the run: no start request goes out.
        EXPECT_TRUE(controller->calls.empty());
    }
}

TEST_F(RunEntryTest, APaidRunIsConfirmedStartedThenPaid) {
    Open(true);

    auto operation = entry->OnPlayPressed();

    EXPECT_TRUE(operation->HasFinished());
    // Payment follows the loading screen and saving follows payment, so the save comes after the
    // balance has dropped.
    EXPECT_EQ(steps, (std::vector<std::string>{"confirm 60", "ticker off", "played once", "loading screen", "pay 60",
                                               "save"}));
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"start request", "start run"}));
    EXPECT_EQ(visuals, (std::vector<std::pair<int32_t, int32_t>>{{100, 40}}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].HardCurrencyDelta, -60);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::DailyScoreChallengeEntry);
    // The number is pinned besides the name, so that renumbering the enum fails here.
    EXPECT_EQ(static_cast<int32_t>(changes[0].Type), 55);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::Gems);
    ASSERT_EQ(controller->runs.size(), 1u);
    EXPECT_EQ(controller->runs[0].highScore, 700);
    EXPECT_EQ(controller->runs[0].roomsCleared, 3);
    EXPECT_EQ(controller->runs[0].end, controller->response->CurrentLeaderboard->Tournament->EndTime);
}

TEST_F(RunEntryTest, AFreeRunSpendsItsFreePlayOnlyOnceTheServerAcceptedTheStart) {
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // Both passes share one controller, so the first pass's recordings must go; Open clears
        // the steps but not these.
        changes.clear();
        controller->calls.clear();
        controller->runs.clear();
        controller->start.Error.reset();
        if (!accepted) controller->start.Error = Failure();
        // A fresh, unfinished start keeps the request in flight, so the state between press and
        // response can be checked.
        controller->pendingStart.emplace();
        Open(false);

        auto operation = entry->OnPlayPressed();
        EXPECT_FALSE(operation->HasFinished());
        // The press has stopped the ticker and noted the play, but the free play stays unspent
        // until the response arrives.
        EXPECT_EQ(steps, (std::vector<std::string>{"ticker off", "played once"}));
        EXPECT_FALSE(lobby->IsTicking());

        controller->pendingStart->SetResult(controller->start);

        EXPECT_TRUE(operation->HasFinished());
        if (accepted) {
            EXPECT_EQ(steps,
                      (std::vector<std::string>{"ticker off", "played once", "consume ad play", "consume free match",
                                                "cloud sync", "free label", "badge", "loading screen"}));
            ASSERT_EQ(controller->runs.size(), 1u);
            // No entry yet: the run starts from a high score of 0.
            EXPECT_EQ(controller->runs[0].highScore, 0);
        } else {
            // A refused start turns the ticker back on and consumes neither the ad play nor the
            // free match.
            EXPECT_EQ(steps, (std::vector<std::string>{"ticker off", "played once", "ticker on"}));
            EXPECT_TRUE(lobby->IsTicking());
            EXPECT_TRUE(controller->runs.empty());
        }
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(gems, 100);
    }
}

TEST_F(RunEntryTest, TheGetMoreButtonHidesWhileTheGemShopIsOpen) {
    Open(true);
    std::vector<bool> shown;
    std::function<void()> close;
    // This entry gets just the two services the button needs; the one made by Open serves only to
    // supply the lobby.
    DailyScoreChallengeRunEntry::Services s;
    s.ShowGetMoreButton = [&](bool value) { shown.push_back(value); };
    s.OpenGemShop = [&](Shop::IAPScreenEntryPointType point, std::shared_ptr<UI::AsyncOperation>,
                        std::function<void()> done) {
        EXPECT_EQ(static_cast<int32_t>(point), 14);
        // Kept instead of called, so the shop stays open until the test closes it and the hidden
        // button can be observed.
        close = std::move(done);
    };
    DailyScoreChallengeRunEntry getMore(*lobby, std::move(s));

    auto operation = getMore.OnGemShopPressed();
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_FALSE(operation->HasFinished());
    close();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(operation->HasFinished());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament::Testing
