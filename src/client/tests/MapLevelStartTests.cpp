// The saga map controller's level start on the shipped map: a pressed point's popup after its
// delay, the level-2 funnel step, the treasure trove controller's seeded replacement level and a
// press whose start fails.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "player/controller/PlayerDataController.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "backend/ports/social/FtueFunnel.h"
#include "client/GameLifetimeScope.h"
#include "client/tests/StartScreenLanding.h"
#include "client/tests/ClientBootTest.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "runtime/di/LifetimeScope.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/levels/SagaLevelIndex.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapLauncher.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/start_screen/StartScreenState.h"
#include "ui/core/UIOperation.h"
#include "shell/map_menu/SagaController.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/OperationFrames.h"

namespace {

using namespace Brask::Tezra;
using Saga::Controllers::SagaController;

// Keeps the steps in the order they are reported and filters nothing, so a step too many shows up
// in the list as clearly as a missing one.
class Funnel final : public Social::IFtueFunnelManager {
public:
    std::vector<Social::FtueFunnelStep> steps;
    void TrackFunnelStepIfValid(Social::FtueFunnelStep step) override { steps.push_back(step); }
};

// The flock power of the pre-level checks cannot be computed.
class BrokenFlockPower final : public Flock::IFlockPowerCalculatorFactory {
public:
    // The throw comes as soon as a press asks for the calculator. Its text is the one the
    // failing-start test expects in the log, so the two have to stay the same.
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> CreateTotalFlockPowerCalculator() override {
        throw std::runtime_error("no deck");
    }
    std::shared_ptr<Flock::IHiddenFlockPowerCalculator> CreateHiddenFlockPowerCalculator() override { return nullptr; }
};

// The root scope with a launch that lands on the start screen.
class StartScreenScope final : public Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        // The base registers the whole client first; the landing is then added to the same
        // builder, so it builds on registrations that are already there.
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
    }
};

// Boots the whole client for each test and holds its scope in a member, so the map, the controller
// and the popups stay alive until the test is over.
class MapLevelStartTests : public ClientTests::ClientBootTest {
protected:
    MapLevelStartTests() : ClientBootTest("tezra-map-level-start") {}
    // Two of the tests put fakes into these global services. Clearing them here also covers a test
    // that stopped early at a failed assertion.
    ~MapLevelStartTests() override {
        ServiceLocator<Social::IFtueFunnelManager>::SetService(nullptr);
        ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(nullptr);
    }

    // Start-up up to the start screen (going back from the error popups of the units that fail
    // without a localisation table), then the map through the start screen's map button, once its
    // entry is over.
    Saga::WorldMap* EnterMap() {
        // Each way of failing gives null, so a test has a single pointer to assert before it goes
        // on.
        if (!LandOnStartScreen()) return nullptr;
        controller = container->Resolve<SagaController>();
        Engine::GameObject* button = Engine::GameObject::Find(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME);
        if (button == nullptr) return nullptr;
        button->GetComponent<UI::GUI::Button>()->PerformClick();
        auto core = ServiceLocator<UI::UICore>::Service();
        // Waits at most 600 frames of a sixtieth of a second, ten seconds of game time, so a map
        // that never becomes ready fails the test instead of hanging it.
        for (int frame = 0; frame < 600; ++frame) {
            Frame(1.0 / 60.0);
            auto* map = Engine::Object::FindObjectOfType<Saga::WorldMap>();
            // The map object can exist while the loading screen still covers it or its entry still
            // blocks input. A map returned that early might not take a press, so all three
            // conditions have to hold in the same frame.
            if (map != nullptr && !core->IsLoadingScreenShowing() &&
                core->Coordinator()->IsInteractionAllowed(controller->Layer().get())) {
                return map;
            }
        }
        return nullptr;
    }

    bool LandOnStartScreen() {
        container = StartUpToStartScreen<StartScreenScope>();
        return InStartScreen();
    }

    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<SagaController> controller;
};

