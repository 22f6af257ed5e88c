// The map's entry popups: which one of the first group shows, and the rate prompt's general and
// boss rules, offline skip and close.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/consent/AppTracking.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/ports/store/PaymentController.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/ports/platform/Notifications.h"
#include "platform/rate_app/IRateApplication.h"
#include "game/run/RunInfo.h"
#include "player/config/TuningRecords.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/ports/store/Offers.h"
#include "saga/screens/MainMenuPopupHandler.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Saga {
namespace {

using GameStates::ChapterScreenEntryAction;
using GameStates::MenuStateInfo;

// Drives MainMenuPopupHandler's coroutines frame by frame against fakes that count what they are
// asked to show. A test sets up the fakes, builds a handler from them, runs LaunchPopups or
// CallRateApp on the engine loop, and then reads the counters. The handler learns the last level
// from two places: the menu state passed to LaunchPopups and the run type stored in RunInfo. For
// the boss rule LaunchPopups therefore has to run before CallRateApp. The number of boss prompts
// shown lives in PlayerPrefs, which outlasts a handler, so the fixture clears it around each test.
class AppTracking final : public Analytics::IAppTrackingFactory, public Analytics::IAppTrackingPopupPresenter {
public:
    // Records where the prompt was asked for and hands back this same object as the presenter, so
    // one fake covers both the factory and the popup.
    std::shared_ptr<Analytics::IAppTrackingPopupPresenter> CreatePopupPresenter(
        Analytics::PopupEntryPoint entryPoint) override {
        entryPoints.push_back(entryPoint);
        // The aliasing constructor with an empty owner gives a pointer that owns nothing: dropping
        // it does not delete this object. The fixture's appTracking has to outlive each presenter
        // handed out here.
        return std::shared_ptr<Analytics::IAppTrackingPopupPresenter>(std::shared_ptr<void>(), this);
    }
    // The task stays pending until a test calls SetResult on answer, which stands for the player's
    // reply.
    Runtime::Task<void> PresentPopupAndWaitForInputAsync() override { return answer.Task(); }
    std::vector<Analytics::PopupEntryPoint> entryPoints;
    Runtime::TaskCompletionSource<void> answer;
};

class OfferScreens final : public Offers::OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool silent, std::shared_ptr<Offers::OfferBase> offer,
                                    Shop::IAPScreenEntryPointType entryPoint, std::shared_ptr<UI::UIInteractionLayer>,
                                    Engine::Transform*, bool multiPopup, std::function<void()>) override {
        shown.push_back(offer);
        // These expectations run for each offer screen opened in the tests, so a handler that
        // passed other flags or another entry point would fail whichever test showed the offer.
        EXPECT_TRUE(silent);
        EXPECT_FALSE(multiPopup);
        EXPECT_EQ(entryPoint, Shop::IAPScreenEntryPointType::SpecialOffer);
        co_yield nullptr;
    }
    std::vector<std::shared_ptr<Offers::OfferBase>> shown;
};

class Payments final : public Store::IPaymentController {
public:
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        // No test here buys anything, so a purchase started by the handler surfaces as an
        // exception instead of passing unnoticed.
        throw std::logic_error("not bought here");
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string&,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return initialized; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup group) override {
        // Product ids are given for the Offer group alone. A lookup in another group gets an empty
        // list, and the single offer in the cases below would then not count as sellable.
        return group == Configuration::ProductDisplayGroup::Offer ? offerIds : std::vector<std::string>{};
    }
    bool initialized = true;
    std::vector<std::string> offerIds{"com.brask.quon.offer1", "com.brask.quon.offer2"};
};

class RatePrompt final : public Platform::IRateApplication {
public:
    void ApplicationLaunched(Engine::Transform*) override {}
    void UserDidSignificantEvent(const std::string&, int32_t) override {}
    bool AndroidBackButttonTriggered() override { return false; }
    // Counts the general route to the prompt; the test picks the answer through general. The boss
    // route goes through ShowRateApplication and has its own counter, so a test can tell which
    // route was taken.
    bool TryToShowRateApplication() override {
        ++tries;
        return general;
    }
    bool ShowRateApplication() override {
        ++direct;
        return true;
    }
    Runtime::EventSource<>& Rated() override { return rated; }
    Runtime::EventSource<>& RemindLater() override { return later; }
    Runtime::EventSource<>& Cancelled() override { return cancelled; }
    // True while at least one of the three close events still has a subscriber; tests use it to
    // see whether a finished routine has unsubscribed.
    bool AnyHandler() const { return rated.HasSubscribers() || later.HasSubscribers() || cancelled.HasSubscribers(); }

