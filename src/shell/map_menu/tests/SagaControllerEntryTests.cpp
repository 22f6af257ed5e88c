// Entering the saga map: the splash on the first entry only, the entry's hold on the "MainMenu"
// layer given back on every exit, the failed template, the rate-limited cloud sync and the
// third-party connection's short entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "backend/ports/player/PlayerLogin.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/platform/Notifications.h"
#include "player/config/GameMasterData.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Event.h"
#include "saga/SagaSceneComponents.h"
#include "shell/map_menu/SagaController.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga::Controllers {
namespace {

using ::Brask::Frameworks::Assets::Asset;
using ::Brask::Frameworks::Assets::AssetType;
using ::Brask::Frameworks::Assets::TextAsset;
using SplashType = GameStates::SplashToWorlMapAnimationEventType;

// A map with nothing on it and a splash whose animation the test ends; or no template at all.
class MapTemplates final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    bool missing = false;
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType) override {
        if (key == "ChapterScreen/World/World" && !missing)
            return Text(key, R"({"name": "World", "components": [{"type": "WorldMap"}]})");
        if (key == "ChapterScreen/World/SplashSequence") {
            return Text(key, R"({"name": "Splash", "components": [{"type": "SplashSequence"}]})");
        }
        return nullptr;
    }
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

class Cloud final : public Player::IPlayerCloudSetup {
public:
    int syncs = 0;
    void Update(const Commons::Vantor::IVersionInformation&) override {}
    void SetupPlayerAndSyncWithCloud(std::function<void()>, std::function<void()>,
                                     const Player::PlayerLoginIdentities&) override {}
    bool IsLocalSynchronizedWithCloud() override { return false; }
    Runtime::Task<void> SynchronizeWithCloudAsync() override {
        ++syncs;
        co_return;
    }
};

class ErrorPopup final : public UI::IErrorPopup {
public:
    std::vector<std::string> sources;
    Runtime::Task<void> ShowAsync(std::exception_ptr, std::string sourceName) override {
        sources.push_back(std::move(sourceName));
        co_return;
    }
};

class Progress final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

class SagaControllerEntryTest : public ClientCommonsTests::FrameTest {
protected:
    SagaControllerEntryTest() {
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        // The advisor's template names it; other tests of this binary may have registered their own.
        if (Engine::ComponentRegistry::Find("VisualVariantLoader") == nullptr) {
            Engine::ComponentRegistry::Register<Run::VisualVariantLoader>("VisualVariantLoader");
        }
        Saga::RegisterSagaSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);
        ::ServiceLocator<Platform::IRateApplication>::SetService(rate);
        gameData->masterData = std::make_shared<Player::GameMasterData>();
        gameData->masterData->SagaControllerConfiguration = configuration;
        events->RegisterHandler<GameStates::SplashToWorlMapAnimationEvent>(
            std::function<void(const GameStates::SplashToWorlMapAnimationEvent&)>(
                [this](const GameStates::SplashToWorlMapAnimationEvent& e) {
                    if (e.Type != SplashType::Completed) splash.push_back(e.Type);
                }));
        events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
            [this](const GameStateChangeEventArgs& e) { requests.push_back(e.RequestedState()); }));
    }
    ~SagaControllerEntryTest() override {
        if (controller) controller->End();
        controller.reset();
        Frames(2);
        ::ServiceLocator<Platform::IRateApplication>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    void MakeController() {
        SagaController::Services services;
        services.Events = events;
        services.GameData = gameData;
        services.Assets = templates;
        services.Cloud = cloud;
        services.ErrorPopup = errors;
        services.Player = player;
        services.UtcNow = [this] { return now; };
        controller = std::make_shared<SagaController>(std::move(services));
    }

    void Enter(GameStates::ChapterScreenEntryAction action = GameStates::ChapterScreenEntryAction::None,
               int32_t level = 1, bool skipCloudSync = false) {
        controller->Init();
        RoutineHelper::RunRoutine(controller->Initialize(
            std::make_shared<GameStates::MenuStateInfo>(action, false, level, skipCloudSync, false)));
        Frames(10);
    }
    void Leave() {
        controller->End();
        Frames(2);
    }
    bool LayerTakesInput() const { return core->Coordinator()->IsInteractionAllowed(controller->Layer().get()); }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RateApp> rate = std::make_shared<RateApp>();
    std::shared_ptr<MapTemplates> templates = std::make_shared<MapTemplates>();
    std::shared_ptr<Cloud> cloud = std::make_shared<Cloud>();
    std::shared_ptr<ErrorPopup> errors = std::make_shared<ErrorPopup>();
    std::shared_ptr<Progress> player = std::make_shared<Progress>();
    std::shared_ptr<Run::Testing::FakeGameData> gameData = std::make_shared<Run::Testing::FakeGameData>();
    std::shared_ptr<StartScreen::SagaControllerConfiguration> configuration =
        std::make_shared<StartScreen::SagaControllerConfiguration>();
    Runtime::DateTime now = Runtime::DateTime(2026, 5, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    std::shared_ptr<SagaController> controller;
    std::vector<SplashType> splash;
    std::vector<Code::System::GameState> requests;
};

TEST_F(SagaControllerEntryTest, TheFirstEntryPlaysTheSplashWhileTheLayerWaitsAndLaterEntriesSkipIt) {
    configuration->ShouldRunFirstTimeAnimations = true;
    MakeController();
    Enter();
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Started});
    EXPECT_FALSE(LayerTakesInput()) << "the entry waits for the splash";
    EXPECT_EQ(rate->asked, 0);

    events->Send(GameStates::SplashToWorlMapAnimationEvent(SplashType::Completed));
    Frames(10);
    EXPECT_TRUE(LayerTakesInput());
    EXPECT_EQ(rate->asked, 1) << "the entry popups follow the splash";

    Leave();
    splash.clear();
    Enter();
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Skipped});
    EXPECT_TRUE(LayerTakesInput());
    EXPECT_EQ(rate->asked, 2);
}

