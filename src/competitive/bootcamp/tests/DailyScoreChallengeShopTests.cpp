// The eagle shop screen: its pages, opening state, unlock animation and countdown, and the shop
// button's back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/AquilorEvents.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/tests/FakeEagleShop.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "flock/ports/social/InfoPopups.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Rewards::RewardModels::RewardType;
using Testing::FakeShop;
using Testing::Reward;

// ---- screen ----

class ShopTestInfoPopups final : public Social::IMoreInfoPopups {
public:
    using Social::IMoreInfoPopups::ShowAsync;
    // Every request is recorded and the task is already complete on return, so code that awaits
    // the popup carries on without a frame passing. The using declaration above keeps the base
    // class's other overloads callable, which this override would otherwise hide.
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        shown.push_back(request);
        return Runtime::CompletedTask();
    }
    std::vector<Social::MoreInfoPopupRequest> shown;
};

// Opens shop screens against fakes that all report into one list, steps, so a test can check the
// order of sounds, loading and measuring as well as their number. The shop, controller, events and
// clock belong to the fixture and outlive a single screen, which lets a test open several in a
// row.
class ShopScreenTest : public EngineTests::EngineTest {
protected:
    ShopScreenTest() {
        // The fake shop writes into the same list as the service callbacks, through a pointer. The
        // list is declared before the shop member, so it is also destroyed after it.
        shop->steps = &steps;
        season.Id = 4;
        // With now at 12:00 the shop closes at 17:00 and the grace period ends at 20:00, so a test
        // that leaves the clock alone opens the screen before the close.
        season.SeasonShopCloseTime = now + Runtime::TimeSpan::FromHours(5);
        season.GracePeriodEndTime = now + Runtime::TimeSpan::FromHours(8);
        controller->season = season;

        itemTemplate = Make("ItemTemplate");
        itemTemplate->AddComponent<GUIDirurEzorItem>();
        itemTemplate->SetActive(false);
        placeholderTemplate = Make("Placeholder");
        placeholderTemplate->SetActive(false);
        pageTemplate = Make("PageTemplate");
        auto* page = pageTemplate->AddComponent<GUIDirurEzorPage>();
        page->m_itemTemplate = itemTemplate;
        page->m_placeholderTemplate = placeholderTemplate;
        // One slot is made for each item a page supports. The paging test relies on that amount
        // being six.
        for (int i = 0; i < GUIDirurEzorPage::SupportedItemAmount; ++i) {
            Engine::GameObject* slot = Make("Slot" + std::to_string(i));
            slot->Transform()->SetParent(pageTemplate->Transform());
            page->m_itemParents.emplace_back(slot->Transform());
        }
        pageTemplate->SetActive(false);
    }

    // Builds a new screen each time and leaves earlier ones in place. The templates, widgets and
    // services are set before Init, because Init already acts on them: the tests see the back
    // override and the entered message without running a frame.
    GUIDailyScoreChallengeShopScreen* Open(bool alwaysOpen, bool useLongerOpening) {
        auto* screen = MakeWith<GUIDailyScoreChallengeShopScreen>("Shop");
        screen->m_pageTemplate = pageTemplate;
        screen->m_pageGrid = MakeWith<Engine::Widgets::Grid>("Grid");
        screen->m_shopOpeningTimerLabel = MakeWith<Engine::Widgets::Label>("Timer");
        GUIDailyScoreChallengeShopScreen::Services services;
        services.Shop = shop;
        services.Events = events;
        // The clock is read through the fixture at each call, so assigning to now moves the time
        // for a screen that is already open.
        services.ServerNow = [this] { return now; };
        services.AlwaysOpenShopActive = [alwaysOpen] { return alwaysOpen; };
        // An amount of 13 marks a reward as unreleased. AddItems gives that amount to its
        // unreleased costumes and 1 to the ordinary items.
        services.IsRewardReleased = [](const Rewards::RewardPtr& reward) { return reward->Amount() != 13; };
        services.PostSound = [this](const std::string& name) { steps.push_back("sound " + name); };
        services.IsAnyPopupOpen = [this] { return popupOpen; };
        // The loaded callback runs inside the call, so whatever it records comes directly after
        // "loading" in the list.
        services.ShowLoadingScreen = [this](std::function<void()> loaded) {
            steps.push_back("loading");
            loaded();
        };
        services.StartMeasure = [this](const std::string& name) { steps.push_back("measure " + name); };
        services.FormatTimer = [](const std::string& key, const std::string& left) { return key + " " + left; };
        services.ItemServices.IsOwned = [](const Rewards::RewardPtr&) { return false; };
        services.ItemServices.Text = [](const std::string& key) { return key; };
        screen->SetServices(std::move(services));
        auto context = std::make_shared<DailyScoreChallengeShopInitContext>();
        context->UseLongerOpening = useLongerOpening;
        // The override is only stored, not carried out, so a test can examine the target and run
        // the context's callbacks itself.
        context->OverrideBackButton = [this](std::optional<DailyScoreChallengeScreenType> target,
                                             std::shared_ptr<DailyScoreChallengeBaseContext> backTo) {
            backTarget = target;
            backContext = std::move(backTo);
        };
        context->InstantEnterTween = true;
        screen->Init(context, controller, nullptr);
        return screen;
    }

