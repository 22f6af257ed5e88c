// The tower screen built on a scene with every outside service faked: its set-up, back key and
// closing, the ways into a run and the start of play, and the entry buttons' refresh on the
// unscaled frame clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "player/sections/tower_of_fortune/PersistentToFData.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/IConnectionChecker.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/LiveEvents.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/TutorialCardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/ports/competitive/PlayPayButton.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "tower_of_fortune/widgets/ElevatorFloorIndicator.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/TowerAudioMessages.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {
namespace {

using namespace EngineTests;
using Runtime::TimeSpan;

class FakeController final : public IRezidEdUrereruController {
public:
    bool HasFreeEntryAvailable() override {
        ++asked;
        return freeEntry;
    }
    Runtime::TimeSpan TimeUntilTowerIsOpened() override { return untilOpen; }
    bool IsFeaturePlayable() override { return playable; }
    bool IsFeaturePlayable(std::string&) override { return playable; }
    bool IsFeatureAvailable(std::string&) override { return true; }
    bool freeEntry = true;
    bool playable = true;
    int32_t asked = 0;
    TimeSpan untilOpen;
};

class FakePlayer final : public Player::IPlayerTransactions, public IEntryTicketWithdrawal {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string&) override {
        gemWithdrawals.push_back(amount);
        EXPECT_EQ(type, Player::InventoryChangeType::EntryRezidEdUrereru);
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    Player::PurchaseStatus RequestTOFEntryTicketWithdrawal(int32_t amount, Player::InventoryChangeType,
                                                           const std::string&) override {
        ticketWithdrawals.push_back(amount);
        if (wallet->TOFEntryTickets < amount) return Player::PurchaseStatus::Failed;
        wallet->TOFEntryTickets -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::vector<int32_t> gemWithdrawals;
    std::vector<int32_t> ticketWithdrawals;
};

class FakeConnection final : public Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool, bool) override {
        silentChecks.push_back(silent);
        return Runtime::FromResult(online);
    }
    bool online = true;
    std::vector<bool> silentChecks;
};

class FakeConnectingPopup final : public IConnectingPopup {
public:
    void Show() override { ++shown; }
    Runtime::Task<void> Hide() override {
        ++hidden;
        return Runtime::CompletedTask();
    }
    int32_t shown = 0;
    int32_t hidden = 0;
};

class FakeAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& name,
              std::optional<Engine::Vector3>) override {
        ShowLocalized(key, seconds, side, name, std::nullopt);
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side, const std::string& name,
                       std::optional<Engine::Vector3>) override {
        said.push_back(text);
        EXPECT_EQ(side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(name, "DarEzid");
        durations.push_back(seconds);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> said;
    std::vector<float> durations;
};

class FakePlayPayButton final : public Ports::PlayPayButton {
public:
    void InitAndActivatePaymentMode(int32_t p, std::shared_ptr<Player::Wallet>, Ports::PlayPayCurrency c) override {
        price = p;
        currency = c;
        payMode = true;
    }
    void ActivatePaymentMode() override { payMode = true; }
    void ActivatePlayMode() override { payMode = false; }
    Tezra::UI::GUI::Button* InnerButton() const override { return inner; }
    Tezra::UI::GUI::Button* inner = nullptr;
    int32_t price = -1;
    Ports::PlayPayCurrency currency = Ports::PlayPayCurrency::Gems;
    bool payMode = false;
};

class EmptyDealer final : public Cards::ICardDealer {
public:
    Runtime::Task<Cards::CardHand> BuildAsync(
        int32_t, int32_t, std::optional<GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry>,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom>) override {
        return Runtime::FromResult(Cards::CardHand());
    }
    Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(Rewards::RewardPtr reward) override { return reward; }
};

class CountingLiveEvent final : public LiveEvents::ILiveEvent {
public:
    std::string GetDataDrivenToFConfig() override { return {}; }
    bool IsRunningNotInGrace() override {
        ++asked;
        return true;
    }
    bool IsRunning() override { return false; }
    void ShowIntroContent(Engine::GameObject&, std::shared_ptr<Tezra::UI::UIInteractionLayer>) override {}
    int32_t asked = 0;
};

class Flags final : public Brask::Tezra::Commons::Repositories::IRepository<bool> {
public:
    std::map<std::string, bool> values;
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    bool GetValue(const std::string& key) override { return values[key]; }
};

class ConfigurationSource final : public RezidEdUrereruTutorialController::ConfigurationProvider {
public:
    RezidEdUrereruConfiguration config;
    RezidEdUrereruConfiguration GetConfiguration() override { return config; }
};

class EntryViewTest : public EngineTest {
protected:
    EntryViewTest() {
        ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(std::make_shared<Tezra::UI::UIInteractionLayer>("Base"));
        config.UseJackPotDisplay = false;
        configSource->config = config;
    }

    ~EntryViewTest() override { ::ServiceLocator<Tezra::UI::UICoordinator>::SetService(nullptr); }

    Tezra::UI::GUI::Button* MakeButton(const std::string& name) { return MakeWith<Tezra::UI::GUI::Button>(name); }

    // Builds the screen's scene and runs its set-up.
    void Open(bool tutorial = false, int32_t openingFrames = 30) {
        configSource->config = config;
        configSource->config.Tutorial.EnableTutorial = tutorial;
        tutorialController = std::make_shared<RezidEdUrereruTutorialController>(
            std::make_shared<Testing::RecordingRewardFactory>(), flags, configSource);
        runner = std::make_shared<LiveEvents::LiveEventRunner>(
            std::vector<std::shared_ptr<LiveEvents::ILiveEvent>>{liveEvent}, configSource);

        screenObject = Make("EntryView");
        screen = screenObject->AddComponent<EntryView>();
        EntryView::Parts parts;
        collect = MakeWith<Tezra::UI::GUI::AnimatedButton>("collect");
        parts.CollectButton = collect;
        play = MakeWith<FakePlayPayButton>("play");
        play->inner = MakeButton("playInner");
        parts.PlayButton = play;
        express = MakeButton("express");
        parts.ExpressButton = express;
        freeEntryLabel = MakeWith<Engine::Widgets::Label>("freeEntry");
        parts.FreeEntryLabel = freeEntryLabel;
        autoPlay = MakeButton("autoPlay");
        parts.AutoPlayButton = autoPlay;
        gameContainer = Make("game");
        gameContainer->SetActive(false);
        parts.GameContainer = gameContainer;
        parts.OutIntroTime = 0.5f;
        screen->SetParts(parts);

        EntryViewServices s;
        s.Controller = controller;
        s.Player = player;
        s.EntryTickets = player;
        s.Events = bus;
        s.Coordinator = coordinator;
        s.Advisor = advisor;
        s.ConnectionChecker = connection;
        s.ConnectingPopup = connecting;
        s.ServerTime = clock;
        s.TutorialController = tutorialController;
        s.LiveEventRunner = runner;
        s.ReadConfiguration = [this] { return configSource->config; };
        s.ToFData = [this] { return &tofData; };
        s.HasPlayedToFBefore = [this] { return playedBefore; };
        s.HasSeenToFTutorial = [] { return true; };
        s.CreateTowerManiaFacade = [] { return nullptr; };
        s.CreateJackpotFloorHelper = [](const RezidEdUrereruConfiguration& c, const ToFFloorConfiguration& f) {
            return std::make_shared<JackpotFloorHelper>(c, f, std::make_shared<Testing::EggFloorData>(),
                                                        std::make_shared<Testing::SetClock>(),
                                                        std::make_shared<Testing::RecordingRewardFactory>());
        };
        s.CreateStandardDealer = [](std::shared_ptr<RezidEdUrereruConfiguration>, std::shared_ptr<JackpotFloorHelper>) {
            return std::make_shared<EmptyDealer>();
        };
        s.ConfirmGemSpending = [this](int32_t price, bool canShow, std::function<Runtime::Task<void>()> purchase) {
            confirmations.push_back({price, canShow});
            return purchase();
        };
        s.OpenGemShop = [this](int32_t entryPoint) {
            gemShops.push_back(entryPoint);
            return Runtime::CompletedTask();
        };
        s.OpenExpressTicketConfirmation = [this] { return Runtime::FromResult(expressAccepted); };
        s.Localize = [](const std::string& key) { return "<" + key + ">"; };
        screen->SetServices(std::move(s));
        screen->SetUICoordinator(coordinator);
        screen->Init(std::make_shared<Tezra::UI::GUIPopup::InitContextBase>(), *stack, coordinator);
        screen->Show();
        loop.RunFrames(openingFrames, kFrame);  // the opening tween
    }

    std::shared_ptr<Tezra::UI::UIInteractionLayer> Layer() { return screen->GetInteractionLayer(); }

    // The floor flow is not on this screen yet: a started run logs that it cannot set up a floor.
    TestSupport::ExpectLoggedErrors floorNotBuilt{"cannot yet"};

    RezidEdUrereruConfiguration config;
    std::shared_ptr<ConfigurationSource> configSource = std::make_shared<ConfigurationSource>();
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    std::shared_ptr<RezidEdUrereruTutorialController> tutorialController;
    std::shared_ptr<CountingLiveEvent> liveEvent = std::make_shared<CountingLiveEvent>();
    std::shared_ptr<LiveEvents::LiveEventRunner> runner;
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<FakeConnectingPopup> connecting = std::make_shared<FakeConnectingPopup>();
    std::shared_ptr<FakeAdvisor> advisor = std::make_shared<FakeAdvisor>();
    std::shared_ptr<Testing::SetClock> clock = std::make_shared<Testing::SetClock>();
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<std::vector<RezidEdUrereruAudioActionsEventArgs>> sounds =
        bus->Record<RezidEdUrereruAudioActionsEventArgs>();
    std::shared_ptr<std::vector<RezidEdUrereruAudioEventArgs>> loops = bus->Record<RezidEdUrereruAudioEventArgs>();
    std::shared_ptr<std::vector<TowerOfFortune::RezidEdUrereruOpenedEventArgs>> opened =
        bus->Record<TowerOfFortune::RezidEdUrereruOpenedEventArgs>();
    std::shared_ptr<std::vector<OnPurchaseWithTicketAudioEventArgs>> ticketSounds =
        bus->Record<OnPurchaseWithTicketAudioEventArgs>();
    std::shared_ptr<Tezra::UI::UICoordinator> coordinator = std::make_shared<Tezra::UI::UICoordinator>();
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<Tezra::UI::FullScreenPopupStack> stack = std::make_shared<Tezra::UI::FullScreenPopupStack>(
        [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
        coordinator);
    TowerOfFortune::PersistentToFData tofData;
    bool playedBefore = false;
    bool expressAccepted = true;
    std::vector<std::pair<int32_t, bool>> confirmations;
    std::vector<int32_t> gemShops;

    Engine::GameObject* screenObject = nullptr;
    EntryView* screen = nullptr;
    Tezra::UI::GUI::AnimatedButton* collect = nullptr;
    FakePlayPayButton* play = nullptr;
    Tezra::UI::GUI::Button* express = nullptr;
    Tezra::UI::GUI::Button* autoPlay = nullptr;
    Engine::Widgets::Label* freeEntryLabel = nullptr;
    Engine::GameObject* gameContainer = nullptr;
};

// --- set-up and closing ------------------------------------------------------------------------

TEST_F(EntryViewTest, ARegularSetUpStartsTheLoopAndDecidesTheFtueOnce) {
    playedBefore = true;
    Open();
    ASSERT_TRUE(screen->Model());
    EXPECT_EQ(screen->Model()->FloorNumber(), 1);
    EXPECT_TRUE(screen->CanAutoPlay());
    EXPECT_EQ(liveEvent->asked, 1);  // the runner was initialised
    ASSERT_EQ(loops->size(), 1u);
    EXPECT_EQ(loops->at(0).EventName, "Loop");
    EXPECT_TRUE(loops->at(0).IsActive);
    EXPECT_TRUE(tofData.IsFtueEligibilityDecided);
    EXPECT_FALSE(tofData.IsEligibleForFtue);  // played before
    EXPECT_EQ(screen->Model()->InitialSeed(), static_cast<int32_t>(static_cast<uint32_t>(clock->now.Ticks())));
}

TEST_F(EntryViewTest, ADecidedEligibilityIsLeftAlone) {
    tofData.IsFtueEligibilityDecided = true;
    tofData.IsEligibleForFtue = true;
    playedBefore = true;
    Open();
    EXPECT_TRUE(tofData.IsEligibleForFtue);
}

TEST_F(EntryViewTest, TheTutorialRunUsesTheDisabledFacadeAndLeavesTheRunnerAlone) {
    config.Tutorial.EnableTutorial = true;
    Open(true);
    EXPECT_FALSE(screen->CanAutoPlay());
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::TowerMania::DisabledTowerManiaFacade>(screen->TowerManiaFacade()));
    EXPECT_EQ(liveEvent->asked, 0);
    EXPECT_FALSE(runner->IsActivated());
}

TEST_F(EntryViewTest, BackInTheIntroClosesTheScreenWithoutEndingTheRun) {
    Open();
    screen->Model()->SetFloorNumber(6);
    screen->OnAndroidBackButtonPressed({});
    loop.RunFrames(60, kFrame);
    EXPECT_EQ(screen->Model()->FloorNumber(), 6);  // not marked complete
    ASSERT_GE(loops->size(), 2u);
    EXPECT_FALSE(loops->back().IsActive);
}

TEST_F(EntryViewTest, BackDuringARunDoesNothingWhileThePigLocksOrTheExitIsOff) {
    Open();
    Runtime::Task<void> start = screen->StartAsync(true);
    ASSERT_TRUE(screen->TowerStarted());
    loop.RunFrames(2, kFrame);
    std::shared_ptr<Tezra::UI::UIOperation> before = Layer()->CurrentOperation;
    screen->Model()->State().WaitingForPigResponse = true;
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    screen->Model()->State().WaitingForPigResponse = false;
    collect->SetEnabled(false);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    collect->SetEnabled(true);
    screen->SetBlockAndroidBackButton(true);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(Layer()->CurrentOperation, before);
    screen->SetBlockAndroidBackButton(false);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_NE(Layer()->CurrentOperation, before);  // the collect ran
    EXPECT_TRUE(screenObject);
}

// --- entry and start of play -------------------------------------------------------------------

TEST_F(EntryViewTest, TheDisabledPressSaysWhenTheTowerOpens) {
    auto localize = [](const std::string& key) { return key; };
    struct Case {
        TimeSpan untilOpen;
        std::optional<std::string> suffix;
    };
    for (const Case& c :
         {Case{TimeSpan(1, 0, 0), "1 Time-Duration-Hour"}, Case{TimeSpan(2, 30, 0), "2 Time-Duration-Hours"},
          Case{TimeSpan(0, 1, 59), "1 Time-Duration-Minute"}, Case{TimeSpan(0, 5, 0), "5 Time-Duration-Minutes"},
          Case{TimeSpan(0, 0, 30), std::nullopt}, Case{TimeSpan(0, 0, -5), std::nullopt}}) {
        EXPECT_EQ(EntryView::OpeningTimeSuffix(c.untilOpen, localize), c.suffix) << c.untilOpen.ToString();
    }
    Open();
    controller->untilOpen = TimeSpan(0, 0, 30);
    EXPECT_TRUE(screen->OnDisabledInfoButtonPressed()->HasFinished());
    ASSERT_EQ(advisor->said.size(), 2u);
    EXPECT_EQ(advisor->said[0], "<No-Connection-Window-Title>");
    EXPECT_EQ(advisor->said[1], "<Tower-Of-Fortune-Information-Message4> ");
    EXPECT_FLOAT_EQ(advisor->durations[0], 3.0f);
}

TEST_F(EntryViewTest, ThePermissionCheckClosesItsPopupOnEveryPath) {
    Open();
    Runtime::Task<bool> allowed = screen->EnsureIsAllowedToPlayAsync(true);
    EXPECT_TRUE(allowed.Result());
    connection->online = false;
    Runtime::Task<bool> offline = screen->EnsureIsAllowedToPlayAsync(false);
    EXPECT_FALSE(offline.Result());
    EXPECT_EQ(connecting->shown, 2);
    EXPECT_EQ(connecting->hidden, 2);
    EXPECT_EQ(connection->silentChecks, (std::vector<bool>{true, false}));
    EXPECT_EQ(advisor->said.back(), "<No-Connection-Window-Message>");
}

TEST_F(EntryViewTest, AFreeEntryCountsTheVisitAndStartsTheRun) {
    tofData.VisitCount = 4;
    Open();
    Runtime::Task<void> press = screen->OnPlayButtonPressed();
    EXPECT_TRUE(press.IsCompleted());
    EXPECT_TRUE(screen->TowerStarted());
    EXPECT_EQ(tofData.VisitCount, 5);
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_EQ(opened->at(0).VisitCount, 5);
    EXPECT_FALSE(screen->Model()->State().DidBuyEntry);
}

TEST_F(EntryViewTest, AGemEntryAtPriceZeroAsksNothingAndCountsAsBought) {
    config.BuyEntryGemCost = 0;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonPressed();
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_FALSE(confirmations[0].second);
    EXPECT_EQ(player->gemWithdrawals, (std::vector<int32_t>{0}));
    EXPECT_TRUE(screen->Model()->State().DidBuyEntry);
    EXPECT_TRUE(screen->TowerStarted());
}

TEST_F(EntryViewTest, TooFewGemsOpenTheShopAndStartNothing) {
    config.BuyEntryGemCost = 60;
    player->wallet->Gems = 10;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonPressed();
    EXPECT_TRUE(confirmations[0].second);
    EXPECT_EQ(gemShops, (std::vector<int32_t>{15}));
    EXPECT_FALSE(screen->TowerStarted());
}

TEST_F(EntryViewTest, ATicketEntryTakesOneTicketWithoutAsking) {
    player->wallet->TOFEntryTickets = 2;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonEntryTicketPressed();
    EXPECT_EQ(player->ticketWithdrawals, (std::vector<int32_t>{1}));
    EXPECT_TRUE(confirmations.empty());
    EXPECT_EQ(player->wallet->TOFEntryTickets, 1);
    ASSERT_EQ(ticketSounds->size(), 1u);
    EXPECT_EQ(ticketSounds->at(0).EventName, "Entry");
    EXPECT_TRUE(screen->TowerStarted());

    // No ticket left: the advisor says so and nothing starts again.
    player->wallet->TOFEntryTickets = 0;
    Runtime::Task<void> again = screen->OnBuyButtonEntryTicketPressed();
    EXPECT_EQ(advisor->said.back(), "<Generic-Error-Message>");
}

TEST_F(EntryViewTest, AResumeSkipsTheWaitsWhileANewStartWaitsForTheIntro) {
    Open();
    Runtime::Task<void> resume = screen->StartAsync(true);
    EXPECT_TRUE(resume.IsCompleted());
    EXPECT_TRUE(gameContainer->ActiveSelf());
    EXPECT_EQ(sounds->at(sounds->size() - 3).EventName, "WhooshMid");
    EXPECT_EQ(sounds->back().EventName, "Button/Plop");
    EXPECT_FLOAT_EQ(sounds->back().Delay, 0.5f);
}

TEST_F(EntryViewTest, AnExpressStartHidesTheAutoplaySwitch) {
    player->wallet->TOFExpressTickets = 1;
    Open();
    Runtime::Task<void> press = screen->OnBuyButtonExpressTicketPressed();
    EXPECT_TRUE(screen->Model()->DidBuyExpress());
    EXPECT_TRUE(screen->TowerStarted());
    loop.RunFrames(40, kFrame);  // the intro's 0.5 s
    EXPECT_FALSE(autoPlay->GameObject()->ActiveSelf());
}

// --- entry buttons -----------------------------------------------------------------------------

TEST_F(EntryViewTest, AFreeEntryWithExpressTicketsPutsPlayRightInPlayMode) {
    player->wallet->TOFExpressTickets = 2;
    Open();
    loop.RunFrames(1, kFrame);
    EXPECT_TRUE(express->GameObject()->ActiveSelf());
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(210.0f, -303.0f, 0.0f));
    EXPECT_FALSE(play->payMode);
    EXPECT_TRUE(play->inner->IsEnabled());
    EXPECT_FALSE(freeEntryLabel->GameObject()->ActiveSelf());
}

