// Entering the saga map: the splash on the first entry only, the entry's hold on the "MainMenu"
// layer given back on every exit, the failed template, the rate-limited cloud sync, the
// third-party connection's short entry and what replaces the after-menu start-up actions. Then the
// level start on a small map of one score level: the chapter quest, the low flock power warning,
// the level lobby, a start that fails and a map event bar's info popup starting the level.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "backend/ports/player/PlayerLogin.h"
#include "backend/ports/store/PaymentController.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/platform/Notifications.h"
#include "platform/rate_app/IRateApplication.h"
#include "player/config/GameMasterData.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "player/sections/saga/config/GUIPreLevelPopupConfiguration.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "player/sections/shell/config/StartupConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/run/RunInfo.h"
#include "runtime/Event.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/ports/store/Offers.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightEventPresenter.h"
#include "saga/map_events/pig_fight/PigFightProgressBar.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/quests/PigFightEventPopup.h"
#include "shell/map_menu/SagaController.h"
#include "shell/map_menu/tests/MapMenuFakes.h"
#include "shell/startup/StartupController.h"
#include "shell/tests/MenuGemShopFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/GUIErrorPopup.h"
#include "engine/scene/Ref.h"
#include "ui/tests/FakeVisualLoaders.h"

namespace Brask::Tezra::Saga::Controllers {
namespace {

using ::Brask::Frameworks::Assets::Asset;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;
using SplashType = GameStates::SplashToWorlMapAnimationEventType;

// A map with nothing on it and a splash whose animation the test ends; or no template at all, or
// one that is not a scene object.
class MapTemplates final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    bool missing = false;
    // Differs from missing in how the load fails: an asset does arrive, but its text can't be read
    // as a scene object. It is tested first in LoadAsset, so it wins if both flags are set.
    bool broken = false;
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType) override {
        if (key == "ChapterScreen/World/World" && broken) return Text(key, "not a scene object");
        // With missing set, the world's key falls through to the null at the end, as every key
        // other than the world's and the splash's does.
        if (key == "ChapterScreen/World/World" && !missing)
            return Text(key, R"({"name": "World", "components": [{"type": "WorldMap"}]})");
        if (key == "ChapterScreen/World/SplashSequence") {
            return Text(key, R"({"name": "Splash", "components": [{"type": "SplashSequence"}]})");
        }
        return nullptr;
    }
    // The task is already finished when it is returned, so loading adds no frames to the counts
    // the tests wait for.
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }

