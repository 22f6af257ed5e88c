// The first-time funnel: each step once and in order, over the device preference, following the
// runs of the funnel's levels.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics_hub/funnel/FtueFunnelManager.h"
#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "backend/compliance/Consent.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/PlayerPrefs.h"
#include "flock/birds/BirdUnlockEvents.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/tests/FakeRoom.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/saga/ILevelResources.h"

namespace Brask::Tezra::Analytics {
namespace {

using namespace Hub::HubTestSupport;
using Social::FtueFunnelStep;
using GameState = ::Code::System::GameState;
namespace fs = std::filesystem;

// Hands out level zero as \"L0\". The loaded definition and the identifier must agree, because the
// tests enter and finish runs under that same ID.
class FunnelTestsLevelZero final : public Level::ILevelProxy {
public:
    std::shared_ptr<Level::LevelDefinition> LoadDefinition() override {
        auto level = std::make_shared<Level::LevelDefinition>();
        level->ID = "L0";
        return level;
    }
    std::string LevelIdentifier() const override { return "L0"; }
};

// A saga of one chapter, numbered 0, holding L1 to L6. L0 is absent, since level zero reaches the
// manager through the level resources instead.
class FunnelTestsChapters final : public Saga::ILevelResources {
public:
    std::vector<int32_t> GetChapters() const override { return {0}; }
    Saga::ChapterLevels GetLevels(int32_t chapter) const override {
        Saga::ChapterLevels levels;
        // Any other chapter yields an empty list rather than a failure.
        if (chapter != 0) return levels;
        for (const char* id : {"L1", "L2", "L3", "L4", "L5", "L6"})
            levels.Levels.push_back(Saga::LevelMetaData{id, {}});
        return levels;
    }
};

// Runs a real funnel manager against a hub whose service records events. Tests adjust coreBirds,
// gameData or the preference, call Start, send game events over the bus and compare Steps() with
// the expected names.
class FtueFunnelManagerTests : public AnalyticsHubTests {
protected:
    void SetUp() override {
        AnalyticsHubTests::SetUp();
        std::string pattern = (fs::temp_directory_path() / "tezra-funnel-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        Engine::PlayerPrefs::Unload();
        // The unique pointer is turned into a shared one because the fixture and the funnel
        // manager both hold the hub.
        hub = std::shared_ptr<Hub::Analytics>(Launch().release());
        resources->m_levelZero = std::make_shared<FunnelTestsLevelZero>();
    }
    void TearDown() override {
        // The manager goes first: it uses the hub, the bus and a callback into this fixture, and
        // its preference must not be touched after the folder is gone.
        funnel.reset();
        hub.reset();
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(m_folder);
        AnalyticsHubTests::TearDown();
    }

    // Game data in which only the level resources, the tuning, the initialized flag and the setup
    // event carry anything; the other getters return null and the JSON override does nothing.
    class GameData final : public Player::IGameDataProvider {
    public:
        explicit GameData(std::shared_ptr<Saga::LevelResources> resources) : m_resources(std::move(resources)) {}
        Run::Testing::FakeGameData base;
        // Tests clear this to act as if game data had not loaded yet, while the tuning stays
        // readable.
        bool initialized = true;
        std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return nullptr; }
        std::shared_ptr<const Saga::LevelResources> LevelResources() const override { return m_resources; }
        bool IsInitialized() const override { return initialized; }
        std::shared_ptr<Competitive::ArenaConfiguration> NewArenaConfiguration() const override { return nullptr; }
        std::shared_ptr<Configuration::TweakDataConfiguration> TweakData() const override { return base.tweak; }
        std::shared_ptr<Player::AdsConfiguration> AdsConfiguration() const override { return nullptr; }
        std::shared_ptr<Player::PlayerDataConfiguration> PlayerDataConfiguration() const override { return nullptr; }
        std::shared_ptr<Configuration::GachaDataConfiguration> GachaData() const override { return nullptr; }
        std::shared_ptr<Offers::OfferDataConfiguration> OfferData() const override { return nullptr; }
        std::shared_ptr<Flock::CostumeConfiguration> CostumeConfiguration() const override { return nullptr; }
        std::shared_ptr<Gachas::RewardConfiguration> RewardConfiguration() const override { return nullptr; }
        std::shared_ptr<Flock::CardsConfiguration> CardsConfiguration() const override { return nullptr; }
        std::shared_ptr<Cards::ICardProvider> CardProvider() const override { return nullptr; }
        std::shared_ptr<Flock::GuestBirdConfiguration> GuestBirdConfiguration() const override { return nullptr; }
        std::shared_ptr<Player::BonusRewardConfiguration> BonusRewardConfiguration() const override { return nullptr; }
        std::shared_ptr<Player::InterstitialsConfiguration> InterstitialsConfiguration() const override {
            return nullptr;
        }
        std::shared_ptr<Events::DailyChallengeConfiguration> DailyChallengeConfiguration() const override {
            return nullptr;
        }
        std::shared_ptr<Flock::BirdUnlockConfiguration> BirdUnlockConfiguration() const override { return nullptr; }
        std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration() const override { return nullptr; }
        std::shared_ptr<RezidEdUrereru::ToFFloorConfiguration> ToFFloorConfiguration() const override {
            return nullptr;
        }
        std::shared_ptr<Configuration::TezraUrlConfiguration> TezraUrlSettings() const override { return nullptr; }
        Runtime::EventSource<>& OnGameMasterDataSetupEvent() override { return base.setup; }
        void OverrideGameMasterDataWithJson(const std::string&) override {}

    private:
        std::shared_ptr<Saga::LevelResources> m_resources;
    };

