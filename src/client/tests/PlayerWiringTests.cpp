#include <gtest/gtest.h>

#include "engine/scene/Object.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/ports/player/PlayerLogin.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/GameLifetimeScope.h"
#include "client/ClientStart.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/run/setup/EnergyRules.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/Reporting.h"
#include "player/account/Banning.h"
#include "player/account/ProfileHelpers.h"
#include "events/content/mailbox/GUIMailboxButton.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "game/screens/hud/HUDScoreVisual.h"
#include "game/ports/flock/BirdHudSprites.h"
#include "ui/ports/player/UnlockedBirds.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/popups/GUIErrorPopup.h"
#include "player/storage/StorageNeighbours.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GenericOptionSelection.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "game/screens/RunScreenContracts.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "player/controller/IGameDataProvider.h"
#include "player/account/UIAccountServices.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerStateViews.h"
#include "player/controller/PlayerStorageController.h"
#include "player/controller/RootPlayerServices.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/core/IReward.h"
#include "runtime/di/LifetimeScope.h"
#include "server/client/status/IConnectionChecker.h"
#include "testing/ExpectLoggedErrors.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/StartScreenLanding.h"

namespace {

using namespace Brask::Tezra;

class PlayerWiringTests : public ClientTests::StartScreenBootTest {
protected:
    PlayerWiringTests() : StartScreenBootTest("tezra-player-wiring") {}
};

TEST_F(PlayerWiringTests, ThePlayerServicesResolveWithTheirLifetimesAndStartUpFinishesTheDataController) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);

    auto storage = container->Resolve<Player::Storage::IPlayerStorageController>();
    EXPECT_EQ(container->Resolve<Player::Storage::IPlayerStorageController>(), storage);
    auto facade = std::dynamic_pointer_cast<Player::PlayerStorageController>(storage);
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(&facade->StorageController(), &std::dynamic_pointer_cast<Player::PlayerStorageController>(
                                                 container->Resolve<Player::Storage::IPlayerStorageController>())
                                                 ->StorageController())
        << "one storage controller, made once";

    auto streak = container->Resolve<Player::IPlayerSagaWinningStreak>();
    auto otherStreak = container->Resolve<Player::IPlayerSagaWinningStreak>();
    EXPECT_NE(streak, otherStreak);
    streak->SetSagaWinningStreak(4);
    EXPECT_EQ(otherStreak->SagaWinningStreak(), 4) << "both read the one document";

    // The one player controller serves start-up, the application root and the login step.
    auto controller = container->Resolve<Player::PlayerController>();
    EXPECT_EQ(std::dynamic_pointer_cast<Player::PlayerController>(container->Resolve<Player::IPlayerController>()),
              controller);
    EXPECT_EQ(std::dynamic_pointer_cast<Player::PlayerController>(container->Resolve<Player::IPlayerCloudSetup>()),
              controller);
    EXPECT_EQ(std::dynamic_pointer_cast<Player::PlayerController>(container->Resolve<Player::IPlayerLoginController>()),
              controller);
    // The in-level spell panel takes the player's spells through this interface.
    EXPECT_EQ(std::dynamic_pointer_cast<Player::PlayerController>(container->Resolve<Player::IPlayerSpells>()),
              controller);
    EXPECT_EQ(controller->CurrentStatus(), Player::PlayerController::Status::Idle);
    // The player's own unlocked birds, read from the card repository: no stand-in that knows none.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Player::PlayerUnlockedBirds>(container->Resolve<Player::IPlayerUnlockedBirds>()));

    // The late initializer ran LateInit: the card maps exist, so card lookups answer.
    auto data = container->Resolve<Player::PlayerDataController>();
    EXPECT_NO_THROW(data->GetCard("DarEzid"));
    EXPECT_FALSE(data->GetDocument()->Metadata->Id.empty());

    auto backend = container->Resolve<Player::BackendPlayers::BackendPlayerController>();
    EXPECT_EQ(container->Resolve<Player::BackendPlayers::BackendPlayerController>(), backend);
    EXPECT_EQ(std::dynamic_pointer_cast<Player::BackendPlayers::BackendPlayerController>(
                  container->Resolve<Player::BackendPlayers::IGameServerStatusProvider>()),
              backend);
    EXPECT_EQ(std::dynamic_pointer_cast<Player::BackendPlayers::BackendPlayerController>(
                  container->Resolve<Player::BackendPlayers::IBackendPlayerFlockpowerController>()),
              backend);
}