private:
    static std::shared_ptr<Asset> Text(const std::string& name, const std::string& text) {
        return TextAsset::Create(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// Declines the prompt; counts the asks (the entry popups' last step).
class RateApp final : public Platform::IRateApplication {
public:
    void ApplicationLaunched(Engine::Transform*) override {}
    void UserDidSignificantEvent(const std::string&, int32_t) override {}
    bool AndroidBackButttonTriggered() override { return false; }
    bool TryToShowRateApplication() override {
        ++asked;
        return false;
    }
    bool ShowRateApplication() override { return false; }
    Runtime::EventSource<>& Rated() override { return rated; }
    Runtime::EventSource<>& RemindLater() override { return later; }
    Runtime::EventSource<>& Cancelled() override { return cancelled; }

    int asked = 0;
    Runtime::Event<> rated, later, cancelled;
};

class SagaControllerEntryTestsCloud final : public Player::IPlayerCloudSetup {
public:
    int syncs = 0;
    void Update(const Commons::Vantor::IVersionInformation&) override {}
    void SetupPlayerAndSyncWithCloud(std::function<void()>, std::function<void()>,
                                     const Player::PlayerLoginIdentities&) override {}
    bool IsLocalSynchronizedWithCloud() override { return false; }
    // Counts the syncs and finishes without waiting, so an entry is never held up by the cloud in
    // these tests.
    Runtime::Task<void> SynchronizeWithCloudAsync() override {
        ++syncs;
        co_return;
    }
};

class ErrorPopup final : public UI::IErrorPopup {
public:
    std::vector<std::string> sources;
    // Keeps only the name of the source and closes at once. The failure path can therefore run to
    // its end without anyone pressing a button.
    Runtime::Task<void> ShowAsync(std::exception_ptr, std::string sourceName) override {
        sources.push_back(std::move(sourceName));
        co_return;
    }
};

class Progress final : public Player::IPlayerDocumentProvider {
public:
    // There is no player document, only a progress object. Tests read and write the level the
    // player is at through that object.
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// Drives a real SagaController through entries and exits with faked surroundings. A test first
// sets the members it cares about, then calls MakeController, then Enter, with Leave between two
// entries of the same controller. Derived fixtures add their services by overriding AddServices.
class SagaControllerEntryTest : public ClientCommonsTests::FrameTest {
protected:
    // The map's entry runs without version information or player data here, which its server
    // redemptions log.
    TestSupport::ExpectLoggedErrors noRedemptions{
        "Server redemptions need the version information and the player data"};
    // Component types are registered before any template is read, since the templates name them by
    // string. The coordinator is published before the core is initialised, so whatever that
    // creates can already look it up.
    SagaControllerEntryTest() {
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Saga::RegisterSagaSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Platform::IRateApplication>::SetService(rate);
        gameData->masterData = std::make_shared<Player::GameMasterData>();
        // The master data shares this pointer with the fixture, so a test can still change the
        // configuration after this line.
        gameData->masterData->SagaControllerConfiguration = configuration;
        events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
            std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
                [this](const GameStates::SplashToWorlMapAnimationEvent& e) {
                    // Completed is what the tests send themselves to end the splash. Leaving it
                    // out keeps the list to what the map announced: Started or Skipped.
                    if (e.Type != SplashType::Completed) splash.push_back(e.Type);
                }));
        events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
            [this](const GameStateChangeEventArgs& e) { requests.push_back(e.RequestedState()); }));
    }
    ~SagaControllerEntryTest() override {
        // A test may have dropped its controller already, hence the check. For a test that
        // finished with Leave this is a second call to End, so End has to tolerate being repeated.
        // The two frames let pending work run out before the locator's entries are cleared.
        if (controller) controller->End();
        controller.reset();
        Frames(2);
        ::ServiceLocator<Platform::IRateApplication>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Called from MakeController and not from the constructor: during base construction an
    // override would not be reached, and the derived fixture's members would not exist yet.
    virtual void AddServices(SagaController::Services&) {}
    void MakeController() {
        SagaController::Services services;
        services.Events = events;
        services.GameData = gameData;
        services.Assets = templates;
        services.Cloud = cloud;
        services.ErrorPopup = errors;
        services.Player = player;
        // Reads the member at each call, so a test moves time forward simply by assigning to it.
        services.UtcNow = [this] { return now; };
        AddServices(services);
        controller = std::make_shared<SagaController>(std::move(services));
    }

    // Starts the entry and gives it ten frames; it doesn't wait for the entry to end. With a
    // splash running the entry is still pending on return, and tests rely on that. Note that
    // MenuStateInfo takes the completed flag before the level, the reverse of this parameter list.
    void Enter(GameStates::ChapterScreenEntryAction action = GameStates::ChapterScreenEntryAction::None,
               int32_t level = 1, bool skipCloudSync = false, bool completedLevel = false) {
        controller->Init();
        RoutineHelper::RunRoutine(controller->Initialize(
            std::make_shared<GameStates::MenuStateInfo>(action, completedLevel, level, skipCloudSync, false)));
        Frames(10);
    }
    void Leave() {
        controller->End();
        Frames(2);
    }
    // True only when nothing holds the map's layer and no layer above it keeps the input. A false
    // answer can thus mean a running entry, a waiting press or an open popup.
    bool LayerTakesInput() const { return core->Coordinator()->IsInteractionAllowed(controller->Layer().get()); }

    // The advisor's template names the character loaders: the UI tests' ones, for this test only
    // (other tests of this program load levels with the game's).
    UI::Tests::ScopedFakeVisualLoaders visualLoaders;
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RateApp> rate = std::make_shared<RateApp>();
    std::shared_ptr<MapTemplates> templates = std::make_shared<MapTemplates>();
    std::shared_ptr<SagaControllerEntryTestsCloud> cloud = std::make_shared<SagaControllerEntryTestsCloud>();
    std::shared_ptr<ErrorPopup> errors = std::make_shared<ErrorPopup>();
    std::shared_ptr<Progress> player = std::make_shared<Progress>();
    std::shared_ptr<Run::Testing::FakeGameData> gameData = std::make_shared<Run::Testing::FakeGameData>();
    std::shared_ptr<StartScreen::SagaControllerConfiguration> configuration =
        std::make_shared<StartScreen::SagaControllerConfiguration>();
    // The controller's idea of the current time; it stays put until a test changes it.
    Runtime::DateTime now = Runtime::DateTime(2026, 5, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    std::shared_ptr<SagaController> controller;
    std::vector<SplashType> splash;
    std::vector<Code::System::GameState> requests;
};

TEST_F(SagaControllerEntryTest, TheFirstEntryPlaysTheSplashWhileTheLayerWaitsAndLaterEntriesSkipIt) {
    configuration->ShouldRunFirstTimeAnimations = true;
    MakeController();
    Enter();
    // Exactly one event is expected, so a splash that started twice or was also reported as
    // skipped would fail.
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Started});
    EXPECT_FALSE(LayerTakesInput()) << "the entry waits for the splash";
    EXPECT_EQ(rate->asked, 0);

    // The test plays the part of the splash's animation. Until this is sent the entry waits,
    // however many frames pass.
    events->Send(GameStates::SplashToWorlMapAnimationEvent(SplashType::Completed));
    Frames(10);
    EXPECT_TRUE(LayerTakesInput());
    EXPECT_EQ(rate->asked, 1) << "the entry popups follow the splash";

    Leave();
    splash.clear();
    // Entered again on the same controller, with the first-time setting still on. The splash must
    // be skipped because it has been played, not because it is switched off.
    Enter();
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Skipped});
    EXPECT_TRUE(LayerTakesInput());
    // The count goes from 1 to 2, so the entry popups also run on an entry whose splash was
    // skipped.
    EXPECT_EQ(rate->asked, 2);
}

TEST_F(SagaControllerEntryTest, WithoutFirstTimeAnimationsEvenTheFirstEntrySkipsTheSplash) {
    // Relies on the configuration's default, which leaves the first-time animations off.
    MakeController();
    Enter();
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Skipped});
    EXPECT_TRUE(LayerTakesInput());
}