TEST_F(SagaControllerEntryTest, WithoutFirstTimeAnimationsEvenTheFirstEntrySkipsTheSplash) {
    MakeController();
    Enter();
    EXPECT_EQ(splash, std::vector<SplashType>{SplashType::Skipped});
    EXPECT_TRUE(LayerTakesInput());
}

TEST_F(SagaControllerEntryTest, AMissingTemplateLeavesForTheStartScreenWithTheErrorPopupAndTheLayerFree) {
    ::TestSupport::ExpectLoggedErrors expected;
    templates->missing = true;
    MakeController();
    Enter();
    EXPECT_EQ(errors->sources, std::vector<std::string>{"SagaController"});
    EXPECT_EQ(requests, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    EXPECT_TRUE(LayerTakesInput()) << "the entry's operation is finished";
    EXPECT_EQ(controller->MapController().GetWorldMap(), nullptr);
    EXPECT_EQ(rate->asked, 0);

    // The next entry tries the load again.
    Leave();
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
    now = now.AddMinutes(2);
    Enter();
    EXPECT_EQ(cloud->syncs, 1) << "within three minutes of the last";
    Leave();
    now = now.AddMinutes(1);
    Enter(GameStates::ChapterScreenEntryAction::None, 1, true);
    EXPECT_EQ(cloud->syncs, 1) << "the entry asks to skip it";
    Leave();
    Enter();
    EXPECT_EQ(cloud->syncs, 2);
}

TEST_F(SagaControllerEntryTest, AThirdPartyConnectionSetsThePlayersLevelAndEndsAfterTheLoadingScreen) {
    MakeController();
    bool shown = false;
    core->ShowLoadingScreen(
        nullptr, [&shown] { shown = true; }, false, true);
    Frames(30);
    ASSERT_TRUE(core->IsLoadingScreenShowing());
    player->progress->SetLevelPlayerIsAt(1);
    Enter(GameStates::ChapterScreenEntryAction::ConnectedToFacebook, 7);
    Frames(60);
    EXPECT_EQ(player->progress->LevelPlayerIsAt(), 7);
    EXPECT_FALSE(core->IsLoadingScreenShowing());
    EXPECT_EQ(rate->asked, 0) << "no entry popups on this entry";
    EXPECT_TRUE(LayerTakesInput());
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Controllers