    // Appends to whatever the shop already holds. Released items get the ids 0 to count - 1, which
    // lets a test tell which item landed on which page; the costumes keep the default id.
    void AddItems(int count, int unreleasedCostumes = 0) {
        for (int i = 0; i < count; ++i) {
            DirurEzorItem item;
            item.ItemId = i;
            item.Reward = Reward(RewardType::HardCurrency, 1);
            shop->items->push_back(item);
        }
        for (int i = 0; i < unreleasedCostumes; ++i) {
            DirurEzorItem item;
            item.Reward = Reward(RewardType::Costume, 13);
            shop->items->push_back(item);
        }
    }

    // Counts the "viewed" entries, which no callback in this fixture writes. The total runs over
    // all screens opened in the test, not just the latest one.
    int Unlocks() const { return static_cast<int>(std::count(steps.begin(), steps.end(), "viewed")); }

    std::vector<std::string> steps;
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<std::string> controllerSteps;
    // Members are initialised in the order of their declaration, so controllerSteps has to stay
    // above the controller that is built from it.
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(controllerSteps);
    Runtime::DateTime now{2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc};
    GameServer::Common::Models::Tournaments::ScoreTournamentSeason season;
    Engine::GameObject* itemTemplate = nullptr;
    Engine::GameObject* placeholderTemplate = nullptr;
    Engine::GameObject* pageTemplate = nullptr;
    bool popupOpen = false;
    std::optional<DailyScoreChallengeScreenType> backTarget;
    std::shared_ptr<DailyScoreChallengeBaseContext> backContext;
};

// Nine items go in and the two costumes with amount 13 fall out. The remaining seven fill one page
// of six and leave one item on the second, whose other five places take placeholders. That single
// item has id 6, so the shop's order is kept across pages.
TEST_F(ShopScreenTest, ReleasedItemsArePagedBySixWithPlaceholdersAndUnreleasedCostumesDropped) {
    AddItems(7, 2);
    GUIDailyScoreChallengeShopScreen* screen = Open(true, false);
    loop.RunFrames(3, kFrame);
    ASSERT_EQ(screen->ShopPages().size(), 2u);
    EXPECT_EQ(screen->ShopPages()[0]->PageItems().size(), 6u);
    EXPECT_EQ(screen->ShopPages()[0]->PlaceholderCount(), 0);
    EXPECT_EQ(screen->ShopPages()[1]->PageItems().size(), 1u);
    EXPECT_EQ(screen->ShopPages()[1]->PlaceholderCount(), 5);
    EXPECT_EQ(screen->ShopPages()[1]->PageItems()[0]->Item()->ItemId, 6);
    EXPECT_EQ(backTarget, DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);

    // With nothing to sell there are no pages at all, rather than one page of placeholders, and
    // the setup still has to finish.
    shop->items->clear();
    GUIDailyScoreChallengeShopScreen* empty = Open(true, false);
    loop.RunFrames(3, kFrame);
    EXPECT_TRUE(empty->ShopPages().empty());
    EXPECT_TRUE(empty->IsSetUp());
}

TEST_F(ShopScreenTest, EnteringSendsTheShopEnteredMessageAnalyticsHears) {
    int entered = 0;
    // The handler must be registered before Open, because the message is sent while the screen
    // initialises and the count is checked without running a frame.
    events->RegisterHandler<Competitive::EnteredDailyScoreChallengeShopEventArgs>(
        [&entered](const Competitive::EnteredDailyScoreChallengeShopEventArgs&) { ++entered; });
    Open(false, false);
    EXPECT_EQ(entered, 1);
}