// A popup that opened before the map pushed its layer (an error popup of a launch's request) stays
// above the map: it keeps the presses, and the map takes them once the popup is closed.
TEST_F(SagaControllerEntryTest, APopupOpenAtTheEntryKeepsThePressesUntilItCloses) {
    MakeController();
    UI::GUIErrorPopup* popup = core->GetFullScreenPopupStack()->Show<UI::GUIErrorPopup>();
    ASSERT_NE(popup, nullptr);
    // The reference turns null once the popup is destroyed, so closing can be checked at the end
    // without touching the raw pointer again.
    Engine::Ref<UI::GUIErrorPopup> handle(popup);
    Enter();
    // Together with Enter's ten frames this leaves the entry ample time to finish. The layer is
    // then blocked by the popup above it and not by the entry's own hold.
    Frames(20);
    EXPECT_TRUE(core->Coordinator()->IsInteractionAllowed(popup->GetInteractionLayer().get()));
    EXPECT_FALSE(LayerTakesInput());

    popup->OkButton()->PerformClick();
    Frames(20);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(LayerTakesInput());
}

TEST_F(SagaControllerEntryTest, AMissingTemplateLeavesForTheStartScreenWithTheErrorPopupAndTheLayerFree) {
    ::TestSupport::ExpectLoggedErrors expected;
    templates->missing = true;
    MakeController();
    Enter();
    EXPECT_EQ(errors->sources, std::vector<std::string>{"SagaController"});
    // The request is only recorded, as no state machine runs here to act on it. The map stays
    // entered until the test calls Leave.
    EXPECT_EQ(requests, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    EXPECT_TRUE(LayerTakesInput()) << "the entry's operation is finished";
    EXPECT_EQ(controller->MapController().GetWorldMap(), nullptr);
    EXPECT_EQ(rate->asked, 0);

    // The next entry tries the load again.
    Leave();
    // The same controller is used again, which shows that a failed load is not remembered as the
    // map's final state.
    templates->missing = false;
    Enter();
    EXPECT_NE(controller->MapController().GetWorldMap(), nullptr);
}

TEST_F(SagaControllerEntryTest, TheCloudSyncRunsAtMostOnceInThreeMinutesAndNotWhenSkipped) {
    configuration->ShouldSyncWithCloud = true;
    MakeController();
    Enter();
    EXPECT_EQ(cloud->syncs, 1);
    Leave();
    // Measured from the first sync: this entry comes at two minutes and is too early. The next two
    // both come at exactly three minutes, one asking to skip the sync and one not.
    now = now.AddMinutes(2);
    Enter();
    EXPECT_EQ(cloud->syncs, 1) << "within three minutes of the last";
    Leave();
    now = now.AddMinutes(1);
    Enter(GameStates::ChapterScreenEntryAction::None, 1, true);
    EXPECT_EQ(cloud->syncs, 1) << "the entry asks to skip it";
    Leave();
    // No time has passed since the skipped entry, yet this one syncs. So three full minutes are
    // already enough, and an entry that skips the sync must not restart the interval.
    Enter();
    EXPECT_EQ(cloud->syncs, 2);
}

TEST_F(SagaControllerEntryTest, AThirdPartyConnectionSetsThePlayersLevelAndEndsAfterTheLoadingScreen) {
    MakeController();
    bool shown = false;
    core->ShowLoadingScreen(
        nullptr, [&shown] { shown = true; }, false, true);
    // The loading screen needs some frames to come up. The entry has to find it showing, or its
    // removal would prove nothing.
    Frames(30);
    ASSERT_TRUE(core->IsLoadingScreenShowing());
    // Starts from a level other than the 7 passed to the entry, so the value read afterwards can
    // only come from there.
    player->progress->SetLevelPlayerIsAt(1);
    Enter(GameStates::ChapterScreenEntryAction::ConnectedToFacebook, 7);
    Frames(60);
    EXPECT_EQ(player->progress->LevelPlayerIsAt(), 7);
    EXPECT_FALSE(core->IsLoadingScreenShowing());
    // An ordinary entry asks once by this point; this one ends early, before the popups.
    EXPECT_EQ(rate->asked, 0) << "no entry popups on this entry";
    EXPECT_TRUE(LayerTakesInput());
}

TEST_F(SagaControllerEntryTest, AStepThatThrowsStillGivesTheLayerBack) {
    ::TestSupport::ExpectLoggedErrors expected;  // the routine runner reports the failed step
    // The world's text is no scene object, so the load throws instead of returning null. The
    // failure then travels through the routine runner and not through the path that shows the
    // error popup.
    templates->broken = true;
    MakeController();
    Enter();
    // The hold on the layer has to be released while the exception passes through. If it were
    // released only at the entry's normal end, the map would stay deaf to presses.
    EXPECT_TRUE(LayerTakesInput()) << "the entry's operation is finished";
    EXPECT_EQ(rate->asked, 0) << "the later steps did not run";
}

// Takes both roles the offer step looks up in the locator: the popup handler, which records what
// it is asked to show, and a payment controller that reports itself initialised but sells nothing.
class SagaControllerEntryTestsOffers final : public Offers::OfferPopupHandler, public Store::IPaymentController {
public:
    Engine::Routine ShowOfferScreen(bool, std::shared_ptr<Offers::OfferBase> offer, Shop::IAPScreenEntryPointType,
                                    std::shared_ptr<UI::UIInteractionLayer>, Engine::Transform*, bool,
                                    std::function<void()>) override {
        // Records the offer and ends at once without calling the completion callback, so the entry
        // continues as soon as the routine returns.
        shown.push_back(std::move(offer));
        co_return;
    }
    Runtime::Task<Player::PurchaseStatus> PurchaseProductAsync(std::string,
                                                               std::optional<Store::PurchaseProperties>) override {
        return Runtime::FromResult(Player::PurchaseStatus::Failed);
    }
    std::shared_ptr<Store::PaymentProduct> GetProduct(const std::string&,
                                                      std::optional<Configuration::ProductDisplayGroup>) override {
        return nullptr;
    }
    bool IsInitialized() const override { return true; }
    std::vector<std::string> GetProductIds(Configuration::ProductDisplayGroup) override { return {}; }

    std::vector<std::shared_ptr<Offers::OfferBase>> shown;
};

class SagaControllerOfferEntryTest : public SagaControllerEntryTest {
protected:
    SagaControllerOfferEntryTest() {
        ::ServiceLocator<Offers::OfferPopupHandler>::SetService(offers);
        ::ServiceLocator<Store::IPaymentController>::SetService(offers);
    }
    ~SagaControllerOfferEntryTest() override {
        ::ServiceLocator<Store::IPaymentController>::SetService(nullptr);
        ::ServiceLocator<Offers::OfferPopupHandler>::SetService(nullptr);
    }
    void AddServices(SagaController::Services& services) override {
        services.ActivateNewOffer = [this](int32_t levelNumber, bool completedLevel) {
            // Returns the same offer for any arguments. An entry that wrongly asked without a
            // level would therefore show an offer, and the last case would fail on both lists.
            asked.emplace_back(levelNumber, completedLevel);
            return std::static_pointer_cast<Offers::OfferBase>(offer);
        };
    }

    std::shared_ptr<SagaControllerEntryTestsOffers> offers = std::make_shared<SagaControllerEntryTestsOffers>();
    std::shared_ptr<Offers::OfferSet> offer = Offers::Tests::MakeOfferSet(Offers::Tests::SetTemplate("after level"));
    std::vector<std::pair<int32_t, bool>> asked;
};

// An entry back from a level starts the offers with that level and its completion, and the offer it
// starts is shown among the entry's popups; an entry without a level starts none.
TEST_F(SagaControllerOfferEntryTest, AnEntryAfterALevelStartsOffersAndShowsTheStartedOne) {
    struct Case {
        int32_t level;
        bool completed;
        bool asks;
    };
    // Level 4 was won and level 6 was lost, and both must ask, each passing on its own outcome.
    // Level 0 stands for an entry that does not come from a level.
    const std::vector<Case> cases = {{4, true, true}, {6, false, true}, {0, false, false}};
    MakeController();
    for (const Case& c : cases) {
        asked.clear();
        offers->shown.clear();
        Enter(GameStates::ChapterScreenEntryAction::None, c.level, false, c.completed);
        if (c.asks) {
            // Compares the whole list, so asking twice fails as surely as asking with the wrong
            // level.
            EXPECT_EQ(asked, (std::vector<std::pair<int32_t, bool>>{{c.level, c.completed}})) << c.level;
            EXPECT_EQ(offers->shown, std::vector<std::shared_ptr<Offers::OfferBase>>{offer}) << c.level;
        } else {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(offers->shown.empty());
        }
        EXPECT_TRUE(LayerTakesInput()) << c.level;
        Leave();
    }
}

// The avatar stands on a point the test places on the map.
class StandingPoint final : public ChapterScreenLevelPoint {
public:
    // Sets the base class's flag directly, so no avatar has to walk to the point first.
    void Stand() { m_playerIsOnPoint = true; }
};

class LowFlockPowerPopup final : public BuildYourDeck::ILowFlockPowerPopupPresenter,
                                 public BuildYourDeck::ILowFlockPowerPopupPresenterFactory {
public:
    std::vector<std::pair<int32_t, int32_t>> shown;
    Runtime::TaskCompletionSource<BuildYourDeck::LowFlockPowerPopupAnswer> answer;
    std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter> Create() override {
        // The deleter is empty: the fixture owns this object, and a presenter dropped by the
        // controller must not delete it. The same trick is used by the flock power and event popup
        // fakes below.
        return std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter>(this, [](auto*) {});
    }
    void SetFlockPower(int32_t current, int32_t recommended) override { shown.emplace_back(current, recommended); }
    // The task stays open until the test sets an answer. It is taken from the source at this
    // moment, so a test that wants a fresh answer must replace the source before the press.
    Runtime::Task<BuildYourDeck::LowFlockPowerPopupAnswer> ShowAsync() override { return answer.Task(); }
};

class FlockPower final : public Flock::IFlockPowerCalculatorFactory, public Flock::ITotalFlockPowerCalculator {
public:
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        return std::shared_ptr<Flock::ITotalFlockPowerCalculator>(this, [](auto*) {});
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
    // Every overload answers 10 whatever birds are asked about, well below the 100 the test's
    // level recommends, so the warning is due whenever its check is enabled.
    int32_t Calculate() override { return 10; }
    int32_t Calculate(const std::vector<std::string>&) override { return 10; }
    int32_t Calculate(const std::string&) override { return 10; }
    bool IsBirdPowerBoosted(const std::string&) override { return false; }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// A map of one score level (chapter 1, level 1, recommended flock power 100) against a flock of
// power 10 with the recommendation on; its chapter quest, the lobby, the warning and the run are
// the test's.
class SagaControllerLevelStartTest : public SagaControllerEntryTest {
protected:
    // The quest starts out completed, so a test meets no quest popup unless it opens the quest
    // itself.
    SagaControllerLevelStartTest() {
        *quests.completed = true;
        // No start-up actions: one read of the table per run of the after-menu list.
        startupConfiguration->value.ActionsBeforeMenuShown.clear();
        startupConfiguration->value.ActionsAfterMenuShown.clear();
        startupConfiguration->value.ActionsLast.clear();
        // Switches on the low power warning after a press. It is separate from the saga map's
        // UseFlockPowerRecommendedLobbyScore, which makes the lobby open instead.
        popupConfiguration->value.IsRecommendedFlockPowerEnabled = true;
        gameData->masterData->SagaMapConfiguration = sagaMap;
        gameData->masterData->RunConfiguration = std::make_shared<Run::RunConfiguration>();
        gameData->masterData->RunConfiguration->ShowLoadingToSagaRun = false;
        chapter->ChapterNumber = 1;
    }
    // A lobby still open at the test's end closes, so its waiting flow ends with the test.
    ~SagaControllerLevelStartTest() override { lobbyClosed.TrySetResult(); }

    void AddServices(SagaController::Services& services) override {
        services.Quests = quests.controller;
        services.ShowQuestPopup = [this](std::shared_ptr<Quests::ISagaQuest>) { ++questPopups; };
        // Keeps the lobby's start callback for the test to call and returns a task that ends when
        // the test closes the lobby. The flow that opened it stays suspended in between.
        services.ShowLobby = [this](PreLevelPopupData data, std::function<void()> onStartLevel) {
            lobbies.push_back(data.LevelData.TotalLevelNumber);
            lobbyPlay = std::move(onStartLevel);
            // A source can be completed only once, so each opening gets a new one. A test must
            // therefore complete lobbyClosed after the lobby has opened; a result set earlier
            // would be lost with the old source.
            lobbyClosed = {};
            return lobbyClosed.Task();
        };
        services.LowFlockPowerPopups = warning;
        services.PreLevel.Configuration = popupConfiguration;
        services.PreLevel.FlockPower = flockPower;
        // Most collaborators are null. That works because the constructor emptied the action
        // lists, which leaves no start-up action to use them.
        services.Startup = std::make_shared<StartScreen::StartupController>(
            startupConfiguration, nullptr, nullptr, nullptr, events, nullptr, nullptr, nullptr, nullptr);
        GameStates::GameLevelRunSources sources;
        // The run is noted and not played, so the tests can examine what would have been started.
        sources.PlaySagaRun = [this](std::shared_ptr<Run::StartRunInfo> info, bool) { runs.push_back(info); };
        services.RunManager = std::make_shared<GameStates::GameLevelRunManager>(std::move(sources));
        services.TreasureTrove = trove;
    }

    // The score level's point, under the avatar and unlocked.
    void PlacePoint() {
        WorldMap* map = controller->MapController().GetWorldMap();
        // A failed assertion here returns from this helper only; the test that called it carries
        // on.
        ASSERT_NE(map, nullptr);
        auto definition = std::make_shared<Level::LevelDefinition>();
        definition->ID = "score-level";
        definition->m_runType = Run::RunType::ScoreLevel;
        definition->m_recommendedFlockPower = 100;
        definition->AddRoom();
        Engine::GameObject* object = Engine::GameObject::Create("Level1");
        // As a child of the map, the point is destroyed together with it and needs no cleanup of
        // its own.
        object->Transform()->SetParent(map->Transform(), false);
        auto* point = object->AddComponent<StandingPoint>();
        point->Initialize(map, 0, std::make_shared<Level::LevelProxy>(definition), chapter, nullptr,
                          controller->Layer(), std::nullopt, nullptr);
        point->SetUnlocked(true);
        point->Stand();
        // The point is unlocked and stood on before the map receives it, so the map never sees it
        // half prepared.
        map->SetLevelPoints({Engine::Ref<ChapterScreenLevelPoint>(point)});
    }

    // The map entered and the point placed: on the first entry while the splash still holds the
    // entry (its end runs with the point on the map).
    void EnterWithPoint() {
        // Without the first-time splash the entry would run to its end within Enter, before there
        // is a point to find.
        configuration->ShouldRunFirstTimeAnimations = true;
        // Makes a new controller on each call, so a test that loops has to Leave the previous one
        // first.
        MakeController();
        Enter();
        PlacePoint();
        events->Send(GameStates::SplashToWorlMapAnimationEvent(SplashType::Completed));
        Frames(10);
    }

    Runtime::TaskCompletionSource<void> lobbyClosed;
    // Empty until a lobby has opened; the tests call it as the lobby's play button would.
    std::function<void()> lobbyPlay;
    std::vector<int32_t> lobbies;
    int questPopups = 0;
    std::vector<std::shared_ptr<Run::StartRunInfo>> runs;
    StartScreen::MapMenuTesting::Quests quests{1};
    std::shared_ptr<LowFlockPowerPopup> warning = std::make_shared<LowFlockPowerPopup>();
    std::shared_ptr<FlockPower> flockPower = std::make_shared<FlockPower>();
    std::shared_ptr<FakeConfigurationDataProvider<GUIPreLevelPopupConfiguration>> popupConfiguration =
        std::make_shared<FakeConfigurationDataProvider<GUIPreLevelPopupConfiguration>>();
    std::shared_ptr<FakeConfigurationDataProvider<StartScreen::StartupConfiguration>> startupConfiguration =
        std::make_shared<FakeConfigurationDataProvider<StartScreen::StartupConfiguration>>();
    std::shared_ptr<SagaMapConfiguration> sagaMap = std::make_shared<SagaMapConfiguration>();
    std::shared_ptr<ChapterDefinition> chapter = std::make_shared<ChapterDefinition>();
    std::shared_ptr<StartScreen::MapMenuTesting::TreasureTrove> trove =
        std::make_shared<StartScreen::MapMenuTesting::TreasureTrove>();
};

TEST_F(SagaControllerLevelStartTest, AQuestOrTheFlockPowerRecommendationAtTheEntrysEndReplacesTheAfterMenuActions) {
    struct Case {
        bool questOpen;
        bool recommendation;
        int questPopups;
        std::vector<int32_t> lobbies;
        int afterMenuRuns;
    };
    // With neither set, the after-menu table is read once. An open quest gives one quest popup and
    // no read, and the recommendation gives the lobby of level 1 and no read. Each replacement
    // thus excludes the start-up actions.
    for (const Case& c : {Case{false, false, 0, {}, 1}, Case{true, false, 1, {}, 0}, Case{false, true, 0, {1}, 0}}) {
        SCOPED_TRACE(testing::Message() << "quest " << c.questOpen << ", recommendation " << c.recommendation);
        // The first case has no controller yet; the later ones end the previous entry before
        // EnterWithPoint replaces it.
        if (controller) Leave();
        *quests.completed = !c.questOpen;
        sagaMap->UseFlockPowerRecommendedLobbyScore = c.recommendation;
        questPopups = 0;
        lobbies.clear();
        // Reading the table stands in for running the list, which is empty. The counter is cleared
        // right before the entry so that only this entry's reads count.
        startupConfiguration->reads = 0;
        EnterWithPoint();
        EXPECT_EQ(questPopups, c.questPopups);
        EXPECT_EQ(lobbies, c.lobbies) << "the last unlocked level's lobby";
        EXPECT_EQ(startupConfiguration->reads, c.afterMenuRuns) << "the after-menu start-up actions";
        // Holds in the third case too, where the lobby is still open: the entry opens the lobby
        // without keeping its own hold until the lobby closes.
        EXPECT_TRUE(LayerTakesInput());
    }
}

TEST_F(SagaControllerLevelStartTest, APressOnAnOpenChapterQuestShowsTheQuestAndStartsNoLevel) {
    // The quest is still completed during the entry and is opened only afterwards. Otherwise the
    // entry itself would show the popup and spoil the count of one.
    EnterWithPoint();
    *quests.completed = false;
    int completions = 0;
    std::shared_ptr<UI::UIOperation> press = controller->OnStartLevelPressed([&completions] { ++completions; });
    // Checked before any frame runs: the operation comes back finished, so the caller has nothing
    // to wait for.
    EXPECT_TRUE(press->HasFinished());
    EXPECT_EQ(questPopups, 1);
    // Gives a start that was merely delayed the time to show up before its absence is checked.
    Frames(10);
    EXPECT_TRUE(warning->shown.empty());
    EXPECT_TRUE(runs.empty());
    // The completion is not called when a quest stops the press. A caller has to look at the
    // operation to learn that the press is over.
    EXPECT_EQ(completions, 0);
}

TEST_F(SagaControllerLevelStartTest, LowFlockPowerWarnsAndNoKeepsThePlayerOnTheMapWhileYesStartsTheLevel) {
    EnterWithPoint();
    // Presses the menu's real button instead of calling the controller, so the hold on the layer
    // during the warning is part of the test.
    UI::GUI::Button* button = controller->MainMenu()->StartLevelButton()->Button();
    for (const auto answer :
         {BuildYourDeck::LowFlockPowerPopupAnswer::No, BuildYourDeck::LowFlockPowerPopupAnswer::Yes}) {
        const bool yes = answer == BuildYourDeck::LowFlockPowerPopupAnswer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        warning->shown.clear();
        // The previous round has completed its source, so a fresh one must be in place before the
        // click asks for the popup's task.
        warning->answer = {};
        button->PerformClick();
        Frames(3);
        EXPECT_EQ(warning->shown, (std::vector<std::pair<int32_t, int32_t>>{{10, 100}}));
        EXPECT_FALSE(LayerTakesInput()) << "the press waits for the answer";
        warning->answer.SetResult(answer);
        Frames(3);
        EXPECT_TRUE(LayerTakesInput());
        // The list is not cleared between rounds: it is empty after No, and the following Yes adds
        // the only run. This also shows that refusing once doesn't spoil the next press.
        ASSERT_EQ(runs.size(), yes ? 1u : 0u);
    }
    EXPECT_EQ(runs.at(0)->LevelDefinition->ID, "score-level");
}

TEST_F(SagaControllerLevelStartTest, TheLobbyOpensAtOnceFromAPressWhichItsEndCompletes) {
    EnterWithPoint();
    // Switched on only after the entry. Had it been on earlier, the entry would have opened a
    // lobby of its own.
    sagaMap->UseFlockPowerRecommendedLobbyScore = true;
    lobbies.clear();
    int completions = 0;
    std::shared_ptr<UI::UIOperation> press = controller->OnStartLevelPressed([&completions] { ++completions; });
    // A single short frame, so even a small delay before the lobby would make the next check fail.
    Frame(0.01);
    EXPECT_EQ(lobbies, std::vector<int32_t>{1}) << "no delay";
    EXPECT_TRUE(warning->shown.empty()) << "the lobby makes its own checks";
    // Plays the level from inside the lobby. The run starts while the press is still pending,
    // because the press follows the lobby's closing and not the start of the level.
    lobbyPlay();
    Frames(2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(completions, 0) << "the press ends with the lobby";
    EXPECT_FALSE(press->HasFinished());
    lobbyClosed.SetResult();
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(press->HasFinished());

    // A lobby that fails ends the press all the same.
    ::TestSupport::ExpectLoggedErrors expected;
    // This press opens a second lobby, which replaces the completed source. The exception below
    // therefore goes to the new lobby's task.
    press = controller->OnStartLevelPressed([&completions] { ++completions; });
    Frame(0.01);
    lobbyClosed.SetException(std::make_exception_ptr(std::runtime_error("the lobby broke")));
    Frames(2);
    // The count rises from 1 to 2 although the lobby failed; a caller waiting for the completion
    // must not be left hanging by an error.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(press->HasFinished());
}

TEST_F(SagaControllerLevelStartTest, AStartThatFailsStillEndsThePressAndCallsItsCompletion) {
    ::TestSupport::ExpectLoggedErrors expected;  // the failed start
    // With the warning off the press goes straight to the level start, which is where the treasure
    // trove's levels are read and the failure arises.
    popupConfiguration->value.IsRecommendedFlockPowerEnabled = false;
    EnterWithPoint();
    // The treasure trove's levels cannot be read.
    trove->fail = true;
    int completions = 0;
    std::shared_ptr<UI::UIOperation> press = controller->OnStartLevelPressed([&completions] { ++completions; });
    Frames(3);
    EXPECT_TRUE(press->HasFinished());
    // Called exactly once despite the exception, and with no run recorded. The completion means
    // that the press has ended, not that a level has started.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(runs.empty());
}

// The pig fight on the map: the hub hands it the map's actions handler, which its bar passes on to
// the event info popup as the popup's start of a level.
class PigFightOnMap final : public StartScreen::MapMenuTesting::MapEvent, public IPigFightEventTimer {
public:
    explicit PigFightOnMap(std::shared_ptr<PigFight::PigFightEventPresenter> presenter)
        : m_presenter(std::move(presenter)) {
        // Active from the start, so the map treats the event as running on its first entry.
        active = true;
    }
    void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* points,
                                  ISagaMapActionsHandler* actions) override {
        // Passes the actions handler on to the real presenter. Without this step the popup's start
        // of a level would have no way back to the controller.
        m_presenter->InitializeSagaMapVisuals(mapRoot, points, actions);
    }
    Runtime::DateTime EventEndTime() override { return Runtime::DateTime::MaxValue(); }

private:
    std::shared_ptr<PigFight::PigFightEventPresenter> m_presenter;
};

// A quest controller with nothing in it. It doesn't claim that all quests are completed even
// though the total is zero, so the event doesn't look finished to the bar.
class NoPigFightQuests final : public PigFight::IQuestController {
public:
    int32_t QuestsCompleted() override { return 0; }
    bool CompletedAllQuests() override { return false; }
    int32_t TotalQuestsCount() override { return 0; }
    void ProcessRunStats() override {}
    std::optional<PigFight::Quest> GetActiveQuest() override { return std::nullopt; }
    bool UpdateQuestProgress(Rewards::RewardPtr&) override { return false; }
    bool StartNextQuest() override { return false; }
    Rewards::RewardPtr GetRewardForActiveQuest() override { return nullptr; }
    int32_t RecordedStatForActiveQuestInCurrentRun() override { return 0; }
};

// The event info popup: keeps what it was shown with and stays open until the test closes it.
class EventInfoPopup final : public PigFight::IEventPopupPresenter, public PigFight::IEventPopupPresenterFactory {
public:
    std::shared_ptr<PigFight::IEventPopupPresenter> Create() override {
        return std::shared_ptr<PigFight::IEventPopupPresenter>(this, [](auto*) {});
    }
    Runtime::Task<void> ShowAsync(LevelPointInfo levelPointInfo, PigFight::StartLevelAction startLevelAction) override {
        // Keeps the level and the start action exactly as given, so the test can later start the
        // level the way the popup would.
        level = levelPointInfo;
        startLevel = std::move(startLevelAction);
        closed = {};
        return closed.Task();
    }
    LevelPointInfo level;
    PigFight::StartLevelAction startLevel;
    Runtime::TaskCompletionSource<void> closed;
};

class SagaControllerMapEventStartTest : public SagaControllerLevelStartTest {
protected:
    // Closes a popup left open by a failed test, so that its waiting flow can end. It runs before
    // the base destructors close the lobby and end the controller.
    ~SagaControllerMapEventStartTest() override { popup->closed.TrySetResult(); }
    void AddServices(SagaController::Services& services) override {
        // The base's services come first, as the level start still needs its quests, lobby and run
        // manager; only the event hub is added here.
        SagaControllerLevelStartTest::AddServices(services);
        services.MapEvents =
            std::make_shared<SagaMapEventController>(std::vector<std::shared_ptr<ISagaMapEvent>>{pigFight});
    }

    std::shared_ptr<PigFight::PigFightEventPresenter> eventPresenter =
        std::make_shared<PigFight::PigFightEventPresenter>(nullptr);
    std::shared_ptr<PigFightOnMap> pigFight = std::make_shared<PigFightOnMap>(eventPresenter);
    std::shared_ptr<EventInfoPopup> popup = std::make_shared<EventInfoPopup>();
};

TEST_F(SagaControllerMapEventStartTest, TheBarsInfoPopupStartsTheLevelTheAvatarStandsOn) {
    popupConfiguration->value.IsRecommendedFlockPowerEnabled = false;
    EnterWithPoint();
    // The player info bar's pig fight bar, on the map's layer.
    Engine::GameObject* barObject = Engine::GameObject::Create("PigFightBar");
    auto* view = barObject->AddComponent<PigFight::PigFightProgressBarView>();
    Engine::GameObject* infoButton = Engine::GameObject::Create("Info");
    infoButton->Transform()->SetParent(barObject->Transform(), false);
    // The view is put together by hand in place of a template, and its button has to be set before
    // the presenter is created over it.
    view->m_infoButton = infoButton->AddComponent<UI::GUI::Button>();
    PigFight::PigFightProgressBarServices services;
    services.Controller = pigFight;
    services.EventTimer = pigFight;
    services.QuestController = std::make_shared<NoPigFightQuests>();
    services.Coordinator = core->Coordinator();
    services.EventPopupPresenterFactory = popup;
    auto bar = PigFight::PigFightProgressBarPresenter::Create(*view, services, controller->Layer());
    // The bar joins only after the map's entry, when the presenter has already received the
    // actions handler. The handler must reach a bar that arrives this late.
    eventPresenter->SetProgressBar(bar);
    bar->SetEnabled(true);
    Frames(12);
    ASSERT_TRUE(LayerTakesInput()) << "the bar has entered";

    view->m_infoButton->PerformClick();
    Frames(1);
    // The action is empty until ShowAsync has run, so this proves that the click opened the popup.
    ASSERT_TRUE(popup->startLevel) << "the info popup is open";
    EXPECT_EQ(popup->level.ChapterNumber, 1);
    int completions = 0;
    // Calls the action with the very level the popup was given, while the popup itself is still
    // open; the start must not wait for it to close.
    std::shared_ptr<UI::UIOperation> press = popup->startLevel(popup->level, [&completions] { ++completions; });
    ASSERT_NE(press, nullptr);
    Frames(3);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->LevelDefinition->ID, "score-level");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(press->HasFinished());
    popup->closed.SetResult();
    Frames(1);
    // The presenter belongs to the fixture and outlives this test body, so it lets go of the bar
    // before the local objects disappear.
    eventPresenter->SetProgressBar(nullptr);
}

class SagaControllerGemShopTest : public SagaControllerEntryTest {
protected:
    void AddServices(SagaController::Services& services) override { services.GemShop = shop; }
    std::shared_ptr<ShellTesting::RecordingGemShop> shop = std::make_shared<ShellTesting::RecordingGemShop>();
};

// The gems bar's get-more button opens the gem shop as the map's shop button, on the map's layer,
// which takes no other press until the shop has closed.
TEST_F(SagaControllerGemShopTest, TheGemsBarsGetMoreButtonOpensTheGemShopAndHoldsTheLayerUntilItCloses) {
    // Passed by reference to the panel factory and filled in when the panel is built, so it may be
    // read only after the entry.
    UI::GUI::Button* getMore = nullptr;
    core->SetPlayerInfoFactory(ShellTesting::PanelWithGemsButton(getMore));
    MakeController();
    Enter();
    ASSERT_TRUE(LayerTakesInput());
    ASSERT_NE(getMore, nullptr);
    getMore->PerformClick();
    // No frame has run since the click, so the shop must open within the press itself. The list
    // also shows that it was opened only once.
    EXPECT_EQ(shop->openedFrom,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::MainMenuShopButton});
    EXPECT_FALSE(LayerTakesInput()) << "the shop is open";
    shop->Close();
    Frames(1);
    EXPECT_TRUE(LayerTakesInput());
    // Removes the panel while the local pointer tied to its button is still in scope.
    core->DestroyPlayerInfo();
}

