// The world map launcher: the map state at once with the map shown, and the teaser alone at the
// end of a hidden map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/shell/config/SagaControllerConfiguration.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/map/WorldMapLauncher.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Saga {
namespace {

// Builds a saga of one chapter and one level from in-memory JSON and checks which way a launch
// goes: a change to the menu state, made directly or from the loading screen's completion
// callback, or just the advisor's teaser. The caller's operation is passed to Launch, and the
// fixture's event handler records each state change together with whether that operation had
// finished by then. Settings and progress sit in shared objects, so a test can alter them even
// after the launcher is built.
struct WorldMapLauncherTestsProgressSection final
    : Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress> {
    std::shared_ptr<Player::PlayerProgress> Value() const override { return value; }
    std::shared_ptr<Player::PlayerProgress> value = std::make_shared<Player::PlayerProgress>();
};

struct Master final : Player::IGameMasterDataProvider {
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return data; }
    std::shared_ptr<Player::GameMasterData> data = std::make_shared<Player::GameMasterData>();
};

struct NoBirds final : Player::IPlayerUnlockedBirds {
    // No bird counts as unlocked, whatever id the pickup provider asks about.
    bool UnlockedBird(const std::string&) override { return false; }
};

class WorldMapLauncherTest : public EngineTests::EngineTest {
protected:
    WorldMapLauncherTest() {
        auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
        // The files form a chain: the metadata lists Chapters/C1, that chapter lists Levels/L1,
        // and the level's ID, L1, is repeated in the Metadata entry.
        loader->Add("Levels/L1", R"({"ID": "L1", "m_roomDefinitions": [{}]})");
        loader->Add("Chapters/C1", R"({"ID": "C1", "LevelDefinitions": ["Levels/L1"]})");
        loader->Add("ReferenceFiles/Levels/LevelMetadata",
                    R"({"Chapters": ["Chapters/C1"], "ChapterIndexOffset": [0], "Metadata": [{"ID": "L1"}]})");
        // Level zero has a path of its own and is not listed in the chapter.
        loader->Add(LevelCatalogue::kLevelZeroPath, R"({"ID": "L0", "m_roomDefinitions": [{}]})");
        loader->Add("ReferenceFiles/Levels/ThemeDefinitionCollection", R"({"Themes": []})");
        SagaPickupProvider::Services pickups;
        pickups.Progress = progress;
        pickups.UnlockedBirds = std::make_shared<NoBirds>();
        // The tweak data is fetched through a callback rather than handed over, so the controller
        // can follow the object the fixture holds.
        sagaMap = std::make_shared<PlayerSagaMapController>([this] { return tweak; },
                                                            std::make_shared<LevelCatalogue>(loader), progress,
                                                            std::make_shared<SagaPickupProvider>(std::move(pickups)),
                                                            [] { return std::shared_ptr<Run::StartRunInfo>(); });
        // The configuration starts with its default values; the first launch of the map test
        // relies on these not asking for a loading screen.
        master->data->SagaControllerConfiguration = std::make_shared<StartScreen::SagaControllerConfiguration>();
        core->advisor = MakeWith<UI::GUIAdvisorCharacter>("Advisor");
        // The advisor starts out hidden, so nothing but the launch under test brings up a message.
        core->advisor->ManualHide(true);
        events->RegisterHandler<GameStateChangeEventArgs>(
            std::function<void(const GameStateChangeEventArgs&)>([this](const GameStateChangeEventArgs& e) {
                // The event carries a general state info, and the cast gives null for any other
                // kind, which is then recorded with the action None.
                auto info = std::dynamic_pointer_cast<const GameStates::MenuStateInfo>(e.StateInfo());
                changes.push_back({e.RequestedState(),
                                   info ? info->EntryAction : GameStates::ChapterScreenEntryAction::None,
                                   operation && operation->HasFinished()});
            }));
    }

    // Each call builds a launcher over the fixture's shared services. The popup source returns
    // null, so no pre-level popup is available to it.
    WorldMapLauncher Launcher() {
        WorldMapLauncher::Services services;
        services.Events = events;
        services.MasterData = master;
        services.UICore = core;
        services.PreLevelPopup = [] { return nullptr; };
        // The prefix shows in the result that a text went through localization, as a bare key
        // would lack it.
        services.Localize = [](const std::string& key) { return "text of " + key; };
        return WorldMapLauncher(sagaMap, std::move(services));
    }

    struct Change {
        Code::System::GameState state;
        GameStates::ChapterScreenEntryAction action;
        // Taken while the state change is being handled, so it shows the order of the two steps,
        // which a check after Launch could not.
        bool operationFinishedBefore;
    };

    std::shared_ptr<WorldMapLauncherTestsProgressSection> progress =
        std::make_shared<WorldMapLauncherTestsProgressSection>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Master> master = std::make_shared<Master>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<PlayerSagaMapController> sagaMap;
    std::shared_ptr<UI::AsyncOperation> operation = std::make_shared<UI::AsyncOperation>();
    std::vector<Change> changes;
};

TEST_F(WorldMapLauncherTest, WithTheMapShownItChangesToTheMapAtOnceOrOnceTheLoadingScreenIsIn) {
    tweak->ShouldPlaySagaLevelsFromStartScreen = false;
    WorldMapLauncher launcher = Launcher();
    launcher.Launch(operation);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, Code::System::GameState::Menu);
    EXPECT_EQ(changes[0].action, GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint);
    // The operation is finished before the state change is sent, so whoever handles the change no
    // longer finds it pending.
    EXPECT_TRUE(changes[0].operationFinishedBefore);
    EXPECT_TRUE(core->loadingScreens.empty());

    // The same launcher is used again, which works because the setting is read at launch and not
    // when the launcher is made.
    master->data->SagaControllerConfiguration->ShouldShowLoadingScreen = true;
    // A fresh operation is needed, since the first one has finished and would make the checks
    // below meaningless. The event handler reads the member, so it sees the new one.
    operation = std::make_shared<UI::AsyncOperation>();
    launcher.Launch(operation);
    EXPECT_EQ(core->loadingScreens.size(), 1u);
    EXPECT_EQ(changes.size(), 1u) << "waits for the loading screen";
    EXPECT_FALSE(operation->HasFinished());
    ASSERT_EQ(core->animationCompletes.size(), 1u);
    // Calling an empty std::function throws, so the callback is checked before it is run.
    ASSERT_TRUE(core->animationCompletes[0]);
    // The test plays the loading screen's part here: running the callback is what lets the state
    // change and the operation go ahead.
    core->animationCompletes[0]();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(WorldMapLauncherTest, AtTheEndOfAHiddenMapOnlyTheTeaserShowsAndTheOperationFinishes) {
    tweak->ShouldPlaySagaLevelsFromStartScreen = true;
    // The catalogue has 1 level and the last unlocked level is set to 2, one past it. Once the
    // level info is refreshed, the controller reports the end of the map.
    progress->value->TotalLevelCountDuringLastSession = 1;
    progress->value->SetLastLevelUnlocked(2);
    sagaMap->RefreshLevelInfo();
    // Stops the test if the setup misses the end of the map, since the launch would then be free
    // to take another path.
    ASSERT_TRUE(sagaMap->IsAtEndOfWorldMap());
    WorldMapLauncher launcher = Launcher();
    launcher.Launch(operation);
    // No state change follows on this path, so finishing the operation is what frees a caller
    // waiting for the launch.
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(core->advisor->CurrentText(), "text of Feature-Teaser-Message");
    EXPECT_EQ(core->advisor->CurrentCharacter(), "DarEzid");
    EXPECT_TRUE(core->loadingScreens.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Saga
