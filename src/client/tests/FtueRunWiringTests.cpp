/*
 * Tests the services a first-time run takes from the application, first alone and then inside the
 * application's scope. The first fixture builds them over recording doubles, so each call can be
 * followed to the owner it reaches. The doubles share one document: a change to its progress shows
 * both in what the services return and in what a save records. The second fixture builds the root
 * scope with its own boss list and a persistent folder, and checks the same effects on the
 * container's owners, including the document read back from storage. There the boss list has to be
 * set before the scope is created.
 */
#include <gtest/gtest.h>

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/ports/run/RunServices.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/GameLifetimeScope.h"
#include "backend/ports/social/FtueFunnel.h"
#include "client/FtueRunWiring.h"
#include "client/ClientStart.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "engine/scene/GameObject.h"
#include "game/birds/BossStates.h"
#include "game/ports/audio/AudioServices.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/storage/StorageController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;

class RecordingFunnel final : public Social::IFtueFunnelManager {
public:
    // Records the step without judging whether it is valid, so a test sees exactly what was sent.
    void TrackFunnelStepIfValid(Social::FtueFunnelStep step) override { steps.push_back(step); }
    std::vector<Social::FtueFunnelStep> steps;
};

class FixtureDocument final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    // Public so that a test can change or clear it. The getter reads it on each call, so services
    // made earlier see the change too.
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// Keeps a copy of the progress's last played level at each save, as the document went to disk.
class RecordingStorage final : public Player::IPlayerDataStorageController {
public:
    // Holds the document rather than its progress, so a progress replaced later is the one that
    // gets read.
    explicit RecordingStorage(std::shared_ptr<FixtureDocument> document) : m_document(std::move(document)) {}
    // Needs a progress that is not null. An id that was never set is recorded as an empty string,
    // so the number of entries still equals the number of saves.
    void SaveToLocalStorage() override { saved.push_back(m_document->progress->LastPlayedLevelID.value_or("")); }
    std::vector<std::string> saved;

private:
    std::shared_ptr<FixtureDocument> m_document;
};

// Its install task completes when the test says so.
class RecordingAudio final : public Audio::IAudioManagerInstaller {
public:
    bool HasLoadedTutorialAudio() const override { return loadedTutorial; }
    void KillAudioManager() override { calls.push_back("kill"); }
    // Notes the call at once but hands out a task that stays pending until the test sets the
    // result on the source below.
    Runtime::Task<void> InstallAudioManager() override {
        calls.push_back("install");
        return install.Task();
    }
    bool loadedTutorial = false;
    std::vector<std::string> calls;
    Runtime::TaskCompletionSource<void> install;
};

// Builds a controller over a boss list with one entry for each given type, in the given order.
std::shared_ptr<Run::BossStateController> Bosses(std::vector<Run::BossType> types) {
    auto collection = std::make_shared<Run::BossMetadataCollection>();
    for (auto type : types) {
        Run::BossMetadata entry;
        entry.Type = type;
        collection->BossList.push_back(entry);
    }
    collection->BonusEventMetadata = "Bonus";
    auto bosses = std::make_shared<Run::BossStateController>(collection, nullptr);
    // An empty list leaves the controller uninitialised.
    if (!types.empty()) bosses->Initialize();
    return bosses;
}

class FtueRunServicesTest : public ::testing::Test {
protected:
    // Without an argument the services get a list that includes Brakkel, the boss they make
    // active. The other owners are the fixture's own members, so a test can set them up before a
    // call and inspect them after it.
    std::shared_ptr<Wirework::FtueRunServices> Make(std::shared_ptr<Run::IBossStateController> bosses = nullptr) {
        Wirework::FtueRunServices::Owners owners;
        owners.Bosses = bosses ? std::move(bosses) : Bosses({Run::BossType::Grunthar, Run::BossType::Brakkel});
        owners.Funnel = funnel;
        owners.Player = document;
        owners.Storage = storage;
        owners.Frames = frames;
        owners.Audio = audio;
        return std::make_shared<Wirework::FtueRunServices>(std::move(owners));
    }