    // Builds and initializes the manager, so a test must set the stored step and the tuning before
    // calling it. The bird count is passed as a callback, which lets a later change to coreBirds
    // take effect. With a fresh preference and the funnel enabled, Init itself logs
    // FunnelInitialized, which is why most expected lists begin with it.
    FtueFunnelManager& Start() {
        funnel = std::make_unique<FtueFunnelManager>(
            hub, gameData, [this] { return coreBirds; }, events, std::make_shared<FunnelTestsChapters>());
        funnel->Init();
        return *funnel;
    }
    // A run is recognized by its level ID alone here; the other fields keep their defaults.
    static std::shared_ptr<Run::StartRunInfo> RunOf(const std::string& levelId) {
        auto info = std::make_shared<Run::StartRunInfo>();
        info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        info->LevelDefinition->ID = levelId;
        return info;
    }
    // Entering a run is a state change to Run that carries the run's info, which is where the
    // manager finds the level ID.
    void EnterRun(const std::string& levelId) {
        events->Send(
            ::GameStateChangeEventArgs(GameState::Run, std::make_shared<GameStates::RunStateInfo>(RunOf(levelId))));
    }
    void ActivateRoom(int32_t index) {
        // The room is a local whose address goes into the event, so it is valid only while Send is
        // running.
        Run::Testing::FakeRoom room(index);
        events->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    }
    void FinishRun(const std::string& levelId, GameStates::RunFinishedEventType type) {
        events->Send(GameStates::RunFinishedEventArgs(type, RunOf(levelId), nullptr, false, 0, nullptr, {}, 0.0f));
    }
    // The steps logged so far, by name.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& [name, parameters] : service->events) {
            // Rejections are logged under a different event name, so they never show up in this
            // list.
            if (name == "tutorial_step") steps.push_back(ValueOf(parameters, "details"));
        }
        return steps;
    }

    std::shared_ptr<Hub::Analytics> hub;
    std::shared_ptr<Saga::LevelResources> resources = std::make_shared<Saga::LevelResources>();
    // Built from resources, which must therefore be declared first. Both share one object, so a
    // test can swap level zero after the manager exists.
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>(resources);
    // Read through the callback given in Start. The bird tutorial steps need this to be exactly 2.
    size_t coreBirds = 1;
    std::unique_ptr<FtueFunnelManager> funnel;

private:
    fs::path m_folder;
};