TEST_F(EntryViewTest, WithoutAFreeEntryATicketHolderPaysOneTicketAndSeesTheCountdown) {
    controller->freeEntry = false;
    controller->untilOpen = TimeSpan(1, 2, 3);
    player->wallet->TOFEntryTickets = 3;
    Open();
    EXPECT_FALSE(express->GameObject()->ActiveSelf());
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(0.0f, -303.0f, 0.0f));
    EXPECT_TRUE(play->payMode);
    EXPECT_EQ(play->price, 1);
    EXPECT_EQ(play->currency, Ports::PlayPayCurrency::TOFEntryTicket);
    EXPECT_TRUE(freeEntryLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(freeEntryLabel->Text(), "<Arena-Screen-Ticket-Missing-Message> 1:02:03");
    // A free entry comes back: the label goes again.
    controller->freeEntry = true;
    loop.RunFrames(510, kFrame);  // the next refresh
    EXPECT_FALSE(freeEntryLabel->GameObject()->ActiveSelf());
}

TEST_F(EntryViewTest, TheCountdownShowsHoursMinutesAndSecondsOfTheDay) {
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(1, 2, 3)), "1:02:03");
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(0, 0, 9)), "0:00:09");
    EXPECT_EQ(EntryView::FreeEntryCountdown(TimeSpan(25, 0, 0)), "1:00:00");
}