// The start screen's flock row has one slot per deck place and shows the player's birds in them,
// deck first.
TEST_F(MapLevelStartTests, TheStartScreenShowsThePlayersCardsInTheFlockSlots) {
    ASSERT_TRUE(LandOnStartScreen());
    auto* flock = Engine::Object::FindObjectOfType<Profile::GUIStartScreenFlock>();
    ASSERT_NE(flock, nullptr);
    auto gameData = ServiceLocator<Player::IGameDataProvider>::Service();
    ASSERT_NE(gameData, nullptr);
    Player::ConfigurationDataProvider<Flock::BuildYourDeckConfiguration> deckConfiguration(gameData);
    // The number of slots is worked out from the same configuration the client loaded, so a change
    // of deck size in the data doesn't break the test.
    const int32_t places = BuildYourDeck::MaxDeckSize(&deckConfiguration);
    ASSERT_GT(places, 0);
    EXPECT_EQ(flock->CardPlaceCount(), places);
    const auto& cards = flock->CardButtons();
    ASSERT_FALSE(cards.empty());
    // A player may own fewer birds than there are places, so the row may be partly empty but never
    // overfull.
    EXPECT_LE(cards.size(), static_cast<size_t>(places));
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_NE(cards[i].Get(), nullptr);
        // Card i has to hang under slot i, which checks the order as well as the number.
        EXPECT_EQ(cards[i]->Transform()->Parent(), flock->m_birdCardTransforms[i].Get()) << "card " << i;
    }
    auto deck = BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository()->Load();
    ASSERT_FALSE(deck.Cards.empty());
    // The deck's birds come first, each shown as owned.
    for (size_t i = 0; i < deck.Cards.size() && i < cards.size(); ++i) {
        ASSERT_NE(cards[i]->CardData(), nullptr);
        EXPECT_FALSE(cards[i]->Locked()) << "card " << i;
    }
}

TEST_F(MapLevelStartTests, APressedPointsPopupOpensAfterItsDelayItsExitEndsThePressAndLevelTwoIsTracked) {
    auto funnel = std::make_shared<Funnel>();
    // The fake is set before the client starts. A step reported on the way to the map would then
    // be in the list too and break the exact comparison at the end.
    ServiceLocator<Social::IFtueFunnelManager>::SetService(funnel);
    Saga::WorldMap* map = EnterMap();
    ASSERT_NE(map, nullptr);
    auto core = ServiceLocator<UI::UICore>::Service();
    // The delay is in seconds and depends on whether the point is completed: a completed point
    // opens its popup after 0.1, one still to be played after 0.3.
    struct Case {
        int32_t level;
        bool completed;
        double delay;
    };
    for (const Case& c : {Case{1, true, 0.1}, Case{2, false, 0.3}}) {
        Saga::ChapterScreenLevelPoint* point = map->GetLevelPoint(c.level);
        ASSERT_NE(point, nullptr);
        // Set by hand so that the expected delay doesn't hang on the progress in the save.
        point->SetCompleted(c.completed);
        Saga::MovePlayerContext context;
        context.PointToMoveTo = point;
        std::shared_ptr<UI::UIOperation> press = controller->OnChapterPointTriggered(context);
        double waited = 0.0;
        // Counts time in steps of 0.01 until the popup is open, so a delay of 0.1 takes about ten
        // frames. The tolerance of 0.025 below allows two steps either way, and the limit of one
        // second ends the loop if no popup comes.
        while (!core->PreLevelPopup()->IsOpen() && waited < 1.0) {
            Frame(0.01);
            waited += 0.01;
        }
        EXPECT_NEAR(waited, c.delay, 0.025) << "level " << c.level;
        EXPECT_FALSE(press->HasFinished()) << "the open popup holds the press";
        // Closing the popup is what lets the press end. The loop waits for that, up to 120 frames,
        // so the second case doesn't start while the first press is still running.
        core->PreLevelPopup()->Hide();
        EXPECT_TRUE(Brask::Tezra::UI::Testing::FramesUntilFinished(*press, 120, [this] { Frame(1.0 / 60.0); }))
            << "level " << c.level;
    }
    // Two points were pressed but one step is reported, so level 1 leaves no trace.
    EXPECT_EQ(funnel->steps, std::vector<Social::FtueFunnelStep>{Social::FtueFunnelStep::Level2Clicked});
}