TEST_F(ShopScreenTest, TheBackButtonLeadsToALobbyWhoseInfoButtonShowsTheEventsInformation) {
    auto popups = std::make_shared<ShopTestInfoPopups>();
    ::ServiceLocator<Social::IMoreInfoPopups>::SetService(popups);
    Open(false, false);
    EXPECT_EQ(backTarget, DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby);
    auto lobby = std::dynamic_pointer_cast<DailyScoreChallengeLobbyInitContext>(backContext);
    // The callback runs while the popups are still registered. The locator is then cleared before
    // the first ASSERT, since a failing ASSERT leaves the test at once and would let the fake
    // reach later tests.
    if (lobby && lobby->InfoCallback) lobby->InfoCallback();
    ::ServiceLocator<Social::IMoreInfoPopups>::SetService(nullptr);
    ASSERT_TRUE(lobby);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Type, Social::InfoPopupType::DailyScoreEvent);
    EXPECT_EQ(popups->shown[0].HeaderKey, "Clan-Event-Information-Header");
}

TEST_F(ShopScreenTest, OutsideItsOpenTimeTheGridHidesAndTheTimerCountsToTheGraceEnd) {
    AddItems(2);
    // One hour after the close it is 18:00, with the grace end at 20:00, which gives the two hours
    // expected on the label below.
    now = season.SeasonShopCloseTime + Runtime::TimeSpan::FromHours(1);
    GUIDailyScoreChallengeShopScreen* screen = Open(false, false);
    loop.RunFrames(3, kFrame);
    EXPECT_FALSE(screen->m_pageGrid->GameObject()->ActiveSelf());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound Interface/DsC/Shop/LockedPanelEnter"), 1);
    // The shop does hold items, so the missing unlock comes from the time and not from an empty
    // shop.
    EXPECT_EQ(Unlocks(), 0);
    EXPECT_EQ(screen->m_shopOpeningTimerLabel->Text(),
              std::string(GUIDailyScoreChallengeShopScreen::OpensKey) + " " +
                  UI::GUIHelper::GetDesignedStringForOffer(Runtime::TimeSpan::FromHours(2)));
    EXPECT_TRUE(screen->IsTimerRunning());
    // Leaving must stop the countdown as well as play the exit sound; the timer would otherwise
    // keep running for a screen that is gone.
    screen->Exit();
    EXPECT_FALSE(screen->IsTimerRunning());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound Interface/DsC/Shop/LockedPanelExit"), 1);
}

// Each Open creates a new screen, so whether the unlock was seen has to be remembered outside it.
// The counts are running totals: one after the first pair of visits, three after the second, four
// after the third.
TEST_F(ShopScreenTest, TheUnlockPlaysOncePerSeasonOrWhenAlwaysOpenFromTheStoreOrOnceADay) {
    AddItems(1);
    // Without always-open: the first visit of the season only.
    Open(false, true);
    loop.RunFrames(3, kFrame);
    Open(false, true);
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(Unlocks(), 1);
    // Always open from the store start: every time.
    Open(true, true);
    loop.RunFrames(3, kFrame);
    Open(true, true);
    loop.RunFrames(3, kFrame);
    // Both visits count here, although the season's unlock has already played: 1 + 2 = 3.
    EXPECT_EQ(Unlocks(), 3);
    // Always open from the button: once a day.
    shop->viewedToday = false;
    // The flag was reset just above because the earlier visits may have set it. Of these two
    // visits only the first plays the unlock, 3 + 1 = 4.
    Open(true, false);
    loop.RunFrames(3, kFrame);
    Open(true, false);
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(Unlocks(), 4);
    // The opening sound keeps step with the unlocks, so a visit without an unlock is silent too.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "sound Interface/DsC/Shop/Open"), 4);
}