    std::shared_ptr<RecordingFunnel> funnel = std::make_shared<RecordingFunnel>();
    std::shared_ptr<FixtureDocument> document = std::make_shared<FixtureDocument>();
    // Has to stay below the document: members are initialised in the order of their declaration,
    // and this one copies that pointer.
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>(document);
    std::shared_ptr<Commons::Vantor::FrameAssetManager> frames = std::make_shared<Commons::Vantor::FrameAssetManager>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

TEST_F(FtueRunServicesTest, TheBossOfLevelZeroBecomesActiveAndAListWithoutItIsLoggedNotThrown) {
    auto bosses = Bosses({Run::BossType::Grunthar, Run::BossType::Brakkel});
    Make(bosses)->SetActiveBossBrakkel();
    EXPECT_EQ(bosses->ActiveBossType(), Run::BossType::Brakkel);

    auto without = Bosses({Run::BossType::Grunthar});
    // Gives the controller a known active boss first, so the last check can tell that the failed
    // call left it unchanged.
    without->SetActiveBoss(Run::BossType::Grunthar);
    ::TestSupport::ExpectLoggedErrors expected("SetActiveBossBrakkel");
    EXPECT_NO_THROW(Make(without)->SetActiveBossBrakkel());
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_EQ(without->ActiveBossType(), Run::BossType::Grunthar);
}

TEST_F(FtueRunServicesTest, TheNextButtonOfLevelZeroIsTheFunnelsStepEleven) {
    Make()->TrackLevel0NextButtonClicked();
    ASSERT_EQ(funnel->steps.size(), 1u);
    // Compares the number rather than the enumerator, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int32_t>(funnel->steps[0]), 11);
}

TEST_F(FtueRunServicesTest, TheLevelAndTheScoresComeFromTheDocumentsProgress) {
    auto services = Make();
    EXPECT_FALSE(services->HasLevelScores());
    EXPECT_EQ(services->LevelPlayerIsAt(), 0);

    // Changed after the services were made: they have to read the progress on each call, not keep
    // a copy, for the 7 to come through.
    document->progress->SetLevelPlayerIsAt(7);
    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "level-a";
    document->progress->AddNewScore(score);
    EXPECT_TRUE(services->HasLevelScores());
    EXPECT_EQ(services->LevelPlayerIsAt(), 7);

    // The level falls from 7 back to 0 and the scores to none, so a missing progress reads like a
    // fresh one.
    document->progress = nullptr;  // no document yet
    EXPECT_FALSE(services->HasLevelScores());
    EXPECT_EQ(services->LevelPlayerIsAt(), 0);
}

TEST_F(FtueRunServicesTest, TheLastPlayedLevelIsKeptInTheProgressAndSavingWritesTheDocument) {
    auto services = Make();
    services->SetLastPlayedLevelID("level-zero");
    EXPECT_EQ(document->progress->LastPlayedLevelID, "level-zero");
    EXPECT_TRUE(storage->saved.empty()) << "keeping the id does not save";
    services->SaveToLocalStorage();
    // The list holds one entry, so exactly one save took place and the id was already in the
    // progress by then.
    EXPECT_EQ(storage->saved, std::vector<std::string>{"level-zero"});

    // With no progress there is nowhere to keep the id, and the call is expected to log one error
    // and return. No save follows, because the storage double reads the progress.
    document->progress = nullptr;
    ::TestSupport::ExpectLoggedErrors expected("level-one");
    services->SetLastPlayedLevelID("level-one");
    EXPECT_EQ(expected.Count(), 1u);
}

TEST_F(FtueRunServicesTest, TheFrameAssetsAreInitializedAndTheStepsWithNothingToDoCompleteAtOnce) {
    auto services = Make();
    EXPECT_FALSE(frames->IsInitialized());
    auto initialized = services->InitializeFrameAssets();
    // No frame has run since the call, so the work has to finish within the call itself.
    EXPECT_TRUE(initialized.IsCompleted());
    EXPECT_TRUE(frames->IsInitialized());

    auto events = services->InitializeEventController();
    EXPECT_TRUE(events.IsCompleted());
    EXPECT_FALSE(events.IsFaulted());
    // Nothing is asserted here; the call only has to return without throwing when no popup was
    // made.
    services->DestroyDownloadProgressPopup();
}

TEST_F(FtueRunServicesTest, TheAudioCallsReachTheInstallerAndTheInstallEndsWithIt) {
    auto services = Make();
    EXPECT_FALSE(services->HasLoadedTutorialAudio());
    audio->loadedTutorial = true;
    EXPECT_TRUE(services->HasLoadedTutorialAudio());

    services->KillAudioManager();
    auto install = services->InstallAudioManager();
    // Compares the whole list, so the order counts, as does any extra call.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"kill", "install"}));
    EXPECT_FALSE(install.IsCompleted()) << "waits for the installer";
    // Completing the installer's task has to complete the services' task as well, with no frame
    // run in between.
    audio->install.SetResult();
    EXPECT_TRUE(install.IsCompleted());
}

// The application's scope with a boss list that holds level zero's boss.
class BossListScope final : public Bootstrap::GameLifetimeScope {
public:
    // Static because the scope is created by its type alone through AddComponent, which leaves the
    // test no constructor argument to pass the list in.
    static inline std::shared_ptr<Run::BossStateController> bosses;

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        // The lambda captures this copy, so the container keeps the controller that was set when
        // it was configured, even after the static is reset.
        auto fixture = bosses;
        builder.Register<Run::IBossStateController>([fixture](Runtime::DI::IObjectResolver&) { return fixture; },
                                                    Runtime::DI::Lifetime::Singleton);
    }
};

