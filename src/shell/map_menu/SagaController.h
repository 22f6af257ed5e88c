#pragma once
// The map screen's controller while the game is in the Menu state. The state calls Init when it
// begins, runs Initialize's routine once the map scene's root is loaded and calls End when it
// ends. Entering the map builds the main menu, the player info bars, the pre-level popup and the
// world map, syncs the player with the cloud (rate-limited), plays the first-time splash, hides
// the loading screen, hands out a pending free gacha, performs the map's entry action, shows the
// entry popups and finally runs the start-up actions that follow the menu (unless a chapter quest
// popup or the flock-power recommendation's pre-level popup opened instead).
//
// The entering routine holds the "MainMenu" layer busy with its start-up operation; a scope guard
// finishes that operation and logs on every exit, a failing step included. A world map template
// that cannot be loaded leaves the map for the start screen with the shared error popup.
//
// It is also the map's start of a level (IStartLevelAction) and the map events' actions handler:
// a press shows a chapter quest instead of a level when the point has one, chooses between the
// pre-level popup and the flock-power lobby, warns about low flock power, lets the treasure trove
// replace the level, shows the loading screen and hands the level to the run manager. Every press
// finishes its operation on every path, exceptions included.
//
// Main thread only. One controller lives as long as the application; the main menu and the entry
// live for one map entry, and work deferred past End does nothing.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/ports/shell/StateServices.h"
#include "player/sections/shell/config/SagaControllerConfiguration.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMapController.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "shell/map_menu/GUIMainMenu.h"
#include "shell/map_menu/StartLevelAction.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::BuildYourDeck {
class ILowFlockPowerPopupPresenterFactory;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerCloudSetup;
class IPlayerDocumentProvider;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Run {
struct RunConfiguration;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Social {
class IFtueFunnelManager;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class IErrorPopup;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Offers {
class OfferBase;
class OfferPopupHandler;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::GameStates {
class GameLevelRunManager;
class IEventManager;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Saga {
class ChapterScreenLevelPoint;
class FeaturePodLaunchService;
class IPigsTreasureTroveController;
class SagaMapEventController;
class SagaMapGachaRewardedAdService;
struct SagaMapConfiguration;
namespace Quests {
class ISagaQuest;
class SagaQuestsController;
}  // namespace Quests
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Analytics {
class IAppTrackingPopupTrigger;
}
namespace Brask::Tezra::StartScreen {
class StartupController;
}  // namespace Brask::Tezra::StartScreen

namespace Brask::Tezra::Saga::Controllers {

class SagaController final : public StartScreen::ISagaController,
                             public StartScreen::IStartLevelAction,
                             public ISagaMapActionsHandler,
                             public std::enable_shared_from_this<SagaController> {
public:
    using Interfaces = std::tuple<StartScreen::ISagaController, StartScreen::IStartLevelAction>;
    static constexpr const char* LayerName = "MainMenu";
    static constexpr const char* LogTag = "[SagaController] ";
    static constexpr float SplashFadeSeconds = 0.3f;
    static constexpr float CompletedPointPopupDelay = 0.1f;
    static constexpr float OpenPointPopupDelay = 0.3f;

    // What the controller uses; empty members are taken from the service locator at each Init.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Player::IGameDataProvider> GameData;
        // The map events' hub, handed to the world map and asked for the treasure trove.
        std::shared_ptr<SagaMapEventController> MapEvents;
        std::shared_ptr<IPigsTreasureTroveController> TreasureTrove;
        std::shared_ptr<GameStates::GameLevelRunManager> RunManager;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Assets;
        std::shared_ptr<Player::IPlayerCloudSetup> Cloud;
        std::shared_ptr<Player::IPlayerDocumentProvider> Player;
        std::shared_ptr<Quests::SagaQuestsController> Quests;
        std::shared_ptr<FeaturePodLaunchService> FeaturePods;
        std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenterFactory> LowFlockPowerPopups;
        std::shared_ptr<StartScreen::StartupController> Startup;
        std::shared_ptr<UI::IErrorPopup> ErrorPopup;
        std::shared_ptr<SagaMapGachaRewardedAdService> FreeGacha;
        std::shared_ptr<Analytics::IAppTrackingPopupTrigger> AppTracking;
        std::shared_ptr<Social::IFtueFunnelManager> Funnel;
        // What the pre-level popup's flock-power check reads; its empty members are the locator's.
        PreLevelPopupServices PreLevel;
        // The start-level button's services (see StartLevelButtonServices).
        StartScreen::StartLevelButtonServices StartLevelButton;
        // A whole number in [0, count): the engine's random generator by default.
        std::function<int32_t(int32_t count)> Random;
        // Now, in UTC.
        std::function<Runtime::DateTime()> UtcNow;
        // Opens the quest popup of a quest; the saga's quest popup by default.
        std::function<void(std::shared_ptr<Quests::ISagaQuest>)> ShowQuestPopup;
        // Shows the flock-power level lobby for the data and ends when it is closed; the lobby's
        // play runs `onStartLevel`. The saga's level lobby by default.
        std::function<Runtime::Task<void>(PreLevelPopupData data, std::function<void()> onStartLevel)> ShowLobby;
        // Given to the world map controller.
        WorldMapController::Services Map;
        // Starts the offers of an entry after a level, from the level's number and whether it was
        // completed, and answers the offer for the entry popups (or none). Empty: no offer starts.
        std::function<std::shared_ptr<Offers::OfferBase>(int32_t levelNumber, bool completedLevel)> ActivateNewOffer;
        // The gems bar's gem shop; empty: a new gem shop factory at each press.
        std::shared_ptr<Shop::IGemShopFactory> GemShop;
        // Whether billing has started, and the rebuild of the store's product lists from the
        // player's product filter, which an entry runs when the configuration asks for it. Empty:
        // no rebuild.
        std::function<bool()> BillingInitialized;
        std::function<void()> ApplyProductFilter;

        Services Resolved() const;
    };