TEST_F(MapLevelStartTests, TheTreasureTroveReplacesTheLevelByASeededPickReportedAsThePlayersLevel) {
    Saga::WorldMap* map = EnterMap();
    ASSERT_NE(map, nullptr);
    auto player = ServiceLocator<Player::IPlayerDocumentProvider>::Service();
    const int32_t current = player->GetProgress()->LevelPlayerIsAt();
    // The treasure trove controller's answer: an event that triggered six levels before, whose last
    // level the player is at.
    auto gameData = ServiceLocator<Player::IGameDataProvider>::Service();
    ASSERT_TRUE(gameData);
    // These are references into the live configuration and save, so each later change takes effect
    // at the controller's next call without a reload.
    Saga::PigsTreasureTroveConfiguration& trove = *gameData->GameMasterData()->PigsTreasureTroveConfiguration;
    trove.IsEnabled = true;
    // The numbers follow the player's level. At level 10, say, the event would have triggered at
    // 4, and 10 would be its last level.
    trove.EventsSettings.at(0).TriggerLevel = current - 6;
    trove.EventsSettings.at(0).LastLevelOverrides = {2, 3, 999};
    Saga::PigsTreasureTroveData& saved = *player->GetDocument()->PigsTreasureTroveData;
    saved.IsEventActive = true;
    saved.EventActivationLevel = current - 6;
    saved.CurrentPlayerLevel = current;
    Saga::ChapterScreenLevelPoint* pressed = map->GetLevelPoint(1);
    ASSERT_NE(pressed, nullptr);
    const Saga::LevelData data = SagaController::CreateLevelData(*pressed);

    // The pick is the engine's: level 999 has no point, so it is one of two.
    Engine::Random::InitState(7);
    const int32_t pick = Engine::Random::Range(0, 2);
    // Drawing the expected pick has moved the generator on. Seeding it again with 7 makes the
    // controller's own draw repeat that number.
    Engine::Random::InitState(7);
    Saga::LevelData overridden;
    std::shared_ptr<const Saga::ChapterDefinition> chapter;
    ASSERT_TRUE(controller->TryGetLevelOverrides(data, pressed->GetChapterDefinition(), overridden, chapter));
    // With 999 left out the candidates are 2 and 3, so a draw of 0 means level 2 and a draw of 1
    // means level 3.
    Saga::ChapterScreenLevelPoint* picked = map->GetLevelPoint(pick == 0 ? 2 : 3);
    EXPECT_EQ(overridden.LevelProxy, picked->LevelProxy());
    EXPECT_EQ(overridden.LevelNumberInChapter, picked->LevelNumber());
    EXPECT_EQ(overridden.TotalLevelNumber, current) << "reported as the level the player is at";
    EXPECT_EQ(chapter, picked->GetChapterDefinition());

    trove.EventsSettings.at(0).LastLevelOverrides = {999};
    // False tells the caller that nothing was replaced, yet the output is still filled, with the
    // pressed level's data.
    EXPECT_FALSE(controller->TryGetLevelOverrides(data, pressed->GetChapterDefinition(), overridden, chapter));
    EXPECT_EQ(overridden.LevelProxy, data.LevelProxy) << "no level on the map: the pressed one";

    // The usable levels are put back first, so the refusal that follows can come only from the
    // activation level, now five levels behind instead of six.
    trove.EventsSettings.at(0).LastLevelOverrides = {2, 3};
    saved.EventActivationLevel = current - 5;
    EXPECT_FALSE(controller->TryGetLevelOverrides(data, pressed->GetChapterDefinition(), overridden, chapter))
        << "not the event's last level";
}

TEST_F(MapLevelStartTests, APressWhoseStartFailsStillEndsAndCallsItsCompletion) {
    // The start's failure is logged, not swallowed.
    ::TestSupport::ExpectLoggedErrors failedStart("no deck");
    Saga::WorldMap* map = EnterMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->GetCurrentLevelPoint(), nullptr);
    // Swapped in after the map has been entered, so the client starts with its own calculators and
    // only the press meets the broken one.
    ServiceLocator<Flock::IFlockPowerCalculatorFactory>::SetService(std::make_shared<BrokenFlockPower>());
    std::vector<Code::System::GameState> requests;
    auto events = container->Resolve<GameStates::IEventManager>();
    // Registered after entering the map, so the state changes that led there are not counted as
    // requests to start a run.
    events->RegisterHandler<GameStateChangeEventArgs>(std::function<void(const GameStateChangeEventArgs&)>(
        [&](const GameStateChangeEventArgs& e) { requests.push_back(e.RequestedState()); }));
    int completions = 0;
    // The completion has to be called exactly once even though the start throws; a caller waiting
    // on it would otherwise be stuck.
    std::shared_ptr<UI::UIOperation> press = controller->OnStartLevelPressed([&completions] { ++completions; });
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(press->HasFinished());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(requests.empty()) << "no run starts";
    EXPECT_EQ(failedStart.Count(), 1u);
}

}  // namespace
