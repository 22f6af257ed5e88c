/*
 * Covers the way from a give-up to the answer the run acts on. GiveUpProvider derives the give-up
 * state from the run, a launcher turns configuration and data into a popup, and
 * OutOfBirdsConfirmationFlow translates the popup's result into OnClose or OnMoreCardsBought.
 * FixtureFactory hands the launchers presenters built over ConfirmFixture's fakes, so a test plays
 * the user by calling the view's callbacks and completing spending->answer, then reads what was
 * recorded. Tasks finish inside those calls, which is why IsCompleted is checked right after them.
 * The services put in ServiceLocator are global and have to be removed again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "game/ports/saga/EnergyServices.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/screens/out_of_birds/ConfirmPopupLaunchers.h"
#include "game/screens/out_of_birds/tests/ConfirmPopupFakes.h"
#include "game/tests/HudTestRun.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Testing::ConfirmFixture;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Takes the run rules out of the launcher tests: the state is Heart whatever the run, which the
// popup turns into the text "GiveUp-Heart".
struct FixedGiveUp final : IGiveUpProvider {
    GiveUpType GetState() override { return GiveUpType::Heart; }
};

// Ignores the run type, so a table row can set the answer independently of the type it tests.
struct CanLoseEnergy final : Player::Ports::Game::ICanLoseEnergyProvider {
    explicit CanLoseEnergy(bool answerIn) : answer(answerIn) {}
    bool CanLoseEnergyOnRunStarted(Run::RunType) override { return answer; }
    bool answer;
};

// Presenters over the fixture's view; `fail` makes the popup impossible to build.
struct FixtureFactory final : IConfirmPopupFactory {
    explicit FixtureFactory(ConfirmFixture& fixtureIn) : fixture(fixtureIn) {}
    std::shared_ptr<ConfirmPopupPresenter> Create(bool, ConfirmPopupVariant variant) override {
        // Recorded before the possible throw, so a failed creation still counts as an attempt.
        variants.push_back(variant);
        if (fail) throw Runtime::InvalidOperationException("No give-up confirmation popup could be made.");
        // Keeps the presenter it returns, so a test can reach the one the launcher is showing. A
        // later Create replaces it, and a failing one leaves it as it was.
        return presenter = fixture.Make();
    }
    // A plain reference, so the fixture must outlive the factory. In the test classes the fixture
    // is a base of the object that owns the factory, which keeps that order.
    ConfirmFixture& fixture;
    bool fail = false;
    std::vector<ConfirmPopupVariant> variants;
    std::shared_ptr<ConfirmPopupPresenter> presenter;
};

TEST(GiveUpProviderTest, TheRunDecidesTheGiveUpState) {
    struct Case {
        const char* name;
        Run::RunType type;
        std::optional<GameStates::EventRunType> eventType;
        bool canLoseEnergy;
        GiveUpType expected;
    };
    using Run::RunType;
    for (const Case& c : {
             // The daily rows answer true to the energy question on purpose: a Normal run with
             // that answer gives Heart, so these rows show that the daily type is decided first.
             Case{"daily", RunType::Daily, {}, true, GiveUpType::DailyChallengeWithoutReset},
             Case{"daily boss", RunType::DailyBoss, {}, true, GiveUpType::DailyChallengeWithoutReset},
             Case{"daily pro", RunType::DailyPro, {}, true, GiveUpType::DailyChallengeWithoutReset},
             Case{"arena event", RunType::Event, GameStates::EventRunType::NewArena, false, GiveUpType::LosingStreak},
             Case{"other event", RunType::Event, GameStates::EventRunType::Streak, false, GiveUpType::Default},
             Case{"saga level costing a heart", RunType::Normal, {}, true, GiveUpType::Heart},
             Case{"saga level with infinite hearts", RunType::Normal, {}, false, GiveUpType::Default},
         }) {
        SCOPED_TRACE(c.name);
        Run::Testing::HudTestRun run;
        run.Type = c.type;
        // Turns the run into an event run of the given type, which is what separates LosingStreak
        // for NewArena from Default for Streak.
        if (c.eventType) Run::Testing::MakeEventRun(run, *c.eventType);
        GiveUpProvider provider(&run, std::make_shared<CanLoseEnergy>(c.canLoseEnergy));
        EXPECT_EQ(provider.GetState(), c.expected);
    }
    // Both pointers may be null: without a run the state falls back to Default and nothing may be
    // dereferenced.
    EXPECT_EQ(GiveUpProvider(nullptr, nullptr).GetState(), GiveUpType::Default);
}

struct Hearts final : Progression::IReadOnlyInfiniteHeartController {
    bool IsActive() override { return active; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return {}; }
    // Changed by the test after registration, through the shared pointer it keeps.
    bool active = false;
};

// Saga energy off: the run's own heart rule decides.
struct NoSagaEnergy final : Saga::IEnergyProvider {
    bool IsSagaEnergyEnabled() override { return false; }
    int32_t GetEnergyCostForLevel(int32_t) override { return 0; }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return false; }
    int32_t GetCurrentEnergy() override { return 0; }
    int32_t GetMaxEnergy() override { return 0; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return {}; }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return {}; }
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return true; }
    int32_t EnergyRewardAmountFromAds() override { return 0; }
    int32_t EnergyFromGemPurchase() override { return 0; }
    int32_t RefillGemCost() override { return 0; }
};

// The confirmation learns whether the run costs a heart from the infinite hearts and the saga
// energy the game publishes; without them no run shows the heart.
TEST(GiveUpProviderTest, TheHeartRuleIsBuiltOverThePublishedHeartsAndEnergy) {
    // With nothing published the builder returns null instead of a provider that answers false.
    // This check has to precede the registrations below and relies on no earlier test having left
    // the services behind.
    EXPECT_EQ(CanLoseEnergyFromServiceLocator(nullptr), nullptr);
    auto hearts = std::make_shared<Hearts>();
    ::ServiceLocator<Progression::IReadOnlyInfiniteHeartController>::SetService(hearts);
    ::ServiceLocator<Saga::IEnergyProvider>::SetService(std::make_shared<NoSagaEnergy>());
    // A destructor does the clean-up because ASSERT_NE leaves the function early on failure; plain
    // calls at the end would then be skipped and the fakes would leak into later tests.
    struct Unregister {
        ~Unregister() {
            ::ServiceLocator<Progression::IReadOnlyInfiniteHeartController>::SetService(nullptr);
            ::ServiceLocator<Saga::IEnergyProvider>::SetService(nullptr);
        }
    } unregister;
    Run::Testing::HudTestRun run;
    auto canLoseEnergy = CanLoseEnergyFromServiceLocator(nullptr);
    ASSERT_NE(canLoseEnergy, nullptr);
    EXPECT_EQ(GiveUpProvider(&run, canLoseEnergy).GetState(), GiveUpType::Heart);
    // The same canLoseEnergy object must now give the other answer, so the heart state has to be
    // read on each query and not stored when the object is built.
    hearts->active = true;
    EXPECT_EQ(GiveUpProvider(&run, canLoseEnergy).GetState(), GiveUpType::Default);
}

// The handlers flatten events into strings in order of arrival, so one comparison checks fields,
// order and the absence of extras.
TEST(ConfirmationPopupAnalyticsTest, EventsNameThePopupAndHowItCloses) {
    auto events = std::make_shared<GameStates::EventManager>();
    auto configuration = std::make_shared<FakeConfigurationDataProvider<ConfirmationPopupConfiguration>>();
    std::vector<std::string> sent;
    events->RegisterHandler<UI::PopupShownEvent>([&](const UI::PopupShownEvent& e) {
        // Empty brackets in the expected text mean an empty entry point, and the missing "
        // metadata" suffix means Get() returned nothing.
        sent.push_back("shown " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " [" + e.AnalyticsEntryPoint +
                       "]" + (e.Get() ? " metadata" : ""));
    });
    events->RegisterHandler<UI::PopupClosedEvent>([&](const UI::PopupClosedEvent& e) {
        sent.push_back("closed " + e.AnalyticsPopupId + " " + e.AnalyticsPopupState + " [" + e.AnalyticsStatus + "]");
    });
    events->RegisterHandler<PurchasedContinueEvent>(
        [&](const PurchasedContinueEvent& e) { sent.push_back("purchased " + e.Details); });
    ConfirmationPopupAnalytics analytics(events, configuration);
    analytics.PopupShown();
    analytics.PopupClosed();
    // Switched after construction and after two events: the state text changes from closeButton to
    // giveUpButton, so the analytics must read the configuration when an event is sent.
    configuration->value.GiveUpButtonEnabled = true;
    analytics.PurchasedContinue();
    // Four calls but three expected strings: a watched video reaches none of the handlers
    // registered here.
    analytics.WatchedVideo();
    EXPECT_EQ(sent, (std::vector<std::string>{"shown confirmation_popup closeButton []",
                                              "closed confirmation_popup closeButton []", "purchased giveUpButton"}));
}

// Runs the real flow and launcher with a fake popup. Tests adjust data and configuration before
// calling Flow(), then compare the callbacks noted in answers.
class ConfirmationFlowTest : public ::testing::Test, public ConfirmFixture {
protected:
    ConfirmationFlowTest() {
        data.AmountOfCardsToReceive = 3;
        data.IncludeAdditionalChili = true;
        data.PopupVariant = ConfirmPopupVariant::Saga;
        data.Subtitle = "Lose the level?";
        data.UseCountdown = true;
        data.CountdownCurrentSecond = 4;
        // Keeps the two exit values apart. The tests expect plain "close", so the flow passes
        // false when the run is given up.
        data.OnClose = [this](bool exit) { answers.push_back(exit ? "close exit" : "close"); };
        // Three cards with the chili flag, no custom cards and Gems become "bought 3 chili random
        // Gems"; a non-empty custom list would read "chosen".
        data.OnMoreCardsBought = [this](int32_t cards, bool chili, CardList custom, OutOfBirdsCurrencyType currency) {
            answers.push_back("bought " + std::to_string(cards) + (chili ? " chili " : " ") +
                              (custom.empty() ? "random " : "chosen ") + ToString(currency));
        };
    }
    // Tests call Confirm on the temporary returned here. It is destroyed at the end of that
    // statement while the task still waits for the popup, so the pending work must not need the
    // flow object afterwards.
    OutOfBirdsConfirmationFlow Flow() {
        return OutOfBirdsConfirmationFlow(data, [this](const OutOfBirdsConfirmationData&) {
            return std::make_shared<ConfirmPopupLauncher>(configuration, analytics, factory,
                                                          std::make_shared<FixedGiveUp>(), nullptr);
        });
    }

    OutOfBirdsConfirmationData data;
    std::shared_ptr<FakeConfigurationDataProvider<ConfirmationPopupConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ConfirmationPopupConfiguration>>();
    std::shared_ptr<FixtureFactory> factory = std::make_shared<FixtureFactory>(*this);
    std::vector<std::string> answers;
};

TEST_F(ConfirmationFlowTest, AGiveUpClosesTheOutOfBirdsPopupAndTheLauncherFillsTheData) {
    Runtime::Task<void> confirming = Flow().Confirm();
    EXPECT_EQ(factory->variants, std::vector<ConfirmPopupVariant>{ConfirmPopupVariant::Saga});
    EXPECT_EQ(view.label, "+3");
    EXPECT_EQ(view.subtitle, "Lose the level?");
    EXPECT_EQ(view.giveUpButton, false);
    EXPECT_TRUE(view.countdownRunning);
    EXPECT_EQ(bubble->texts, std::vector<std::string>{"GiveUp-Heart"});
    // This event comes from the launcher: a presenter shown directly, as in the popup's own tests,
    // records just "closed" or "purchased".
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"shown"});
    (void)view.close();
    ASSERT_TRUE(confirming.IsCompleted());
    EXPECT_EQ(answers, std::vector<std::string>{"close"});
}

TEST_F(ConfirmationFlowTest, APurchaseReachesThePopupWithTheCardsTheChiliFlagAndTheCurrency) {
    Runtime::Task<void> confirming = Flow().Confirm();
    (void)view.continueClick();
    // The click merely opens the spending confirmation. Answering it with true takes the payment,
    // closes the popup and runs the callback before SetResult returns.
    spending->answer->SetResult(true);
    ASSERT_TRUE(confirming.IsCompleted());
    EXPECT_EQ(answers, std::vector<std::string>{"bought 3 chili random Gems"});
}

TEST_F(ConfirmationFlowTest, RewardsToLoseSwitchedOffReachThePopupAsAnEmptyList) {
    configuration->value.RewardsToLoseEnabled = false;
    // One entry goes in and a count of 0 is expected, so the switch has to empty the list on its
    // way to the display. The count is an optional, and 0 means an empty list was shown, not that
    // the display was left alone.
    data.RewardsToLose = {nullptr};
    Runtime::Task<void> confirming = Flow().Confirm();
    EXPECT_EQ(display->shown, 0u);
    (void)view.close();
    EXPECT_TRUE(confirming.IsCompleted());
}

// Covers two failures, a popup that cannot be created and an answer the flow does not support. In
// both the error is logged and OnClose still runs, so the out-of-birds popup gets its answer and
// the task does not fault.
TEST_F(ConfirmationFlowTest, APopupThatCannotBeMadeOrAnUnknownAnswerStillGivesTheRunUp) {
    factory->fail = true;
    {
        ::TestSupport::ExpectLoggedErrors errors("give-up confirmation failed");
        Runtime::Task<void> confirming = Flow().Confirm();
        EXPECT_TRUE(confirming.IsCompleted());
    }
    EXPECT_EQ(answers, std::vector<std::string>{"close"});

    ConfirmResult video;
    video.Choice = ConfirmChoice::WatchedVideo;
    // Called directly, the handler throws for WatchedVideo. Confirm catches that same exception,
    // as the second run below shows.
    EXPECT_THROW(OutOfBirdsConfirmationFlow::HandleConfirmationResult(video, data),
                 Runtime::ArgumentOutOfRangeException);
    // Cleared so that the "close" expected at the end can come only from the second run.
    answers.clear();
    factory->fail = false;
    {
        ::TestSupport::ExpectLoggedErrors errors("give-up confirmation failed");
        Runtime::Task<void> confirming = Flow().Confirm();
        // Valid only after the second Confirm: the first one threw before the factory stored a
        // presenter.
        factory->presenter->OnVideoWatched(true);
        EXPECT_TRUE(confirming.IsCompleted());
    }
    EXPECT_EQ(answers, std::vector<std::string>{"close"});
}

// ConfirmGaveUp answers true when the restart may go ahead and false when the player bought the
// continue. Its task also outlives the temporary launcher it was started on.
class ArenaLauncherTest : public ::testing::Test, public ConfirmFixture {
protected:
    ConfirmPopupLauncherArena Launcher() {
        return ConfirmPopupLauncherArena(&run, configuration, freeUsage, analytics, factory,
                                         std::make_shared<FixedGiveUp>());
    }
    std::shared_ptr<FakeConfigurationDataProvider<ConfirmationPopupConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ConfirmationPopupConfiguration>>();
    std::shared_ptr<Testing::FakeFreeUsage> freeUsage = std::make_shared<Testing::FakeFreeUsage>();
    std::shared_ptr<FixtureFactory> factory = std::make_shared<FixtureFactory>(*this);
};

TEST_F(ArenaLauncherTest, NoPopupWhenSwitchedOffOrAFreeRestartIsThere) {
    configuration->value.FeatureEnabled = false;
    auto switchedOff = Launcher().ConfirmGaveUp();
    ASSERT_TRUE(switchedOff.IsCompleted());
    EXPECT_TRUE(switchedOff.Result());
    // Switched back on so that the second call gets past the feature check and is answered by the
    // free restart instead.
    configuration->value.FeatureEnabled = true;
    freeUsage->available = true;
    auto free = Launcher().ConfirmGaveUp();
    ASSERT_TRUE(free.IsCompleted());
    EXPECT_TRUE(free.Result());
    EXPECT_TRUE(factory->variants.empty());
    EXPECT_TRUE(analytics->calls.empty());
}

TEST_F(ArenaLauncherTest, BuyingTheRestartIsNoGiveUpAndTheLostStreakListStaysEmpty) {
    for (bool streakLost : {false, true}) {
        SCOPED_TRACE(streakLost);
        configuration->value.ShouldShowStreakProgressLost = streakLost;
        // One fixture serves both passes. Without the reset the 0 left by the first pass would
        // satisfy the check even if the second pass never reached the display.
        display->shown.reset();
        auto gaveUp = Launcher().ConfirmGaveUp();
        // Looks at the last entry because the factory's list grows with each pass.
        EXPECT_EQ(factory->variants.back(), ConfirmPopupVariant::Arena);
        EXPECT_EQ(display->shown, 0u);
        (void)view.continueClick();
        spending->answer->SetResult(true);
        ASSERT_TRUE(gaveUp.IsCompleted());
        EXPECT_FALSE(gaveUp.Result());
    }
}

TEST_F(ArenaLauncherTest, GivingUpInThePopupLetsTheRestartGoAhead) {
    auto gaveUp = Launcher().ConfirmGaveUp();
    (void)view.close();
    ASSERT_TRUE(gaveUp.IsCompleted());
    EXPECT_TRUE(gaveUp.Result());
    // Two sources in order: the launcher reports the popup as shown, the presenter reports it
    // closed.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"shown", "closed"}));
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