    bool general = false;
    int tries = 0;
    int direct = 0;
    Runtime::Event<> rated, later, cancelled;
};

class Offline final : public Backend::UIPorts::IOfflineModeChecker {
public:
    bool IsOfflineMode() override { return offline; }
    // The task is already completed when returned, so awaiting the offline check costs no frame.
    // The offline test relies on this, since it reads the result without stepping the loop.
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

class MainMenuPopupHandlerTest : public EngineTests::EngineTest {
protected:
    // The counter is deleted before and after each test because a value left behind by one test
    // would change whether the boss rule applies in the next.
    MainMenuPopupHandlerTest() { Engine::PlayerPrefs::DeleteKey(MainMenuPopupHandler::TimesShownRateBossKey); }
    ~MainMenuPopupHandlerTest() override {
        Engine::PlayerPrefs::DeleteKey(MainMenuPopupHandler::TimesShownRateBossKey);
    }

    // Gives a new handler over the shared fakes. What the handler remembers, such as
    // HasShownPopup, starts afresh, while the fakes' counters carry on from earlier handlers in
    // the same test.
    std::shared_ptr<MainMenuPopupHandler> MakeHandler() {
        MainMenuPopupServices services;
        services.AppTracking = appTracking;
        services.RateApplication = rate;
        services.OfflineMode = offline;
        services.Payments = payments;
        services.RunInfo = runInfo;
        return std::make_shared<MainMenuPopupHandler>(services);
    }
    static std::shared_ptr<Offers::Offer> SingleOffer(std::string id) {
        return Offers::Tests::MakeOffer("single", std::move(id));
    }
    static std::shared_ptr<const MenuStateInfo> AfterLevel(int32_t level, bool completed = true) {
        return std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::MovePlayerToNextPoint, completed, level, false,
                                               false);
    }
    void LastPlayed(Run::RunType type) {
        auto level = std::make_shared<Level::LevelDefinition>();
        level->m_runType = type;
        runInfo->SetLastPlayedLevel(level);
    }
    // Runs the routine until it ends (at most `frames` frames); whether it ended.
    bool RunToEnd(Engine::Routine routine, int frames = 200) {
        // The flag is on the heap and shared with the wrapper, because a routine that has not
        // ended after the last frame goes on running after this function has returned and may
        // still set it.
        auto ended = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its inputs by value: parameters are kept in the
        // coroutine frame, while captures would be lost with the local lambda object.
        auto wrapper = [](Engine::Routine inner, std::shared_ptr<bool> flag) -> Engine::Routine {
            co_yield std::move(inner);
            *flag = true;
        };
        RoutineHelper::RunRoutine(wrapper(std::move(routine), ended));
        // Stops at the first frame on which the flag is set, so the default of 200 frames costs
        // time only when a routine hangs.
        for (int i = 0; i < frames && !*ended; ++i) loop.Step(kFrame);
        return *ended;
    }

    std::shared_ptr<AppTracking> appTracking = std::make_shared<AppTracking>();
    std::shared_ptr<OfferScreens> offers = std::make_shared<OfferScreens>();
    std::shared_ptr<Payments> payments = std::make_shared<Payments>();
    std::shared_ptr<RatePrompt> rate = std::make_shared<RatePrompt>();
    std::shared_ptr<Offline> offline = std::make_shared<Offline>();
    std::shared_ptr<Run::RunInfo> runInfo =
        std::make_shared<Run::RunInfo>(std::make_shared<GameStates::EventManager>());
};

