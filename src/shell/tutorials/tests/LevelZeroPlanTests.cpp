// Level zero's plan over the shipped content: the director starts it in the first-time run, the plan
// loads with the registered steps, its aim marker sits on the room's pig, and the first shot, pulled
// far off, is put on the perfect path by the aim step and clears the room on the physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/run/RunServices.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiComponents.h"
#include "game/birds/BirdsSceneComponents.h"
#include "game/birds/RunConfig.h"
#include "game/birds/Shootable.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/dive/DiveAbility.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/LevelOverrides.h"
#include "game/level/Slingshot.h"
#include "game/level/construction/ConstructionSceneComponents.h"
#include "game/level/construction/LevelObjectPool.h"
#include "game/level/construction/LevelPrefabs.h"
#include "game/level/construction/RoomLoader.h"
#include "game/level/construction/RunStateLevelLoader.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/pigs/WeightedPigListLoader.h"
#include "game/objects/visuals/CharacterVisualsSceneComponents.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/Destructible.h"
#include "game/run/Room.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/run/RunSceneComponents.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/StateTestSupport.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/File.h"
#include "shell/tutorials/AutomationContext.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/TutorialAimActions.h"
#include "shell/tutorials/TutorialAimMarker.h"
#include "shell/tutorials/TutorialSceneComponents.h"
#include "shell/tutorials/TutorialScreen.h"
#include "tezra/BuildPaths.h"

namespace Brask::Tezra::StartScreen {
namespace {

// TEZRA_SOURCE_DIR has to expand to a string literal, because the two pieces are joined at compile
// time. The tests therefore read the assets of the source tree whatever the working directory is.
const std::string kAssets = TEZRA_SOURCE_DIR "/assets";

// Reads straight from disk and not through Engine::Resources, so the path needs its file extension
// and the result does not depend on the resource root the fixture sets.
std::string AssetText(const std::string& relativePath) {
    return Runtime::File::ReadAllText(kAssets + "/" + relativePath);
}

// Puts the concrete terrain loader behind the interface the room loader asks for. Loads and
// unloads are passed on; unloading the bundles finishes at once without touching the loader.
class ShippedTerrains final : public Level::ILevelTerrainLoader {
public:
    Runtime::Task<> LoadAsync(std::string terrainName) override { return m_loader.LoadAsync(std::move(terrainName)); }
    Runtime::Task<> UnloadAsync(std::string terrainName) override {
        return m_loader.UnloadAsync(std::move(terrainName));
    }
    Runtime::Task<> UnloadTerrainBundlesAsync() override { return Runtime::CompletedTask(); }

private:
    // One loader serves both calls, so an unload reaches the same object that did the load.
    Level::LevelTerrainLoader m_loader;
};

// Parses plans as the automation service does and counts the ones started.
class LevelZeroPlanTestsPlans final : public IAutomationPlans {
public:
    std::vector<std::string> started;
    // Remembers the text a plan was parsed from under the plan's address. A text that does not
    // parse gives null and leaves no entry.
    std::shared_ptr<IAutomationPlan> Load(const std::string& json) override {
        std::shared_ptr<AutomationPlan> plan = AutomationPlan::Load(json);
        if (plan) m_texts[plan.get()] = json;
        return plan;
    }
    // Records the plan's source text and does not run it. A plan that did not come from this
    // object's Load makes at() throw std::out_of_range, so starting a foreign plan cannot pass
    // unnoticed.
    void Execute(std::shared_ptr<IAutomationPlan> plan) override { started.push_back(m_texts.at(plan.get())); }
    void CleanupActions() override {}

private:
    // The keys are plain addresses and keep no plan alive; they serve for lookup and are not
    // dereferenced.
    std::map<const IAutomationPlan*, std::string> m_texts;
};

// A run that reports itself as running from the start. The fixture owns it, while the room and
// camera are borrowed pointers that stay null until FirstShotClears fills them in.
class LevelZeroRun final : public Run::Testing::FakeRun {
public:
    Run::Room* room = nullptr;
    Run::AbstractGameCamera* camera = nullptr;
    // Mutable because the const accessor below hands out a pointer through which callers may
    // change the progress.
    mutable Run::RunProgress progress;
    Run::IRoom* CurrentRoom() const override { return room; }
    Run::RunState RunState() const override { return Run::RunState::Running; }
    Run::AbstractGameCamera* GameCamera() const override { return camera; }
    Run::RunProgress* RunProgress() const override { return &progress; }
};

class LevelZeroPlanTest : public ::testing::Test {
protected:
    // Seconds of game time per step. The frame counts in this fixture convert with it: 50 frames
    // are 1 second and 300 frames are 6 seconds.
    static constexpr double kFrame = 0.02;

