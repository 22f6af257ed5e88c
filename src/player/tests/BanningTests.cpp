/*
 * Checks what a banned player sees: temporary or permanent layout, reason, customer id, time left
 * and the way out. Each fixture test gets a presenter from the factory and reads the labels and
 * flags of its view. Two clocks are at work: the fixture's date, which moves only when a test
 * assigns it and decides how much of the ban is left, and the engine loop, whose steps drive the
 * periodic update of the label. A test that lets a ban run out has to advance both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineLoop.h"
#include "player/account/Banning.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/tests/AccountFakes.h"

namespace {

using namespace Brask::Tezra::Players::Banning;
using AccountTests::FakeConsentController;
using AccountTests::FakeLocalization;
using AccountTests::FakeUrlOpener;

class FakeTweakData final : public ITweakDataSource {
public:
    std::shared_ptr<const Brask::Tezra::Configuration::TweakDataConfiguration> TweakDataIfInitialized() override {
        return Tweak;
    }
    // Null until a test sets it, which stands for tweak data that is not initialised yet; the
    // factory must then manage with its own default offset.
    std::shared_ptr<Brask::Tezra::Configuration::TweakDataConfiguration> Tweak;
};

class BanTest : public ::testing::Test {
protected:
    // The clock is a lambda over this fixture, so a presenter sees each later change of now but
    // must not outlive the fixture. Every call builds a new factory around the same fakes.
    BanPopupFactory Factory() {
        return BanPopupFactory([] { return std::string("C123"); }, consent, tweak, opener,
                               std::make_shared<FakeLocalization>(), [this] { return now; });
    }

    Engine::EngineLoop m_loop;
    Runtime::DateTime now = Runtime::DateTime(2026, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    std::shared_ptr<FakeConsentController> consent = std::make_shared<FakeConsentController>();
    std::shared_ptr<FakeTweakData> tweak = std::make_shared<FakeTweakData>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
};

TEST_F(BanTest, ABanCountsAsPermanentOnlyWhenItsWholeDaysLeftExceedTheOffset) {
    struct Case {
        Runtime::TimeSpan left;
        bool timeShown;
    };
    // Without tweak data the limit is 180 days, compared in whole days. 180 days and 23 hours
    // counts as 180, which is not above the limit, so the time is shown; 181 days is above it and
    // counts as permanent.
    for (Case c : {Case{Runtime::TimeSpan::FromDays(180) + Runtime::TimeSpan::FromHours(23), true},
                   Case{Runtime::TimeSpan::FromDays(181), false}}) {
        auto presenter = Factory().Create(ModReason::Cheating, now + c.left);
        const BanPopupView& view = *presenter->View();
        EXPECT_EQ(view.m_twoColumnLayout.Active, c.timeShown);
        EXPECT_EQ(view.m_singleColumnLayout.Active, !c.timeShown);
        // The periodic update runs only for a temporary ban, as a permanent one has no time to
        // count down.
        EXPECT_EQ(view.IsInvokingTimeUpdate(), c.timeShown);
        EXPECT_EQ(view.m_infoMessage.Text, std::string("Player-Banned-Popup-Description2|") +
                                               (c.timeShown ? "Player-Banned-Popup-Temporarily-Banned"
                                                            : "Player-Banned-Popup-Permanently-Banned") +
                                               "|Player-Banned-Popup-Website2");
        EXPECT_EQ(view.m_reasonMessage.Text, "Moderation-Reason-Cheating");
        EXPECT_EQ(view.m_customerIdLabel.Text, "#C123");
        EXPECT_FALSE(view.BackButtonActive());
    }
    tweak->Tweak = std::make_shared<Brask::Tezra::Configuration::TweakDataConfiguration>();
    // The offset from the tweak data replaces the default: with 10, a ban of 11 days is already
    // permanent and the two-column layout stays off.
    tweak->Tweak->PermanentBanNumberOfDaysOffset = 10;
    EXPECT_FALSE(
        Factory().Create(ModReason::Cheating, now + Runtime::TimeSpan::FromDays(11))->View()->m_twoColumnLayout.Active);
}

TEST_F(BanTest, ABanThatEndedEmptiesTheTimeAndCustomerIdAndShowsTheBackButtonAtTheFirstTick) {
    auto presenter = Factory().Create(ModReason::Profanity, now + Runtime::TimeSpan::FromSeconds(2));
    presenter->Show();
    EXPECT_TRUE(presenter->View()->BlocksBackKey());
    // One short step brings the first label update. The date has not moved, so the full two
    // seconds are still shown as 0:02.
    m_loop.Step(0.1);
    EXPECT_EQ(presenter->View()->m_expirationDateLabel.Text, "Daily-Quests-Popup-Time-Left 0:02");
    // Puts the date one second past the end of the ban. The eleven steps that follow add 1.1
    // seconds of loop time, enough for the next update to notice it.
    now = now + Runtime::TimeSpan::FromSeconds(3);
    for (int i = 0; i < 11; ++i) m_loop.Step(0.1);
    const BanPopupView& view = *presenter->View();
    EXPECT_EQ(view.m_expirationDateLabel.Text, "");
    EXPECT_EQ(view.m_customerIdLabel.Text, "");
    EXPECT_EQ(view.m_customerIdTwoColumnLabel.Text, "");
    EXPECT_TRUE(view.BackButtonActive());

    // An ended ban does not close the popup by itself: the wait is still pending after a step and
    // finishes only after Hide and one more step.
    Runtime::Task<void> closed = presenter->WaitUntilClosed();
    m_loop.Step(0.1);
    EXPECT_FALSE(closed.IsCompleted());
    presenter->Hide();
    m_loop.Step(0.1);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    // The view is still readable after Hide because the presenter keeps it; by now it has released
    // the back key and stopped its updates.
    EXPECT_FALSE(view.BlocksBackKey());
    EXPECT_FALSE(view.IsInvokingTimeUpdate());
}

TEST_F(BanTest, TheTimeLeftIsShownInTheSharedTimeFormat) {
    struct Case {
        Runtime::TimeSpan left;
        std::string label;
    };
    // Short times read as minutes and seconds, so 65 seconds gives 1:05. Longer ones use a format
    // key with the two largest units: 3 hours 4 minutes ends in "|3|4", 2 days 3 hours in "|2|3".
    for (const Case& c : {Case{Runtime::TimeSpan::FromSeconds(65), "Daily-Quests-Popup-Time-Left 1:05"},
                          Case{Runtime::TimeSpan::FromHours(3) + Runtime::TimeSpan::FromMinutes(4),
                               "Daily-Quests-Popup-Time-Left Time-Counter-Hours-Minutes|3|4"},
                          Case{Runtime::TimeSpan::FromDays(2) + Runtime::TimeSpan::FromHours(3),
                               "Daily-Quests-Popup-Time-Left Time-Counter-Days-Hours|2|3"}}) {
        auto presenter = Factory().Create(ModReason::Cheating, now + c.left);
        presenter->Show();
        m_loop.Step(0.1);
        EXPECT_EQ(presenter->View()->m_expirationDateLabel.Text, c.label) << c.left.TotalSeconds();
        presenter->Hide();
    }
}

TEST_F(BanTest, WithoutFailureDetailsTheGenericTextShowsWithoutCustomerIdAndTheFirstFocusLetsThePlayerLeave) {
    // With no details there is neither a reason nor an end date, so the time update does not run
    // and cannot bring up the back button.
    auto presenter = Factory().Create(std::nullopt);
    presenter->Show();
    BanPopupView& view = *presenter->View();
    EXPECT_EQ(view.m_infoMessage.Text, "Player-Banned-Popup-Description-Generic");
    EXPECT_EQ(view.m_reasonMessage.Text, "");
    EXPECT_EQ(view.m_customerIdLabel.Text, "");
    EXPECT_FALSE(view.IsInvokingTimeUpdate());
    // Losing the focus changes nothing; the back button appears when the focus comes back, which
    // is the player's way out of the generic popup.
    view.OnApplicationFocus(false);
    EXPECT_FALSE(view.BackButtonActive());
    view.OnApplicationFocus(true);
    EXPECT_TRUE(view.BackButtonActive());

    auto detailed =
        Factory().Create(SessionFailureDetails{"cheating", now + Runtime::TimeSpan::FromDays(2), "UNKNOWN"});
    EXPECT_EQ(detailed->View()->m_reasonMessage.Text, "Moderation-Reason-Cheating");
    EXPECT_EQ(detailed->View()->m_customerIdLabel.Text, "");
}

TEST_F(BanTest, TheTermsAddressIsOpenedOnlyWhenItIsHttps) {
    struct Case {
        std::string link;
        bool opened;
    };
    for (const Case& c : {Case{"http://example.org/tos", false}, Case{"javascript:alert(1)", false},
                          Case{"https://example.org/tos", true}}) {
        // The opener is shared by all cases, so its record is emptied before each one.
        opener->Opened.clear();
        consent->SetTos(c.link);
        auto presenter = Factory().Create(ModReason::Cheating, now + Runtime::TimeSpan::FromDays(1));
        presenter->View()->m_termsOfServiceButton.Click();
        EXPECT_EQ(opener->Opened.size(), c.opened ? 1u : 0u) << c.link;
    }
    opener->Opened.clear();
    // Unlike an address that is refused, a missing consent still opens a page: the provider's
    // default address takes its place.
    consent->Tos.reset();
    auto fallback = Factory().Create(ModReason::Cheating, now + Runtime::TimeSpan::FromDays(1));
    fallback->View()->m_termsOfServiceButton.Click();
    EXPECT_EQ(opener->Opened, std::vector<std::string>{BanInfoProvider::TOS_DEFAULT_STRING});
}

TEST(BanReasons, CodesMatchMemberNamesIgnoringCaseAndAnythingElseIsUnspecified) {
    struct Case {
        std::string code;
        ModReason reason;
    };
    // The empty code, the number "7" and an unknown name all end as Unspecified, so a number is
    // not taken as an enum value and a bad code does not throw.
    for (const Case& c : {Case{"Cheating", ModReason::Cheating}, Case{"cHEATING", ModReason::Cheating},
                          Case{"PlayerStateTrackerCheaterDetection", ModReason::PlayerStateTrackerCheaterDetection},
                          Case{"", ModReason::Unspecified}, Case{"Unspecified", ModReason::Unspecified},
                          Case{"7", ModReason::Unspecified}, Case{"NotAReason", ModReason::Unspecified}}) {
        EXPECT_EQ(BanPopupFactory::ToModReason(c.code), c.reason) << c.code;
    }
}

}  // namespace