// Each row gives the popups that could apply and the one expected. The first row offers tracking,
// an offer and the branded popup together, and only tracking may show; the later rows drop
// candidates until nothing is left.
TEST_F(MainMenuPopupHandlerTest, TheFirstApplicablePopupOfTheFirstGroupShowsAlone) {
    // Builds an offer with one product per id. With offer1 and gone, one id is missing from
    // Payments::offerIds, and a single missing product is enough to keep the whole set from
    // showing.
    auto set = [](std::vector<std::string> ids) {
        std::vector<Offers::OfferProduct> products;
        for (auto& id : ids) products.push_back(Offers::Tests::Product(id, id));
        return Offers::Tests::MakeOfferSet(Offers::Tests::SetTemplate("set", std::move(products)));
    };
    struct Case {
        const char* name;
        bool appTracking;
        std::shared_ptr<Offers::OfferBase> offer;
        bool branded;
        bool trackingShown, offerShown, brandedShown, hasShown;
    };
    const std::vector<Case> cases{
        {"tracking wins over the offer", true, SingleOffer("com.brask.quon.offer1"), true, true, false, false, true},
        {"a sellable single offer", false, SingleOffer("com.brask.quon.offer1"), true, false, true, false, true},
        {"a set offer with all products", false, set({"com.brask.quon.offer1", "com.brask.quon.offer2"}), false, false,
         true, false, true},
        {"a set offer missing a product", false, set({"com.brask.quon.offer1", "com.brask.quon.gone"}), false, false,
         false, false, false},
        {"no offer, the branded popup", false, nullptr, true, false, false, true, true},
        {"nothing applies", false, nullptr, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        appTracking->entryPoints.clear();
        // A fresh source replaces the previous one, so an answer given in one case does not carry
        // over into the next.
        appTracking->answer = {};
        offers->shown.clear();
        int branded = 0;
        auto handler = MakeHandler();
        // The answer is given before the routine starts. With the task still pending, the routine
        // would wait on the prompt and RunToEnd would return false after its 200 frames.
        if (c.appTracking) appTracking->answer.SetResult();
        EXPECT_TRUE(RunToEnd(handler->LaunchPopups(c.appTracking, offers, AfterLevel(7), c.branded, c.offer, [&] {
            ++branded;
        }))) << c.name;
        EXPECT_EQ(!appTracking->entryPoints.empty(), c.trackingShown) << c.name;
        EXPECT_EQ(offers->shown.size(), c.offerShown ? 1u : 0u) << c.name;
        EXPECT_EQ(branded, c.brandedShown ? 1 : 0) << c.name;
        EXPECT_EQ(handler->HasShownPopup(), c.hasShown) << c.name;
    }
    EXPECT_EQ(appTracking->entryPoints.front(), Analytics::PopupEntryPoint::AfterSagaLevel);
}

TEST_F(MainMenuPopupHandlerTest, TheTrackingPromptIsWaitedForUntilThePlayerAnswers) {
    auto handler = MakeHandler();
    // False here means the routine is still waiting after 10 frames. It stays on the loop, and the
    // frames run after SetResult let it continue.
    EXPECT_FALSE(RunToEnd(handler->LaunchPopups(true, offers, AfterLevel(7), false, nullptr, nullptr), 10));
    appTracking->answer.SetResult();
    loop.RunFrames(2, kFrame);
    EXPECT_TRUE(offers->shown.empty());
}

TEST_F(MainMenuPopupHandlerTest, AnOfferBeforeTheStoreKnowsItsProductsIsNotShown) {
    // The offer is the one that shows as sellable in the table above, so the store's readiness is
    // the only thing that makes the difference.
    payments->initialized = false;
    EXPECT_FALSE(MainMenuPopupHandler::ShouldShowOfferPopup(SingleOffer("com.brask.quon.offer1"), payments));
    payments->initialized = true;
    EXPECT_FALSE(MainMenuPopupHandler::ShouldShowOfferPopup(nullptr, payments));
    // With no products there is none that the store could be missing, so the check passes. The
    // store has to be initialized again first, or the result would be false for that reason.
    EXPECT_TRUE(MainMenuPopupHandler::ShouldShowOfferPopup(
        Offers::Tests::MakeOfferSet(Offers::Tests::SetTemplate("empty")), payments))
        << "an offer with no products passes";
}

TEST_F(MainMenuPopupHandlerTest, TheBossRuleShowsTheRatePromptAtMostThreeTimesAfterABossLevelAboveFive) {
    struct Case {
        Run::RunType lastRun;
        int32_t level;
        bool completed;
        int32_t timesShown;
        bool shown;
    };
    // The rows change one condition at a time around the passing row of boss, level 6, completed,
    // 0 shown. Level 5 fails and 6 passes, so the limit is above five; counts 0 to 2 pass and 3
    // fails, which gives at most three prompts.
    const std::vector<Case> cases{
        {Run::RunType::Boss, 6, true, 0, true},   {Run::RunType::Boss, 6, true, 1, true},
        {Run::RunType::Boss, 12, true, 2, true},  {Run::RunType::Boss, 6, true, 3, false},
        {Run::RunType::Boss, 5, true, 0, false},  {Run::RunType::Normal, 6, true, 0, false},
        {Run::RunType::Boss, 6, false, 0, false},
    };
    for (const Case& c : cases) {
        Engine::PlayerPrefs::SetInt(MainMenuPopupHandler::TimesShownRateBossKey, c.timesShown);
        LastPlayed(c.lastRun);
        auto handler = MakeHandler();
        // CallRateApp takes only a callback, so the level and its completion reach the handler
        // through this call. It must run to its end first, with no popup applicable.
        ASSERT_TRUE(
            RunToEnd(handler->LaunchPopups(false, offers, AfterLevel(c.level, c.completed), false, nullptr, nullptr)));
        std::optional<bool> reported;
        // The fake is shared by the cases and its count keeps growing, so the check uses the
        // difference.
        const int directBefore = rate->direct;
        RoutineHelper::RunRoutine(handler->CallRateApp([&](bool shown) { reported = shown; }));
        // One step brings the prompt up before it is closed; the 30 frames afterwards cover the
        // half-second pause before the result is reported.
        loop.Step(kFrame);
        if (c.shown) rate->later.Raise();
        loop.RunFrames(30, kFrame);
        ASSERT_TRUE(reported.has_value()) << "level " << c.level << ", shown " << c.timesShown;
        EXPECT_EQ(*reported, c.shown) << "level " << c.level << ", shown " << c.timesShown;
        EXPECT_EQ(rate->direct - directBefore, c.shown ? 1 : 0);
        // The stored count goes up by one only when the prompt was shown: a row starting at 2 ends
        // at 3, and one starting at 3 stays there.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(MainMenuPopupHandler::TimesShownRateBossKey, 0),
                  c.timesShown + (c.shown ? 1 : 0));
    }
}

