/*
 * Plays a player's visit to the daily reminder popup against recording fakes and checks what the
 * presenter did, and in which order. Each test builds a fresh ReminderRig, adjusts its fakes,
 * calls InitializeAsync and then clicks through the functions the view bound while opening. The
 * task from InitializeAsync stands for the whole showing, so it must stay pending until a click
 * has closed the popup. Fakes answer with finished tasks or with sources the test settles itself,
 * which lets assertions follow a click directly without waiting.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "flock/birds/Sparkles.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace ScreenFakes;
using Screens::DailyReminderPresenter;
using Screens::DailyReminderSeasonPassLauncher;
using Screens::SeasonalSprites;

// Records the presenter's calls as strings in one list, so a single comparison covers both the
// arguments and their order.
class ReminderView final : public Screens::IDailyReminderView {
public:
    Screens::ClickHandlerList& CloseButtonClicked() override { return m_close; }
    Screens::ClickHandlerList& GoButtonClicked() override { return m_go; }
    void ApplyRewardClaimed() override { calls.push_back("claimed"); }
    void ApplySeasonTimerExpired() override { calls.push_back("expired"); }
    Runtime::Task<void> InitializeAsync(bool isSeasonOver) override {
        // The two forms of the popup leave different entries, so a test can tell which one was
        // opened.
        calls.push_back(isSeasonOver ? "open season-over" : "open");
        // Until the popup opens, close and go are empty std::functions, and calling one would
        // throw. Tests therefore click only after InitializeAsync.
        close = m_close.Bind();
        go = m_go.Bind();
        return Runtime::CompletedTask();
    }
    void SetSeasonTitleLabel(const std::string& text) override { calls.push_back("title " + text); }
    void SetDecorationsAndBackground(const SeasonalSprites& sprites) override {
        calls.push_back("art " + sprites.Background + "/" + sprites.LeftDecoration + "/" + sprites.RightDecoration);
    }
    void SetAvatarWidget(int32_t avatarId) override { calls.push_back("avatar " + std::to_string(avatarId)); }
    void SetSparklePackIcon(const std::string& sprite) override { calls.push_back("icon " + sprite); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        calls.push_back("back");
        // The failure arrives through the returned task, not as a throw from the call. The "back"
        // entry is recorded first, so it is present even when the tween fails.
        if (backFails) return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("tween failed")));
        return Runtime::CompletedTask();
    }

    bool backFails = false;
    std::vector<std::string> calls;
    std::function<Runtime::Task<void>()> close;
    std::function<Runtime::Task<void>()> go;

private:
    Screens::ClickHandlerList m_close;
    Screens::ClickHandlerList m_go;
};

class SkinAssets final : public Assets::SeasonPassAssetProvider {
public:
    SkinAssets()
        : SeasonPassAssetProvider(
              std::make_shared<NoBundles>(),
              std::make_shared<Flock::Sparkles::SparklesAssetsProvider>(std::make_shared<NoBundles>())) {}
    Runtime::Task<std::pair<bool, std::shared_ptr<const Assets::SeasonSkinConfiguration>>> TryGetSeasonSkinConfig(
        std::string skin) override {
        auto found = skins.find(skin);
        // An unknown skin is an ordinary answer of false with a null configuration, not an error;
        // the presenter has to check the flag before it reads the pointer.
        if (found == skins.end())
            return Runtime::FromResult(std::make_pair(false, std::shared_ptr<const Assets::SeasonSkinConfiguration>()));
        return Runtime::FromResult(std::make_pair(true, found->second));
    }
    Runtime::Task<std::string> GetSparklesIconAsync(std::string sparkleId) override {
        // The prefix shows that the icon went through this lookup: "pack2" becomes "icon-pack2",
        // which the view records as "icon icon-pack2".
        return Runtime::FromResult("icon-" + sparkleId);
    }
    std::map<std::string, std::shared_ptr<const Assets::SeasonSkinConfiguration>> skins;
};

class GraceClaim final : public Grace::GracePeriodRewardsController {
public:
    // The base class gets only null collaborators, so this fake may be used only through the two
    // overridden methods.
    GraceClaim()
        : GracePeriodRewardsController(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) {}
    bool IsPreviousSeasonInGracePeriod() const override { return due; }
    Runtime::Task<void> TriggerRewardsClaimFlow() override {
        // Counted before the failure check, so a refused claim counts as an attempt too.
        ++claims;
        // This is not a coroutine, so the exception leaves the call itself and no task is ever
        // returned. The caller must have the call, not just the await, inside its try block.
        if (fail) throw Runtime::InvalidOperationException("claim failed");
        due = false;
        // Stays pending until the test settles claimed, which lets it look at the popup while the
        // claim is still running.
        return claimed.Task();
    }
    bool due = false;
    bool fail = false;
    int claims = 0;
    Runtime::TaskCompletionSource<void> claimed;
};

class DailyAnalytics final : public Reporting::SeasonPassDailyPopupAnalytics {
public:
    DailyAnalytics() : SeasonPassDailyPopupAnalytics(nullptr, nullptr, nullptr) {}
    void LogPopupShown(bool claimRewards) override { log.push_back(claimRewards ? "shown claim" : "shown"); }
    void LogPopupClosed(bool claimRewards, bool goToSeasonPass) override {
        // Flags are appended in a fixed order: (false, true) gives "closed go" and (false, false)
        // gives plain "closed".
        log.push_back(std::string("closed") + (claimRewards ? " claim" : "") + (goToSeasonPass ? " go" : ""));
    }
    std::vector<std::string> log;
};

// Derives the texts from the id, so an assertion shows which season was used: id 2 gives "pack2"
// and "Title-2".
Blueprints::SeasonPtr SkinnedSeason(int id, DateTime start, DateTime end, DateTime grace, std::string skin,
                                    std::string avatar) {
    auto season = Season(id, start, end, grace);
    season->SkinAsset = std::move(skin);
    season->SparkleId = "pack" + std::to_string(id);
    season->DailyReminderPopupTitleKey = "Title-" + std::to_string(id);
    // With an empty avatar the season gets no tier here, which is how the tests reach the "avatar
    // -1" case.
    if (!avatar.empty()) {
        season->Tiers.resize(1);
        season->Tiers[0].PremiumResource.ResourceQuantity.ResourceId = std::move(avatar);
    }
    return season;
}

// Members are initialised in declaration order, and the launcher's initialiser reads advisor,
// connection, machine, states and back. Those five must stay declared above it.
struct ReminderRig {
    AnalyticsRig base;
    std::shared_ptr<ReminderView> view = std::make_shared<ReminderView>();
    std::shared_ptr<SkinAssets> assets = std::make_shared<SkinAssets>();
    std::shared_ptr<GraceClaim> grace = std::make_shared<GraceClaim>();
    std::shared_ptr<Countdown> countdown = std::make_shared<Countdown>();
    std::shared_ptr<DailyAnalytics> analytics = std::make_shared<DailyAnalytics>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
    std::shared_ptr<StateMachine> machine = std::make_shared<StateMachine>();
    std::shared_ptr<BackButton> back = std::make_shared<BackButton>();
    StateRequests states;
    std::shared_ptr<DailyReminderSeasonPassLauncher> launcher =
        std::make_shared<DailyReminderSeasonPassLauncher>(advisor, connection, machine, states.events, back);
    std::shared_ptr<UI::Tests::TableLocalization> texts = std::make_shared<UI::Tests::TableLocalization>();
    // The first season's last date, At(12), lies after the second one's start, At(9), so the two
    // overlap. Whether the grace form is shown is still switched by GraceClaim::due.
    Blueprints::SeasonPtr ended = SkinnedSeason(1, At(1), At(8), At(12), "autumn", "");
    Blueprints::SeasonPtr running = SkinnedSeason(2, At(9), At(28), At(30), "winter", "avatar-77");
    std::shared_ptr<DailyReminderPresenter> presenter;

    ReminderRig() {
        base.seasons->SetBlueprints({ended, running});
        auto skin = std::make_shared<Assets::SeasonSkinConfiguration>();
        skin->EventBackground = "bg";
        skin->LeftDecoration = "left";
        skin->RightDecoration = "right";
        // Both seasons share one skin object, so the "art" entry cannot tell them apart; avatar,
        // icon and title can.
        assets->skins["winter"] = skin;
        assets->skins["autumn"] = skin;
        texts->texts = {{"Title-2", "Winter is here"}};
        // Services is filled by position, so the order here must follow the order of its fields.
        presenter = std::make_shared<DailyReminderPresenter>(DailyReminderPresenter::Services{
            assets, launcher, view, grace, countdown, base.seasons, analytics,
            std::make_shared<Quests::SeasonPassLocalizationProvider>(base.seasons, texts), logger});
    }
};

TEST(DailyReminder, TheNormalFormShowsTheRunningSeasonAndClosesWithTheCheckMark) {
    ReminderRig rig;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    // All content is set before "open", so the player never sees a half-filled popup. The avatar
    // id is the number at the end of the resource id: "avatar-77" gives 77.
    EXPECT_EQ(rig.view->calls, (std::vector<std::string>{"avatar 77", "icon icon-pack2", "art bg/left/right",
                                                         "title Winter is here", "open"}));
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(rig.countdown->ends.size(), 1u);
    EXPECT_EQ(rig.countdown->ends[0], rig.running->EndTime);
    EXPECT_FALSE(shown.IsCompleted());

    // The countdown running out hides the go button; the popup stays.
    rig.countdown->expired();
    EXPECT_EQ(rig.view->calls.back(), "expired");
    EXPECT_FALSE(shown.IsCompleted());

    Runtime::Task<void> closing = rig.view->close();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(rig.view->calls.back(), "back");
    // Closing must also stop the countdown, and exactly once.
    EXPECT_EQ(rig.countdown->stops, 1);
    EXPECT_EQ(rig.analytics->log, (std::vector<std::string>{"shown", "closed"}));
    // The handlers are gone from the view once it closed.
    EXPECT_TRUE(rig.view->CloseButtonClicked().Empty());
    EXPECT_TRUE(rig.view->GoButtonClicked().Empty());
}

// Here the claim starts by itself when the popup opens, and the test holds it open through the
// claimed source to see the states before and after.
TEST(DailyReminder, InGraceTheFirstShowingIsTheSeasonOverFormThatClaimsThenShowsTheCheckMark) {
    ReminderRig rig;
    rig.grace->due = true;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    EXPECT_TRUE(rig.presenter->IsPreviousSeasonOver());
    // The season-over form counts against the ended season's end time, not the running one's.
    EXPECT_EQ(rig.countdown->ends.at(0), rig.ended->EndTime);
    EXPECT_EQ(rig.view->calls.front(), "avatar -1");
    EXPECT_EQ(rig.view->calls.back(), "open season-over");
    // The claim is already under way, yet the last view call is still "open season-over";
    // "claimed" may follow only once the claim has finished.
    EXPECT_EQ(rig.grace->claims, 1);
    rig.grace->claimed.SetResult();
    EXPECT_EQ(rig.view->calls.back(), "claimed");
    Runtime::Task<void> closing = rig.view->close();
    EXPECT_TRUE(shown.IsCompleted());
}

TEST(DailyReminder, AFailedGraceClaimIsLoggedAndStillLetsThePlayerClose) {
    ReminderRig rig;
    rig.grace->due = true;
    rig.grace->fail = true;
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    EXPECT_FALSE(shown.IsCompleted());
    // The view leaves its claiming state even though the claim threw. Otherwise the player would
    // be left waiting on a reward that is not coming.
    EXPECT_EQ(rig.view->calls.back(), "claimed");
    EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
    Runtime::Task<void> closing = rig.view->close();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.IsFaulted());
}

TEST(DailyReminder, AMissingSkinKeepsTheTemplatesArtAndStillOpens) {
    ReminderRig rig;
    // Removed before InitializeAsync, because the skin is looked up during opening.
    rig.assets->skins.erase("winter");
    Runtime::Task<void> shown = rig.presenter->InitializeAsync();
    // Same sequence as the normal form with only the "art" entry missing.
    EXPECT_EQ(rig.view->calls,
              (std::vector<std::string>{"avatar 77", "icon icon-pack2", "title Winter is here", "open"}));
    EXPECT_EQ(rig.logger->Errors(),
              (std::vector<std::string>{"Could not find the configuration for the season skin winter"}));
    EXPECT_FALSE(shown.IsFaulted());
    Runtime::Task<void> closing = rig.view->close();
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "the check mark still closes it";
}

// One starting situation and its expected outcome: the game states requested, the back-button
// executions and the last analytics entry.
struct GoCase {
    const char* name;
    bool connected;
    ::Code::System::GameState current;
    std::vector<::Code::System::GameState> requested;
    int backs;
    const char* closedLog;
};

// Online and elsewhere, go requests the SeasonPass state. When that state is already current it
// executes the back button once instead. Offline it does neither and shows an advisor line.
TEST(DailyReminder, GoClosesThenEntersTheSeasonPassReturnsFromItOrTellsOfNoConnection) {
    const GoCase cases[] = {
        {"elsewhere",
         true,
         ::Code::System::GameState::StartScreen,
         {::Code::System::GameState::SeasonPass},
         0,
         "closed go"},
        {"inside", true, ::Code::System::GameState::SeasonPass, {}, 1, "closed go"},
        {"offline", false, ::Code::System::GameState::StartScreen, {}, 0, "closed"},
    };
    for (const GoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRig rig;
        rig.connection->connected = c.connected;
        rig.machine->state = c.current;
        Runtime::Task<void> shown = rig.presenter->InitializeAsync();
        Runtime::Task<void> going = rig.view->go();
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(rig.view->calls.back(), "back");
        // The outer list has one entry, so the connection is checked once per click, with all
        // three flags false.
        EXPECT_EQ(rig.connection->asked, (std::vector<std::vector<bool>>{{false, false, false}}));
        EXPECT_EQ(rig.states.requested, c.requested);
        EXPECT_EQ(rig.back->executions, c.backs);
        // Offline the entry is plain "closed", since the player did not get to the season pass.
        EXPECT_EQ(rig.analytics->log.back(), c.closedLog);
        if (c.connected) {
            EXPECT_TRUE(rig.advisor->lines.empty());
        } else {
            ASSERT_EQ(rig.advisor->lines.size(), 1u);
            EXPECT_EQ(rig.advisor->lines[0].key, "No-Connection-Window-Message");
            EXPECT_FLOAT_EQ(rig.advisor->lines[0].seconds, 2.0f);
            EXPECT_EQ(rig.advisor->lines[0].side, StartScreen::AdvisorSide::Right);
            EXPECT_EQ(rig.advisor->lines[0].character, "DarEzid");
            EXPECT_FALSE(rig.advisor->lines[0].hasOffset);
        }
    }
}

// Each case makes one step throw after the click. The exception is logged once, the showing still
// completes normally, and neither a "go" entry nor a state request results.
TEST(DailyReminder, AFailingCloseOrConnectionCheckIsLoggedAndStillEndsTheShowing) {
    struct FailCase {
        const char* name;
        bool go;
        bool backFails;
        bool checkFails;
    };
    const FailCase cases[] = {{"close tween", false, true, false},
                              {"go tween", true, true, false},
                              {"go connection check", true, false, true}};
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRig rig;
        rig.view->backFails = c.backFails;
        rig.connection->fails = c.checkFails;
        Runtime::Task<void> shown = rig.presenter->InitializeAsync();
        // Both clicks go through the functions bound at opening, so the failure flags above must
        // be set before this point.
        Runtime::Task<void> clicked = c.go ? rig.view->go() : rig.view->close();
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_FALSE(shown.IsFaulted());
        EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
        EXPECT_EQ(rig.analytics->log.back(), "closed");
        EXPECT_TRUE(rig.states.requested.empty());
    }
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