    explicit SagaController(Services services = {});
    ~SagaController() override;
    SagaController(const SagaController&) = delete;
    SagaController& operator=(const SagaController&) = delete;

    // ISagaController
    void Init() override;
    std::shared_ptr<Engine::IEnumerator> Initialize(std::shared_ptr<const GameStates::MenuStateInfo> info) override;
    void End() override;

    // IStartLevelAction
    std::shared_ptr<UI::UIOperation> OnStartLevelPressed(std::function<void()> onActionComplete) override;

    // The map events' walk of the avatar to a level; completes when it has arrived.
    Runtime::Task<void> MovePlayerToLevel(int32_t levelNumber) override;
    // A map event popup's start of a level: the start-level press for the point the avatar stands
    // on, which is the point the popup was shown for.
    std::shared_ptr<UI::UIOperation> StartLevel(const LevelPointInfo& levelPointInfo,
                                                std::function<void()> onActionComplete) override;
    // A pressed level point: its quest popup, or its pre-level popup after 0.1 s (completed) or
    // 0.3 s (open). A point that is not a level point gives a finished operation.
    std::shared_ptr<UI::UIOperation> OnChapterPointTriggered(const MovePlayerContext& context);
    // Opens the chapter's open quest of the point (finishing `op`) and answers true; false
    // without one (or without a point), leaving `op` alone.
    bool TryShowSagaQuestPopup(ChapterScreenLevelPoint* point, const std::shared_ptr<UI::AsyncOperation>& op);
    Engine::Routine ShowPreLevelPopup(Engine::Ref<ChapterScreenLevelPoint> point, float delay,
                                      std::shared_ptr<UI::AsyncOperation> op);
    Runtime::Task<void> ShowLevelLobbyAsync(Engine::Ref<ChapterScreenLevelPoint> point, float delay,
                                            std::function<void()> onDone);
    Runtime::Task<void> OnStartLevelPressedAsync(std::shared_ptr<UI::AsyncOperation> op, std::function<void()> onDone);
    void StartLevel(LevelData levelData, std::shared_ptr<const ChapterDefinition> chapterDefinition, int32_t retryCount,
                    std::function<void()> onDone);
    bool TryGetLevelOverrides(const LevelData& levelData, const std::shared_ptr<const ChapterDefinition>& chapter,
                              LevelData& overriddenLevelData,
                              std::shared_ptr<const ChapterDefinition>& overriddenChapterDefinition);
    Engine::Routine StartLevelFlow(LevelData levelData, std::shared_ptr<const ChapterDefinition> chapterDefinition,
                                   int32_t retryCount, bool shouldGiveBrandedSpell, bool showLoading,
                                   std::function<void()> onDone);
    static LevelData CreateLevelData(const ChapterScreenLevelPoint& point);