class FtueRunCompositionTests : public ClientCommonsTests::FrameTest {
protected:
    FtueRunCompositionTests() {
        Bootstrap::PrepareClientStart();
        // Done before and after each test, so that root services left by one test do not reach the
        // next.
        ClientTests::ForgetRootScopeServices();
        BossListScope::bosses = Bosses({Run::BossType::Grunthar, Run::BossType::Brakkel});
    }
    ~FtueRunCompositionTests() override {
        // The static outlives the fixture, so it is released by hand.
        BossListScope::bosses.reset();
        ClientTests::ForgetRootScopeServices();
    }

    // Creates the scope's object and returns its container. The static boss list must be set by
    // now, which the fixture's constructor sees to.
    std::shared_ptr<Runtime::DI::LifetimeScope> BuildRootScope() {
        return Engine::GameObject::Create("GameLifetimeScope")->AddComponent<BossListScope>()->Container();
    }

    // The last played level of the document on the device, read back through the storage.
    std::optional<std::string> StoredLastPlayedLevel(Runtime::DI::LifetimeScope& container) {
        auto load = container.Resolve<Player::Storage::IPlayerStorageController>()->LoadLocalDataFromDiskAsync(
            std::make_shared<Player::PlayerDataConfiguration>());
        // The load is asynchronous, so frames are run until it ends, 60 at most; a load that hangs
        // cannot hang the test.
        for (int frame = 0; frame < 60 && !load.IsCompleted(); ++frame) Frame();
        // A timeout, a failed load and a missing document or progress all give an empty optional,
        // the same answer as a stored progress without an id.
        if (!load.IsCompleted() || load.IsFaulted() || !load.Result() || !load.Result()->PlayerProgress) return {};
        return load.Result()->PlayerProgress->LastPlayedLevelID;
    }

private:
    // Built before the constructor's body and destroyed after the destructor's, so the folder is
    // there when the client start is prepared and until the root services are forgotten.
    ClientTests::PersistentFolder m_folder{"tezra-ftue-wiring"};
};

TEST_F(FtueRunCompositionTests, TheFirstTimeRunStateTakesTheServicesOverTheApplicationsOwners) {
    auto container = BuildRootScope();
    // The cast gives null if the container binds the interface to another class, which the next
    // check catches.
    auto services =
        std::dynamic_pointer_cast<Wirework::FtueRunServices>(container->Resolve<GameStates::IFtueRunServices>());
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(container->Resolve<GameStates::IFtueRunServices>(), services) << "one for the application";

    // The state entered with them makes level zero's boss the container's active boss.
    auto state = container->Resolve<GameStates::FtueRunState>();
    ASSERT_NE(state, nullptr);
    auto start = std::make_shared<Run::StartRunInfo>();
    // The info carries a task that has already completed with true, so nothing is left waiting on
    // it. The boss is checked straight after, without running a frame.
    state->Initialize(std::make_shared<GameStates::FtueRunStateInfo>(start, Runtime::FromResult(true)), false);
    EXPECT_EQ(BossListScope::bosses->ActiveBossType(), Run::BossType::Brakkel);

    // The last played level goes into the player's document, and saving writes it.
    services->SetLastPlayedLevelID("level-zero-id");
    auto progress = container->Resolve<Player::IPlayerDocumentProvider>()->GetProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->LastPlayedLevelID, "level-zero-id");
    // Read before and after the save: the id is in memory at this point but must not be in storage
    // yet. An empty optional also passes here, whereas the check after the save needs the real
    // value.
    EXPECT_NE(StoredLastPlayedLevel(*container), "level-zero-id");
    services->SaveToLocalStorage();
    EXPECT_EQ(StoredLastPlayedLevel(*container), "level-zero-id");

    // The frame assets are the container's manager.
    (void)services->InitializeFrameAssets();
    EXPECT_TRUE(container->Resolve<Commons::Vantor::FrameAssetManager>()->IsInitialized());
}

}  // namespace