// Each entry rebuilds the store's product lists, before the menu is built, exactly when the
// configuration asks for it and billing has started.
class SagaControllerProductFilterTest : public SagaControllerEntryTest {
protected:
    void AddServices(SagaController::Services& services) override {
        services.BillingInitialized = [this] { return billingInitialized; };
        services.ApplyProductFilter = [this] {
            // Looks for the menu at the moment of the rebuild, which turns the order of the two
            // steps into a value the test can compare.
            appliedWithMenu.push_back(core->UIRoot()->Find("MainMenu") != nullptr);
        };
    }

    bool billingInitialized = false;
    // Per rebuild: whether the map's menu was there already.
    std::vector<bool> appliedWithMenu;
};

TEST_F(SagaControllerProductFilterTest, AnEntryAppliesTheProductFilterWhenConfiguredAndBillingHasStarted) {
    struct Case {
        bool configured;
        bool initialized;
        bool applies;
    };
    // Both conditions are needed: the other two cases each lack a single one and must not rebuild.
    const std::vector<Case> cases = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        configuration->ShouldInitializePaymentController = c.configured;
        billingInitialized = c.initialized;
        appliedWithMenu.clear();
        MakeController();
        Enter();
        // The expected list with a single false means one rebuild, made before the menu existed. A
        // rebuild after the menu would record true, and a second one would lengthen the list.
        EXPECT_EQ(appliedWithMenu, c.applies ? std::vector<bool>{false} : std::vector<bool>{})
            << "configured " << c.configured << ", billing started " << c.initialized;
        EXPECT_TRUE(LayerTakesInput());
        Leave();
        // Each case gets its own controller. Leaving and dropping the old one first keeps its menu
        // from being found by the next case's rebuild.
        controller.reset();
    }
}

TEST_F(SagaControllerEntryTest, AControllerThatBuiltItsMapIsFreedWithItsLastOwner) {
    MakeController();
    Enter();
    ASSERT_NE(controller->MapController().GetWorldMap(), nullptr);
    // The map has really been built and then left, so the controller has gone through everything
    // that might have kept a reference to it.
    Leave();
    std::weak_ptr<SagaController> weak = controller;
    controller.reset();
    // Gives work that was already queued the chance to finish and release its hold before the
    // check.
    Frames(2);
    EXPECT_TRUE(weak.expired()) << "the map controller it owns holds it only weakly";
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Controllers