TEST_F(MainMenuPopupHandlerTest, OfflineTheRatePromptIsNotTriedAndFalseIsReportedAtOnce) {
    offline->offline = true;
    // The general rule would say yes here, so being offline is the only reason for the false
    // result.
    rate->general = true;
    auto handler = MakeHandler();
    std::optional<bool> reported;
    RoutineHelper::RunRoutine(handler->CallRateApp([&](bool shown) { reported = shown; }));
    // No frame has been stepped, so the callback must have been called while RunRoutine was
    // starting the routine.
    ASSERT_TRUE(reported.has_value());
    EXPECT_FALSE(*reported);
    EXPECT_EQ(rate->tries, 0);
    EXPECT_TRUE(handler->IsPlayerOffline());
}

TEST_F(MainMenuPopupHandlerTest, AfterThePromptClosesTheRoutineEndsHalfASecondLaterAndLetsGoOfItsHandlers) {
    rate->general = true;
    // Rated, remind later and cancelled must all end the wait in the same way, so the whole
    // sequence is repeated with a new handler for each.
    for (auto* close : {&rate->rated, &rate->later, &rate->cancelled}) {
        auto handler = MakeHandler();
        std::optional<bool> reported;
        RoutineHelper::RunRoutine(handler->CallRateApp([&](bool shown) { reported = shown; }));
        loop.RunFrames(5, kFrame);
        EXPECT_FALSE(reported.has_value()) << "waits for the player";
        EXPECT_TRUE(rate->AnyHandler());
        close->Raise();
        // The 22 frames here and the 5 that follow lie on either side of the 0.5 s pause, so both
        // counts depend on the length of kFrame.
        loop.RunFrames(22, kFrame);
        EXPECT_FALSE(reported.has_value()) << "0.5 s after the close";
        loop.RunFrames(5, kFrame);
        ASSERT_TRUE(reported.has_value());
        EXPECT_TRUE(*reported);
        EXPECT_FALSE(rate->AnyHandler()) << "no handler piles up for the next showing";
    }
    // The end popups use the same prompt, so they are still unfinished after 5 frames. Raising
    // rated then lets the routine finish and unsubscribe before the test ends.
    auto handler = MakeHandler();
    EXPECT_TRUE(RunToEnd(handler->LaunchInitializeEndPopups(), 5) == false) << "the end popups wait for the prompt";
    rate->rated.Raise();
    loop.RunFrames(30, kFrame);
    EXPECT_FALSE(rate->AnyHandler());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