TEST_F(FtueFunnelManagerTests, TheTutorialLevelIsFollowedRoomByRoomAndEachStepLogsOnce) {
    Start();
    EnterRun("L0");
    // Entering the same level again must not log Level0Started twice.
    EnterRun("L0");
    ActivateRoom(0);
    events->Send(Run::ActivateSlingshotEventArgs());
    events->Send(Run::ShootableFiredEventArgs{});
    // A second shot in the same room repeats a step already logged, so it adds nothing.
    events->Send(Run::ShootableFiredEventArgs{});
    ActivateRoom(1);
    events->Send(Run::ActivateSlingshotEventArgs());
    events->Send(Run::ShootableFiredEventArgs{});
    events->Send(Run::ShootableAbilityTriggeredEventArgs{});
    ActivateRoom(2);
    // Room index 2 is the third room; only indexes 0 and 1 have steps for firing, so this shot is
    // silent.
    events->Send(Run::ShootableFiredEventArgs{});
    // A failed run still counts as finishing the level.
    FinishRun("L0", GameStates::RunFinishedEventType::RunFailed);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "Level0Started", "SlingshotActivated1stRoom",
                                                 "SlingshotFired1stRoom", "SlingshotActivated2ndRoom",
                                                 "SlingshotFired2ndRoom", "RedAbilityUsed", "Level0Finished"}));
    // Eight steps were logged but the stored value is 10, so it is the number of the furthest step
    // and not a count.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FtueFunnelManager::FTUE_PREF_KEY), 10);
}

TEST_F(FtueFunnelManagerTests, LevelZeroHandedOverAfterInitIsReadWhenARunStarts) {
    auto levelZero = resources->m_levelZero;
    // Level zero is missing while Init runs and is restored before the run begins. Level0Started
    // can be logged only if the manager looks at the resources again at that point.
    resources->m_levelZero = nullptr;
    Start();
    resources->m_levelZero = levelZero;
    EnterRun("L0");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "Level0Started"}));
}

TEST_F(FtueFunnelManagerTests, FiringOutsideTheTutorialLevelsFirstRoomsLogsNothing) {
    Start();
    EnterRun("L0");
    // The right level but the third room, so neither the shot nor the slingshot counts.
    ActivateRoom(2);
    events->Send(Run::ShootableFiredEventArgs{});
    events->Send(Run::ActivateSlingshotEventArgs());
    EnterRun("L1");
    // The right room index but the wrong level: the room steps belong to L0, so in L1 only the
    // start of the level is logged.
    ActivateRoom(0);
    events->Send(Run::ShootableFiredEventArgs{});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "Level0Started", "Level1Started"}));
    // The event carries the step's number as text in context and its name in details.
    EXPECT_EQ(ValueOf(service->Last(), "context"), "14");
    EXPECT_EQ(ValueOf(service->Last(), "details"), "Level1Started");
}

TEST_F(FtueFunnelManagerTests, TheBirdTutorialIsTrackedOnlyWithExactlyTwoCoreBirds) {
    Start();
    auto tutorial = std::make_shared<GameStates::StartEventRunInfo>();
    tutorial->EventType = Run::EventRunType::Tutorial;
    tutorial->LevelDefinition = std::make_shared<Level::LevelDefinition>();
    tutorial->LevelDefinition->ID = "bird-tutorial";
    // With three core birds the tutorial run is ignored from the start, so the ability used in it
    // logs nothing either.
    coreBirds = 3;
    events->Send(
        ::GameStateChangeEventArgs(GameState::EventRun, std::make_shared<GameStates::EventRunStateInfo>(tutorial)));
    events->Send(Run::ShootableAbilityTriggeredEventArgs{});
    EXPECT_EQ(Steps(), std::vector<std::string>{"FunnelInitialized"});

    // The same tutorial run is sent again and only the count differs, which shows that it is read
    // afresh when the run starts.
    coreBirds = 2;
    events->Send(
        ::GameStateChangeEventArgs(GameState::EventRun, std::make_shared<GameStates::EventRunStateInfo>(tutorial)));
    events->Send(Run::ShootableAbilityTriggeredEventArgs{});
    FinishRun("bird-tutorial", GameStates::RunFinishedEventType::RunCompleted);
    // Finishing ended the tracking, so an ability used afterwards belongs to no level.
    events->Send(Run::ShootableAbilityTriggeredEventArgs{});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "SecondBirdTutorialStarted",
                                                 "SecondBirdTutorialAbilityUsed", "SecondBirdTutorialFinished"}));
}

