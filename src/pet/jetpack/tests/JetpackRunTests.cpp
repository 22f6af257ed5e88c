/*
 * Drives a jetpack run by stepping the engine loop frame by frame, and checks the run, its
 * controller, its view models, its HUD and its end screens from the outside. The fixtures build on
 * each other: RunFixture makes the scene, ControllerFixture adds the event and its host,
 * EndOfRunFixture adds scripted end screens, and HUDFixture and EndScreensFixture put view models
 * over the same run. Waits are written as frame counts of 0.02 s, so 50 frames are one second. The
 * service locator, time scale and component registry are shared by the whole process, so services
 * that are set are cleared again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/level/SlingshotStringAnimator.h"
#include "game/objects/time/TimeManager.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/shell/StateServices.h"
#include "pet/CustomRunEvents.h"
#include "pet/PetSceneComponents.h"
#include "pet/jetpack/JetpackRun.h"
#include "pet/jetpack/JetpackRunController.h"
#include "pet/jetpack/EditorJetpackRunEventService.h"
#include "pet/jetpack/JetpackRunEndScreens.h"
#include "pet/jetpack/JetpackRunEndOfRun.h"
#include "pet/jetpack/JetpackRunHUDEffects.h"
#include "pet/jetpack/JetpackRunHUDs.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Label.h"
#include "game/run/hud/RunHudSceneComponents.h"
#include "game/screens/RunScreenContracts.h"
#include "ui/UISceneComponents.h"
#include "pet/jetpack/JetpackRunEndScreenViews.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "runtime/tasks/Task.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/FakeUICore.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "tezra/BuildPaths.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Screen.h"
#include "server/client/rest/PetServices.h"
#include "rewards/ports/store/GemShop.h"
#include "backend/ports/pet/PetSessionData.h"
#include "pet/HatchlingFood.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "pet/jetpack/JetpackRunHUDViewModels.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "pet/jetpack/JetpackRunEffects.h"
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"
#include "pet/jetpack/JetpackRunObstacles.h"
#include "pet/jetpack/JetpackRunPlayer.h"
#include "pet/jetpack/JetpackRunSensors.h"
#include "pet/jetpack/tests/JetpackRunTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

using JetpackRunTestsState = JetpackRunGameState;

// An asset loader that works from memory: a key leads to a text, and the bytes of that text go to
// the requested asset type, which builds the asset from them. A test can so supply a theme as JSON
// without a file on disk.
class JetpackRunTestsThemeAssets final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    using Asset = ::Brask::Frameworks::Assets::Asset;
    using AssetType = ::Brask::Frameworks::Assets::AssetType;
    std::shared_ptr<Asset> LoadAsset(const std::string& key, AssetType type) override {
        auto found = texts.find(key);
        // An unknown key gives null and no exception, so a wrong theme name shows up later, where
        // the asset is used.
        if (found == texts.end()) return nullptr;
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key, AssetType type) override {
        // The load happens before the task is returned, so the task is already complete and
        // loading takes up no frames of its own.
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&, AssetType) override { return {}; }
    std::unordered_map<std::string, std::string> texts;
};

// A theme with one obstacle template, the apple and a launcher whose slingshot has an animator
// and a band; its templates sit inactive inside it.
constexpr const char* JetpackRunTestskTheme = R"({"name": "Test Theme",
  "components": [{"type": "JetpackRunTheme", "fields": {
      "m_launcherPrefab": "Templates/Launcher", "m_obstaclePrefabs": ["Templates/Obstacle"],
      "m_pickupPrefab": "Templates/Pickup", "m_recordIndicatorPrefab": "Templates/Record"}}],
  "children": [{"name": "Templates", "active": false, "children": [
      {"name": "Slingshot", "components": [{"type": "Animator"}, {"type": "SlingshotStringAnimator"}]},
      {"name": "Launcher", "components": [{"type": "JetpackRunLauncher",
                                            "fields": {"m_slingshotVisualPrefab": "Templates/Slingshot"}}]},
      {"name": "Obstacle", "components": [{"type": "JetpackRunObstacle"}]},
      {"name": "Pickup", "components": [{"type": "JetpackRunPickup"}]},
      {"name": "Record", "components": [{"type": "JetpackRunRecordIndicator"}]}]}]})";

// Builds one small course with round numbers, so that tests can write expected distances and
// speeds out by hand. Changing a value here can therefore break expectations far from this
// function.
JetpackRunConfiguration JetpackRunTestsCourse() {
    JetpackRunConfiguration c;
    c.Theme = "Test";
    // The fixed seed makes two runs with this configuration lay out the same course. The test that
    // flies the same run twice and compares the end distance depends on it.
    c.RandomSeed = 1234;
    // RunState().Distance counts from this offset while the player's CurrentDistance() counts from
    // 0. A waiting bird is thus at 200 and 0, and a Distance of 300 means 100 units flown.
    c.StartOffset = 200.0f;
    c.DifficulityRampUpDistance = 3000.0f;
    c.DifficulityRampUpCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.DifficulityLoopDistance = 500.0f;
    c.DifficulityLoopCurve = Engine::AnimationCurve::EaseInOut(0.0f, -0.2f, 1.0f, 0.2f);
    c.AccelerationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.GapVarianceDistributionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // At 100 units a second, a frame of 0.02 s covers 2 units, so flying from 200 to a Distance of
    // 300 takes about 50 frames at this speed.
    c.EasyScrollSpeed = 100.0f;
    c.DifficultScrollSpeed = 200.0f;
    c.EasySlotWidth = 60.0f;
    c.EasyPositiveSlotWidthVariance = 20.0f;
    c.DifficultSlotWidth = 40.0f;
    c.DifficultPositiveSlotWidthVariance = 10.0f;
    c.EasyGapSize = 80.0f;
    c.EasyPositiveGapSizeVariance = 20.0f;
    c.DifficultGapSize = 50.0f;
    c.DifficultPositiveGapSizeVariance = 10.0f;
    c.EasyPathFluctuationDistance = 20.0f;
    c.DifficultPathFluctuationDistance = 60.0f;
    c.Path1FluctuationRate = 30.0f;
    c.Path2FluctuationRate = 90.0f;
    c.PickupFrequency = 150;
    c.PickupCount = 10;
    return c;
}

// The run scene: a main camera at the origin, the bird, the spawner at x 150 and its despawner at
// x -150, stepped at 50 frames a second. With `withApplication` the application's screens are there, so
// the release is left to the test.
struct RunFixture : ::testing::Test {
    // Only wires the scene: no frame is stepped here, and the run stays in the Initialize state
    // until Start hands it a configuration. Derived fixtures and tests can still change the
    // configurations, the player state and the services before that.
    RunFixture() {
        // The time manager's state is static and outlives a test. A pause left over from one test
        // would otherwise still hold the time in the next, so it is reset here and again in the
        // destructor.
        Game::TimeManager::ResetForTests();
        Hatchling::RegisterPetSceneComponents();
        // The registry keeps its entries between tests in one process. These two names, which the
        // theme text uses, are therefore registered only when nothing has registered them yet.
        if (Engine::ComponentRegistry::Find("Animator") == nullptr)
            Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        if (Engine::ComponentRegistry::Find("SlingshotStringAnimator") == nullptr)
            Engine::ComponentRegistry::Register<Run::SlingshotStringAnimator>("SlingshotStringAnimator");
        // The same length as the default frame of Frames, so that physics and frames advance in
        // step.
        Engine::Time::SetFixedDeltaTime(0.02f);
        // Without gravity the bird is not pulled off its height, so tests can cover distance
        // without steering. Setting it here also undoes the gravity that the test of the run on
        // its own turns on.
        Engine::Physics2D::SetGravity({0.0f, 0.0f});
        // The last part of the key is the Theme value of the course, "Test". The two must change
        // together, or the theme is not found.
        assets->texts["JetpackRunThemes/Test"] = JetpackRunTestskTheme;
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
        audio = RecordingJetpackAudio::Install();

        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(100.0f);

        Engine::GameObject* bird = Engine::GameObject::Create("Bird");
        body = bird->AddComponent<Engine::Rigidbody2D>();
        bird->AddComponent<Engine::CircleCollider2D>();
        player = bird->AddComponent<JetpackRunPlayer>();
        // The sensor sits on a child of the bird and is handed to the player through a field.
        // Tests fake a hit with sensor->RaiseTrigger, so no two colliders have to meet.
        Engine::GameObject* sensorObject = Engine::GameObject::Create("Body");
        sensorObject->Transform()->SetParent(bird->Transform(), false);
        sensor = sensorObject->AddComponent<JetpackRunObstacleSensor>();
        player->m_obstacleSensor = sensor;

        Engine::GameObject* templates = Engine::GameObject::Create("Effects");
        // The effect templates hang under an inactive parent, so that they do not act as live
        // effects in the scene themselves. The spawner refers to them as prefabs.
        templates->SetActive(false);
        auto effect = [&](const char* name) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            object->Transform()->SetParent(templates->Transform(), false);
            return object;
        };
        Engine::GameObject* spawnerObject = Engine::GameObject::Create("Spawner");
        spawnerObject->Transform()->SetPosition({150.0f, 0.0f, 0.0f});
        spawner = spawnerObject->AddComponent<JetpackRunLevelItemSpawner>();
        spawner->m_levelItemRoot = Engine::GameObject::Create("Items")->Transform();
        spawner->m_obstacleVariationRoot = Engine::GameObject::Create("Variations")->Transform();
        spawner->m_collisionImpactPrefab = effect("Impact")->AddComponent<JetpackRunCollisionImpact>();
        spawner->m_teleportEffectPrefab = effect("Teleport")->AddComponent<JetpackRunTeleportEffect>();
        Engine::GameObject* despawnerObject = Engine::GameObject::Create("Despawner");
        despawnerObject->Transform()->SetPosition({-150.0f, 0.0f, 0.0f});
        despawner = despawnerObject->AddComponent<JetpackRunLevelItemDespawner>();
        spawner->m_levelItemDespawner = despawner;

        // The run comes last because its fields point at the objects made above. They are filled
        // after AddComponent has returned, so code that runs while the component is being added
        // cannot see them yet.
        run = Engine::GameObject::Create("Run")->AddComponent<JetpackRun>();
        run->m_player = player;
        run->m_levelItemSpawner = spawner;
        run->m_levelItemDespawner = despawner;
        // Subscribed before Start, so `seen` begins with the first change away from Initialize,
        // which is Aim. The connections are kept in members and so last as long as the fixture.
        states = run->GameStateChanged().Subscribe([this](JetpackRunTestsState state) { seen.push_back(state); });
        pauses = run->PausedChanged().Subscribe([this](bool paused) { pausedSeen.push_back(paused); });
    }
    // The service locator is global, so the assets set by the constructor and the screens that
    // Start may set are taken out again before the next test.
    ~RunFixture() override {
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
        ::ServiceLocator<GameStates::IStateScreens>::SetService(nullptr);
        Game::TimeManager::ResetForTests();
    }

    // Starts the run with copies of the two configurations and gives it four frames, after which
    // it is in Aim. Changes to `configuration` or `playerConfiguration` must come before this
    // call, as the copies do not follow them. `playerState` is shared instead: the run writes into
    // the very object the test reads, so a test that wants another record replaces the pointer
    // first.
    void Start(bool withApplication = true) {
        // The mere presence of this service decides who releases the slingshot. With it the run
        // waits for ReleaseSlingshot, and without it the run lets go by itself after about four
        // seconds.
        if (withApplication) ::ServiceLocator<GameStates::IStateScreens>::SetService(std::make_shared<QuietScreens>());
        run->StartCoroutine(run->Initialize(std::make_shared<JetpackRunConfiguration>(configuration),
                                            std::make_shared<JetpackRunPlayerConfiguration>(playerConfiguration),
                                            playerState));
        Frames(4);
    }

    // Steps the loop by whole frames. At the default length 50 frames are one second of real time,
    // and one second of game time as long as the time scale is 1; at a time scale of 0 only real
    // time goes on.
    void Frames(int32_t count, float seconds = 0.02f) {
        for (int32_t i = 0; i < count; ++i) loop.Step(seconds);
    }

    // Releases the slingshot and steps until RunState().Distance reaches `distance`, which
    // includes the start offset of 200. The value must lie above the current distance: otherwise
    // no frame is stepped, the run is still in Release and the assertion fails. ASSERT_EQ leaves
    // this helper but not the calling test, and it needs a helper that returns void.
    void FlyUntil(float distance) {
        run->ReleaseSlingshot();
        // The cap of 5000 frames, 100 s of flight, keeps a run that stops moving from looping for
        // ever. At 100 units a second a target of 900 takes about 350 frames.
        for (int32_t i = 0; i < 5000 && run->RunState().Distance < distance; ++i) Frames(1);
        ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    }

    // Counts the run's active level items by their dynamic type. Launcher, obstacles, impacts and
    // teleport effects share this one list, and an item of a derived class counts for its base
    // class as well.
    template <class T>
    int32_t Count() const {
        int32_t count = 0;
        for (JetpackRunLevelItem* item : run->ActiveLevelItems())
            if (dynamic_cast<T*>(item) != nullptr) ++count;
        return count;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<JetpackRunTestsThemeAssets> assets = std::make_shared<JetpackRunTestsThemeAssets>();
    RecordingJetpackAudio* audio = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Rigidbody2D* body = nullptr;
    JetpackRunPlayer* player = nullptr;
    JetpackRunObstacleSensor* sensor = nullptr;
    JetpackRunLevelItemSpawner* spawner = nullptr;
    JetpackRunLevelItemDespawner* despawner = nullptr;
    JetpackRun* run = nullptr;
    JetpackRunConfiguration configuration = JetpackRunTestsCourse();
    JetpackRunPlayerConfiguration playerConfiguration;
    // The third argument is the record distance. It is 0 here, so tests about records replace this
    // object or set the record themselves.
    std::shared_ptr<JetpackRunPlayerState> playerState = std::make_shared<JetpackRunPlayerState>(1, 1, 0);
    std::vector<JetpackRunTestsState> seen;
    std::vector<bool> pausedSeen;
    Runtime::Connection states;
    Runtime::Connection pauses;
};

// The routine that Initialize returns is thrown away unstepped, so the arguments have to be
// checked in the call itself. A check placed inside the coroutine would come too late for the
// caller.
TEST_F(RunFixture, MissingArgumentsAreNamedInOrder) {
    auto course = std::make_shared<JetpackRunConfiguration>(configuration);
    auto bird = std::make_shared<JetpackRunPlayerConfiguration>();
    struct Case {
        std::shared_ptr<const JetpackRunConfiguration> course;
        std::shared_ptr<const JetpackRunPlayerConfiguration> bird;
        std::shared_ptr<JetpackRunPlayerState> state;
        const char* name;
    };
    // Each case supplies one argument more than the one before it, so the name reported must be
    // that of the first argument missing. The first case, with three nulls, must name
    // runConfiguration.
    for (const Case& c :
         {Case{nullptr, nullptr, nullptr, "runConfiguration"}, Case{course, nullptr, nullptr, "playerConfiguration"},
          Case{course, bird, nullptr, "playerState"}}) {
        try {
            (void)run->Initialize(c.course, c.bird, c.state);
            ADD_FAILURE() << c.name;
        } catch (const Runtime::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
    // A refused call must leave the run as it was, ready for a proper Initialize.
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Initialize);
}

// Follows the state from Aim through Release to Run. The bird's physics are off while it sits in
// the slingshot, and the launcher is gone once the flight has begun.
TEST_F(RunFixture, InitializationAimsTheSlingshotAndTheReleaseFliesWithTheApplicationsGo) {
    Start();
    EXPECT_EQ(seen, std::vector<JetpackRunTestsState>{JetpackRunTestsState::Aim});
    ASSERT_NE(run->Launcher(), nullptr);
    EXPECT_EQ(Count<JetpackRunLauncher>(), 1);
    EXPECT_FALSE(player->PhysicsSimulationEnabled());
    // 300 frames are 6 s, well past the 4 s after which a run on its own lets go, so a release
    // that did not wait for the application would show here.
    Frames(300);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim)
        << "with the application around, the release waits for the HUD";
    // The course does not scroll while aiming: after 6 s the distance is still the start offset.
    EXPECT_FLOAT_EQ(run->RunState().Distance, 200.0f);

    run->ReleaseSlingshot();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Release);
    // 0.6 s is enough for the release to end and the flight to begin.
    Frames(30);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Run);
    EXPECT_EQ(run->Launcher(), nullptr);
    EXPECT_GT(run->RunState().Distance, 200.0f);
    // 100 is the course's EasyScrollSpeed, so the flight starts at no less than the easy speed.
    EXPECT_GE(run->RunState().Speed, 100.0f);
    EXPECT_GT(Count<JetpackRunObstacle>(), 0);
}

// A hit kills only in the Run state. While the bird is dead or respawning, a further hit adds an
// impact effect but leaves the state alone.
TEST_F(RunFixture, RestartingTwiceRestartsOnceAndCollisionsOutsideTheFlightOnlyShowAnImpact) {
    Start();
    FlyUntil(400.0f);
    // The hits are placed at x -80, where the bird is held on the screen while the course scrolls
    // past it.
    sensor->RaiseTrigger({-80.0f, 5.0f}, {0.0f, 0.0f});
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    EXPECT_EQ(Count<JetpackRunCollisionImpact>(), 1);
    sensor->RaiseTrigger({-80.0f, 6.0f}, {0.0f, 0.0f});
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    EXPECT_EQ(Count<JetpackRunCollisionImpact>(), 2);

    run->RespawnPlayer(-100);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
    // Respawning may change the list of items, so the impacts are counted afresh here and only the
    // one added by the next hit is checked.
    const int32_t impacts = Count<JetpackRunCollisionImpact>();
    sensor->RaiseTrigger({-80.0f, 7.0f}, {0.0f, 0.0f});
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
    EXPECT_EQ(Count<JetpackRunCollisionImpact>(), impacts + 1);

    // Forgets the states so far, so that what follows holds nothing but the effect of the two
    // restarts: a single Aim and a single launcher.
    seen.clear();
    run->RestartRun();
    run->RestartRun();
    Frames(3);
    EXPECT_EQ(seen, std::vector<JetpackRunTestsState>{JetpackRunTestsState::Aim});
    EXPECT_EQ(Count<JetpackRunLauncher>(), 1);
    // The restart puts both counts back: the course to its offset of 200 and the player's flown
    // distance to 0.
    EXPECT_FLOAT_EQ(run->RunState().Distance, 200.0f);
    EXPECT_EQ(playerState->CurrentDistance(), 0);
}

// With frames of 0.02 s the speed grows by 1 each frame, which is 50 units a second per second.
// The first frame reads 1, the fifth 5, the tenth 10, and the twelfth still 10 because the speed
// is held there.
TEST_F(RunFixture, AnEndedRunCoastsFromRestTowardTenUnitsASecond) {
    Start();
    // Ending straight from Aim means the coasting starts at speed 0. Ending in flight would start
    // from the flying speed and give other numbers.
    run->EndRun();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::End);
    EXPECT_FALSE(player->PhysicsSimulationEnabled());
    std::vector<float> speeds;
    for (int32_t i = 0; i < 12; ++i) {
        Frames(1);
        speeds.push_back(run->RunState().Speed);
    }
    EXPECT_FLOAT_EQ(speeds[0], 1.0f);
    EXPECT_FLOAT_EQ(speeds[4], 5.0f);
    EXPECT_FLOAT_EQ(speeds[9], 10.0f);
    EXPECT_FLOAT_EQ(speeds[11], 10.0f);
    // An ended run can still be aborted, so End is not the last state a run can take.
    run->AbortRun();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Abort);
}

// Ties go to the even number: 12.5 reads 12 and 13.5 reads 14, where rounding halves up would give
// 13 and 14. Both halves are exact as floats, also after adding 200, so they are true ties.
TEST_F(RunFixture, TheFlownDistanceRoundsHalvesToTheEvenNeighbour) {
    Start();
    for (const auto& [past, reads] : std::vector<std::pair<float, int32_t>>{{12.5f, 12}, {13.5f, 14}, {12.4f, 12}}) {
        run->SetRunDistance(200.0f + past);
        // One frame carries the distance set above into the player state. The run is still aiming,
        // so this frame adds nothing of its own to the distance.
        Frames(1);
        EXPECT_FLOAT_EQ(run->RunState().Distance, 200.0f + past);
        EXPECT_EQ(playerState->CurrentDistance(), reads) << past;
    }
}

// Flies a stretch and notes its obstacles, dies, goes back 100 units and compares the obstacles
// that the run then puts up with those noted. They are matched by their seed, since positions
// along x depend on the frame in which they were spawned.
TEST_F(RunFixture, ARespawnRebuildsTheSameCourseAndBelowTheStartLandsAtZero) {
    Start();
    // Every obstacle spawned on the way, by seed: its height (x is where the frame left the spawner).
    std::map<int32_t, float> course;
    // Has to run after each frame, because obstacles leave the active list on the way. emplace
    // keeps the first entry for a seed, so seeing an obstacle again changes nothing.
    auto note = [&] {
        for (JetpackRunLevelItem* item : run->ActiveLevelItems())
            if (auto data = std::dynamic_pointer_cast<ObstacleData>(item->ItemData))
                course.emplace(data->ItemSeed, data->SpawnPosition.y);
    };
    run->ReleaseSlingshot();
    for (int32_t i = 0; i < 5000 && run->RunState().Distance < 900.0f; ++i) {
        Frames(1);
        note();
    }
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    // This is the flown distance as a rounded whole number. The respawn counts from it, so a death
    // at 702 comes back at 602 and at a course distance of exactly 802.
    const int32_t died = playerState->CurrentDistance();
    run->RespawnPlayer(-100);
    EXPECT_EQ(playerState->CurrentDistance(), died - 100);
    EXPECT_FLOAT_EQ(run->RunState().Distance, 200.0f + static_cast<float>(died - 100));
    EXPECT_EQ(Count<JetpackRunTeleportEffect>(), 1);
    // The obstacles are looked at one frame after the respawn, which gives the spawner time to
    // fill the course again.
    Frames(1);
    int32_t rebuilt = 0;
    for (JetpackRunLevelItem* item : run->ActiveLevelItems()) {
        auto data = std::dynamic_pointer_cast<ObstacleData>(item->ItemData);
        // The list also holds other items, such as the teleport effect, which carry no obstacle
        // data.
        if (!data) continue;
        ++rebuilt;
        auto before = course.find(data->ItemSeed);
        ASSERT_NE(before, course.end()) << "obstacle " << data->ItemSeed << " was not on the course before";
        // Compared for exact equality: the same seed must lead to the same height bit for bit, not
        // just to a close one.
        EXPECT_EQ(before->second, data->SpawnPosition.y);
    }
    // Guards the loop above, which would pass without comparing anything if no obstacle had been
    // rebuilt.
    EXPECT_GT(rebuilt, 2);
    EXPECT_EQ(player->Transform()->Position().x, -80.0f);

    // The bird must be flying again before the next hit, since a hit during Respawn does not kill.
    run->ReleaseRespawnedPlayer(2.0f);
    Frames(2);
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    // Going back further than was flown lands on 0, not on a negative distance, and the course is
    // then at its start offset.
    run->RespawnPlayer(-100000);
    EXPECT_EQ(playerState->CurrentDistance(), 0);
    EXPECT_FLOAT_EQ(run->RunState().Distance, 200.0f);
}

// The full gravity scale is 3. It is still lower after 23 frames (0.46 s) and back in full after
// 25 frames (0.5 s).
TEST_F(RunFixture, AReleasedRespawnGetsFullGravityBackWithinHalfASecond) {
    playerConfiguration.GravityScale = 3.0f;
    Start();
    FlyUntil(300.0f);
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    run->RespawnPlayer(-100);
    Frames(5);
    // A respawned bird is held at x -80 in the middle of the path until it is released. Its own z
    // is copied into the expected value, so only x and y are really tested.
    EXPECT_EQ(player->Transform()->Position(),
              Engine::Vector3(-80.0f, run->GetPathCenterPosition(), player->Transform()->Position().z));
    run->ReleaseRespawnedPlayer(1.0f);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Run);
    EXPECT_LT(body->GravityScale(), 3.0f);
    Frames(23);
    EXPECT_LT(body->GravityScale(), 3.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(body->GravityScale(), 3.0f);
}

// Each obstacle is pushed away from the path by a share that falls with its distance from the
// bird: all the way when level with it, not at all at the far end of the reach, and half the way
// in between.
TEST_F(RunFixture, ClearingThePathPushesObstaclesByHowCloseTheyAreToTheBird) {
    Start();
    FlyUntil(700.0f);
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    run->RespawnPlayer(-100);
    // The frame lets the spawner put the course back up after the respawn, so that there are
    // obstacles to push.
    Frames(1);
    std::vector<JetpackRunObstacle*> obstacles;
    for (JetpackRunLevelItem* item : run->ActiveLevelItems())
        if (auto* obstacle = dynamic_cast<JetpackRunObstacle*>(item)) obstacles.push_back(obstacle);
    ASSERT_GE(obstacles.size(), 3u);
    // One level with the bird, one at the far edge, one halfway.
    const float xs[] = {-80.0f, 170.0f, 45.0f};
    std::vector<float> startY;
    for (int32_t i = 0; i < 3; ++i) {
        Engine::Vector3 at = obstacles[i]->Transform()->Position();
        obstacles[i]->Transform()->SetPosition({xs[i], at.y, at.z});
        const auto& data = static_cast<const ObstacleData&>(*obstacles[i]->ItemData);
        // An obstacle's height is its spawn height plus an offset, and the sum is noted before the
        // push as the starting point for the expected values.
        startY.push_back(data.SpawnPosition.y + data.SpawnPositionYOffset);
    }
    // Sounds from the flight and the crash are dropped, so the first one kept afterwards belongs
    // to the clearing.
    audio->posted.clear();
    run->ClearObstaclePath(250.0f, 2.0f);
    ASSERT_FALSE(audio->posted.empty());
    EXPECT_EQ(audio->posted.front().first, "CustomRun/JetPackRun/BambooStretch");
    // 110 frames are 2.2 s, a little more than the 2 s the push takes.
    Frames(110);
    // Half of 120, so a full push ends at a height of 60, or at -60 for an obstacle standing at
    // the bottom.
    const float h = (20.0f + 20.0f + 80.0f) / 2.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const auto& data = static_cast<const ObstacleData&>(*obstacles[i]->ItemData);
        const float target = data.Orientation == ObstacleOrientation::Bottom ? -h : h;
        // For the halfway obstacle the result lies in the middle between start and target. One
        // that starts at 20 and is pushed to 60 ends at 20 + (60 - 20) * 0.5 = 40.
        const float expected = i == 0 ? target : i == 1 ? startY[1] : startY[2] + (target - startY[2]) * 0.5f;
        EXPECT_NEAR(data.SpawnPosition.y + data.SpawnPositionYOffset, expected, 0.05f) << i;
    }
    // Once the push is over, its result has moved into the spawn height itself and the offset is
    // back at 0.
    EXPECT_EQ(static_cast<const ObstacleData&>(*obstacles[0]->ItemData).SpawnPositionYOffset, 0.0f);
}

// Goes through the ways a pause can end: resumed at once, resumed over a ramp, ended with the run,
// or destroyed with it. After each of them the time scale must be 1 again, or the rest of the game
// would stand still.
TEST_F(RunFixture, PausingHoldsTheTimeScaleUntilResumedEndedOrDestroyed) {
    Start();
    int32_t done = 0;
    auto count = [&] { ++done; };
    // A duration of 0 acts at once.
    Engine::Routine now = run->PauseRunSequence(0.0f, count);
    // Stepping the routine by hand shows that a duration of 0 needs no frame: a single step sets
    // the scale and calls back.
    now.MoveNext();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(run->IsPaused());
    // A second pause while paused changes nothing, and so raises no second PausedChanged.
    run->PauseRun();
    EXPECT_EQ(pausedSeen, std::vector<bool>{true});
    Engine::Routine back = run->UnpauseRunSequence(0.0f, count);
    back.MoveNext();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // A ramp of half a second of real time, down and up.
    run->StartCoroutine(run->PauseRunSequence(0.5f, count));
    // 0.24 s into a ramp of 0.5 s, so the scale must lie strictly between its two ends.
    Frames(12);
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
    EXPECT_LT(Engine::Time::TimeScale(), 1.0f);
    // 27 frames in all, 0.54 s, so the ramp is over and the callback has come.
    Frames(15);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(done, 3);
    // This ramp starts at a time scale of 0. It has to count real time, since game time would not
    // move and the resume would never finish.
    run->StartCoroutine(run->UnpauseRunSequence(0.5f, count));
    Frames(30);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(done, 4);
    // The time manager must not hold on to the pause either, beyond the scale itself being back at
    // 1.
    EXPECT_EQ(Game::TimeManager::GetCurrentTimeScaleState(), Game::TimeScaleState::None);
    EXPECT_EQ(pausedSeen, (std::vector<bool>{true, false, true, false}));

    run->PauseRun();
    // Ending a paused run releases the time without an UnpauseRun call.
    run->EndRun();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    run->PauseRun();
    // Destroying the run's object while it holds a pause must release the time as well. The frame
    // after it gives the destruction time to take effect.
    Engine::Object::Destroy(run->GameObject());
    Frames(1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Game::TimeManager::GetCurrentTimeScaleState(), Game::TimeScaleState::None);
}

// Without the application's screens the run releases the slingshot by itself. The same scene is
// then flown a second time with a fresh run object and must end in the same state at the same
// distance, which shows that the course and the flight do not depend on what went before.
TEST_F(RunFixture, OnItsOwnTheRunReleasesAfterFourSecondsAndEndsTheSameEachTime) {
    // Here the bird is meant to fall, since nobody steers it.
    Engine::Physics2D::SetGravity({0.0f, -9.81f});
    playerConfiguration.GravityScale = 10.0f;
    Start(false);
    // With the four frames of Start this makes 200 frames, exactly 4 s, at which the run still
    // aims. The next six frames take it past the release.
    Frames(196);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    Frames(6);
    EXPECT_NE(run->GameState(), JetpackRunTestsState::Aim);
    // 18 s, enough for the bird to fall and for the run to settle.
    Frames(900);
    const JetpackRunTestsState firstState = run->GameState();
    const float firstDistance = run->RunState().Distance;
    EXPECT_LT(player->Transform()->Position().y, -100.0f) << "untouched, the bird falls";

    // The same run again, in a fresh run object over the same scene.
    Engine::Object::Destroy(run->GameObject());
    // Lets the old run object go before a new one takes over the same player, spawner and
    // despawner.
    Frames(1);
    seen.clear();
    run = Engine::GameObject::Create("Run")->AddComponent<JetpackRun>();
    run->m_player = player;
    run->m_levelItemSpawner = spawner;
    run->m_levelItemDespawner = despawner;
    // The bird is used again and still has the speed of its fall, which would change the second
    // flight.
    body->SetVelocity({0.0f, 0.0f});
    run->StartCoroutine(run->Initialize(std::make_shared<JetpackRunConfiguration>(configuration),
                                        std::make_shared<JetpackRunPlayerConfiguration>(playerConfiguration),
                                        std::make_shared<JetpackRunPlayerState>(1, 1, 0)));
    // The same 1106 frames as the first time. The comparison makes sense only if both runs have
    // had equally long.
    Frames(4 + 196 + 6 + 900);
    EXPECT_EQ(run->GameState(), firstState);
    EXPECT_FLOAT_EQ(run->RunState().Distance, firstDistance);
}

// The player's record of the event, as the event's data component keeps it.
struct JetpackRunTestsFakeEventData final : Events::IEventTicketData, IJetpackRunEventProgress {
    int32_t Tickets() override { return 0; }
    void SetTickets(int32_t) override {}
    bool HasPlayedJetpackTutorial() const override { return played; }
    void SetHasPlayedJetpackTutorial(bool value) override { played = value; }
    int32_t FoodReward() const override { return food; }
    void SetFoodReward(int32_t amount) override { food = amount; }
    bool played = false;
    int32_t food = 0;
};

// The host the controller reports to. It hands out the info it was given, counts the starts, and
// keeps each requested exit with its target state and info, so a test can see where the run wanted
// to go without any state being changed.
struct JetpackRunTestsFakeHost final : GameStates::ICustomRunState {
    std::shared_ptr<const GameStates::CustomRunStateInfo> StateInfo() const override { return info; }
    void StartCustomRun() override { ++started; }
    void EndCustomRun(GameStates::GameStateKey state, std::shared_ptr<const ::StateInfo> stateInfo) override {
        ends.emplace_back(state, std::move(stateInfo));
    }
    std::shared_ptr<const GameStates::CustomRunStateInfo> info;
    int32_t started = 0;
    std::vector<std::pair<GameStates::GameStateKey, std::shared_ptr<const ::StateInfo>>> ends;
};

// Ends every wait at once and keeps the messages shown.
struct JetpackRunTestsFakeGuide final : IJetpackRunTutorialGuide {
    // The messages go to a list that belongs to the fixture, since the guide itself is handed over
    // as a unique_ptr and may be gone by the time a test reads them. The list must outlive the
    // guide.
    explicit JetpackRunTestsFakeGuide(std::vector<std::string>* shown) : messages(shown) {}
    void ShowMessage(const std::string& text) override { messages->push_back(text); }
    void HideMessage() override {}
    // A pointer is logged among the messages so that their order can be checked. The casts cut
    // toward zero: a position of (100.4, -51.7) would read "pointer 100,-51".
    void ShowPointer(Engine::Vector2 at) override {
        messages->push_back("pointer " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    void HidePointer() override {}
    Engine::Routine WaitForScreenTap(float) override { co_return; }
    Engine::Routine WaitForInput(float) override { co_return; }
    void Destroy() override {}
    std::vector<std::string>* messages;
};

using JetpackRunTestsJetpackEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::JetpackRunEventConfiguration>;

// The run scene with its controller, inside the application (screens, bus, director), entered
// with an event whose data is `eventData`.
struct ControllerFixture : RunFixture {
    // The screens are set before the controller is added, because without them a controller sets
    // up a run of its own, as the test of the run scene on its own shows. The event handlers are
    // registered before any test enters the run, so no tutorial event is missed.
    ControllerFixture() {
        ::ServiceLocator<GameStates::IStateScreens>::SetService(std::make_shared<QuietScreens>());
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<GameStates::Director>::SetService(director);
        tutorialStarts = 0;
        bus->RegisterHandler<CustomRunTutorialStartedEventArgs>([this](const CustomRunTutorialStartedEventArgs& e) {
            ++tutorialStarts;
            EXPECT_EQ(e.CustomRunKey, "JetpackRun");
        });
        bus->RegisterHandler<CustomRunTutorialFinishedEventArgs>(
            [this](const CustomRunTutorialFinishedEventArgs&) { ++tutorialEnds; });
        controller = Engine::GameObject::Create("Controller")->AddComponent<JetpackRunController>();
        controller->m_jetpackRun = run;
        controller->m_ftueRunConfiguration = JetpackRunTestsCourse();
        controller->m_playerConfiguration = playerConfiguration;
        // The factory replaces the real guide, whose waits for a tap could not end in a test. It
        // is called when the tutorial needs a guide, so the lambda refers to the fixture, which
        // outlives the mode.
        controller->TutorialGuideFactory = [this] { return std::make_unique<JetpackRunTestsFakeGuide>(&messages); };

        eventConfiguration->RespawnCost = {10, 20, 40};
        event->SetConfiguration(eventConfiguration);
        info->Scene = "JetpackRun";
        info->StateKey = "JetpackRun";
        info->RunConfiguration = JetpackRunTestsCourse();
        info->PlayerState = playerState;
        // The 2 and the 3 are the two score multipliers, so in the tests of the end of a run a
        // distance scores six times its value.
        info->EventState =
            std::make_shared<JetpackRunEventState>(event, eventData, 0, 2, false, 3, Runtime::DateTime());
        host.info = info;
    }
    ~ControllerFixture() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<GameStates::Director>::SetService(nullptr);
    }

    // Initializes the controller on the fake host. With `tutorialSeen` true it picks the standard
    // mode, with false the tutorial. The flag has to be set first, because the mode is chosen
    // during Initialize, and four frames are enough for the host to be told that the run has
    // started.
    void Enter(bool tutorialSeen) {
        director->SetValue(JetpackRunController::JETPACK_RUN_FTUE_KEY, tutorialSeen);
        controller->StartCoroutine(controller->Initialize(host));
        Frames(4);
        ASSERT_EQ(host.started, 1);
    }

    // Gives null in the standard mode, so tests assert it before use.
    JetpackRunControllerFTUEMode* Tutorial() const {
        return dynamic_cast<JetpackRunControllerFTUEMode*>(controller->Mode());
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GameStates::Director> director = std::make_shared<GameStates::Director>();
    JetpackRunController* controller = nullptr;
    std::vector<std::string> messages;
    std::shared_ptr<GameServer::Common::Models::Events::JetpackRunEventConfiguration> eventConfiguration =
        std::make_shared<GameServer::Common::Models::Events::JetpackRunEventConfiguration>();
    std::shared_ptr<JetpackRunTestsJetpackEvent> event = std::make_shared<JetpackRunTestsJetpackEvent>();
    std::shared_ptr<JetpackRunTestsFakeEventData> eventData = std::make_shared<JetpackRunTestsFakeEventData>();
    std::shared_ptr<JetpackRunStateInfo> info = std::make_shared<JetpackRunStateInfo>();
    JetpackRunTestsFakeHost host;
    int32_t tutorialStarts = 0;
    int32_t tutorialEnds = 0;
};

// Checks the choice as a table. A forced tutorial comes until it has been played, even when its
// flag is set. An event that does not force it looks at the flag alone, so `played` makes no
// difference there.
TEST_F(ControllerFixture, TheTutorialRunsWhenForcedUntilPlayedOrUntilItsFlagIsSet) {
    struct Case {
        bool forced, played, seen, tutorial;
    };
    for (const Case& c :
         {Case{true, true, true, false}, Case{false, false, false, true}, Case{false, true, false, true},
          Case{true, false, true, true}, Case{false, false, true, false}}) {
        eventConfiguration->ForceTutorial = c.forced;
        // Set again after each change, so that the event surely carries the flag of the current
        // case.
        event->SetConfiguration(eventConfiguration);
        eventData->played = c.played;
        director->SetValue(JetpackRunController::JETPACK_RUN_FTUE_KEY, c.seen);
        EXPECT_EQ(JetpackRunController::ChoosesTutorial(*info, director.get()), c.tutorial)
            << c.forced << c.played << c.seen;
    }
    // Without a director there is no flag to read, and the tutorial counts as not yet seen.
    EXPECT_TRUE(JetpackRunController::ChoosesTutorial(*info, nullptr));
    // The test sets neither of these values itself. With vertical sync off, the target frame rate
    // of 60 is what paces the game.
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

// Tells a missing host from a host whose info has the wrong type. Both are refused in the call
// itself, since the returned routine is dropped, and neither may leave a mode behind.
TEST_F(ControllerFixture, AHostWithoutAJetpackStateInfoIsRefusedWithExactTexts) {
    try {
        (void)controller->InitializeRun(nullptr);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "customRunState");
    }
    JetpackRunTestsFakeHost other;
    // The base class of the expected info: present, but of the wrong type, so the check has to
    // look at the dynamic type and not just for null.
    other.info = std::make_shared<GameStates::CustomRunStateInfo>();
    try {
        (void)controller->InitializeRun(&other);
        ADD_FAILURE();
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.Message(), "customRunState.StateInfo is not of type JetpackRunStateInfo");
    }
    EXPECT_EQ(controller->Mode(), nullptr);
}

// The event's food reward goes up once for each new pickup index within an attempt. Restarting
// clears the indices but keeps the food already credited.
TEST_F(ControllerFixture, ApplesCountOncePerPickupTakenAndARetryAddsNone) {
    Enter(true);
    ASSERT_NE(dynamic_cast<JetpackRunControllerStandardMode*>(controller->Mode()), nullptr);
    JetpackRunPlayerState& state = run->PlayerState();
    // The run works on the player state from the info itself, not on a copy, so both sides see the
    // same pickups.
    EXPECT_EQ(&state, playerState.get());
    state.ConsumePickup(1);
    state.ConsumePickup(2);
    // Index 2 is already taken, so it adds nothing and the food stays at 2.
    state.ConsumePickup(2);
    EXPECT_EQ(eventData->food, 2);
    state.Restart();
    EXPECT_EQ(eventData->food, 2);
    // After the restart index 1 is free again and counts anew, which takes the food from 2 to 3.
    state.ConsumePickup(1);
    EXPECT_EQ(eventData->food, 3);
    // Replacing the whole set, as is done with an answer from the server, is not the same as
    // taking apples, so the food stays at 3.
    state.SetConsumedPickups({1, 2, 3, 4});
    EXPECT_EQ(eventData->food, 3);

    // The standard run leaves toward the start screen when it ends.
    run->EndRun();
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].first, GameStates::GameStateKey::StartScreen);
}

// The flight advisor starts past 38, the goal advisor past 400, and the goal lies at 1250. A
// respawn moves the goal, and an advisor that has not run yet, by the distance at which the bird
// comes back. Distances are fed to the mode directly, so the test does not have to fly them.
TEST_F(ControllerFixture, TheTutorialsAdvisorsStartPastTheirDistancesAndItsGoalMovesWithARespawn) {
    Enter(false);
    JetpackRunControllerFTUEMode* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    // The tutorial flies by itself until its first advisor hands the controls over, which is why
    // the mode changes to Manual further down.
    EXPECT_EQ(run->Input().Mode(), JetpackRunInputMode::Auto);
    EXPECT_FLOAT_EQ(tutorial->RunConfiguration()->LevelLength, 1250.0f);
    // The goal doubles as the record the tutorial player has to reach.
    EXPECT_EQ(tutorial->TutorialPlayerState()->RecordDistance(), 1250);
    run->ReleaseSlingshot();
    EXPECT_EQ(tutorialStarts, 1);

    // The limit itself does not count: nothing happens at 38, and the advisor starts at 39.
    tutorial->UpdateTutorialAdvisor(38.0f);
    EXPECT_FALSE(tutorial->FlightAdvisorStarted());
    tutorial->UpdateTutorialAdvisor(39.0f);
    EXPECT_TRUE(tutorial->FlightAdvisorStarted());
    EXPECT_TRUE(tutorial->InAdvisorSequence());
    Frames(30);  // the half-second slowdown, then the advisor takes the controls back to the player
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(run->Input().Mode(), JetpackRunInputMode::Manual);
    // The last message is the advisor's pointer, logged by the fake guide in whole numbers.
    EXPECT_EQ(messages.back(), "pointer 100,-51");
    // The guide ends its waits at once, so 2.4 s are enough for the advisor to finish and for the
    // time to run again.
    Frames(120);
    EXPECT_FALSE(tutorial->InAdvisorSequence());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    tutorial->UpdateTutorialAdvisor(400.0f);
    EXPECT_FALSE(tutorial->GoalAdvisorStarted());

    // A respawn at 300, before the goal advisor: it now waits for 300 + 400.
    tutorial->TutorialPlayerState()->SetCurrentDistance(300);
    // The mode is told of the state directly, so the run itself does not respawn and only the
    // tutorial's own bookkeeping is seen.
    tutorial->OnGameStateChanged(JetpackRunGameState::Respawn);
    // 300 + 1250, as the full length starts again from the place of the respawn.
    EXPECT_FLOAT_EQ(tutorial->RunConfiguration()->LevelLength, 1550.0f);
    EXPECT_FLOAT_EQ(tutorial->GoalAdvisorDistance(), 700.0f);
    tutorial->UpdateTutorialAdvisor(700.0f);
    EXPECT_FALSE(tutorial->GoalAdvisorStarted());
    tutorial->UpdateTutorialAdvisor(701.0f);
    EXPECT_TRUE(tutorial->GoalAdvisorStarted());

    // A respawn at 700 moves the goal to 700 + 1250; the advisor that ran stays done.
    tutorial->TutorialPlayerState()->SetCurrentDistance(700);
    tutorial->OnGameStateChanged(JetpackRunGameState::Respawn);
    // 700 + 1250. The goal advisor has already run, so its distance stays at 700 and does not move
    // on to 1100.
    EXPECT_FLOAT_EQ(tutorial->RunConfiguration()->LevelLength, 1950.0f);
    EXPECT_EQ(tutorial->TutorialPlayerState()->RecordDistance(), 1950);
    EXPECT_FLOAT_EQ(tutorial->GoalAdvisorDistance(), 700.0f);
}

// Before the goal a tutorial death shows its message and brings the bird back. Past the goal it
// does neither, because the tutorial has been won. Aborting then still leaves the tutorial
// unplayed, so it comes again next time.
TEST_F(ControllerFixture, ATutorialDeathAfterTheGoalShowsNothingAndAnAbortLeavesItUnplayed) {
    Enter(false);
    JetpackRunControllerFTUEMode* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    // Before the goal a death runs its sequence and respawns the bird where it fell.
    tutorial->OnGameStateChanged(JetpackRunGameState::Dead);
    EXPECT_TRUE(tutorial->InDeathSequence());
    // 100 is well past the 38 at which the flight advisor would start, so only the death sequence
    // can be holding it back.
    tutorial->UpdateTutorialAdvisor(100.0f);
    EXPECT_FALSE(tutorial->FlightAdvisorStarted()) << "no advisor while the death sequence runs";
    Frames(120);
    EXPECT_FALSE(tutorial->InDeathSequence());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Flappy-Hatchling-Tutorial7"), messages.end());

    // One past the goal of 1250.
    tutorial->TutorialPlayerState()->SetCurrentDistance(1251);
    EXPECT_TRUE(tutorial->SuccessDistanceReached());
    messages.clear();
    tutorial->OnGameStateChanged(JetpackRunGameState::Dead);
    EXPECT_FALSE(tutorial->InDeathSequence());
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "Flappy-Hatchling-Tutorial7"), messages.end());

    run->AbortRun();
    // The abort goes back to the start screen exactly once, with an info that tells it the player
    // returns from an event run.
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].first, GameStates::GameStateKey::StartScreen);
    auto back = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(host.ends[0].second);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EntryAction, StartScreen::StartScreenEntryAction::ReturnFromEventRun);
    EXPECT_TRUE(back->CompletedLevel);
    // Neither the event's record nor the director's flag may be set by an abort. Either one could
    // keep the tutorial from showing again.
    EXPECT_FALSE(eventData->played);
    EXPECT_FALSE(director->GetValue(JetpackRunController::JETPACK_RUN_FTUE_KEY));
}

// Ending the tutorial, unlike aborting it, sets both the event's record and the flag. The host is
// then asked for the same custom run with the same info, and with the flag set that next entry
// picks the standard mode.
TEST_F(ControllerFixture, TheTutorialsEndMarksItPlayedAndLoadsTheRunAgain) {
    Enter(false);
    run->EndRun();
    EXPECT_TRUE(eventData->played);
    EXPECT_TRUE(director->GetValue(JetpackRunController::JETPACK_RUN_FTUE_KEY));
    EXPECT_EQ(tutorialEnds, 1);
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].first, GameStates::GameStateKey::CustomRun);
    // The very same object is handed back, not a copy.
    EXPECT_EQ(host.ends[0].second, info);
}

// The score is distance times both multipliers in 32 bits. A slingshot multiplier of 0 is read as
// 1, so 100 * 3 gives 300, while a hatchling multiplier of 0 really gives 0.
TEST(JetpackRunEventState, ScoresWrapAndSpentGemsRepeatTheLastPrice) {
    auto configuration = std::make_shared<GameServer::Common::Models::Events::JetpackRunEventConfiguration>();
    configuration->RespawnCost = {10, 20, 40};
    auto event = std::make_shared<JetpackRunTestsJetpackEvent>();
    event->SetConfiguration(configuration);
    JetpackRunEventState state(event, nullptr, 0, 3, false, 0, Runtime::DateTime());
    EXPECT_EQ(state.CalculateScore(100), 300) << "slingshot 0 counts as 1";
    state.SlingshotScoreMultiplier = 2;
    EXPECT_EQ(state.CalculateScore(100), 600);
    state.HatchlingScoreMultiplier = 0;
    EXPECT_EQ(state.CalculateScore(100), 0);
    // 65536 * 65536 is 2 to the power of 32, whose low 32 bits are all zero, so the score comes
    // out as 0.
    state.HatchlingScoreMultiplier = 65536;
    state.SlingshotScoreMultiplier = 1;
    EXPECT_EQ(state.CalculateScore(65536), 0) << "wraps in 32 bits";
    // Five respawns with three prices: 10, 20 and 40 are used in order, and 40 is repeated for the
    // fourth and the fifth.
    state.RespawnCount = 5;
    EXPECT_EQ(state.GetSpentGems(), (std::vector<int32_t>{10, 20, 40, 40, 40}));
    state.ResetRespawns();
    EXPECT_TRUE(state.GetSpentGems().empty());
    state.SetHiScore(77);
    EXPECT_EQ(state.HiScore, 77);
}

// Puts the standard HUD's view model over the run and collects the countdown texts. The view model
// does nothing until a test, or a view made over it, initializes it.
struct HUDFixture : RunFixture {
    HUDFixture() {
        hud = std::make_unique<JetpackRunStandardHUDViewModel>(run, eventState, clock);
        // The empty text that clears the timer is left out, so `counted` holds just what the
        // player would read.
        texts = hud->LaunchTimerTextChanged().Subscribe([this](const std::string& text) {
            if (!text.empty()) counted.push_back(text);
        });
    }
    std::shared_ptr<JetpackRunEventState> eventState = std::make_shared<JetpackRunEventState>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime::UtcNow());
    std::unique_ptr<JetpackRunStandardHUDViewModel> hud;
    std::vector<std::string> counted;
    Runtime::Connection texts;
};

// The countdown belongs to the view model: it writes 3, 2, 1 and GO! a second apart and then
// releases the slingshot. It starts only if the run is aiming when the view model is initialized.
TEST_F(HUDFixture, AHudMadeWhileAimingCountsDownOnRealTimeAndReleases) {
    Start();
    Engine::Time::SetTimeScale(0.0f);  // the countdown does not follow the game's clock
    hud->Initialize();
    Frames(170);  // 3.4 s: "3" at 1 s, "2" at 2 s, "1" at 3 s
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    // 4.6 s in all, past the fourth second, at which GO! appears and the slingshot is released.
    Frames(60);
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Release);
    // 5.8 s in all, by which time GO! has been taken away again.
    Frames(60);
    EXPECT_EQ(hud->LaunchTimerText(), "");
    int32_t sounds = 0;
    for (const auto& [name, object] : audio->posted)
        if (name.rfind("CustomRun/JetPackRun/Countdown/", 0) == 0) ++sounds;
    // One countdown sound for each of the four texts.
    EXPECT_EQ(sounds, 4);

    // One made in another state does not count.
    Frames(60);
    counted.clear();
    JetpackRunStandardHUDViewModel late(run, eventState, clock);
    auto lateTexts = late.LaunchTimerTextChanged().Subscribe([this](const std::string& text) {
        if (!text.empty()) counted.push_back(text);
    });
    late.Initialize();
    // 6 s would be enough for a whole countdown, so the empty list shows that none was started.
    Frames(300);
    EXPECT_TRUE(counted.empty());
    late.Deinitialize();
}

// Deinitialize must stop a countdown that is under way. A leftover one would release the
// slingshot, or a respawned bird, after its HUD has gone.
TEST_F(HUDFixture, TornDownMidCountItReleasesNothing) {
    Start();
    hud->Initialize();
    // 2.4 s: "3" and "2" have been shown, and the release at 4 s is still to come.
    Frames(120);
    hud->Deinitialize();
    // Far beyond the moment at which the stopped countdown would have released the slingshot.
    Frames(300);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);

    // Nor does the respawn countdown.
    auto second = std::make_unique<JetpackRunStandardHUDViewModel>(run, eventState, clock);
    second->Initialize();
    // The run is still aiming, so the second view model counts from the start and releases within
    // these 6 s.
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    run->RespawnPlayer(-100);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
    // Stops the respawn countdown midway, in the same manner as above.
    Frames(120);
    second->Deinitialize();
    Frames(300);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
}

// A resume raises the time scale over several frames. A pause that comes in between must cancel
// that ramp, or the ramp would go on to set the time running under an open pause menu.
TEST_F(HUDFixture, PausingDuringAResumeStopsTheResume) {
    Start();
    hud->Initialize();
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    EXPECT_TRUE(hud->CanPause());
    hud->PauseRun();
    EXPECT_FALSE(hud->CanPause());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    hud->ResumeRun();
    // 0.4 s into the resume, where the scale has left 0.
    Frames(20);
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
    hud->PauseRun();
    // Longer than a whole resume, as the same 60 frames complete one further down, so a ramp still
    // at work would show.
    Frames(60);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the stopped resume raises the scale no more";
    hud->ResumeRun();
    Frames(60);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(hud->CanPause());
    hud->Deinitialize();
}

// The grace period is taken off the end date. With 60 s of grace and an end date 359 s ahead, 299
// s are left, which is below five minutes and so is shown. At exactly 300 s the time is still
// hidden.
TEST_F(HUDFixture, TheEventTimeShowsBelowFiveMinutesAndIsNeverNegative) {
    auto event = std::make_shared<JetpackRunTestsJetpackEvent>();
    event->GracePeriod = Runtime::TimeSpan::FromSeconds(60.0);
    eventState->Event = event;
    struct Case {
        double left;
        bool shown;
        bool up;
    };
    for (const Case& c :
         {Case{300.0, false, false}, Case{299.0, true, false}, Case{0.0, false, true}, Case{-50.0, false, true}}) {
        // The grace period is added here so that `left` is what the HUD should find. For -50 the
        // end date is 10 s ahead, yet the time is up and the remaining time reads 0.
        event->EndDate = clock->now.AddSeconds(60.0 + c.left);
        EXPECT_EQ(hud->ShowsEventTime(), c.shown) << c.left;
        EXPECT_EQ(hud->IsTimeUp(), c.up) << c.left;
        EXPECT_DOUBLE_EQ(hud->TimeRemaining().TotalSeconds(), std::max(0.0, c.left));
    }
}

// The goal distance is the last constructor argument, 100, so 50 gives half the progress. At the
// goal pausing is switched off, even though the run is still in flight.
TEST_F(HUDFixture, TheTutorialsProgressCountsFromTheLastRespawnAndEndsItsPausing) {
    Start();
    JetpackRunFtueHUDViewModel tutorial(run, eventState, clock, 100);
    tutorial.Initialize();
    // The tutorial's own countdown releases the slingshot within these 6 s. The fixture's `hud` is
    // never initialized here, so it takes no part.
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    // Set directly, with no frame stepped before the checks, since a frame would write the flown
    // distance over it.
    playerState->SetCurrentDistance(50);
    EXPECT_FLOAT_EQ(tutorial.CompletionFactor(), 0.5f);
    EXPECT_TRUE(tutorial.CanPause());
    playerState->SetCurrentDistance(100);
    EXPECT_FLOAT_EQ(tutorial.CompletionFactor(), 1.0f);
    EXPECT_FALSE(tutorial.CanPause());
    tutorial.Deinitialize();
}

// A player with nothing but a wallet. A withdrawal succeeds when the gems suffice and then lowers
// the wallet, as the offers expect.
struct JetpackRunTestsFakePlayer final : Player::IPlayerTransactions {
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string&) override {
        // Noted before the gems are checked, so the list counts attempts, refused ones included.
        withdrawals.emplace_back(amount, type);
        if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
        wallet->Gems -= amount;
        return Player::PurchaseStatus::Success;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    std::vector<std::pair<int32_t, Player::InventoryChangeType>> withdrawals;
};

// The pet's food behind both of its interfaces. It starts at 5, so that a sum can be told from a
// plain overwrite, and `visual` tells whether the last update was meant to be seen.
struct JetpackRunTestsFakeFood final : IHatchlingFood, IFoodController {
    int32_t PlayerFood() const override { return food; }
    void UpdatePlayerFood(int32_t value, bool disableVisualUpdate) override {
        food = value;
        visual = !disableVisualUpdate;
    }
    void UpdateDailyFood(const std::optional<DailyFoodList>&) override {}
    std::optional<DailyFoodList> DailyFood() const override { return std::nullopt; }
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource) const override { return {}; }
    std::optional<FoodEntry> GetFoodBySource(FoodSource) const override { return std::nullopt; }
    int32_t food = 5;
    bool visual = false;
};

// Puts the view models of the respawn offer and of the debrief over the run, with a wallet of 100
// gems and prices of 10, 20 and 40. The bus handlers keep what the gem bar and the inventory are
// told.
struct EndScreensFixture : RunFixture {
    EndScreensFixture() {
        auto configuration = std::make_shared<GameServer::Common::Models::Events::JetpackRunEventConfiguration>();
        configuration->RespawnCost = {10, 20, 40};
        event->SetConfiguration(configuration);
        eventState->Event = event;
        eventState->HatchlingScoreMultiplier = 1;
        player->wallet->Gems = 100;
        bus->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
            [this](const Core::Player::Wallets::UpdateGemsVisually& e) { gemBar.emplace_back(e.From, e.To); });
        bus->RegisterHandler<Player::InventoryChangeEventArgs>(
            [this](const Player::InventoryChangeEventArgs& e) { changes.push_back(e); });
    }
    // Kills the bird. The run must be in flight, because a hit in another state does not kill and
    // the assertion would fail.
    void Crash() {
        sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
        ASSERT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    }
    // `food` is passed twice because it fills two parameters, one for each of its interfaces. The
    // view model reads the live run, so one made early still follows later changes.
    JetpackRunDebriefScreenViewModel Debrief() {
        return JetpackRunDebriefScreenViewModel(run, eventState, food, food, clock, bus);
    }

    std::shared_ptr<JetpackRunTestsJetpackEvent> event = std::make_shared<JetpackRunTestsJetpackEvent>();
    std::shared_ptr<JetpackRunEventState> eventState = std::make_shared<JetpackRunEventState>();
    // Hides RunFixture::player. In this fixture and the ones derived from it `player` is the owner
    // of the wallet, not the bird.
    std::shared_ptr<JetpackRunTestsFakePlayer> player = std::make_shared<JetpackRunTestsFakePlayer>();
    std::shared_ptr<JetpackRunTestsFakeFood> food = std::make_shared<JetpackRunTestsFakeFood>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime::UtcNow());
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::vector<std::pair<int32_t, int32_t>> gemBar;
    std::vector<Player::InventoryChangeEventArgs> changes;
};

// The price follows the number of respawns bought so far, and the last price is used from then on.
// Restarting through the debrief sets the count back, so the next offer costs 10 again.
TEST_F(EndScreensFixture, RespawnsCostMoreEachTimeUntilTheLastPriceAndARetryStartsAgain) {
    player->wallet->Gems = 200;
    Start();
    FlyUntil(400.0f);
    std::vector<int32_t> prices;
    for (int32_t i = 0; i < 4; ++i) {
        Crash();
        // Each death gets a new offer, because an offer sells a single respawn.
        JetpackRunRespawnPopupViewModel offer(run, eventState, player, bus);
        prices.push_back(offer.RespawnCost());
        ASSERT_EQ(offer.PurchaseRespawn(), Player::PurchaseStatus::Success);
        EXPECT_EQ(offer.PurchaseRespawn(), Player::PurchaseStatus::Failed) << "one respawn per offer";
        offer.RespawnPlayer();
        // Calling it a second time must not move the bird back twice or change the state.
        offer.RespawnPlayer();
        EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
        // Puts the bird back in flight, so that the next round's hit counts as a crash.
        run->ReleaseRespawnedPlayer(0.0f);
        Frames(5);
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{10, 20, 40, 40}));
    // 10 + 20 + 40 + 40 is 110. The refused second purchases cost nothing and, as the four
    // withdrawals show, did not even reach the wallet.
    EXPECT_EQ(player->wallet->Gems, 200 - 110);
    ASSERT_EQ(player->withdrawals.size(), 4u);
    EXPECT_EQ(player->withdrawals[0].second, Player::InventoryChangeType::JetpckRunRespawn);
    EXPECT_EQ(gemBar.front(), std::make_pair(200, 190));

    Crash();
    JetpackRunDebriefScreenViewModel debrief = Debrief();
    debrief.RestartRun();
    Frames(3);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    EXPECT_EQ(JetpackRunRespawnPopupViewModel(run, eventState, player, bus).RespawnCost(), 10);
}

// Covers an offer that cannot be paid and one that is declined. RespawnPlayer acts only after a
// successful purchase, so in both cases the bird stays dead.
TEST_F(EndScreensFixture, TooFewGemsOrADeclinedOfferChargeNothingAndBringNothingBack) {
    Start();
    FlyUntil(300.0f);
    Crash();
    // Half of the first price of 10.
    player->wallet->Gems = 5;
    JetpackRunRespawnPopupViewModel poor(run, eventState, player, bus);
    EXPECT_EQ(poor.PurchaseRespawn(), Player::PurchaseStatus::Failed);
    EXPECT_FALSE(poor.IsRespawnPurchased());
    EXPECT_EQ(eventState->RespawnCount, 0);
    poor.RespawnPlayer();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    EXPECT_EQ(player->wallet->Gems, 5);
    EXPECT_TRUE(gemBar.empty());

    JetpackRunRespawnPopupViewModel declined(run, eventState, player, bus);
    declined.RespawnPlayer();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    // The one attempt belongs to the offer that could not be paid. Declining adds none.
    EXPECT_EQ(player->withdrawals.size(), 1u);
}

// With a record of 2000, 1500 is still close enough to count as almost a new record and 1499 is
// not. 2001 beats it.
TEST_F(EndScreensFixture, TheDistanceStatusComparesWithTheRecord) {
    Start();
    playerState->SetRecordDistance(2000);
    JetpackRunRespawnPopupViewModel offer(run, eventState, player, bus);
    struct Case {
        int32_t distance;
        JetpackRunRespawnPopupViewModel::DistanceStatus status;
    };
    for (const Case& c : {Case{1500, JetpackRunRespawnPopupViewModel::DistanceStatus::AlmostNewRecord},
                          Case{1499, JetpackRunRespawnPopupViewModel::DistanceStatus::Other},
                          Case{2001, JetpackRunRespawnPopupViewModel::DistanceStatus::NewRecord}}) {
        playerState->SetCurrentDistance(c.distance);
        EXPECT_EQ(offer.CurrentDistanceStatus(), c.status) << c.distance;
    }
}

// A score has to be higher than the high score to count as new. Restarting is refused while the
// run is aiming, and the exception carries an exact text.
TEST_F(EndScreensFixture, AnEqualScoreIsNoNewHighScoreAndRestartingOutsideADeathFails) {
    Start();
    JetpackRunDebriefScreenViewModel debrief = Debrief();
    try {
        debrief.RestartRun();
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Reset run is only allowed during JetpackRun.GameState == GameState.Dead.");
    }
    FlyUntil(300.0f);
    Crash();
    // Reading the score after the crash gives the final one, which then serves as an equal, and
    // one lower as a beaten, high score.
    eventState->HiScore = debrief.Score();
    EXPECT_FALSE(debrief.IsNewHiScoreReached());
    const int32_t kept = eventState->HiScore;
    eventState->HiScore = kept - 1;
    EXPECT_TRUE(debrief.IsNewHiScoreReached());
    eventState->HiScore = kept;
    debrief.RestartRun();
    // The restart must keep a high score that was merely equalled.
    EXPECT_EQ(eventState->HiScore, kept);
}

// The pickups of the run are added to the pet's food and reported once as an inventory change.
// With no pickups there is neither an addition nor a report.
TEST_F(EndScreensFixture, TheRunsApplesGoToThePetsFoodAndOnlyAPositiveCountIsReported) {
    Start();
    JetpackRunDebriefScreenViewModel debrief = Debrief();
    debrief.UpdateClientFood();
    EXPECT_EQ(food->food, 5);
    EXPECT_TRUE(changes.empty());
    playerState->ConsumePickup(3);
    // One apple has a message of its own; from the second on the plural is used.
    EXPECT_STREQ(JetpackRunRewardMessageKey(debrief.PickupsConsumedThisRun()), "Apples-Collected-Singular");
    playerState->ConsumePickup(4);
    EXPECT_STREQ(JetpackRunRewardMessageKey(debrief.PickupsConsumedThisRun()), "Apples-Collected");
    debrief.UpdateClientFood();
    // 5 to begin with and the two apples taken.
    EXPECT_EQ(food->food, 7);
    EXPECT_TRUE(food->visual);
    ASSERT_EQ(changes.size(), 1u);
    // The number of apples travels in this field, and the currency type tells that it means
    // apples.
    EXPECT_EQ(changes[0].HardCurrencyDelta, 2);
    EXPECT_EQ(changes[0].Type, Player::InventoryChangeType::JetpackRun);
    EXPECT_EQ(changes[0].CurrencyType, Player::InventoryChangeCurrencyType::Apples);
    EXPECT_TRUE(changes[0].Details.empty());
    EXPECT_FALSE(changes[0].Context.has_value());
}

// The transition writes its progress into the animator as TransitionFactor, asks for the reset
// once, and removes itself after a second. All of it goes on real time, which the time scale of 0
// proves.
TEST_F(EndScreensFixture, TheResetTransitionWipesOverASecondOfRealTimeAndResetsOnce) {
    Engine::Time::SetTimeScale(0.0f);
    Engine::GameObject* object = Engine::GameObject::Create("Clouds");
    auto* animator = object->AddComponent<Engine::Animator>();
    // A controller with the parameter but without clips. No animation can signal the reset, so the
    // test calls OnResetRun itself.
    animator->SetController(Engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "TransitionFactor", "type": "Float"}], "clips": [], "layers": []})", "Clouds"));
    auto* transition = object->AddComponent<GUIJetpackRunResetTransition>();
    transition->m_animator = animator;
    int32_t resets = 0;
    auto reset = transition->ResetRun().Subscribe([&] { ++resets; });
    Engine::Ref<GUIJetpackRunResetTransition> alive(transition);
    Frames(25);
    // 0.48 is 24 frames of 0.02 s, and the tolerance leaves room for a frame more or less.
    EXPECT_NEAR(animator->GetFloat("TransitionFactor"), 0.48f, 0.03f);
    transition->OnResetRun();
    // The second signal must be ignored, or the run would be reset twice.
    transition->OnResetRun();
    EXPECT_EQ(resets, 1);
    // 55 frames in all, 1.1 s, so the transition has passed its second and destroyed its object.
    Frames(30);
    EXPECT_FALSE(alive);
    EXPECT_EQ(audio->posted.front().first, "CustomRun/JetPackRun/Clouds");
}

// Start is not called, so no screens are registered and the controller works alone: it starts the
// run from its editor configuration, makes its own event manager, and registers an event service
// that answers without a server.
TEST_F(RunFixture, TheRunSceneOnItsOwnSetsUpItsEditorRunAndOfflineServices) {
    auto* controller = Engine::GameObject::Create("Controller")->AddComponent<JetpackRunController>();
    controller->m_jetpackRun = run;
    controller->m_editorRunConfiguration = JetpackRunTestsCourse();
    controller->m_playerConfiguration = playerConfiguration;
    Frames(4);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    // There is no event here, so neither the standard mode nor the tutorial is in charge of the
    // run.
    EXPECT_EQ(controller->Mode(), nullptr);
    EXPECT_EQ(run->PlayerState().HatchlingLevel, 1);
    // 194 frames in all, 3.88 s, still short of the release. The next 20 take it to 4.28 s.
    Frames(190);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    Frames(20);
    EXPECT_NE(run->GameState(), JetpackRunTestsState::Aim) << "released after 4 s of clock";
    ASSERT_NE(::ServiceLocator<GameStates::IEventManager>::Service(), nullptr);
    auto service = std::dynamic_pointer_cast<EditorJetpackRunEventService>(
        ::ServiceLocator<Online::IJetpackRunEventService>::Service());
    ASSERT_NE(service, nullptr);

    auto progress = service->GetProgress(Runtime::Guid());
    // The offline service returns finished tasks, so the results can be read at once.
    ASSERT_TRUE(progress->IsCompleted());
    const auto& answer = progress->Result().Response.Progress;
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->GlobalLeaderboard.size(), 1u);
    EXPECT_EQ(answer->GlobalLeaderboard[0].Score, 400);
    EXPECT_EQ(answer->GlobalLeaderboard[0].HatchlingName, "Mock Hatchling");
    EXPECT_EQ(answer->AttemptState->RemainingRetries, 3);
    EXPECT_EQ(service->Start(Runtime::Guid())->Result().Response.Context->HatchlingName, "HatchlingName");
    EXPECT_EQ(service->Complete(Runtime::Guid(), {})->Result().Response.AttemptState->RemainingRetries, 3);
    // These two are not offered offline and throw from the call itself, not through the returned
    // task.
    EXPECT_THROW((void)service->Claim(Runtime::Guid()), Runtime::NotImplementedException);
    EXPECT_THROW((void)service->ResetRetries(Runtime::Guid()), Runtime::NotImplementedException);
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(nullptr);
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack

namespace Brask::Tezra::Pet::Jetpack {
namespace {

using JetpackRunTestsState = JetpackRunGameState;

// The standard run's sequence after a crash -------------------------------------------------------

struct JetpackRunTestsFakeEndOfRunScreens final : IJetpackRunEndOfRunScreens {
    // The routine ends without waiting for a frame, as if the popup had been closed at once. With
    // `buyRespawn` the purchase is marked as done directly, so no gems and no player are needed.
    Engine::Routine ShowRespawnPopup(std::shared_ptr<JetpackRunRespawnPopupViewModel> viewModel) override {
        shown.push_back("respawn");
        if (buyRespawn) viewModel->OnPurchaseRespawnCompleted();
        co_return;
    }
    Engine::Routine ShowRewardScreen(std::shared_ptr<JetpackRunDebriefScreenViewModel> viewModel) override {
        shown.push_back("reward " + std::to_string(viewModel->PickupsConsumedThisRun()));
        // The real reward screen feeds the pet while it is open. The fake has to do it too, or the
        // apples would be lost to the test.
        viewModel->UpdateClientFood();
        co_return;
    }
    // Normally signals the reset at once, as if the clouds already covered the level. With
    // `holdReset` the signal is kept, so a test can look at the run while it waits.
    void ShowResetTransition(std::function<void()> onResetRun) override {
        shown.push_back("transition");
        if (holdReset) heldReset = std::move(onResetRun);
        else onResetRun();
    }
    bool buyRespawn = false;
    bool holdReset = false;  // keep the clouds' reset signal for the test to give
    std::function<void()> heldReset;
    std::vector<std::string> shown;
};

// Writes each analytics call as one line of text, so a test compares plain strings. Of the spent
// gems only the number of entries is kept.
struct JetpackRunTestsRecordingRunAnalytics final : IJetpackRunRunAnalytics {
    void LogRunStarted(const std::string& key, const std::string& entryType) override {
        log.push_back("started " + key + " " + entryType);
    }
    void LogRunFinished(const std::string& key, const std::string& entryType, int32_t score, const std::string& outcome,
                        Runtime::DateTime, const std::vector<int32_t>& gems) override {
        log.push_back("finished " + key + " " + entryType + " " + std::to_string(score) + " " + outcome + " " +
                      std::to_string(gems.size()));
    }
    std::vector<std::string> log;
};

// Each score screen closes at once but leaves its context behind. Through the context's callbacks
// a test can press retry or leave later.
struct JetpackRunTestsFakeEventScreens final : IJetpackRunEventScreens {
    std::shared_ptr<IJetpackRunRunAnalytics> CreateAnalyticsLogger(const JetpackRunEventPtr&) override {
        return analytics;
    }
    Engine::Routine ShowScoreScreen(const JetpackRunEventPtr&, JetpackRunScoreScreenViewContext context) override {
        contexts.push_back(std::move(context));
        co_return;
    }
    std::shared_ptr<JetpackRunTestsRecordingRunAnalytics> analytics =
        std::make_shared<JetpackRunTestsRecordingRunAnalytics>();
    std::vector<JetpackRunScoreScreenViewContext> contexts;
};

// ControllerFixture with scripted screens for what follows a crash. They are set before a test
// calls Enter, so the standard mode and the tutorial both find them.
struct EndOfRunFixture : ControllerFixture {
    EndOfRunFixture() {
        ::ServiceLocator<IJetpackRunEventScreens>::SetService(eventScreens);
        controller->EndOfRunScreens = screens;
    }
    ~EndOfRunFixture() override { ::ServiceLocator<IJetpackRunEventScreens>::SetService(nullptr); }

    // Crashes the bird and gives the sequence after a death 2 s, in which the fake screens open
    // and close without taking time of their own.
    void CrashAndWait() {
        sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
        ASSERT_EQ(run->GameState(), JetpackRunTestsState::Dead);
        Frames(100);  // past the end-of-run delay
    }

    std::shared_ptr<JetpackRunTestsFakeEndOfRunScreens> screens =
        std::make_shared<JetpackRunTestsFakeEndOfRunScreens>();
    std::shared_ptr<JetpackRunTestsFakeEventScreens> eventScreens = std::make_shared<JetpackRunTestsFakeEventScreens>();
};

// Follows the whole path after a crash: the offer is declined, there are no apples to show, the
// score screen appears, and retrying starts a new attempt. Each attempt is logged with where it
// was entered from, first the lobby and then the retry.
TEST_F(EndOfRunFixture, ADeclinedRespawnWithoutApplesGoesStraightToTheScoreScreenAndARetryStartsOver) {
    Enter(true);
    FlyUntil(300.0f);
    ASSERT_EQ(eventScreens->analytics->log, (std::vector<std::string>{"started JetpackRun Lobby"}));
    CrashAndWait();
    const int32_t distance = run->PlayerState().CurrentDistance();
    EXPECT_EQ(screens->shown, (std::vector<std::string>{"respawn"})) << "no apples, no reward screen";
    ASSERT_EQ(eventScreens->contexts.size(), 1u);
    // The reference points into a vector that the second crash will add to, which may move its
    // elements. It must not be used after that.
    const JetpackRunScoreScreenViewContext& context = eventScreens->contexts[0];
    EXPECT_EQ(context.Distance, distance);
    // The two multipliers of the event state, 2 and 3.
    EXPECT_EQ(context.Score, distance * 2 * 3);
    ASSERT_EQ(eventScreens->analytics->log.size(), 2u);
    // The log gets the plain distance, not the multiplied score.
    EXPECT_EQ(eventScreens->analytics->log[1], "finished JetpackRun Lobby " + std::to_string(distance) + " new 0");

    // Goes through the transition, whose fake signals the reset at once, so the run is aiming
    // again without a frame being stepped.
    context.RetryRun();
    EXPECT_TRUE(playerState->IsRetry);
    EXPECT_EQ(screens->shown.back(), "transition");
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
    EXPECT_EQ(info->EventState->HiScore, distance * 6) << "the better run raised the high score";
    FlyUntil(300.0f);
    EXPECT_EQ(eventScreens->analytics->log.back(), "started JetpackRun Try Again");

    CrashAndWait();
    // The second attempt has its own context, and its EndRun sends the host back to the start
    // screen.
    ASSERT_EQ(eventScreens->contexts.size(), 2u);
    eventScreens->contexts[1].EndRun();
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].first, GameStates::GameStateKey::StartScreen);
}

// A bought respawn skips the reward and the score screen. The transition's signal brings the bird
// back, and the purchase is counted in the event state.
TEST_F(EndOfRunFixture, ABoughtRespawnResumesBehindTheClouds) {
    screens->buyRespawn = true;
    Enter(true);
    FlyUntil(300.0f);
    CrashAndWait();
    EXPECT_EQ(screens->shown, (std::vector<std::string>{"respawn", "transition"}));
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
    EXPECT_EQ(info->EventState->RespawnCount, 1);
    EXPECT_TRUE(eventScreens->contexts.empty());
}

// The bird must not jump back in plain sight: it stays dead until the clouds signal that they
// cover the level.
TEST_F(EndOfRunFixture, ATutorialDeathRespawnsBehindTheCloudsWhenTheyCoverTheLevel) {
    screens->holdReset = true;
    Enter(false);
    ASSERT_NE(Tutorial(), nullptr);
    // 20 units of flight, below the 38 at which the first advisor would take over and stop the
    // time.
    FlyUntil(run->RunState().Distance + 20.0f);  // short of the first advisor
    sensor->RaiseTrigger({-80.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Dead);
    // 4 s, ample for the death sequence to reach the transition, which then holds for as long as
    // the signal is kept back.
    Frames(200);
    ASSERT_EQ(screens->shown, (std::vector<std::string>{"transition"}));
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Dead) << "the bird waits for the clouds";
    ASSERT_TRUE(screens->heldReset);
    screens->heldReset();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Respawn);
}

// With apples taken, the reward screen comes between the declined offer and the score screen. One
// apple takes the food from 5 to 6.
TEST_F(EndOfRunFixture, ApplesTakenShowTheRewardScreenWhichFeedsThePet) {
    auto food = std::make_shared<JetpackRunTestsFakeFood>();
    ::ServiceLocator<IHatchlingFood>::SetService(food);
    Enter(true);
    FlyUntil(300.0f);
    run->PlayerState().ConsumePickup(4);
    CrashAndWait();
    ::ServiceLocator<IHatchlingFood>::SetService(nullptr);
    EXPECT_EQ(screens->shown, (std::vector<std::string>{"respawn", "reward 1"}));
    EXPECT_EQ(food->food, 6);
    EXPECT_EQ(eventScreens->contexts.size(), 1u);
}

// Without the service there is no screen on which the player could choose, so the run must leave
// for the start screen by itself.
TEST_F(EndOfRunFixture, WithoutTheEventsScoreScreenTheRunEndsInsteadOfHanging) {
    ::ServiceLocator<IJetpackRunEventScreens>::SetService(nullptr);
    Enter(true);
    FlyUntil(300.0f);
    CrashAndWait();
    ASSERT_EQ(host.ends.size(), 1u);
    EXPECT_EQ(host.ends[0].first, GameStates::GameStateKey::StartScreen);
}

// Answers Complete and Start with what the test sets and keeps what was sent.
struct JetpackRunTestsScriptedEventService final : Online::IJetpackRunEventService {
    template <class T>
    static Online::RestTask<T> Answer(T response, bool ok) {
        // The response is filled even when the answer is an error. A caller that read it without
        // looking at the error would take the claimed apples, and the test of a failed post relies
        // on this to catch it.
        Online::HttpResponse<T> answer;
        answer.Response = std::move(response);
        if (!ok) answer.Error = Online::DetailedErrorResponse{};
        return BraskTask<Online::HttpResponse<T>>::FromResult(std::move(answer));
    }
    Online::RestTask<Online::JetpackHttp::JetpackRunProgressResponse> GetProgress(Runtime::Guid) override {
        return Answer(Online::JetpackHttp::JetpackRunProgressResponse{}, false);
    }
    Online::RestTask<Online::JetpackHttp::JetpackRunStartResponse> Start(Runtime::Guid) override {
        ++starts;
        return Answer(Online::JetpackHttp::JetpackRunStartResponse{}, ok);
    }
    Online::RestTask<Online::JetpackHttp::JetpackRunCompleteResponse> Complete(
        Runtime::Guid, const Online::JetpackHttp::JetpackRunCompleteRequest& request) override {
        // Kept before the answer is chosen, so failed and held posts are counted as well.
        sent.push_back(request);
        Online::JetpackHttp::JetpackRunCompleteResponse response;
        response.AttemptState.emplace();
        response.AttemptState->ApplesClaimed = claimed;
        // Returns an unfinished task, and the test plays the slow server by completing `held`
        // later.
        if (hold) {
            held = std::make_shared<BraskTask<Online::HttpResponse<Online::JetpackHttp::JetpackRunCompleteResponse>>>();
            return held;
        }
        return Answer(std::move(response), ok);
    }
    Online::RestTask<std::string> Claim(Runtime::Guid) override { return Answer(std::string(), false); }
    Online::RestTask<std::string> Clear(Runtime::Guid, Runtime::Guid) override { return Answer(std::string(), false); }
    Online::RestTask<Online::JetpackHttp::JetpackRunRespawnResponse> Respawn(
        Runtime::Guid, const Online::JetpackHttp::JetpackRunRespawnRequest&) override {
        return Answer(Online::JetpackHttp::JetpackRunRespawnResponse{}, false);
    }
    Online::RestTask<Online::JetpackHttp::JetpackRunResetRetriesResponse> ResetRetries(Runtime::Guid) override {
        return Answer(Online::JetpackHttp::JetpackRunResetRetriesResponse{}, false);
    }
    bool ok = true;
    std::vector<int32_t> claimed;
    int32_t starts = 0;
    std::vector<Online::JetpackHttp::JetpackRunCompleteRequest> sent;
    // Complete answers only when the test completes `held`.
    bool hold = false;
    Online::RestTask<Online::JetpackHttp::JetpackRunCompleteResponse> held;
};

// Posting and fetching a ticket are allowed only after a death. The failed post must leave the
// pickups alone, while a successful one replaces them with those the server accepted.
TEST_F(EndScreensFixture, PostingTheScoreSendsTheRunAndTakesTheServersApplesOnlyOnSuccess) {
    auto service = std::make_shared<JetpackRunTestsScriptedEventService>();
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(service);
    eventState->HatchlingScoreMultiplier = 2;
    Start();
    JetpackRunDebriefScreenViewModel early = Debrief();
    // The inner catch checks the text and throws on, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                early.PostScore();
            } catch (const Runtime::InvalidOperationException& e) {
                EXPECT_STREQ(e.what(),
                             "Posting run score is only allowed during JetpackRun.GameState == GameState.Dead.");
                throw;
            }
        },
        Runtime::InvalidOperationException);
    EXPECT_THROW(
        {
            try {
                early.RefreshTicket();
            } catch (const Runtime::InvalidOperationException& e) {
                EXPECT_STREQ(e.what(),
                             "Getting a new ticket is only allowed during JetpackRun.GameState == GameState.Dead.");
                throw;
            }
        },
        Runtime::InvalidOperationException);

    FlyUntil(300.0f);
    run->PlayerState().ConsumePickup(3);
    run->PlayerState().ConsumePickup(7);
    Crash();
    JetpackRunDebriefScreenViewModel debrief = Debrief();

    service->ok = false;
    // Apple 1 was never taken, so it could only come from the failed answer.
    service->claimed = {1};
    EXPECT_EQ(debrief.PostScore()->Result(), BraskTaskResult::Error());
    EXPECT_EQ(run->PlayerState().ConsumedPickups(), 2) << "a failed post keeps the apples taken";
    EXPECT_EQ(debrief.RefreshTicket()->Result(), BraskTaskResult::Error());

    service->ok = true;
    // The server accepts just one of the two apples sent, 3 and not 7, and the player state must
    // follow it.
    service->claimed = {3};
    EXPECT_EQ(debrief.PostScore()->Result(), BraskTaskResult::Success());
    // The failed post was sent too, so the successful one is the second entry.
    ASSERT_EQ(service->sent.size(), 2u);
    ASSERT_TRUE(service->sent[1].Context.has_value());
    EXPECT_EQ(service->sent[1].Context->Distance, debrief.Distance());
    EXPECT_EQ(service->sent[1].Context->Score, debrief.Distance() * 2);
    EXPECT_EQ(service->sent[1].Context->ApplesClaimed, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(service->sent[1].Context->TicketId, Runtime::Guid());
    EXPECT_EQ(run->PlayerState().ConsumedPickupIndecies(), (std::set<int32_t>{3}));
    EXPECT_EQ(debrief.RefreshTicket()->Result(), BraskTaskResult::Success());
    // One failed ticket and one good one. The early call threw before it reached the service.
    EXPECT_EQ(service->starts, 2);
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(nullptr);
}

struct JetpackRunTestsRecordingGemShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        entries.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
    std::vector<Shop::IAPScreenEntryPointType> entries;
};

// Buying gems goes through the shop service and returns its task, which the recording shop
// completes at once.
TEST_F(EndScreensFixture, BuyingGemsOpensTheGemShopAtTheJetpackRunsEntry) {
    auto shop = std::make_shared<JetpackRunTestsRecordingGemShop>();
    ::ServiceLocator<Shop::IGemShopFactory>::SetService(shop);
    JetpackRunRespawnPopupViewModel offer(run, eventState, player, bus);
    EXPECT_TRUE(offer.PurchaseCurrency().IsCompleted());
    ::ServiceLocator<Shop::IGemShopFactory>::SetService(nullptr);
    ASSERT_EQ(shop->entries.size(), 1u);
    // Compares the number itself, so that reordering the enum is noticed here.
    EXPECT_EQ(static_cast<int32_t>(shop->entries[0]), 21);
}

// The HUD's effects ------------------------------------------------------------------------------

TEST(JetpackRunHUDEffects, TheRecordBurstGoesAfterItsGameTimeAndTheTrailArrivesOnce) {
    Engine::EngineLoop loop;
    auto* record = Engine::GameObject::Create("Record")->AddComponent<GUIJetpackRunRecordEffect>();
    Engine::Ref<GUIJetpackRunRecordEffect> recordRef(record);
    // 490 frames are 9.8 s and the next 20 reach 10.2 s, on either side of the 10 s the burst
    // lasts.
    for (int i = 0; i < 490; ++i) loop.Step(0.02);
    EXPECT_NE(recordRef.Get(), nullptr) << "still there at 9.8 s";
    for (int i = 0; i < 20; ++i) loop.Step(0.02);
    EXPECT_EQ(recordRef.Get(), nullptr);

    Engine::GameObject* trailObject = Engine::GameObject::Create("Trail");
    auto* trail = trailObject->AddComponent<GUIJetpackRunPickupTrailEffect>();
    Engine::GameObject* from = Engine::GameObject::Create("From");
    Engine::GameObject* to = Engine::GameObject::Create("To");
    trail->m_tweenFrom = from->Transform();
    trail->m_tweenTo = to->Transform();
    auto* mover = trailObject->AddComponent<Engine::PositionTween>();
    mover->SetDuration(0.2f);
    trail->m_tween = trailObject->AddComponent<Engine::PlayTween>();
    // A Ref turns null when its object is destroyed, so it can be read safely after the trail has
    // gone, unlike the raw pointer.
    Engine::Ref<GUIJetpackRunPickupTrailEffect> trailRef(trail);
    loop.Step(0.02);
    int arrived = 0;
    // Trigger moves both end points at once, but the callback has to wait until the tween has
    // finished.
    trail->Trigger({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, [&] { ++arrived; });
    EXPECT_EQ(from->Transform()->Position(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(to->Transform()->Position(), (Engine::Vector3{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(arrived, 0);
    // 0.6 s against a tween of 0.2 s, so a callback that came more than once would be counted.
    for (int i = 0; i < 30; ++i) loop.Step(0.02);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(trailRef.Get(), nullptr);
}

// Frames of 0.02 s mean 50 a second. The counter needs some time to measure, and gets 1.4 s.
TEST(JetpackRunHUDEffects, TheFrameRateOverlayMeasuresOnRealTimeAndDrawsAtTheTopRight) {
    Engine::EngineLoop loop;
    Engine::Screen::SetResolution(1000, 600);
    auto* counter = Engine::GameObject::Create("FPS")->AddComponent<FPSCounter>();
    for (int i = 0; i < 70; ++i) loop.Step(0.02);
    EXPECT_NEAR(counter->Fps(), 50.0f, 1.0f);
    Engine::ImmediateGui::Clear();
    // Called by hand after clearing the list, so that the one label found is the counter's own.
    counter->OnGUI();
    ASSERT_EQ(Engine::ImmediateGui::DrawnLabels().size(), 1u);
    const auto& label = Engine::ImmediateGui::DrawnLabels()[0];
    // On a screen 1000 wide, a label at 750 with a width of 200 ends 50 short of the right edge.
    EXPECT_EQ(label.position.x, 750.0f);
    EXPECT_EQ(label.position.y, 50.0f);
    EXPECT_EQ(label.position.width, 200.0f);
    EXPECT_EQ(label.style.fontSize, 40);
    EXPECT_EQ(label.text.substr(0, 2), "50");
    Engine::ImmediateGui::Clear();
    // Removed so that the counter draws nothing in later tests.
    Engine::Object::Destroy(counter->GameObject());
    loop.Step(0.02);
}

// Takes the place of the price label that the templates name. The price starts at -1, so one that
// was never set can be told from a price of 0.
struct JetpackRunTestsRecordingPriceLabel final : Shop::GUIPriceLabel {
    void SetGemPrice(int32_t value, bool, bool) override { price = value; }
    void SetFoodPrice(int32_t, bool, bool) override {}
    int32_t price = -1;
};

// The shipped templates, with the components they name and the coordinator their buttons use.
struct JetpackRunTestsShippedTemplates {
    // The component names must be registered before a template is loaded, because the templates
    // refer to them by name. The resource root then points at the assets in the source tree, so
    // these tests read the real template files.
    JetpackRunTestsShippedTemplates() {
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Gameplay::RegisterRunHudSceneComponents();
        // The respawn popup test casts its label to this recording class, so this name must not
        // have been registered for another one before.
        if (Engine::ComponentRegistry::Find("GUIPriceLabel") == nullptr)
            Engine::ComponentRegistry::Register<JetpackRunTestsRecordingPriceLabel>("GUIPriceLabel");
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    ~JetpackRunTestsShippedTemplates() {
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        Engine::Resources::SetRoot("");
    }
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
};

// The shipped HUD templates over their view models.
struct HUDViewFixture : HUDFixture {
    // Makes a view from its shipped template, or gives null if that fails, so tests assert the
    // result. The view's Initialize also starts the view model: tests that use Make do not
    // initialize it themselves, and yet the countdown runs.
    template <class View>
    View* Make(JetpackRunHUDViewModel& viewModel) {
        View* view = Engine::Templates::InstantiateComponent<View>(View::TemplatePath);
        if (view == nullptr) return nullptr;
        // Set before Initialize. The menu is kept in the fixture, so a test can raise its events
        // as if the player had pressed a button.
        view->OpenPauseMenu = [this] {
            ++menusOpened;
            menu = std::make_shared<Menu>();
            return menu;
        };
        view->Initialize(&viewModel, layer);
        return view;
    }
    // A missing label gives a text of its own, so a failed comparison says what is wrong where a
    // null access would crash.
    static std::string Text(const Engine::Ref<Engine::Widgets::Label>& label) {
        return label ? label->Text() : "<none>";
    }
    // Looks at the object's own flag, not at those of its parents.
    static bool Active(Engine::Component* component) {
        return component != nullptr && component->GameObject()->ActiveSelf();
    }

    struct Menu final : Run::IPauseMenuScreen {
        void Hide() override {}
    };
    JetpackRunTestsShippedTemplates templates;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("JetpackRun");
    std::shared_ptr<Menu> menu;
    int32_t menusOpened = 0;
};

// Walks through the HUD of a whole run: countdown, flight, pausing and resuming, and leaving from
// the menu.
TEST_F(HUDViewFixture, TheCountdownShowsItsTextAndThePauseButtonComesOnlyInFlight) {
    Start();
    auto* view = Make<GUIJetpackRunStandardHUD>(*hud);
    ASSERT_NE(view, nullptr);
    Engine::Ref<GUIJetpackRunStandardHUD> ref(view);
    ASSERT_NE(view->m_pauseButtonAnchor.Get(), nullptr);
    EXPECT_FALSE(view->m_launchTimer->ActiveSelf()) << "empty and hidden at first";
    // The anchor's value is 1 when the pause button is away and 0 when it is in place.
    EXPECT_FLOAT_EQ(view->m_pauseButtonAnchor->Value, 1.0f) << "no pausing while aiming";
    // 1.2 s, between the "3" at one second and the "2" at two.
    Frames(60);
    EXPECT_EQ(Text(view->m_labelLaunchTimer), "3");
    EXPECT_TRUE(view->m_launchTimer->ActiveSelf());
    Frames(250);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    EXPECT_FALSE(view->m_launchTimer->ActiveSelf()) << "hidden again after GO!";
    // The button slides in, so it gets some frames after the flight has begun.
    Frames(30);
    EXPECT_FLOAT_EQ(view->m_pauseButtonAnchor->Value, 0.0f);

    playerState->SetCurrentDistance(42);
    EXPECT_EQ(Text(view->m_labelScoreCounter), "42");
    EXPECT_EQ(Text(view->m_labelPickupCounter), "0");

    // The pause button pauses and opens the menu; resuming there resumes the run.
    view->m_pauseButtonController->OnAlarmTriggered("");
    EXPECT_EQ(menusOpened, 1);
    EXPECT_TRUE(run->IsPaused());
    ASSERT_NE(menu, nullptr);
    menu->Cancelled.Invoke();
    // Gives the resume time to ramp the scale back up to 1.
    Frames(60);
    EXPECT_FALSE(run->IsPaused());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // Leaving from the menu aborts the run.
    view->m_pauseButtonController->OnAlarmTriggered("");
    // The run is paused at this point, so aborting has to work from a pause as well.
    menu->BackToMenu.Invoke();
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Abort);

    view->Deinitialize();
    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr) << "the HUD goes with its teardown";
}

// The burst comes when the record is beaten, not when it is reached: 100000 shows none and 100001
// shows one.
TEST_F(HUDViewFixture, PassingTheRecordBurstsUnderTheHUDForItsTime) {
    // Set before Start, which passes this object on to the run. The record is so high that the
    // flight cannot beat it by itself before the test does.
    playerState = std::make_shared<JetpackRunPlayerState>(1, 1, 100000);
    Start();
    auto* view = Make<GUIJetpackRunStandardHUD>(*hud);
    ASSERT_NE(view, nullptr);
    // Counts only bursts directly under this HUD, which also checks where they are put.
    const auto bursts = [view] {
        int32_t count = 0;
        for (const auto* effect : Engine::Object::FindObjectsOfType<GUIJetpackRunRecordEffect>())
            if (effect->Transform()->Parent() == view->Transform()) ++count;
        return count;
    };
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    playerState->SetCurrentDistance(100000);
    EXPECT_EQ(bursts(), 0);
    playerState->SetCurrentDistance(100001);
    EXPECT_EQ(bursts(), 1);
    // 660 frames are 13.2 s, safely past the end of the burst.
    Frames(660);  // 10 s of game time
    EXPECT_EQ(bursts(), 0);
    view->Deinitialize();
}

// The view model counts a taken apple at once, while the label waits for the trail to reach it.
// The two therefore differ for as long as the apple is flying.
TEST_F(HUDViewFixture, ATakenAppleFliesToTheCounterWhichCountsItOnArrival) {
    Engine::GameObject* beak = Engine::GameObject::Create("Beak");
    beak->Transform()->SetParent(player->Transform(), false);
    auto* pickupSensor = beak->AddComponent<JetpackRunPickupSensor>();
    // Wired before Start, so that the sensor is in place when the run takes up the player.
    player->m_pickupSensor = pickupSensor;
    Start();
    auto* view = Make<GUIJetpackRunStandardHUD>(*hud);
    ASSERT_NE(view, nullptr);
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    Engine::GameObject* apple = Engine::GameObject::Create("Apple");
    apple->AddComponent<Engine::CircleCollider2D>();
    auto* pickup = apple->AddComponent<JetpackRunPickup>();
    auto data = std::make_shared<PickupData>();
    data->PickupIndex = 4;
    pickup->ItemData = data;
    // Fakes the touch with a hand-made pickup, so the test does not have to steer the bird into a
    // spawned one.
    pickupSensor->RaiseTrigger(pickup);
    ASSERT_EQ(hud->PickupCount(), 1);
    EXPECT_EQ(Text(view->m_labelPickupCounter), "0") << "counted when the apple arrives";
    EXPECT_NE(Engine::Object::FindObjectOfType<GUIJetpackRunPickupTrailEffect>(), nullptr);
    // 0.8 s, enough for the trail to arrive, raise the counter and remove itself.
    Frames(40);
    EXPECT_EQ(Text(view->m_labelPickupCounter), "1");
    EXPECT_EQ(Engine::Object::FindObjectOfType<GUIJetpackRunPickupTrailEffect>(), nullptr) << "the trail went";
    view->Deinitialize();
}

// The same rule as for the bare view model, seen through the view: its teardown has to stop the
// countdown too, here 2.4 s in.
TEST_F(HUDViewFixture, TornDownMidCountTheViewReleasesNothing) {
    Start();
    auto* view = Make<GUIJetpackRunStandardHUD>(*hud);
    ASSERT_NE(view, nullptr);
    Frames(120);
    view->Deinitialize();
    Frames(300);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim);
}

// The label depends on the time left: nothing at 300 s, the remaining time below that, and the
// notice that time is up once it has run out.
TEST_F(HUDViewFixture, TheEventTimeLabelIsWrittenOnlyBelowFiveMinutesAndTimesUpShowsInFlight) {
    auto event = std::make_shared<JetpackRunTestsJetpackEvent>();
    eventState->Event = event;
    event->EndDate = clock->now.AddSeconds(300.0);
    Start();
    auto* view = Make<GUIJetpackRunStandardHUD>(*hud);
    ASSERT_NE(view, nullptr);
    Frames(2);
    EXPECT_EQ(Text(view->m_countDownLabel), "") << "300 s left: not written";
    EXPECT_FALSE(Active(view->m_countDownLabel.Get()));
    event->EndDate = clock->now.AddSeconds(299.0);
    // A little over a second, so that the label has been refreshed after the end date was changed.
    Frames(55);
    // The text is searched for its message key and not compared as a whole, so the time in it may
    // vary.
    EXPECT_NE(Text(view->m_countDownLabel).find("Early-Bird-Offer-Popup-Time"), std::string::npos)
        << Text(view->m_countDownLabel);
    EXPECT_TRUE(Active(view->m_countDownLabel.Get())) << "shown while aiming";
    EXPECT_FALSE(Active(view->m_timesUpLabel.Get()));

    event->EndDate = clock->now.AddSeconds(-10.0);
    Frames(55);
    EXPECT_FALSE(Active(view->m_countDownLabel.Get()));
    EXPECT_TRUE(Active(view->m_timesUpLabel.Get()));
    view->Deinitialize();
}

// The marker moves in a straight line between two fixed points. With a goal of 100, a distance of
// 25 puts it a quarter of the way along.
TEST_F(HUDViewFixture, TheTutorialMarkerFollowsTheProgressAndStopsAtTheEnd) {
    Start();
    JetpackRunFtueHUDViewModel tutorial(run, eventState, clock, 100);
    auto* view = Make<GUIJetpackRunFtueHUD>(tutorial);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_progressMarker.Get(), nullptr);
    const Engine::Vector3 min = view->m_minProgress->Position();
    const Engine::Vector3 max = view->m_maxProgress->Position();
    EXPECT_EQ(view->m_progressMarker->Position(), min);
    Frames(300);
    ASSERT_EQ(run->GameState(), JetpackRunTestsState::Run);
    playerState->SetCurrentDistance(25);
    EXPECT_FLOAT_EQ(view->m_progressMarker->Position().x, min.x + (max.x - min.x) * 0.25f);
    // Four times the goal, but the marker must stop at its end point.
    playerState->SetCurrentDistance(400);
    EXPECT_FLOAT_EQ(view->m_progressMarker->Position().x, max.x);
    view->Deinitialize();
}

// Shows the shipped end screens on a real popup stack over the view models. The gem shop is a
// recording one, as the respawn popup opens it when the gems do not suffice.
struct EndScreenViewsFixture : EndScreensFixture {
    EndScreenViewsFixture() { ::ServiceLocator<Shop::IGemShopFactory>::SetService(shop); }
    ~EndScreenViewsFixture() override { ::ServiceLocator<Shop::IGemShopFactory>::SetService(nullptr); }

    // The popup type supplies both its template path and its context type, so one helper serves
    // each screen.
    template <class Popup, class ViewModel>
    Popup* Show(std::shared_ptr<ViewModel> viewModel) {
        return stack->ShowTemplate<Popup>(Popup::TemplatePath,
                                          std::make_shared<typename Popup::InitContext>(std::move(viewModel)));
    }

    // Must be declared before `stack`, whose initializer uses its coordinator, since members are
    // initialized in the order of their declaration.
    JetpackRunTestsShippedTemplates templates;
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([] { return nullptr; }, templates.coordinator);
    std::shared_ptr<JetpackRunTestsRecordingGemShop> shop = std::make_shared<JetpackRunTestsRecordingGemShop>();
};

// Shows the popup twice, just inside and just outside the range that counts as almost a record,
// and closes it without buying. Each closing must be reported and charge nothing.
TEST_F(EndScreenViewsFixture, TheRespawnPopupNamesHowCloseTheRecordWasAndPricesTheNextRespawn) {
    playerState = std::make_shared<JetpackRunPlayerState>(1, 1, 2000);
    std::vector<std::string> closedPopups;
    bus->RegisterHandler<UI::PopupClosedEvent>(
        [&closedPopups](const UI::PopupClosedEvent& e) { closedPopups.push_back(e.AnalyticsPopupId); });
    ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
    Start();
    FlyUntil(400.0f);
    Crash();
    struct Case {
        int32_t distance;
        const char* key;
    };
    for (const Case& c : {Case{1500, "Flappy-Hatchling-Respawn3"}, Case{1499, "Flappy-Hatchling-Respawn5"}}) {
        // Set after the crash, so the popup judges this distance and not the one flown.
        playerState->SetCurrentDistance(c.distance);
        auto offer = std::make_shared<JetpackRunRespawnPopupViewModel>(run, eventState, player, bus);
        auto* popup = Show<GUIJetpackRunRespawnPopup>(offer);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->m_messageLabel.Get(), nullptr);
        EXPECT_EQ(popup->m_messageLabel->Text(), c.key) << c.distance;
        // The template's label is the recording class registered by the templates fixture, and the
        // cast fails if the name led to another one.
        auto* price = dynamic_cast<JetpackRunTestsRecordingPriceLabel*>(popup->m_priceLabel.Get());
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->price, 10);
        Frames(2);
        EXPECT_TRUE(popup->m_buttonRespawn->GameObject()->ActiveSelf()) << "both buttons show at the first frame";
        EXPECT_TRUE(popup->collect->GameObject()->ActiveSelf());
        // Closing is how an offer is declined. The frames let the popup leave the stack before the
        // next one is shown.
        popup->Close();
        Frames(2);
    }
    EXPECT_EQ(GUIJetpackRunRespawnPopup::MessageKey(0), std::string("Flappy-Hatchling-Respawn4"));
    EXPECT_TRUE(player->withdrawals.empty()) << "declining charges nothing";
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(closedPopups, (std::vector<std::string>{"jetpack_run_respawn", "jetpack_run_respawn"}))
        << "each close is reported";
    ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
}

// The same popup is clicked twice. With 5 gems the click leads to the shop and leaves the offer
// open; with 50 it buys the respawn and closes.
TEST_F(EndScreenViewsFixture, TooFewGemsOpenTheShopAndKeepThePopupEnoughBuyTheRespawnAndClose) {
    player->wallet->Gems = 5;
    Start();
    FlyUntil(400.0f);
    Crash();
    auto offer = std::make_shared<JetpackRunRespawnPopupViewModel>(run, eventState, player, bus);
    auto* popup = Show<GUIJetpackRunRespawnPopup>(offer);
    ASSERT_NE(popup, nullptr);
    Engine::Ref<GUIJetpackRunRespawnPopup> alive(popup);
    Frames(2);
    std::shared_ptr<UI::UIOperation> click = popup->Respawn();
    Frames(2);
    EXPECT_EQ(shop->entries.size(), 1u);
    // The recording shop completes at once, so the click's operation ends within these two frames.
    EXPECT_TRUE(click->HasFinished()) << "ends when the shop has closed";
    EXPECT_TRUE(alive) << "the popup stays";
    EXPECT_FALSE(offer->IsRespawnPurchased());

    // The gems are added while the popup is open, as a purchase in the shop would do.
    player->wallet->Gems = 50;
    click = popup->Respawn();
    // Leaves time for the popup to close, after which the Ref is null.
    Frames(60);
    EXPECT_TRUE(click->HasFinished());
    EXPECT_FALSE(alive);
    EXPECT_TRUE(offer->IsRespawnPurchased());
    EXPECT_EQ(player->wallet->Gems, 40);
}

// The screen shows the message and the picture for the number of apples, feeds the pet after a
// short delay and then closes by itself. The apples must arrive exactly once, whichever way the
// screen is closed.
TEST_F(EndScreenViewsFixture, TheRewardScreenShowsTheApplesFeedsThePetThenCloses) {
    Start();
    auto debrief = std::make_shared<JetpackRunDebriefScreenViewModel>(run, eventState, food, food, clock, bus);
    playerState->ConsumePickup(3);
    ASSERT_EQ(debrief->PickupsConsumedThisRun(), 1);
    auto* screen = Show<GUIJetpackRunRewardScreen>(debrief);
    ASSERT_NE(screen, nullptr);
    Engine::Ref<GUIJetpackRunRewardScreen> alive(screen);
    EXPECT_EQ(screen->m_labelRewardMessage->Text(), "Apples-Collected-Singular");
    EXPECT_TRUE(screen->m_appleGraphicsSingular->ActiveSelf());
    EXPECT_FALSE(screen->m_appleGraphicsPlural->ActiveSelf());
    // 0.8 s, before the claim. The next 15 frames take it to 1.1 s, by which time the pet has been
    // fed.
    Frames(40);
    EXPECT_EQ(food->food, 5) << "not before its claim delay";
    Frames(15);
    EXPECT_EQ(food->food, 6);
    // 2.5 s in all, and the screen has gone.
    Frames(70);
    EXPECT_FALSE(alive);
    EXPECT_EQ(food->food, 6) << "claimed once";
    EXPECT_EQ(changes.size(), 1u);

    // Closed by its back button before the claim, the apples still reach the pet.
    playerState->ConsumePickup(5);
    auto* early = Show<GUIJetpackRunRewardScreen>(debrief);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->m_labelRewardMessage->Text(), "Apples-Collected");
    EXPECT_TRUE(early->m_appleGraphicsPlural->ActiveSelf());
    ASSERT_NE(early->BackButton(), nullptr) << "the screen shows its back button";
    EXPECT_TRUE(early->BackButton()->GameObject()->ActiveSelf());
    // Leaving early feeds the pet at once. Two pickups have now been taken in this run, so the
    // food goes from 6 to 8.
    early->Back();
    EXPECT_EQ(food->food, 8);
    // 2.4 s, past the moment of the usual claim, which must not add the apples a second time.
    Frames(120);
    EXPECT_EQ(food->food, 8);
}

// Uses the real end screens and the shipped template, so here the reset comes from the event in
// the animation and not from a call by the test.
TEST_F(EndScreenViewsFixture, TheShippedCloudWipeResetsOnceFromItsAnimationAndThenGoes) {
    Engine::Time::SetTimeScale(0.0f);  // the clouds run on real time
    JetpackRunEndOfRunScreens screens;
    int32_t resets = 0;
    screens.ShowResetTransition([&] { ++resets; });
    auto* transition = Engine::Object::FindObjectOfType<GUIJetpackRunResetTransition>();
    ASSERT_NE(transition, nullptr);
    Engine::Ref<GUIJetpackRunResetTransition> alive(transition);
    // The reset is not yet due at 0.4 s, has come at 0.6 s, and the clouds are gone at 1.2 s.
    Frames(20);
    EXPECT_EQ(resets, 0);
    Frames(10);
    EXPECT_EQ(resets, 1) << "the animation's event, half way";
    Frames(30);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(alive);
}

// Counts how many connecting popups are opened and closed. Closing gives no tween to wait for.
struct JetpackRunTestsRecordingConnectingPopups final : UI::IConnectingPopupStack {
    struct Popup final : UI::IConnectingPopup {
        // The pointer leads to the counter in the stack, which must outlive its popups.
        explicit Popup(int32_t* closed) : closed(closed) {}
        std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() override {
            ++*closed;
            return nullptr;
        }
        int32_t* closed;
    };
    std::shared_ptr<UI::IConnectingPopup> ShowConnectingPopup(UI::GUIConnectingPopupInitContext) override {
        ++shown;
        return std::make_shared<Popup>(&closed);
    }
    int32_t shown = 0;
    int32_t closed = 0;
};

// Drives the mode's own routines for posting the score and for getting a ticket, with a scripted
// server and scripted answers to the error popup. Each routine reports once, true for success and
// false for giving up.
TEST_F(EndOfRunFixture, PostingTheScoreShowsConnectingAfterTwoSecondsAndRetriesUntilAborted) {
    auto service = std::make_shared<JetpackRunTestsScriptedEventService>();
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(service);
    auto connecting = std::make_shared<JetpackRunTestsRecordingConnectingPopups>();
    ::ServiceLocator<UI::IConnectingPopupStack>::SetService(connecting);
    Enter(true);
    FlyUntil(300.0f);
    // The sequence after the crash makes the debrief that the routines below need.
    CrashAndWait();
    auto* mode = dynamic_cast<JetpackRunControllerStandardMode*>(controller->Mode());
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(mode->Debrief(), nullptr);
    std::vector<UI::GUIErrorPopup::ButtonConfiguration> errorButtons;
    std::vector<UI::GUIErrorPopup::ErrorPopupResult> answers;
    // Takes the next scripted answer, or None when there are none left, which is what a popup that
    // could not be shown would give. The lambda is a coroutine that uses its captures, so it has
    // to live on in the mode while the routine runs.
    mode->ShowErrorPopup = [&](UI::GUIErrorPopup::ButtonConfiguration buttons,
                               std::function<void(UI::GUIErrorPopup::ErrorPopupResult)> onClose) -> Engine::Routine {
        errorButtons.push_back(buttons);
        const auto answer = answers.empty() ? UI::GUIErrorPopup::ErrorPopupResult::None : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        onClose(answer);
        co_return;
    };
    std::vector<bool> done;
    auto record = [&done](bool ok) { done.push_back(ok); };

    // A slow post: the connecting popup comes after 2 s and goes with the answer.
    service->hold = true;
    controller->StartCoroutine(mode->PostScore(mode->Debrief(), record));
    // 1.8 s without an answer, just short of the 2 s. The next 20 frames go past them.
    Frames(90);
    EXPECT_EQ(connecting->shown, 0);
    Frames(20);
    EXPECT_EQ(connecting->shown, 1);
    Frames(20);
    EXPECT_EQ(connecting->shown, 1) << "one at a time";
    Online::HttpResponse<Online::JetpackHttp::JetpackRunCompleteResponse> answer;
    answer.Response.AttemptState.emplace();
    // The server's answer arrives at last, which closes the popup and ends the post.
    service->held->InternalComplete(answer);
    Frames(2);
    EXPECT_EQ(connecting->closed, 1);
    EXPECT_EQ(done, (std::vector<bool>{true}));

    // Failures ask to retry or abort; a retry posts again.
    service->hold = false;
    service->ok = false;
    answers = {UI::GUIErrorPopup::ErrorPopupResult::Retry, UI::GUIErrorPopup::ErrorPopupResult::Abort};
    // Counts from here, because the slow post above is already in the list.
    const size_t posts = service->sent.size();
    controller->StartCoroutine(mode->PostScore(mode->Debrief(), record));
    Frames(3);
    // The first failure is answered with Retry and the second with Abort, so there are two posts,
    // two popups and a single false at the end.
    EXPECT_EQ(service->sent.size(), posts + 2);
    EXPECT_EQ(errorButtons, (std::vector<UI::GUIErrorPopup::ButtonConfiguration>(
                                2, UI::GUIErrorPopup::ButtonConfiguration::Retry_Abort)));
    EXPECT_EQ(done, (std::vector<bool>{true, false}));

    // An error popup that cannot be shown ends the post instead of retrying for ever.
    controller->StartCoroutine(mode->PostScore(mode->Debrief(), record));
    Frames(3);
    // One more post and no retry, as None is taken as giving up.
    EXPECT_EQ(service->sent.size(), posts + 3);
    EXPECT_EQ(done, (std::vector<bool>{true, false, false}));

    // A failed ticket shows the error with its back button.
    errorButtons.clear();
    controller->StartCoroutine(mode->RefreshTicket(mode->Debrief(), record));
    Frames(3);
    EXPECT_EQ(errorButtons,
              (std::vector<UI::GUIErrorPopup::ButtonConfiguration>{UI::GUIErrorPopup::ButtonConfiguration::Back}));
    EXPECT_EQ(done.back(), false);
    service->ok = true;
    controller->StartCoroutine(mode->RefreshTicket(mode->Debrief(), record));
    Frames(3);
    EXPECT_EQ(done.back(), true);
    // Still the one popup from the failed ticket, so the successful one showed none.
    EXPECT_EQ(errorButtons.size(), 1u);

    ::ServiceLocator<UI::IConnectingPopupStack>::SetService(nullptr);
    ::ServiceLocator<Online::IJetpackRunEventService>::SetService(nullptr);
}

// Gives the HUD a root to hang from, made together with this object.
struct JetpackRunTestsFakeUIRoot final : UI::IUIRootProvider {
    Engine::Transform* UIRoot() const override { return root; }
    UI::ISplashOverlay* CreateSplashOverlay() override { return nullptr; }
    Engine::Transform* root = Engine::GameObject::Create("UI Root")->Transform();
};

// The standard mode makes its HUD on entering, puts it under the UI root and ties it to the
// controller's life. Were it to outlive the controller, its countdown would still release the
// slingshot.
TEST_F(ControllerFixture, TheStandardModeShowsItsHUDUnderTheUIRootUntilTheControllerGoes) {
    JetpackRunTestsShippedTemplates templates;
    // Set before Enter, during which the HUD is made.
    auto root = std::make_shared<JetpackRunTestsFakeUIRoot>();
    ::ServiceLocator<UI::IUIRootProvider>::SetService(root);
    Enter(true);
    auto* mode = dynamic_cast<JetpackRunControllerStandardMode*>(controller->Mode());
    ASSERT_NE(mode, nullptr);
    GUIJetpackRunStandardHUD* view = mode->HUDView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Transform()->Parent(), root->root);
    EXPECT_EQ(view->ViewModel(), mode->HUD());
    ASSERT_NE(controller->UILayer(), nullptr);
    Frames(60);
    EXPECT_EQ(view->m_labelLaunchTimer->Text(), "3");
    Engine::Ref<GUIJetpackRunStandardHUD> alive(view);
    Engine::Object::Destroy(controller->GameObject());
    Frames(2);
    EXPECT_FALSE(alive);
    // 6 s, more than the countdown would have needed to finish.
    Frames(300);
    EXPECT_EQ(run->GameState(), JetpackRunTestsState::Aim) << "the countdown went with the HUD";
    ::ServiceLocator<UI::IUIRootProvider>::SetService(nullptr);
}

// With the UI core present, a controller opens a layer of its own and shows the player's info bar
// on it. Both must go with the controller, or the layer would go on taking the clicks.
TEST_F(ControllerFixture, InsideTheGameTheRunShowsItsInfoBarOnItsOwnLayerUntilTheControllerGoes) {
    // The fixture's own controller was made before this service was set, so the single info bar
    // below belongs to the controller added here.
    auto core = std::make_shared<UI::Testing::FakeUICore>();
    ::ServiceLocator<UI::IUICore>::SetService(core);
    UI::UIInteractionLayer* before = core->coordinator->TopLayer();
    auto* inGame = Engine::GameObject::Create("InGame")->AddComponent<JetpackRunController>();
    // No frame has been stepped yet, so the layer and the info bar are made while the component is
    // being added.
    ASSERT_EQ(core->createdPlayerInfos.size(), 1u);
    EXPECT_EQ(core->createdPlayerInfos[0].first, Profile::GUIPlayerInfoState::RunComplete);
    EXPECT_EQ(core->createdPlayerInfos[0].second, inGame->UILayer());
    ASSERT_NE(inGame->UILayer(), nullptr);
    EXPECT_EQ(inGame->UILayer()->ToString(), "JetpackRun");
    EXPECT_EQ(core->coordinator->TopLayer(), inGame->UILayer().get()) << "the run's layer takes the clicks";
    Engine::Object::Destroy(inGame->GameObject());
    Frames(2);
    EXPECT_EQ(core->destroyedPlayerInfos, 1);
    EXPECT_EQ(core->coordinator->TopLayer(), before) << "and gives them back";
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
}

// Runs a routine to its end and then sets a flag, which lets a test see when a caller waiting on
// that routine would go on. The flag is written through a pointer and must outlive the coroutine.
Engine::Routine JetpackRunTestsAndThen(Engine::Routine inner, bool* done) {
    co_yield std::move(inner);
    *done = true;
}

// The real end screens return routines that must last as long as the screen is open. If one ended
// early, the sequence after a crash would show the next screen on top of it.
TEST_F(EndScreenViewsFixture, TheGamesEndOfRunScreensWaitUntilTheOfferAndTheRewardScreenHaveClosed) {
    auto core = std::make_shared<UI::Testing::FakeUICore>();
    // The core takes a plain pointer, so the stack stays owned by the fixture.
    core->popupStack = stack.get();
    ::ServiceLocator<UI::IUICore>::SetService(core);
    Start();
    FlyUntil(400.0f);
    Crash();
    JetpackRunEndOfRunScreens screens;

    bool offerClosed = false;
    auto offer = std::make_shared<JetpackRunRespawnPopupViewModel>(run, eventState, player, bus);
    run->StartCoroutine(JetpackRunTestsAndThen(screens.ShowRespawnPopup(offer), &offerClosed));
    Frames(2);
    auto* popup = Engine::Object::FindObjectOfType<GUIJetpackRunRespawnPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(offerClosed);
    // Declines the offer, and only then may the waiting routine go on.
    popup->Close();
    Frames(2);
    EXPECT_TRUE(offerClosed);

    bool rewardClosed = false;
    playerState->ConsumePickup(3);
    auto debrief = std::make_shared<JetpackRunDebriefScreenViewModel>(run, eventState, food, food, clock, bus);
    run->StartCoroutine(JetpackRunTestsAndThen(screens.ShowRewardScreen(debrief), &rewardClosed));
    // 1.2 s, when the reward screen is still open. After 2.8 s it has closed by itself and the pet
    // has its one apple, 5 + 1.
    Frames(60);
    EXPECT_FALSE(rewardClosed);
    Frames(80);
    EXPECT_TRUE(rewardClosed);
    EXPECT_EQ(food->food, 6);
    EXPECT_EQ(stack->Count(), 0);
    ::ServiceLocator<UI::IUICore>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
