// The pick-your-flock launcher and its analytics entries.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"
#include "competitive/pick_your_flock/PickYourFlockPopupLauncher.h"
#include "flock/ports/competitive/PickYourFlockLocalization.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Competitive::PickYourFlock {
namespace {

// Only the template identifier matters to these tests, as it is what the launcher hands back.
std::shared_ptr<Cards::Card> BirdCard(const std::string& id) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    return std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const Flock::CardsConfiguration>());
}

// A picker the test selects on and closes; its closing animation ends at once.
struct PickYourFlockTestsPopup final : Flock::IGUIFlockPickerPopup {
    Runtime::Event<Flock::PickedCards> done;
    Runtime::Event<> exited;
    int closings = 0;
    Runtime::EventSource<Flock::PickedCards>& DoneSelectingBirds() override { return done; }
    bool HasExited() const override { return false; }
    Runtime::EventSource<>& PopupExited() override { return exited; }
    // Counts the request but does not raise the exit event, so a test can look at the state
    // between selection and exit.
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closings;
        return Runtime::CompletedTask();
    }
};

struct PickYourFlockTestsPopups final : Flock::IFlockPickerPopups {
    std::shared_ptr<PickYourFlockTestsPopup> popup;
    std::vector<Flock::IGUIFlockPickerPopup::InitContext> shown;
    bool canShow = true;
    std::shared_ptr<Flock::IGUIFlockPickerPopup> ShowFlockPickerPopup(
        Flock::IGUIFlockPickerPopup::InitContext context) override {
        // Recorded before the canShow test, so a refused popup still leaves its context in the
        // list.
        shown.push_back(context);
        if (!canShow) return nullptr;
        // Each show makes a new popup, so this member refers to the latest one only.
        popup = std::make_shared<PickYourFlockTestsPopup>();
        return popup;
    }
};

// Fixture with a launcher over the fake popups. The popups member must stay declared before the
// launcher, whose initializer uses it. The event manager is null, which the constructor accepts.
struct Launcher {
    std::shared_ptr<PickYourFlockTestsPopups> popups = std::make_shared<PickYourFlockTestsPopups>();
    PickYourFlockPopupLauncher launcher{nullptr, popups};
    // The count of 3 is there to be found again in the popup's context.
    PickYourFlockEventConfiguration configuration = [] {
        PickYourFlockEventConfiguration c;
        c.BirdCount = 3;
        return c;
    }();
};

// Follows one successful pick through its stages: context passed on, second pick refused,
// selection stored, exit completing the task.
TEST(PickYourFlockLauncher, APickEndsWithThePickedBirdsOnceThePickerHasExited) {
    Launcher l;
    Runtime::Task<std::vector<std::string>> pick = l.launcher.PickFlock(Run::EventRunType::Battle, l.configuration);
    ASSERT_EQ(l.popups->shown.size(), 1u);
    EXPECT_EQ(l.popups->shown[0].AmountOfBirdsToPick, 3);
    EXPECT_EQ(l.popups->shown[0].EventRunType, Run::EventRunType::Battle);
    ASSERT_TRUE(l.popups->shown[0].AnalyticsHandler);
    EXPECT_EQ(l.popups->shown[0].AnalyticsHandler->EventRunType, Run::EventRunType::Battle);

    // A second pick while one runs fails at once and leaves the first going.
    EXPECT_THROW(
        {
            try {
                (void)l.launcher.PickFlock(Run::EventRunType::Battle, l.configuration);
            } catch (const Runtime::InvalidOperationException& error) {
                EXPECT_EQ(error.Message(), "Pick operation is already in progress!");
                // Rethrown so that EXPECT_THROW still sees the exception after the message has
                // been checked.
                throw;
            }
        },
        Runtime::InvalidOperationException);

    std::shared_ptr<PickYourFlockTestsPopup> popup = l.popups->popup;
    // Two birds against a configured count of 3: the launcher passes on what the picker reports
    // without checking the number.
    popup->done.Raise({BirdCard("red"), BirdCard("bomb")});
    EXPECT_EQ(popup->closings, 1) << "the selection closes the picker";
    // At this point the ids are stored in the launcher, but only OnPopupExited completes the task.
    EXPECT_FALSE(pick.IsCompleted()) << "the pick ends when the picker has exited";
    popup->exited.Raise();
    ASSERT_TRUE(pick.IsCompletedSuccessfully());
    EXPECT_EQ(pick.Result(), (std::vector<std::string>{"red", "bomb"}));
    EXPECT_FALSE(l.launcher.IsPicking());
    // Finish has disconnected the handler by now, so this raise does not reach the launcher. The
    // local popup pointer lets the test still raise it.
    popup->exited.Raise();  // a late second exit changes nothing
}