    LevelZeroPlanTest() {
        // The root comes first, so that anything loaded during the rest of the set-up and in the
        // tests resolves against the shipped assets.
        Engine::Resources::SetRoot(kAssets);
        Engine::RegisterUiComponents();
        Gameplay::RegisterConstructionSceneComponents();
        Gameplay::RegisterRunSceneComponents();
        Gameplay::RegisterObjectsSceneComponents();
        Gameplay::RegisterBirdsSceneComponents();
        Gameplay::RegisterLevelObjectSceneComponents();
        Gameplay::RegisterCharacterVisualsSceneComponents();
        RegisterTutorialSceneComponents();
        // The member initialisers have already run here, so the asset loader and prefab loader
        // exist. The finder has to be built before the pool, which takes it as an argument.
        finder = std::make_shared<Level::AssetPathFinder>(loader);
        pool = std::make_shared<Level::LevelObjectPool>(finder, prefabs);
        ::ServiceLocator<Level::AssetPathFinder>::SetService(finder);
        ::ServiceLocator<Level::ILevelPrefabLoader>::SetService(prefabs);
        ::ServiceLocator<Level::LevelObjectPool>::SetService(pool);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        // The run info gets the address of a fixture member, so code that looks up the current run
        // through the locator reaches the object whose room and camera the test sets later.
        runInfo->SetCurrentRun(&run);
        // Both ability factories share this one visuals loader.
        auto visuals = std::make_shared<Gameplay::AbilitiesVisualsLoader>(loader);
        ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(
            std::make_shared<Gameplay::Abilities::AbilitiesFactory>(
                std::vector<std::shared_ptr<Gameplay::Abilities::IAbilityFactory>>{
                    std::make_shared<Gameplay::Abilities::DefaultAbilityFactory>(visuals),
                    std::make_shared<Gameplay::Abilities::Dive::DiveAbilityFactory>(visuals)}));
        AutomationAction::Init();
        // Ties the type name to the aim action before a test parses a plan. Init is called ahead
        // of it here, and again on its own in the destructor.
        AutomationAction::AddTypeMapping<TutorialAimAction>("TutorialAim");
        // The screen is a bare game object with the component added, not an instance of the
        // shipped template. The lambda captures nothing, so it does not depend on the fixture's
        // lifetime.
        TutorialScreenAction::SetScreenCreator(
            [] { return Engine::GameObject::Create("TutorialScreen")->AddComponent<Tutorials::GUITutorialScreen>(); });
    }
    // The locator entries, the screen creator and the resource root are process-wide. Each is
    // reset here so that the next test does not find services that belonged to this fixture.
    ~LevelZeroPlanTest() override {
        TutorialScreenAction::SetScreenCreator(nullptr);
        AutomationAction::Init();
        ::ServiceLocator<Level::AssetPathFinder>::SetService(nullptr);
        ::ServiceLocator<Level::ILevelPrefabLoader>::SetService(nullptr);
        ::ServiceLocator<Level::LevelObjectPool>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<Gameplay::Abilities::AbilitiesFactory>::SetService(nullptr);
        Engine::Resources::SetRoot("");
    }

