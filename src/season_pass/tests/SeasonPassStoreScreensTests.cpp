/*
 * Exercises the season pass info popup launcher, the completion screen, the player state fields
 * for analytics and two factories that need located services. The launcher and screen tests hold a
 * task open through a fake and check what has already happened before they let it finish. The
 * analytics tests run the real season provider and tier controller over a fixed clock and held
 * resource amounts, so the written fields follow from season dates and points. The factory tests
 * rely on no services being registered when they run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "commons/persistence/IRepository.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "ui/ports/events/GameplayCompletionScreen.h"

namespace SeasonPassTests {
namespace {

namespace T = Brask::Tezra;
using T::SeasonPass::StoreScreens::SeasonPassCompletionScreen;
using T::SeasonPass::StoreScreens::SeasonPassInfoPopupLauncher;

// Reading a key that was never written inserts and returns false, so a false flag covers both
// unset and explicitly cleared.
class Flags final : public T::Commons::Repositories::IRepository<bool> {
public:
    bool GetValue(const std::string& key) override { return values[key]; }
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    std::map<std::string, bool> values;
};

class Popups final : public T::Social::IMoreInfoPopups {
public:
    Runtime::Task<void> ShowAsync(T::Social::MoreInfoPopupRequest request) override {
        requests.push_back(request);
        return closed.Task();
    }
    Runtime::Task<void> ShowAsync(T::Social::MoreInfoPopupRequest request,
                                  std::shared_ptr<T::Social::InfoPopupPageTracker> tracker) override {
        // Records the tracker and then forwards to the overload above. Each call with a tracker
        // therefore adds to both lists, while a call without one leaves trackers empty.
        trackers.push_back(tracker);
        return ShowAsync(std::move(request));
    }
    std::vector<T::Social::MoreInfoPopupRequest> requests;
    std::vector<std::shared_ptr<T::Social::InfoPopupPageTracker>> trackers;
    // Shared by all requests to this fake, so one result closes every popup it has shown.
    Runtime::TaskCompletionSource<void> closed;
};

TEST(SeasonPassInfoPopupLauncherTest, ShowsThePassInfoWithItsOwnTrackerAndMarksTheDeckFlagSharedWithIt) {
    // New fakes are built for each value, because closed is completed at the end of a pass and the
    // flag is set by then.
    for (const bool ftue : {true, false}) {
        auto popups = std::make_shared<Popups>();
        auto flags = std::make_shared<Flags>();
        SeasonPassInfoPopupLauncher launcher(popups, flags);
        auto launched = launcher.Launch(ftue);
        ASSERT_EQ(popups->requests.size(), 1u);
        EXPECT_EQ(popups->requests[0].Type, T::Social::InfoPopupType::SeasonPassInfo);
        EXPECT_EQ(popups->requests[0].HeaderKey, "SeasonPass-Information-Popup-Title");
        EXPECT_EQ(popups->requests[0].FirstTime, ftue);
        ASSERT_EQ(popups->trackers.size(), 1u);
        EXPECT_TRUE(popups->trackers[0]);
        // Checked before closed gets its result: the flag must not wait for the player to close
        // the popup.
        EXPECT_TRUE(flags->values["hasSeenBuildYourDeckFeature"]) << "seen once shown, before it closes";
        EXPECT_FALSE(launched.IsCompleted());
        popups->closed.SetResult();
        EXPECT_TRUE(launched.IsCompletedSuccessfully());
    }
}

TEST(SeasonPassInfoPopupLauncherTest, WithoutTheMoreInfoPopupsTheLaunchFaultsAndNothingIsMarked) {
    auto flags = std::make_shared<Flags>();
    SeasonPassInfoPopupLauncher launcher(nullptr, flags);
    auto launched = launcher.Launch(true);
    // The failure arrives through the returned task and does not leave Launch as an exception, so
    // a caller has to look at the task to notice it.
    ASSERT_TRUE(launched.IsFaulted());
    EXPECT_TRUE(launched.Exception());
    // The launch failed before anything was shown, so the deck feature must not count as seen.
    EXPECT_FALSE(flags->values["hasSeenBuildYourDeckFeature"]);
}

// Stands in for the screen that the pass screen drives. It keeps the exit callback without calling
// it, so the test picks the moment of the exit.
class FakeCompletionScreen final : public KXBehaviour, public T::Events::IGUIGameplayCompletionScreen {
public:
    void SetExited(std::function<void()> exited) override { this->exited = std::move(exited); }
    void Init(std::shared_ptr<T::UI::UIInteractionLayer>,
              std::shared_ptr<const T::GameServer::Common::Models::Events::Event>) override {
        ++inits;
    }
    std::function<void()> exited;
    int inits = 0;
};

// Gives the suite its own name while taking the loop, the log and the object helpers from the
// engine fixture.
class SeasonPassCompletionScreenTest : public EngineTests::EngineTest {};

TEST_F(SeasonPassCompletionScreenTest, EndsOnlyOnceItsScreenHasExitedAlsoWhenItExitsDuringTheLineUpsDelay) {
    // The line-up delay is set to 0.1 seconds, so 0.04 exits in the middle of it and 1.0 long
    // after it. An exit during the delay must be remembered, or the first case would never end.
    for (const double exitAfter : {0.04, 1.0}) {
        auto* pass = MakeWith<SeasonPassCompletionScreen>("pass");
        auto* screen = MakeWith<FakeCompletionScreen>("screen");
        pass->completionScreen = Engine::Ref<KXBehaviour>(screen);
        pass->delayInBirdsLineup = 0.1f;
        auto shown = pass->Init(nullptr, nullptr);
        EXPECT_EQ(screen->inits, 1);
        // The callback must be registered by the time Init returns; otherwise an early exit would
        // be lost.
        ASSERT_TRUE(screen->exited);
        for (double t = 0.0; t < exitAfter; t += kFrame) loop.Step(kFrame);
        // In the second case the delay is long over, so this shows that the delay alone does not
        // end the screen.
        EXPECT_FALSE(shown.IsCompleted()) << exitAfter;
        screen->exited();
        // Leaves frames for the rest of the delay to run out in the early case and for the waiting
        // code to resume.
        for (int frame = 0; frame < 10; ++frame) loop.Step(kFrame);
        EXPECT_TRUE(shown.IsCompletedSuccessfully()) << exitAfter;
    }
}

TEST_F(SeasonPassCompletionScreenTest, WithoutACompletionScreenItLogsAndEndsAtOnce) {
    auto* pass = MakeWith<SeasonPassCompletionScreen>("pass");
    auto shown = pass->Init(nullptr, nullptr);
    // No frame is stepped before this check: without a screen the task is already complete when
    // Init returns.
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No completion screen"));
}

TEST(SeasonPassPurchaseAvailabilityProviderFactoryTest, NamesWhatIsMissing) {
    try {
        T::SeasonPass::Purchases::SeasonPassPurchaseAvailabilityProviderFactory::Create();
        // FAIL returns from the test, so a Create that does not throw is reported here and never
        // reaches the message check.
        FAIL() << "no services are located";
    } catch (const Runtime::InvalidOperationException& error) {
        // Searches for a part of the message, so its other wording may change as long as the
        // missing service is named.
        EXPECT_NE(std::string(error.what()).find("the game data"), std::string::npos) << error.what();
    }
}

}  // namespace

}  // namespace SeasonPassTests

namespace SeasonPassTests {
namespace {

namespace SP = T::SeasonPass;
using SP::Reporting::SeasonPassPlayerStateAppender;

// Hands out no client, which leaves SetBlueprints as the source of the seasons in these tests.
class NoSeasonClients final : public T::Online::IApiGatewayClientProvider<T::Online::IBlueprintClients> {
public:
    std::shared_ptr<T::Online::IBlueprintClients> GetClient() override { return nullptr; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The appender is declared last because it is built from the members above. It shares the clock
// and the seasons with its tier controller, so moving the clock changes both views of the running
// season together.
struct AppenderRig {
    std::shared_ptr<T::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<T::Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<SP::TestFakes::HeldResources> resources = std::make_shared<SP::TestFakes::HeldResources>();
    std::shared_ptr<FakeConfigurationDataProvider<T::SeasonPass::SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<T::SeasonPass::SeasonPassConfiguration>>();
    std::shared_ptr<SP::Blueprints::SeasonalBlueprintProvider> seasons =
        std::make_shared<SP::Blueprints::SeasonalBlueprintProvider>(std::make_shared<NoSeasonClients>(), clock,
                                                                    std::make_shared<SP::TestFakes::FakeDebugLogger>());
    std::shared_ptr<SP::Blueprints::SeasonPassBlueprint> season =
        SP::TestFakes::Season(7, SP::TestFakes::At(1), SP::TestFakes::At(28), SP::TestFakes::At(30));
    SeasonPassPlayerStateAppender appender{
        configuration, resources, seasons, std::make_shared<SP::Tiers::SeasonPassTierController>(seasons, clock),
        std::make_shared<SP::Configuration::SeasonPassProductIdProvider>(configuration)};

    AppenderRig() {
        configuration->value.IapProductId = "pass_product";
        // Three tiers of 1000 points each.
        SP::Blueprints::SeasonPassTierBlueprint tier;
        for (int32_t n : {1, 2, 3}) {
            tier.TierNumber = n;
            // The threshold counts points for one tier and not a running total: 2500 points fill
            // two tiers and leave 500 in the third.
            tier.SeasonTierPointThreshold = 1000;
            season->Tiers.push_back(tier);
        }
        seasons->SetBlueprints({season});
    }
    std::vector<std::string> Fields() {
        T::Analytics::AnalyticsFields data;
        appender.AddFields(data);
        std::vector<std::string> fields;
        // A field without a value prints as <null>, which keeps it apart from a field holding an
        // empty string. The strings follow the container's order, so comparing whole lists checks
        // order as well as values.
        for (const auto& [key, value] : data) fields.push_back(key + "=" + value.value_or("<null>"));
        return fields;
    }
};

TEST(SeasonPassPlayerStateAppenderTest, WritesTheRunningSeasonThePassHeldAndTheReachedMilestone) {
    using Resources = SP::Resources::SeasonPassResourceIdHelper;
    const std::string id = SP::TestFakes::IdOf(7).ToString();
    struct Case {
        const char* name;
        bool enabled;
        bool seasonRuns;
        int64_t points;
        bool premium;
        std::vector<std::string> expected;
    };
    // A progress of 0 means a season runs with no tier reached, and -1 means there is no season to
    // report. In the last two rows the points and the pass are still held, yet the fields stay
    // empty.
    const Case cases[] = {
        {"no pass, no points", true, true, 0, false, {"active_season=" + id, "active_pass=", "sp_progress=0"}},
        {"pass held, two tiers reached",
         true,
         true,
         2500,
         true,
         {"active_season=" + id, "active_pass=pass_product", "sp_progress=2"}},
        {"switched off", false, true, 2500, true, {"active_season=", "active_pass=", "sp_progress=-1"}},
        {"no season runs", true, false, 2500, true, {"active_season=", "active_pass=", "sp_progress=-1"}},
    };
    for (const Case& c : cases) {
        AppenderRig rig;
        rig.configuration->value.IsEnabled = c.enabled;
        // At(29) is one day after the season's end at At(28).
        if (!c.seasonRuns) rig.clock->now = SP::TestFakes::At(29);
        // Amounts are stored under ids derived from the season's id, so points and pass count for
        // this season alone.
        rig.resources->amounts[Resources::GetPointsResourceId(rig.season->Id())] = c.points;
        if (c.premium) rig.resources->amounts[Resources::GetPremiumResourceId(rig.season->Id())] = 1;
        EXPECT_EQ(rig.Fields(), c.expected) << c.name;
    }
}

TEST(SeasonPassPlayerStateAppenderTest, AFieldAlreadyPresentKeepsItsValue) {
    AppenderRig rig;
    // The value 9 could not come from the rig, which has three tiers and no points, so finding it
    // afterwards proves it was not overwritten.
    T::Analytics::AnalyticsFields data{{"sp_progress", std::string("9")}};
    rig.appender.AddFields(data);
    EXPECT_EQ(data.at("sp_progress"), std::optional<std::string>("9"));
    // The other fields are still added around the existing one, and a pass that is not held is an
    // empty string, not a missing value.
    EXPECT_EQ(data.at("active_pass"), std::optional<std::string>(""));
}

TEST(SeasonPassPlayerStateAppenderFactoryTest, NamesWhatIsMissing) {
    try {
        SP::PlayerState::SeasonPassPlayerStateAppenderFactory::Create();
        FAIL() << "no services are located";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("the game data"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace SeasonPassTests