// Covers the two ways a pick ends without birds, cancelled and faulted, and that the launcher is
// idle after each.
TEST(PickYourFlockLauncher, LeavingWithoutAPickEndsThePickCancelledAndFreesTheLauncher) {
    Launcher l;
    Runtime::Task<std::vector<std::string>> pick = l.launcher.PickFlock(Run::EventRunType::Streak, l.configuration);
    {
        TestSupport::ExpectLoggedErrors expected("Can't exit popup without picking the flock, something went wrong");
        // No selection was raised before, so the stored flock is empty and the exit takes the
        // logging and cancelling path. The expectation's scope covers just this raise.
        l.popups->popup->exited.Raise();
    }
    EXPECT_TRUE(pick.IsCanceled());
    EXPECT_FALSE(l.launcher.IsPicking());

    // A new pick then works.
    Runtime::Task<std::vector<std::string>> next = l.launcher.PickFlock(Run::EventRunType::Streak, l.configuration);
    // This is the second popup, created by the new pick; the first one is no longer connected.
    l.popups->popup->done.Raise({BirdCard("chuck")});
    l.popups->popup->exited.Raise();
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result(), (std::vector<std::string>{"chuck"}));

    // A picker that cannot be shown fails the pick instead of leaving it pending.
    l.popups->canShow = false;
    // PickFlock returns normally here, with the failure carried by the task.
    Runtime::Task<std::vector<std::string>> unshown = l.launcher.PickFlock(Run::EventRunType::Streak, l.configuration);
    EXPECT_TRUE(unshown.IsFaulted());
    EXPECT_NE(unshown.Exception(), nullptr);
    EXPECT_FALSE(l.launcher.IsPicking());
}

// Checks the exact JSON text, so key order is part of what is tested.
TEST(PickYourFlockAnalytics, FlockEntriesGivePowersLockedBirdsAndTheContext) {
    PickYourFlockPlayerBirds player;
    // Chuck and matilda have no power on purpose: chuck is picked below to show the 0 default, and
    // both are locked.
    player.FlockPowerByBird = {{"red", 12}, {"bomb", 4}};
    player.AllBirds = {"red", "chuck", "bomb", "matilda"};
    player.IsUnlocked = [](const std::string& id) { return id == "red" || id == "bomb"; };

    AnalyticsDictionary data;
    PickYourFlockAnalyticsHelper::AddPickYourFlockData(data, player, {"red", "chuck"}, {"bomb", "red"});
    EXPECT_EQ(data.at("flock_picked"), R"({"red":12,"chuck":0})") << "a bird without a card counts 0";
    // Bomb comes first because the order is taken from the available list, not from the power map.
    EXPECT_EQ(data.at("flock_available"), R"({"bomb":4,"red":12})");
    // Of the four birds in AllBirds, red and bomb pass IsUnlocked, which leaves chuck and matilda
    // in list order.
    EXPECT_EQ(data.at("flock_locked"), R"({"chuck":0,"matilda":0})");
    EXPECT_EQ(data.at("pick_your_flock_context"), "PYF");

    AnalyticsDictionary daily;
    // Empty lists still produce their entries, as empty JSON objects, instead of leaving the keys
    // out.
    PickYourFlockAnalyticsHelper::AddArenaDailyFlockData(daily, player, {}, {});
    EXPECT_EQ(daily.at("flock_picked"), "{}");
    EXPECT_EQ(daily.at("pick_your_flock_context"), "Arena_DailyFlock");

    const PickYourFlockAnalyticsRunContext context =
        PickYourFlockAnalyticsHelper::CreateRunContext({"red"}, {"red", "bomb"});
    EXPECT_EQ(context.PickedFlock, (std::vector<std::string>{"red"}));
    EXPECT_EQ(context.AvailableFlock, (std::vector<std::string>{"red", "bomb"}));

    // The header key depends on the run type: the new arena has its own, while a battle run gets
    // the general one.
    EXPECT_STREQ(PickYourFlockLocalizationProvider::GetPopupHeaderKey(Run::EventRunType::NewArena), "BYD-Arena-PYF");
    EXPECT_STREQ(PickYourFlockLocalizationProvider::GetPopupHeaderKey(Run::EventRunType::Battle),
                 "Pick-Your-Flock-Header");
}

}  // namespace
}  // namespace Brask::Tezra::Competitive::PickYourFlock