// The star ranks' rewards come from the master configuration's bands through the reward factory.
TEST_F(PlayerWiringTests, TheStarRankRewardIsBuiltByTheRewardFactory) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Player::PlayerController>();
    auto reward = controller->GetStarRankRewardForRank(2);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->RewardType(), GameServer::Common::Models::Rewards::RewardType::Feathers);
    EXPECT_EQ(reward->Amount(), 100);
    EXPECT_EQ(controller->GetStarRankRewardForRank(1), nullptr) << "no band holds rank 1";
}

// The report flow reaches its controller through the container: the controller sends through the
// server's reporting service and reads the reporter from the player controller.
TEST_F(PlayerWiringTests, TheReportingControllerAndTheSignInEntryPointResolveOnce) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    std::shared_ptr<Reporting::ReportingController> reporting;
    ASSERT_NO_THROW(reporting = container->Resolve<Reporting::ReportingController>());
    ASSERT_NE(reporting, nullptr);
    EXPECT_EQ(container->Resolve<Reporting::ReportingController>(), reporting);
    auto authenticator = container->Resolve<Player::Authentication::IThirdPartyAuthenticator>();
    ASSERT_NE(authenticator, nullptr);
    EXPECT_EQ(authenticator->GetDeviceSpecificPlatform(),
              Player::Authentication::ThirdPartyDeviceSpecificPlatform::None);
    // The account screens' popups are the UI framework's own.
    auto popups = container->Resolve<UI::Ports::IAccountPopups>();
    EXPECT_NE(std::dynamic_pointer_cast<Player::Account::UICorePopups>(popups), nullptr);
    EXPECT_EQ(container->Resolve<UI::Ports::IAccountPopups>(), popups);
}