    // Steps the engine by a fixed time instead of the wall clock, so a count stands for the same
    // simulated time on any machine. Zero steps nothing.
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(kFrame);
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more at the end, so one that becomes true on the last allowed frame still counts. It
    // may run up to limit + 1 times and must therefore be free of side effects.
    template <class Done>
    bool FramesUntil(int32_t limit, Done done) {
        for (int32_t i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    std::shared_ptr<Level::ChapterDefinition> Chapter() {
        auto metadata = Level::LevelCatalogueJson::ReadMetadata(AssetText("ReferenceFiles/Levels/LevelMetadata.json"));
        // Takes the first chapter the metadata lists and adds the extension to its path. An empty
        // list makes at(0) throw, which fails the test.
        auto chapter = std::make_shared<Level::ChapterDefinition>(
            Level::LevelCatalogueJson::ReadChapter(AssetText(metadata.Chapters.at(0) + ".json")));
        // Set by hand to the one-based position of the entry at index 0.
        chapter->ChapterNumber = 1;
        return chapter;
    }

    // The level's first room with its towers and pigs, physics on.
    Run::Room* BuildRoom(std::shared_ptr<Level::ChapterDefinition> chapter,
                         std::shared_ptr<Level::LevelDefinition> level) {
        Level::RoomLoaderServices services;
        services.Towers.Resources = loader;
        services.Towers.Paths = finder;
        // Default tuning values, made afresh for each room so that one build cannot carry changes
        // into another.
        services.Towers.Tuning = std::make_shared<Configuration::TweakDataConfiguration>();
        services.PigLists = std::make_shared<Objects::WeightedPigListLoader>(loader);
        services.Terrain = std::make_shared<ShippedTerrains>();
        services.Prefabs = prefabs;
        services.Events = bus;
        services.FindLoadedRoom = &Level::RunStateLevelLoaderFactory::FindLoadedRoomInScene;
        // A constant in place of a random draw keeps the spawned content the same from run to run.
        services.GachaDraw = [] { return 1.0f; };
        auto info = std::make_shared<Run::StartRunInfo>();
        info->ChapterSettings = chapter;
        // The level loader is the randomised one. A fixed seed gives it the same choices each
        // time, which the shot further down depends on.
        info->RandomizationSeeds = {Run::RunSeed(1234)};
        // Kept in the fixture rather than in a local, because the towers, the content and the
        // later cleanup in FirstShotClears all go through this same loader.
        levelLoader =
            std::make_unique<Level::RandomizedLevelLoader>(info, std::make_shared<Run::RunConfig>(), services);
        // Filled in by the callback, which holds a reference to this local and so must not be
        // called after BuildRoom returns.
        Run::IRoom* loaded = nullptr;
        auto onLoaded = [&loaded](Run::IRoom* room) { loaded = room; };
        Runtime::Task<void> loading =
            levelLoader->Load(nullptr, Engine::GameObject::Create("Run")->Transform(), chapter, level, onLoaded);
        // Loading advances as frames are stepped, so the test has to drive the loop rather than
        // block on the task. The limit of 20 frames is 0.4 seconds. A failed expectation does not
        // stop the function, hence the null check that follows.
        EXPECT_TRUE(FramesUntil(20, [&] { return loading.IsCompleted(); }));
        if (loaded == nullptr) return nullptr;
        // The order matters from here on: towers first, then the content, and physics last.
        // Enabling physics before both waits are over would let bodies move while the room is
        // still being put together.
        levelLoader->LoadTowersAsync(*loaded, true);
        EXPECT_TRUE(FramesUntil(50, [&] { return levelLoader->TowersLoaded(); }));
        bool gacha = false;
        levelLoader->SpawnContent(*loaded, 0, *level, gacha);
        EXPECT_TRUE(FramesUntil(200, [&] { return levelLoader->ContentSpawned(); }));
        levelLoader->EnablePhysics(*loaded);
        // Gives null when the loader built some other kind of room; the caller treats that like a
        // failed load.
        return dynamic_cast<Run::Room*>(loaded);
    }

    // A pig that is dying may still be in the room's list, so the list's size alone does not tell
    // how many stand. Pigs without a destructible are not counted either.
    static int32_t PigsStanding(const Run::Room& room) {
        int32_t standing = 0;
        for (Run::Pig* pig : room.Pigs()) {
            Run::Destructible* destructible = pig->Destructible();
            if (destructible != nullptr && !destructible->IsDying()) ++standing;
        }
        return standing;
    }

    // Builds the level's room, runs the plan (when given) and fires the first bird pulled down and
    // short, which on its own lands in front of the slingshot: whether the room was then cleared.
    bool FirstShotClears(std::shared_ptr<Level::LevelDefinition> level, const AutomationPlan* plan) {
        Run::Room* room = BuildRoom(Chapter(), level);
        if (room == nullptr) return false;
        // The room and camera are put on the run before the room is initialised, so that code
        // asking the current run for them during Initialize or the frames after it does not get
        // null.
        run.room = room;
        run.camera = Engine::GameObject::Create("Game Camera")->AddComponent<Run::StaticGameCamera>();
        Run::Slingshot* slingshot = room->Slingshot();
        EXPECT_NE(slingshot, nullptr);
        if (slingshot == nullptr) return false;
        // Copied by value before the shot, and used below to place both the camera and the pulled
        // bird relative to the slingshot.
        const Engine::Vector3 aim = slingshot->AimPoint()->Position();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Shifted ten units to the right of the aim point, towards the side the shot flies to, and
        // thirty units back along z.
        cameraObject->Transform()->SetPosition({aim.x + 10.0f, aim.y, -30.0f});
        Engine::Camera* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        room->Initialize();
        // One second of simulation lets the towers and the pig come to rest. The marker is
        // compared with the pig's position below, so that position should be a settled one.
        Frames(50);
        EXPECT_EQ(room->Pigs().size(), 1u);
        EXPECT_EQ(PigsStanding(*room), 1);
        // The expectations above record a failure but carry on, so this return keeps front() from
        // being called on an empty list.
        if (room->Pigs().size() != 1) return false;

        // Lives until the end of the function because the plan is updated twice: once before the
        // shot and once after it. It stays empty when the shot is fired without a plan.
        std::optional<AutomationContext> context;
        TutorialAimMarker* marker = nullptr;
        if (plan != nullptr) {
            context.emplace(*plan);
            // The first update starts the aim step, which puts the marker into the scene, so it
            // has to come before the search for the marker. True means the plan is still running.
            EXPECT_TRUE(context->Update(static_cast<float>(kFrame))) << "the aim step waits for the shot";
            marker = Engine::Object::FindObjectOfType<TutorialAimMarker>();
            EXPECT_NE(marker, nullptr);
            if (marker == nullptr) return false;
            EXPECT_TRUE(marker->Enabled());
            const Engine::Vector3 pig = room->Pigs().front()->Transform()->Position();
            const Engine::Vector3 at = marker->Transform()->Position();
            // Measures in the x-y plane and leaves z out. An offset of (0.3, 0.3) is about 0.42
            // and passes; (0.4, 0.4) is about 0.57 and fails.
            EXPECT_LT(std::hypot(at.x - pig.x, at.y - pig.y), 0.5f)
                << "the pig stands at " << pig.x << ", " << pig.y << "; the marker at " << at.x << ", " << at.y;
        }

        // The bird is created after the aim step has begun, so the step is already waiting when
        // the bird reaches the slingshot.
        auto* bird = Engine::Templates::InstantiateComponent<Run::Shootable>("Birds/DarEzid");
        bird->Transform()->SetParent(room->Transform(), true);
        slingshot->AttachShootable(bird);
        // Another 0.4 seconds with the bird on the slingshot before it is pulled.
        Frames(20);
        // The bird sits 2.5 to the left of the aim point and 1.5 above it, a pull about 2.9 units
        // long. The line from the bird to the aim point drops by roughly 31 degrees, so without
        // help the throw heads for the ground.
        bird->Transform()->SetPosition({aim.x - 2.5f, aim.y + 1.5f, aim.z});
        slingshot->Activate();
        bird->TryToFire();
        EXPECT_TRUE(bird->IsFired());
        // Checked with no frame in between: the forced perfect aim covers this one shot and is
        // switched off by the time the fire call returns.
        if (marker != nullptr) {
            EXPECT_FALSE(marker->ForcePerfectAim());
        }
        // Waits at most 6 simulated seconds and stops on the frame in which the objective is
        // complete.
        const bool cleared = FramesUntil(300, [&] { return room->IsPrimaryObjectiveComplete(); });
        // The first update since the shot must already report the end, so the aim step finishes on
        // the bird's release and does not wait for the room to be cleared.
        if (context) {
            EXPECT_FALSE(context->Update(static_cast<float>(kFrame))) << "the plan ends once the bird is away";
        }
        // Runs after the result has been stored, since the room should not be asked anything once
        // its level is cleaned up.
        levelLoader->CleanupLevel();
        return cleared;
    }

    // Declared first so that it is built before and destroyed after the other members of this
    // fixture.
    Engine::EngineLoop loop;
    std::shared_ptr<Brask::Frameworks::Assets::ResourcesAssetLoader> loader =
        std::make_shared<Brask::Frameworks::Assets::ResourcesAssetLoader>();
    std::shared_ptr<Level::TemplatePrefabLoader> prefabs = std::make_shared<Level::TemplatePrefabLoader>();
    std::shared_ptr<Level::AssetPathFinder> finder;
    std::shared_ptr<Level::LevelObjectPool> pool;
    // Must stay above runInfo, whose initialiser uses it.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(bus);
    // Empty until BuildRoom runs. As a later member it is destroyed before the pool, the prefab
    // loader and the bus that it was set up with.
    std::unique_ptr<Level::RandomizedLevelLoader> levelLoader;
    LevelZeroRun run;
};

// Builds level zero, runs its plan when `withPlan`, and fires the first bird pulled down and short:
// on its own that shot lands in front of the slingshot. Answers whether the room was cleared.
TEST_F(LevelZeroPlanTest, TheAimStepPutsTheFirstShotOnThePigAndClearsTheRoom) {
    // Blocks until the pool's persistent resources are loaded. The assertion turns an exception
    // from the load into a failure here instead of a puzzling one during room building.
    ASSERT_NO_THROW(pool->LoadPersistentResourcesTask().Wait());
    auto level = std::make_shared<Level::LevelDefinition>(
        Level::LevelDefinitionJson::Read(AssetText("ReferenceFiles/Levels/level0.json")));
    // Fatal on purpose: front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(level->m_roomDefinitions->empty());
    const std::string& path = level->m_roomDefinitions->front().m_roomLoadedActions;
    ASSERT_FALSE(path.empty());
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    ASSERT_TRUE(text.has_value()) << path;
    // This pointer keeps the plan alive for the whole shot; FirstShotClears and its context work
    // on the borrowed object.
    std::shared_ptr<AutomationPlan> plan = AutomationPlan::Load(*text);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(FirstShotClears(level, plan.get()));
}

// Level zero is entered as the first-time run, not as a saga run: its plan must still start, once,
// when its first room is activated, and be counted when the run completes.
TEST_F(LevelZeroPlanTest, TheDirectorStartsThePlanOnceInTheFirstTimeRun) {
    auto document = std::make_shared<GameStates::Testing::FakeDocument>();
    auto plans = std::make_shared<LevelZeroPlanTestsPlans>();
    GameStates::TutorialDirector director(bus, document, plans);
    // Done before the first event is sent, because the director follows the run through what
    // arrives on the bus.
    director.Initialize();
    auto info = std::make_shared<Run::StartRunInfo>();
    info->LevelDefinition = std::make_shared<Level::LevelDefinition>(
        Level::LevelDefinitionJson::Read(AssetText("ReferenceFiles/Levels/level0.json")));
    Run::Testing::FakeRoom room(0);

    // The game state comes first, so the director already knows it is in the first-time run when
    // the room is activated.
    bus->Send(::GameStateChangeEventArgs(::Code::System::GameState::FirstTimeFTUE, nullptr));
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, info));
    // Room activation and the end of run set-up both reach the director. The count of one
    // afterwards shows that the pair starts the plan once, not twice.
    bus->Send(GameStates::RunSetupCompleteEventArgs{info, nullptr});
    ASSERT_EQ(plans->started.size(), 1u);
    // Compares the complete text, so the plan that was started is exactly the shipped file.
    EXPECT_EQ(plans->started.front(), AssetText("Tutorials/Plans/Level0FirstRoom.json"));
    // The key is the plan's resource path without the .json extension. It waits in this list until
    // the run completes and is then marked in the document.
    EXPECT_EQ(director.KeysToComplete(), (std::vector<std::string>{"Tutorials/Plans/Level0FirstRoom"}));

    bus->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted, info, nullptr, false, 0,
                                               nullptr, {}, 0.0f));
    EXPECT_TRUE(document->data->FTUEData->IsActionComplete("Tutorials/Plans/Level0FirstRoom"));
    // Repeats the activation that started the plan earlier. The list still holds that first start,
    // so the expected size stays one and does not drop to zero.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, info));
    EXPECT_EQ(plans->started.size(), 1u) << "a completed plan is not started again";
}

// The control for the test with the plan: same level, seed and pull, but no context and no marker.
// It shows that the clear there comes from the aim step and not from a lucky throw.
TEST_F(LevelZeroPlanTest, WithoutThePlanTheSameFirstShotMissesThePig) {
    ASSERT_NO_THROW(pool->LoadPersistentResourcesTask().Wait());
    auto level = std::make_shared<Level::LevelDefinition>(
        Level::LevelDefinitionJson::Read(AssetText("ReferenceFiles/Levels/level0.json")));
    EXPECT_FALSE(FirstShotClears(level, nullptr));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
