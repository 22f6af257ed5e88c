/*
 * Checks when the daily reminder may run, which popup it opens, and when a deep link may open the
 * season pass. ActionRig contains a SeasonPassStartupTestsProviderRig, so the reminder action is
 * tested with the same real popup provider as the choice test. Tests steer the code by writing
 * fields of the fakes, such as the clock, the chance and the next draw, before a call, and
 * afterwards read what the fakes recorded. A popup stays open until the test completes its closed
 * source, which makes a half-finished run observable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/screens/SeasonPassStartup.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"
#include "season_pass/tests/ScreenFakes.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using namespace ScreenFakes;
using Screens::ActionDailyReminder;
using Screens::ReminderPopupController;
using Screens::ReminderPopupProvider;
using Screens::SeasonPassDeeplinkLauncher;

// True means the routine ended within the given number of MoveNext calls, false that it was still
// running after them. The bound keeps a routine that waits for an open popup from looping forever.
bool RunToEnd(Engine::Routine& routine, int steps = 20) {
    for (int i = 0; i < steps; ++i)
        if (!routine.MoveNext()) return true;
    return false;
}

// Replaces chance with a fixed float and counts how often it is asked for. The count separates a
// draw that lost from a choice made without drawing, which open the same popup.
class Draws final : public Commons::Stagebind::IRandom {
public:
    int32_t Range(int32_t min, int32_t) override { return min; }
    float Range(float, float) override {
        ++draws;
        return next;
    }
    float next = 0.5f;
    int draws = 0;
};

class GraceDue final : public Grace::GracePeriodRewardsController {
public:
    // The base class gets nine null services. The tests can do without them because the one
    // question asked about grace is answered by the override below from a plain flag.
    GraceDue()
        : GracePeriodRewardsController(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) {}
    bool IsPreviousSeasonInGracePeriod() const override { return due; }
    bool due = false;
};

class SeasonPassStartupTestsConfigured final : public Configuration::ISeasonPassConfigurationProvider {
public:
    // Returned by value, so a test's later write to value shows up at the next Get and not in a
    // configuration fetched before.
    SeasonPassConfiguration Get() override { return value; }
    SeasonPassConfiguration value;
};

class SeasonPassStartupTestsPresenter final : public Screens::IDailyReminderPresenter {
public:
    explicit SeasonPassStartupTestsPresenter(std::string kind) : kind(std::move(kind)) {}
    // The returned task stays pending until the test sets a result on closed, as a popup does
    // while the player looks at it.
    Runtime::Task<void> InitializeAsync() override {
        ++shows;
        return closed.Task();
    }
    Runtime::Task<void> Destroy() override { return Runtime::CompletedTask(); }
    std::string kind;
    int shows = 0;
    Runtime::TaskCompletionSource<void> closed;
};

// The provider's two factories capture this, so a copied rig would still write into the original's
// made and last. Member order matters as well: premium is built from base, and the provider from
// premium, grace, configuration and random.
struct SeasonPassStartupTestsProviderRig {
    AnalyticsRig base;
    std::shared_ptr<Premium> premium = std::make_shared<Premium>(base);
    std::shared_ptr<GraceDue> grace = std::make_shared<GraceDue>();
    std::shared_ptr<SeasonPassStartupTestsConfigured> configuration =
        std::make_shared<SeasonPassStartupTestsConfigured>();
    std::shared_ptr<Draws> random = std::make_shared<Draws>();
    std::vector<std::string> made;
    std::shared_ptr<SeasonPassStartupTestsPresenter> last;
    std::shared_ptr<ReminderPopupProvider> provider =
        std::make_shared<ReminderPopupProvider>(ReminderPopupProvider::Services{
            std::make_shared<ReminderPopupController>(premium, grace), configuration, random,
            [this] {
                made.push_back("reminder");
                // The assignment also yields the return value, so last and the provider share one
                // presenter and the test can close exactly the popup that was opened.
                return last = std::make_shared<SeasonPassStartupTestsPresenter>("reminder");
            },
            [this](const std::string& entryPoint) {
                made.push_back("purchase " + entryPoint);
                return last = std::make_shared<SeasonPassStartupTestsPresenter>("purchase");
            }});
};

// One row holds the inputs of the choice, the expected entry in made and the expected number of
// draws.
struct ChoiceCase {
    const char* name;
    bool owner;
    bool graceDue;
    float chance;
    float draw;
    const char* made;
    int draws;
};

TEST(SeasonPassStartup, TheReminderOffersThePassOnlyToNonOwnersWithoutAPendingGracePopupAndDrawsLast) {
    // The draw wins when it is at most the chance: 0.25 against 0.25 opens the purchase popup,
    // 0.26 against 0.25 the reminder. The last three rows expect zero draws, because a chance of
    // 0, an owner or a pending grace popup settles the choice beforehand. The 0.0 draw in those
    // rows would win if it were compared.
    const ChoiceCase cases[] = {
        {"chance 1", false, false, 1.0f, 0.999f, "purchase start_screen", 1},
        {"draw at the chance", false, false, 0.25f, 0.25f, "purchase start_screen", 1},
        {"draw above", false, false, 0.25f, 0.26f, "reminder", 1},
        {"chance 0", false, false, 0.0f, 0.0f, "reminder", 0},
        {"owner", true, false, 1.0f, 0.0f, "reminder", 0},
        {"grace pending", false, true, 1.0f, 0.0f, "reminder", 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for every row keeps made and the draw count from carrying over.
        SeasonPassStartupTestsProviderRig rig;
        rig.premium->owned = c.owner;
        rig.grace->due = c.graceDue;
        rig.configuration->value.DailyReminderPurchasePopupChance = c.chance;
        rig.random->next = c.draw;
        rig.provider->Create();
        EXPECT_EQ(rig.made, std::vector<std::string>{c.made});
        EXPECT_EQ(rig.random->draws, c.draws);
    }
}

// At the starting time, At(10), both seasons matter: season 2 runs from At(9) to At(28), and
// season 1 ended at At(8) with grace until At(12).
struct ActionRig {
    SeasonPassStartupTestsProviderRig popups;
    // Refers into popups, which therefore has to be declared first. The action and the popups then
    // share one set of services.
    AnalyticsRig& base = popups.base;
    std::shared_ptr<SeasonPassStartupTestsConfigured> configuration =
        std::make_shared<SeasonPassStartupTestsConfigured>();
    std::shared_ptr<Section<SeasonPassData>> passData = std::make_shared<Section<SeasonPassData>>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<Section<Player::StartupData>> startup = std::make_shared<Section<Player::StartupData>>();
    std::shared_ptr<Blueprints::SeasonPassBlueprint> ended = Season(1, At(1), At(8), At(12));
    std::shared_ptr<Blueprints::SeasonPassBlueprint> running = Season(2, At(9), At(28), At(30));
    std::shared_ptr<ActionDailyReminder> action;

    ActionRig() {
        base.clock->now = At(10);
        base.seasons->SetBlueprints({ended, running});
        action = std::make_shared<ActionDailyReminder>(
            ActionDailyReminder::Services{configuration, base.seasons, passData, connection, popups.provider});
        action->Config.Id = ActionDailyReminder::Id;
        action->Config.CadenceInMinutes = 1440;
    }
    // Records a finished run under the action's own id, which is how ReadyToTrigger finds the time
    // of the last one.
    void RanAt(DateTime when) { startup->value->ActionsData.push_back({ActionDailyReminder::Id, when}); }
    bool Ready() { return action->ReadyToTrigger(*startup, *base.clock); }
};

TEST(SeasonPassStartup, TheReminderRunsDailyAndBetweenOnlyForAnUnseenGracePopup) {
    ActionRig rig;
    EXPECT_TRUE(rig.Ready()) << "never ran";

    // 12 hours after the last run, while season 1's grace period runs.
    rig.RanAt(At(10, 0));
    EXPECT_TRUE(rig.Ready()) << "the grace popup was not seen";
    // With the grace popup seen, only the cadence is left to decide, and 12 hours are fewer than
    // 1440 minutes.
    rig.passData->value->SeenGracePopupForSeasonId = IdOf(1).ToString();
    EXPECT_FALSE(rig.Ready());
    // Pending claim ids for season 1 bring the run back although its popup was seen; the empty
    // list below takes that reason away again.
    rig.passData->value->SetTierRewardClaimsPending(IdOf(1).ToString(), {IdOf(100).ToString()});
    EXPECT_TRUE(rig.Ready()) << "the claim reruns while its record holds ids";
    rig.passData->value->SetTierRewardClaimsPending(IdOf(1).ToString(), {});
    EXPECT_FALSE(rig.Ready());
    // 1441 minutes after the last run. Grace still lasts until At(12), but the popup is seen and
    // no claim is pending, so the cadence alone makes it ready.
    rig.base.clock->now = At(11, 0) + Runtime::TimeSpan::FromMinutes(1);
    EXPECT_TRUE(rig.Ready()) << "a day and a minute later";
    rig.base.clock->now = At(11, 0);
    EXPECT_FALSE(rig.Ready()) << "exactly a day later is not later";

    rig.action->Config.CadenceInMinutes = 0;
    EXPECT_TRUE(rig.Ready());
    // A negative cadence switches the repeat off. It is not compared like a length of time, since
    // a full day is longer than minus one minute and would pass.
    rig.action->Config.CadenceInMinutes = -1;
    EXPECT_FALSE(rig.Ready());

    // Without a running season it does not run even when due.
    rig.action->Config.CadenceInMinutes = 1440;
    // Season 2 ended at At(28), so 19 days of waiting since the last run do not help.
    rig.base.clock->now = At(29);
    EXPECT_FALSE(rig.Ready());
}

TEST(SeasonPassStartup, TheReminderAppliesOnlyToAnEnabledRunningSeason) {
    ActionRig rig;
    EXPECT_TRUE(rig.action->ConditionPassed());
    rig.configuration->value.IsEnabled = false;
    EXPECT_FALSE(rig.action->ConditionPassed());
    rig.configuration->value.IsEnabled = true;
    rig.base.clock->now = At(29);
    EXPECT_FALSE(rig.action->ConditionPassed());
    // A missing season or popup service makes the condition fail quietly, without a throw.
    ActionDailyReminder noSeasons({rig.configuration, nullptr, rig.passData, rig.connection, rig.popups.provider});
    EXPECT_FALSE(noSeasons.ConditionPassed());
    ActionDailyReminder noPopups({rig.configuration, rig.base.seasons, rig.passData, rig.connection, nullptr});
    EXPECT_FALSE(noPopups.ConditionPassed());
}

TEST(SeasonPassStartup, OnlineTheReminderRunsThePopupToItsEndAndOfflineShowsNothing) {
    ActionRig rig;
    rig.connection->connected = false;
    Engine::Routine offline = rig.action->Execute(nullptr);
    EXPECT_TRUE(RunToEnd(offline));
    EXPECT_TRUE(rig.popups.made.empty());
    // The connection is asked once, with these three flags, and its refusal ends the routine
    // before the provider makes a popup.
    EXPECT_EQ(rig.connection->asked, (std::vector<std::vector<bool>>{{true, false, false}}));

    rig.connection->connected = true;
    Engine::Routine online = rig.action->Execute(nullptr);
    // Five steps do not finish the routine because the presenter's task is still open. Setting
    // closed below is what lets the remaining steps end it.
    EXPECT_FALSE(RunToEnd(online, 5));
    ASSERT_EQ(rig.popups.made, std::vector<std::string>{"reminder"});
    EXPECT_EQ(rig.popups.last->shows, 1);
    rig.popups.last->closed.SetResult();
    EXPECT_TRUE(RunToEnd(online));
}

struct Progress final : public Player::IPlayerDocumentProvider {
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

TEST(SeasonPassStartup, TheDeepLinkOpensTheSeasonPassFromTheConfiguredSagaLevelWhenOnline) {
    auto player = std::make_shared<Progress>();
    auto configuration = std::make_shared<SeasonPassStartupTestsConfigured>();
    configuration->value.SagaLevelCompletedForDeeplinkFlow = 30;
    auto connection = std::make_shared<Connection>();
    auto advisor = std::make_shared<Advisor>();
    StateRequests states;
    // The factory captures the locals by reference, so they are declared before link and outlive
    // it.
    SeasonPassDeeplinkLauncher link({player, configuration, [&] {
                                         return std::make_shared<Screens::DailyReminderSeasonPassLauncher>(
                                             advisor, connection, std::make_shared<StateMachine>(), states.events,
                                             std::make_shared<BackButton>());
                                     }});
    EXPECT_EQ(link.DeeplinkKey(), "seasonPass");
    EXPECT_EQ(link.DeeplinkValue(), "launch");

    // The configured level itself is enough: with 30 configured, 29 is refused and 30 accepted.
    player->progress->SetLastLevelUnlocked(29);
    EXPECT_FALSE(link.CanLaunch());
    player->progress->SetLastLevelUnlocked(30);
    EXPECT_TRUE(link.CanLaunch());

    connection->connected = false;
    Runtime::Task<void> offline = link.Launch();
    // Offline, Launch completes at once, requests no state and gives the advisor one line.
    EXPECT_TRUE(offline.IsCompleted());
    EXPECT_TRUE(states.requested.empty());
    EXPECT_EQ(advisor->lines.size(), 1u);

    connection->connected = true;
    Runtime::Task<void> online = link.Launch();
    // Comparing the whole list also proves that the offline launch added no request of its own.
    EXPECT_EQ(states.requested, std::vector<::Code::System::GameState>{::Code::System::GameState::SeasonPass});
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