// The account flows the features find in the service locator are the built ones: the mailbox
// button's sign-in runs the login-and-ban handler, the profile popup's report runs the report
// flow over the clan chat, the stored-ban start-up action opens the ban popup, which names the
// player's customer id, and the saga map's pods have their launch service.
TEST_F(PlayerWiringTests, TheMailboxSignInTheProfileReportAndTheBanPopupReachTheirFlows) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);

    auto login = ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(container->Resolve<PlayerProfile::IPlayerProfileLoginHandler>(), login);
    auto signIn = Mailbox::MailboxButtonServices::FromServiceLocator().LogIn;
    ASSERT_TRUE(signIn) << "the mailbox signs in";
    UI::IFullScreenPopupStack* stack = container->Resolve<UI::IUICore>()->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->Find<UI::GUIConnectingPopup>(), nullptr);
    Runtime::Task<bool> signedIn = signIn(std::make_shared<UI::AsyncOperation>());
    EXPECT_NE(stack->Find<UI::GUIConnectingPopup>(), nullptr) << "the sign-in checks the login behind its popup";
    EXPECT_TRUE(ServiceLocator<Cards::Unlock::PopupClosedActionControllerFactory>::Service())
        << "the bird-unlock actions run after the mailbox closes";

    auto report = ServiceLocator<Reporting::ReportCommSift>::Service();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(container->Resolve<Reporting::ReportCommSift>(), report);
    EXPECT_TRUE(container->Resolve<Reporting::IClanChatMessages>()->CurrentMessages().empty()) << "no clan chat";
    // The report opens the shipped reason picker over the prompt and the reasons, the prompt not to
    // be confirmed; closing the picker ends the flow and gives the popup's operation back.
    auto reportOperation = std::make_shared<UI::AsyncOperation>();
    Runtime::Task<void> reporting = report->Report(Reporting::ReportedUser{"reported-player", "Reported"}, std::nullopt,
                                                   std::nullopt, reportOperation);
    for (int frame = 0; frame < 20; ++frame) Frame();
    ASSERT_FALSE(reporting.IsCompleted()) << "the reason picker waits for the player";
    auto* picker = stack->Find<UI::GUIGenericOptionSelectionPopup>();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->View(), nullptr);
    std::vector<std::string> rows;
    Engine::Transform* list = picker->Transform()->Find("Panel/List");
    ASSERT_NE(list, nullptr);
    for (auto* row : picker->View()->GetComponentsInChildren<UI::GUIGenericOptionSelectionItemView>(true)) {
        if (!row->GameObject()->ActiveInHierarchy()) continue;
        // A row drawn outside the list's clipping panel would stand below the popup.
        EXPECT_TRUE(row->Transform()->IsChildOf(list)) << row->GameObject()->Name() << " is drawn outside the list";
        if (auto* name = row->Transform()->Find("Name"))
            rows.push_back(name->GetComponent<Engine::Widgets::Label>()->Text());
    }
    EXPECT_FALSE(rows.empty()) << "the reasons are listed";
    auto* confirm = picker->Transform()->Find("Panel/Confirm")->GetComponent<UI::GUI::AnimatedButton>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->IsEnabled()) << "the prompt is not a reason";
    picker->Transform()->Find("Panel/Close")->GetComponent<UI::GUI::AnimatedButton>()->PerformClick();
    for (int frame = 0; frame < 120 && !reporting.IsCompleted(); ++frame) Frame();
    EXPECT_TRUE(reporting.IsCompletedSuccessfully());
    EXPECT_TRUE(reportOperation->HasFinished());
    EXPECT_EQ(stack->Find<UI::GUIGenericOptionSelectionPopup>(), nullptr);

    auto bans = ServiceLocator<Players::Banning::BanPopupFactory>::Service();
    ASSERT_NE(bans, nullptr);
    const auto until = Runtime::DateTime::UtcNow().AddDays(2);
    auto presenter = bans->Create(Players::Banning::ModReason::Cheating, until);
    ASSERT_NE(presenter, nullptr);
    const std::string customerId = container->Resolve<Player::PlayerController>()->CustomerId();
    ASSERT_FALSE(customerId.empty());
    const std::string shown =
        presenter->View()->m_customerIdLabel.Text + presenter->View()->m_customerIdTwoColumnLabel.Text;
    EXPECT_NE(shown.find(customerId), std::string::npos) << shown;

    // The start-up action of a stored ban shows the popup and waits until it is closed.
    auto action = StartScreen::ActionBannedPlayers::Resolve(container.get());
    ASSERT_TRUE(action.ShowBanPopup);
    Runtime::Task<void> shownPopup;
    ASSERT_NO_THROW(shownPopup = action.ShowBanPopup(Players::Banning::ModReason::Cheating, until));
    Frame();
    EXPECT_FALSE(shownPopup.IsCompleted()) << "the ban popup stays while the ban lasts";

    auto pods = ServiceLocator<Saga::FeaturePodLaunchService>::Service();
    ASSERT_NE(pods, nullptr);
    EXPECT_EQ(container->Resolve<Saga::FeaturePodLaunchService>(), pods);
    EXPECT_NO_THROW(pods->IsConfigEnabled());
}