TEST_F(EntryViewTest, NothingToEnterDisablesThePlayButton) {
    controller->playable = false;
    Open();
    EXPECT_FALSE(play->inner->IsEnabled());
    controller->playable = true;
    controller->freeEntry = false;
    config.CanBuyEntry = false;
    Open();
    EXPECT_FALSE(play->inner->IsEnabled());
}

TEST_F(EntryViewTest, TheButtonsRefreshOnTheFirstFrameThenEveryTenUnscaledSeconds) {
    Open(false, 0);
    const int32_t atSetUp = controller->asked;
    Engine::Time::SetTimeScale(0.25f);
    loop.RunFrames(1, kFrame);
    EXPECT_EQ(controller->asked, atSetUp + 1);
    loop.RunFrames(400, kFrame);  // 8 s of unscaled time
    EXPECT_EQ(controller->asked, atSetUp + 1);
    loop.RunFrames(110, kFrame);
    EXPECT_EQ(controller->asked, atSetUp + 2);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(EntryViewTest, ExpressTicketsGainedWhileOpenBindAndPlaceTheExpressButton) {
    Open();
    EXPECT_FALSE(express->GameObject()->ActiveSelf());
    player->wallet->TOFExpressTickets = 1;
    loop.RunFrames(510, kFrame);  // the next refresh
    EXPECT_TRUE(express->GameObject()->ActiveSelf());
    EXPECT_EQ(play->Transform()->LocalPosition(), Engine::Vector3(210.0f, -303.0f, 0.0f));
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::UI