    // The gems bar's get-more button: the gem shop as from the map's shop button; the operation
    // holds the layer until the shop has closed.
    static std::shared_ptr<UI::AsyncOperation> OnGemShopPressed(std::shared_ptr<Shop::IGemShopFactory> factory);

    // Moves the main menu's buttons in and puts the player info into its main-menu state.
    void MoveInMainMenuButtons();

    StartScreen::GUIMainMenu* MainMenu() const { return m_guiMainMenu.Get(); }
    WorldMapController& MapController() noexcept { return *m_worldMapController; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_uiLayer; }
    const StartScreen::SagaControllerConfiguration& Configuration() const noexcept { return m_configuration; }
    bool HaveShownBrandedSpellPopup() const noexcept { return m_haveShownBrandedSpellPopup; }

private:
    Engine::Routine EnterMap(std::shared_ptr<const GameStates::MenuStateInfo> info, uint64_t entry,
                             std::weak_ptr<SagaController> weakSelf);
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> LoadWorldMapTemplateAsync();
    Engine::Routine CloudSync();
    static Engine::Routine PlaySplashSequence(Engine::Ref<SplashSequence> splash,
                                              std::shared_ptr<GameStates::IEventManager> events);
    static Engine::Routine FadeOutLoadingBar();
    static Engine::Routine HideLoadingScreen();
    void LeaveForStartScreen(std::exception_ptr error);
    bool ShouldUseLobby(const ChapterScreenLevelPoint& point) const;
    WorldMap* Map() const;
    StartScreen::GUIStartLevelButton* StartButton() const;
    bool EntryIsCurrent(uint64_t entry) const noexcept { return entry == m_entry; }

    Services m_services;
    std::shared_ptr<Offers::OfferPopupHandler> m_offerPopupHandler;
    std::unique_ptr<WorldMapController> m_worldMapController;
    Engine::Ref<StartScreen::GUIMainMenu> m_guiMainMenu;
    std::shared_ptr<const GameStates::MenuStateInfo> m_menuStateInfo;
    StartScreen::SagaControllerConfiguration m_configuration;
    std::shared_ptr<const SagaMapConfiguration> m_sagaMapConfiguration;
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tweakData;
    std::shared_ptr<const Run::RunConfiguration> m_runConfiguration;
    bool m_isFirstTimeInitializingMenuState = true;
    Runtime::DateTime m_timeOfLastCloudSync = Runtime::DateTime::MinValue();
    std::shared_ptr<UI::UIInteractionLayer> m_uiLayer;
    bool m_haveShownBrandedSpellPopup = false;
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> m_worldMapTemplate;
    // Bumped by each entry and by End: an entry's routine stops once it is no longer current.
    uint64_t m_entry = 0;
    // The pre-level popup's exit listener of the current showing.
    int32_t m_exitedListener = 0;
};

}  // namespace Brask::Tezra::Saga::Controllers