// The storage's blocking error opens the shipped header-and-body popup on the UI core's stack,
// its texts as given and no continue button, back button or back key, so start-up stops behind it.
TEST_F(PlayerWiringTests, TheStoragesBlockingErrorOpensTheHeaderAndBodyPopupWithoutAWayOut) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    UI::IFullScreenPopupStack* stack = container->Resolve<UI::IUICore>()->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);
    container->Resolve<Player::Storage::IStoragePopups>()->ShowBlockingError(
        "Error: 601", "Something went wrong! Please contact Player Support. \n\ncustomer-1");
    for (int frame = 0; frame < 30; ++frame) Frame();
    auto* popup = stack->Find<UI::GUIGenericHeaderBodyPopup>();
    ASSERT_NE(popup, nullptr) << "the popup is shown, not only logged";
    EXPECT_EQ(popup->Transform()->Find("Header")->GetComponent<Engine::Widgets::Label>()->Text(), "Error: 601");
    EXPECT_EQ(popup->Transform()->Find("Body")->GetComponent<Engine::Widgets::Label>()->Text(),
              "Something went wrong! Please contact Player Support. \n\ncustomer-1");
    EXPECT_FALSE(popup->Transform()->Find("Continue")->GameObject()->ActiveInHierarchy());
    ASSERT_NE(popup->ButtonLayout(), nullptr);
    EXPECT_FALSE(popup->ButtonLayout()->Transform()->Find("Back")->GameObject()->ActiveInHierarchy())
        << "the shared dialog's back button is no way out";
    auto events = ServiceLocator<GameStates::IEventManager>::Service();
    ASSERT_TRUE(events);
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(stack->Find<UI::GUIGenericHeaderBodyPopup>(), popup) << "the back key does not close it";
    EXPECT_TRUE(popup->IsOpen());
}

// A card visual of one card, for the progress bar.
class PlayerWiringTestsCardVisual final : public Deck::ICardVisualView {
public:
    int32_t CardLevel() const override { return 2; }
    int32_t CardTokens() const override { return 25; }
    std::string CardIdentifier() const override { return "DarEzid"; }
    void SetVisualLevel(int32_t level, int32_t) override { shownLevel = level; }
    Engine::GameObject* VisualObject() const override { return nullptr; }
    int32_t GetRenderQueue() const override { return 0; }
    void SetRenderQueue(int32_t) override {}
    int32_t shownLevel = 0;
};

// What the UI and the HUD read of the player and the birds through the service locator is served:
// a card's progress bar spans its level as the cards configuration gives it, the flock views ask
// the player's own unlocked birds, and the HUD's score pop-up knows a bird and names its sprite.
TEST_F(PlayerWiringTests, TheCardBarTheFlockViewsAndTheHudReadTheirOwners) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);

    auto cards = container->Resolve<Player::IGameDataProvider>()->CardsConfiguration();
    ASSERT_TRUE(cards);
    auto* bar = Engine::GameObject::Create("CardBar")->AddComponent<UI::GUICardProgressBar>();
    bar->Configure(nullptr, nullptr, nullptr);
    PlayerWiringTestsCardVisual visual;
    ASSERT_NO_THROW(bar->SetToCard(&visual, Deck::CardVisualContext{}));
    EXPECT_EQ(visual.shownLevel, 2);
    const int32_t maxLevel = container->Resolve<Player::PlayerController>()->GetMaxCardLevel();
    EXPECT_EQ(bar->TokensAtEndOfDisplayedLevel, 2 < maxLevel ? cards->GetBirdLevelDesc(3).Tokens : -1);
    EXPECT_EQ(ServiceLocator<Flock::ICardLevelTable>::Service()->LevelStartTokens(2),
              cards->GetBirdLevelDesc(2).Tokens);

    auto unlocked = ServiceLocator<Player::IUnlockedBirdsQuery>::Service();
    ASSERT_NE(unlocked, nullptr);
    auto owned = container->Resolve<Player::IPlayerUnlockedBirds>();
    EXPECT_TRUE(unlocked->UnlockedBird("DarEzid"));
    EXPECT_EQ(unlocked->UnlockedBird("NoSuchBird"), owned->UnlockedBird("NoSuchBird"));
    EXPECT_FALSE(unlocked->UnlockedBird("NoSuchBird"));

    EXPECT_TRUE(Run::HUDScoreVisualEntryBirdpower::IsBird("DarEzid"));
    EXPECT_FALSE(Run::HUDScoreVisualEntryBirdpower::IsBird("Chili")) << "a spell is no bird";
    EXPECT_EQ(ServiceLocator<Flock::IBirdHUDSpriteNameProvider>::Service()->GetHUDSpriteName("DarEzid"), "hud_darezid");
}