TEST_F(ShopScreenTest, TheCountdownsEndWaitsForThePopupsThenLeavesOnce) {
    AddItems(1);
    // Opening 2.5 seconds before the close gives the countdown time left to run, so its end is
    // reached while the screen is open.
    now = season.SeasonShopCloseTime - Runtime::TimeSpan::FromSeconds(2.5);
    GUIDailyScoreChallengeShopScreen* screen = Open(false, false);
    std::vector<Code::System::GameState> states;
    auto key = events->RegisterHandler<::GameStateChangeEventArgs>(
        [&states](const ::GameStateChangeEventArgs& change) { states.push_back(change.RequestedState()); });
    popupOpen = true;
    // Under a second before the close: the countdown has ended.
    now = season.SeasonShopCloseTime - Runtime::TimeSpan::FromSeconds(0.5);
    loop.RunFrames(60, kFrame);
    // An open popup holds the exit back, and the timer stays running so that the end is noticed
    // again once the popup has gone.
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(screen->IsTimerRunning());
    popupOpen = false;
    loop.RunFrames(60, kFrame);
    // The second batch of frames would expose a repeated exit. The list must still hold exactly
    // one requested state.
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(states, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    EXPECT_FALSE(screen->IsTimerRunning());
    const auto loading = std::find(steps.begin(), steps.end(), "loading");
    ASSERT_NE(loading, steps.end());
    EXPECT_EQ(*(loading + 1), "measure DailyScoreChallengesShopScreen");
    // The handler refers to the local list of states, while the event manager belongs to the
    // fixture and lives longer, so it is removed before the list goes.
    events->RemoveHandler<::GameStateChangeEventArgs>(key);
}

TEST_F(ShopScreenTest, TheBackKeyGoesToTheBackButtonBeforeTheShopButton) {
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto layer = std::make_shared<UI::UIInteractionLayer>("Bootcamp");
    coordinator->PushLayer(layer);
    // The back button and the shop button share one event manager, coordinator and layer, so a
    // single key press is offered to both and the test can see which of them takes it.
    auto* back = MakeWith<GUIDailyScoreChallengeBackButton>("Back");
    GUIDailyScoreChallengeBackButton::Services backServices;
    backServices.Events = events;
    backServices.Coordinator = coordinator;
    backServices.AdvisorHide = [] {};
    backServices.IsAnyPopupOpen = [] { return false; };
    backServices.StartMeasure = [](const std::string&) {};
    back->SetServices(backServices);
    auto* shopButton = MakeWith<GUIDailyScoreChallengeShopButton>("ShopButton");
    GUIDailyScoreChallengeShopButton::Services shopServices;
    shopServices.Events = events;
    shopServices.Coordinator = coordinator;
    shopServices.IsAnyPopupOpen = [] { return false; };
    shopServices.FetchShopProducts = [this]() -> Runtime::Task<bool> {
        steps.push_back("fetch");
        return Runtime::FromResult(true);
    };
    shopButton->SetServices(shopServices);
    // The back button leads to the lobby, a switch that takes a while.
    auto switching = std::make_shared<UI::AsyncOperation>();
    // Both buttons get the same unfinished operation from their switch, so the layer stays
    // occupied until the test marks it as finished.
    SwitchScreenDelegate switchScreen = [this, switching](DailyScoreChallengeScreenType type,
                                                          std::shared_ptr<DailyScoreChallengeBaseContext>) {
        steps.push_back("switch " + std::to_string(static_cast<int>(type)));
        return switching;
    };
    back->Init(layer, switchScreen);
    shopButton->Init(layer, switchScreen);
    back->OverrideBack(DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby, nullptr);
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    // One entry proves two things: the back button switched to the lobby, and the shop button
    // neither fetched nor switched on the same press.
    EXPECT_EQ(steps, std::vector<std::string>{"switch 0"});
    // Once the layer is free again, the key reaches the shop button (the back button now leads out).
    switching->MarkAsFinished();
    loop.RunFrames(2, kFrame);
    // The list is emptied so the second press is compared alone. The block flags are then turned
    // round, leaving the shop button as the one that may answer.
    steps.clear();
    shopButton->BlockAndroidBackButton = false;
    back->BlockAndroidBackButton = true;
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    loop.RunFrames(2, kFrame);
    // The products are fetched before the switch is asked for, so the order matters here as much
    // as the entries.
    EXPECT_EQ(steps, (std::vector<std::string>{"fetch", "switch 1"}));
    // The buttons go while the local layer and coordinator still exist, instead of being left to a
    // later frame.
    Engine::Object::DestroyImmediate(back->GameObject());
    Engine::Object::DestroyImmediate(shopButton->GameObject());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