TEST_F(FtueFunnelManagerTests, AfterTheLastStepNoStepLogsButRejectionsDo) {
    // Stored before Start so that Init already sees the funnel as complete; not even
    // FunnelInitialized is logged.
    Engine::PlayerPrefs::SetInt(FtueFunnelManager::FTUE_PREF_KEY, 27);
    Start();
    EnterRun("L0");
    events->Send(Backend::Compliance::OnPlayerConsentEventArgs{});
    funnel->TrackFunnelStepIfValid(FtueFunnelStep::Level5Finished);
    funnel->TrackFunnelRejectEvent(Social::FtueFunnelRejectType::DownloadPopupRejected);
    // Rejections are not held to once each: the same one sent twice gives two events, even with
    // the funnel complete.
    funnel->TrackFunnelRejectEvent(Social::FtueFunnelRejectType::DownloadPopupRejected);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"tutorial_step_reject", "tutorial_step_reject"}));
}

TEST_F(FtueFunnelManagerTests, AStepReachedOutOfOrderHidesTheLowerOnesForGood) {
    Start();
    // Picking up the L1 key jumps ahead over all the level zero steps, and the stored step moves
    // up with it.
    events->Send(Player::Ports::Game::LevelPickupEventArgs{"L1", std::nullopt});
    // Consent belongs to a step below the one just reached, so it can no longer be logged.
    events->Send(Backend::Compliance::OnPlayerConsentEventArgs{});
    coreBirds = 2;
    // Unlocking a bird while there are two core birds is a higher step than the key pickup, so it
    // still logs.
    events->Send(Cards::BirdUnlockedEventArgs{"chuck"});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "Got1stBirdKey", "Used1stBirdKey"}));
    // The preference is saved at once, so a restart remembers it.
    Engine::PlayerPrefs::Unload();
    // After unloading, the value has to come from storage: 18, the number stored with
    // Used1stBirdKey.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FtueFunnelManager::FTUE_PREF_KEY), 18);
}

TEST_F(FtueFunnelManagerTests, AFunnelDisabledByTheTuningLogsNothingButEarlierItLogs) {
    // Switched off before Start, so the initialization step is silent too, along with the run and
    // the rejection.
    gameData->base.tweak->EnableFtueFunnel = false;
    Start();
    EnterRun("L0");
    funnel->TrackFunnelRejectEvent(Social::FtueFunnelRejectType::DownloadPopupRejected);
    EXPECT_TRUE(service->events.empty());

    // The tuning still says disabled, but it is not consulted until the game data is initialized,
    // so this step goes through.
    gameData->initialized = false;
    funnel->TrackFunnelStepIfValid(FtueFunnelStep::SessionStarted);
    EXPECT_EQ(Steps(), std::vector<std::string>{"SessionStarted"});
}

TEST_F(FtueFunnelManagerTests, AnotherStateEndsTheLevelAndShutdownLeavesTheBus) {
    Start();
    EnterRun("L0");
    // Leaving for the start screen, with no state info, makes the manager forget L0. The room and
    // the shot after it would otherwise log SlingshotFired1stRoom.
    events->Send(::GameStateChangeEventArgs(GameState::StartScreen, nullptr));
    ActivateRoom(0);
    events->Send(Run::ShootableFiredEventArgs{});
    // After Shutdown the manager no longer hears the bus; without it, entering L1 would add
    // Level1Started.
    funnel->Shutdown();
    EnterRun("L1");
    EXPECT_EQ(Steps(), (std::vector<std::string>{"FunnelInitialized", "Level0Started"}));
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