// A run that fails to load shows the shared error popup on the popup stack; the run's own answer
// (leaving to the map) waits until the player closes it.
TEST_F(PlayerWiringTests, AnInRunErrorOpensTheErrorPopupAndClosingItAnswersTheRun) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto screens = container->Resolve<Run::IRunScreens>();
    int closed = 0;
    screens->ShowErrorPopup([&closed] { ++closed; });
    Frames(10);
    auto* popup = Engine::Object::FindObjectOfType<UI::GUIErrorPopup>();
    ASSERT_NE(popup, nullptr) << "the error popup is on the popup stack";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(closed, 0) << "the popup stays until it is closed";
    popup->Back();
    Frames(30);
    EXPECT_EQ(closed, 1);
}

// The player data controller charges energy by the game's own rule: event and arena runs cost
// nothing, a normal saga run costs energy while no infinite hearts are active.
TEST_F(PlayerWiringTests, ThePlayerStateTakesTheGamesEnergyRule) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Player::Ports::Game::ICanLoseEnergyProviderFactory>();
    ASSERT_NE(std::dynamic_pointer_cast<Code::System::CanLoseEnergyProviderFactory>(factory), nullptr);
    auto rule = factory->Create();
    EXPECT_FALSE(rule->CanLoseEnergyOnRunStarted(Run::RunType::Event));
    EXPECT_FALSE(rule->CanLoseEnergyOnRunStarted(Run::RunType::Arena));
    EXPECT_TRUE(rule->CanLoseEnergyOnRunStarted(Run::RunType::Normal));
}

// A borrowed card is one event on the one bus: a single send stamps the borrow time in the
// player's document and prepares the magic duck's spawn points.
TEST_F(PlayerWiringTests, OneBorrowedCardSendReachesThePlayerDataAndTheMagicDuck) {
    ::TestSupport::ExpectLoggedErrors
        expected;  // start-up logs the initializers that fail here (no localisation table).
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto data = container->Resolve<Player::PlayerDataController>();
    auto& progress = *data->GetDocument()->PlayerProgress;
    progress.UnlockedSpells.push_back("MagicDuck");
    progress.BorrowCardTimestamp.reset();

    Engine::GameObject* object = Engine::GameObject::Create("Spawn points");
    auto* handler = object->AddComponent<Run::MagicDuckSpawnPointsHandler>();
    handler->m_duckSpawnPointsYOffest = 5.0f;
    handler->m_widthFactor = 1.0f;
    for (float x : {-4.0f, 4.0f}) {
        Engine::GameObject* point = Engine::GameObject::Create("Point");
        point->Transform()->SetParent(object->Transform(), false);
        point->Transform()->SetLocalPosition({x, 0.0f, 0.0f});
    }
    Frame();
    ASSERT_TRUE(handler->SpawnPoints().empty());

    Cards::CardTemplate magicDuck;
    magicDuck.IsSpell = true;
    magicDuck.Identifier = "MagicDuck";
    const Flock::CardsConfiguration cards;
    auto card = std::make_shared<Cards::Card>(std::make_shared<Cards::CardTemplate>(magicDuck), 1, 0, &cards);
    ServiceLocator<GameStates::IEventManager>::Service()->Send(Player::Ports::Game::BorrowedCardEventArgs{card});

    EXPECT_TRUE(progress.BorrowCardTimestamp.has_value());
    EXPECT_EQ(handler->SpawnPoints().size(), 2u);
}

}  // namespace
