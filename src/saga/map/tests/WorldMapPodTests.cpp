// The level pods: the look each level state gets, the stars of the last run, the unlock animation
// and the animator's short windows, taps that end a drag, the pod character, and the connector strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/LayerMask.h"
#include "game/level/AssetPathFinder.h"
#include "game/level/tests/LevelTestSupport.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMapEvents.h"
#include "saga/map/WorldMapPod.h"
#include "saga/map/WorldMapPointConnector.h"
#include "saga/map/tests/MapTestSupport.h"
#include "ui/core/Button.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {
namespace {

using Level::LevelType;
using MapTests::FakeLevelPoint;
using MapTests::FakeWorldMap;
using MapTests::LevelTraits;

// Two triggers lead out of Idle and nothing leads back, so the state name still tells which
// trigger fired many frames later. PlayerIsOnPoint drives no transition; the tests only read its
// value back.
constexpr const char* kPodController = R"({
  "parameters": [
    {"name": "PointUnlocked", "type": "Trigger"},
    {"name": "LatestPointInstant", "type": "Trigger"},
    {"name": "PlayerIsOnPoint", "type": "Bool"}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Unlocking"}, {"name": "Latest"}],
    "transitions": [
      {"from": "Idle", "to": "Unlocking", "conditions": [{"parameter": "PointUnlocked", "mode": "If"}]},
      {"from": "Idle", "to": "Latest", "conditions": [{"parameter": "LatestPointInstant", "mode": "If"}]}
    ]
  }]
})";

// What the pods sent over the bus. The two lists grow together: starTimes[i] is the test clock
// when stars[i] arrived.
struct PodEvents {
    std::vector<int32_t> stars;
    std::vector<double> starTimes;
    int unlocked = 0;
};

// Tests build a pod with MakePod and a point with MakePoint, join them with Initialize and step
// time with Run. The event bus is put into the service locator before any pod exists, and the
// handlers registered here collect what the pods send in `seen`. The bus and the shared map state
// are global, so the destructor clears both.
class WorldMapPodTest : public ::testing::Test {
protected:
    WorldMapPodTest() {
        ResetSagaMapSharedState();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        events->RegisterHandler<WorldMapPodStarEventArgs>([this](const WorldMapPodStarEventArgs& e) {
            seen.stars.push_back(e.StarCount);
            seen.starTimes.push_back(now);
        });
        events->RegisterHandler<WorldMapPodUnlockedEventArgs>(
            [this](const WorldMapPodUnlockedEventArgs&) { ++seen.unlocked; });
        map = Engine::GameObject::Create("Map")->AddComponent<FakeWorldMap>();
    }
    ~WorldMapPodTest() override {
        ResetSagaMapSharedState();
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // A pod with 3 stars, 2 number labels, both looks, a difficulty effect template and an animator.
    WorldMapPod* MakePod() {
        Engine::GameObject* root = Engine::GameObject::Create("Pod");
        // Children are parented without keeping their world position, so each one sits at the
        // pod's origin.
        auto child = [root](const std::string& name) {
            Engine::GameObject* object = Engine::GameObject::Create(name);
            object->Transform()->SetParent(root->Transform(), false);
            return object;
        };
        WorldMapPod::Parts parts;
        parts.characterController = root->AddComponent<WorldMapPodCharacterController>();
        parts.pointAnimation = root->AddComponent<Engine::Animator>();
        parts.pointAnimation->SetController(Engine::RuntimeAnimatorController::Parse(kPodController, "pod"));
        for (int i = 0; i < 2; ++i) parts.runNumberLabels.push_back(child("Label")->AddComponent<Engine::TextMesh>());
        for (int i = 0; i < 3; ++i) parts.podStarSprites.push_back(child("Star"));
        parts.activePod = child("Active");
        parts.inActivePod = child("Inactive");
        parts.inActiveNumberColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        parts.difficultyParticleEffect = Engine::GameObject::Create("EffectTemplate");
        parts.difficultyParticleEffectContainer = child("Effects")->Transform();
        auto* pod = root->AddComponent<WorldMapPod>();
        pod->Wire(parts);
        // These fixture pointers describe the pod built last. A test with several pods has to
        // check each one before it makes the next.
        animator = parts.pointAnimation;
        stars = parts.podStarSprites;
        labels = parts.runNumberLabels;
        activeLook = parts.activePod;
        inactiveLook = parts.inActivePod;
        return pod;
    }

    // A savedStars of -1 leaves the point without any score, while 0 would give it a score with no
    // stars. The two are different inputs, since a completed point can lack a score.
    FakeLevelPoint* MakePoint(int32_t total, bool unlocked, bool completed, int32_t savedStars = -1) {
        FakeLevelPoint* point = map->AddPoint(total, LevelTraits{"Level" + std::to_string(total), {}, {}, {}});
        point->unlocked = unlocked;
        point->completed = completed;
        if (savedStars >= 0) point->score = Player::LevelScore{point->proxy->LevelIdentifier(), 100, savedStars};
        return point;
    }

    int ShownStars() const {
        int shown = 0;
        // Counts each star's own active flag, so a hidden parent would not lower the number.
        for (auto* star : stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }

    void Run(int frames, double seconds = 0.1) {
        for (int i = 0; i < frames; ++i) {
            loop.Step(seconds);
            // The clock moves on after the step, so an event is stamped with the time at which its
            // frame began. It can therefore read up to one frame early, and checks on starTimes
            // need that much tolerance.
            now += seconds;
        }
    }

    Engine::EngineLoop loop;
    double now = 0.0;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    PodEvents seen;
    FakeWorldMap* map = nullptr;
    Engine::Animator* animator = nullptr;
    std::vector<Engine::GameObject*> stars;
    std::vector<Engine::TextMesh*> labels;
    Engine::GameObject* activeLook = nullptr;
    Engine::GameObject* inactiveLook = nullptr;
};

// In these rows the active look follows `unlocked` alone, and the effect needs a hard or boss
// level that is not completed. So a locked hard level has the effect, an open boss level has it
// too, and a beaten boss level loses it.
TEST_F(WorldMapPodTest, TheLookFollowsTheLevelState) {
    struct Case {
        LevelType type;
        bool unlocked, completed;
        bool activeShown, effect;
    };
    const Case cases[] = {
        {LevelType::HardLevel, false, false, false, true},  // locked hard: locked look and the warning
        {LevelType::BossLevel, true, true, true, false},    // beaten boss: no warning any more
        {LevelType::BossLevel, true, false, true, true},   {LevelType::Normal, false, false, false, false},
        {LevelType::ScoreLevel, true, false, true, false},
    };
    int32_t total = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(total);
        // A fresh pod and point for each row, since an effect made for one row must not be seen in
        // the next. `total` doubles as the level number that both labels have to show.
        WorldMapPod* pod = MakePod();
        FakeLevelPoint* point = MakePoint(total, c.unlocked, c.completed);
        pod->Initialize(map, point, false, nullptr, c.type);
        EXPECT_EQ(pod->Transform()->Parent(), point->Transform());
        EXPECT_EQ(activeLook->ActiveSelf(), c.activeShown);
        EXPECT_EQ(inactiveLook->ActiveSelf(), !c.activeShown);
        EXPECT_EQ(pod->DifficultyEffect() != nullptr, c.effect);
        EXPECT_EQ(labels[0]->Text(), std::to_string(total));
        EXPECT_EQ(labels[1]->Text(), std::to_string(total));
        // Only a locked pod greys its first number.
        EXPECT_EQ(labels[0]->Color() == Engine::Color(0.5f, 0.5f, 0.5f, 1.0f), !c.unlocked);
        EXPECT_NE(labels[1]->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        ++total;
    }
}

TEST_F(WorldMapPodTest, ACompletedPointShowsItsSavedStarsAndOneWithoutLevelShowsNothing) {
    WorldMapPod* beaten = MakePod();
    beaten->Initialize(map, MakePoint(1, true, true, 2), false, nullptr, LevelType::Normal);
    EXPECT_EQ(ShownStars(), 2);

    WorldMapPod* unscored = MakePod();
    // Completed but without a saved score: no stars, and no failure for the lack of one.
    unscored->Initialize(map, MakePoint(2, true, true), false, nullptr, LevelType::Normal);
    EXPECT_EQ(ShownStars(), 0);

    WorldMapPod* empty = MakePod();
    FakeLevelPoint* point = MakePoint(3, true, true, 3);
    // Taken away only now because MakePoint needs the proxy's identifier to build the score. The
    // three saved stars and the `true` passed to Initialize must both have no effect without a
    // level.
    point->proxy = nullptr;
    empty->Initialize(map, point, true, nullptr, LevelType::Normal);
    EXPECT_EQ(ShownStars(), 0);
    EXPECT_FALSE(labels[0]->GameObject()->ActiveSelf());
    EXPECT_FALSE(empty->PlayerOnPoint());  // entering needs a level
}

TEST_F(WorldMapPodTest, HeldBackStarsComeBackOneByOne) {
    WorldMapPod* pod = MakePod();
    pod->Initialize(map, MakePoint(1, true, true, 3), false, nullptr, LevelType::Normal);
    // Called after Initialize, which has already shown all three saved stars. Holding back two
    // leaves 3 - 2 = 1.
    pod->SetStarsToGain(2);
    EXPECT_EQ(ShownStars(), 1);

    int completed = 0;
    pod->UnlockStarsAnimation([&completed] { ++completed; });
    // The first event, with a count of 0, is sent within the call itself, before any frame has
    // run.
    EXPECT_EQ(seen.stars, std::vector<int32_t>{0});
    constexpr double frame = 1.0 / 64;  // exact steps, so the times below are exact to a frame
    // 0.375 s is just short of the first star at 0.4 s.
    Run(24, frame);                     // 0.375 s
    EXPECT_EQ(ShownStars(), 1);
    Run(40, frame);  // 1 s
    EXPECT_EQ(seen.stars, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_EQ(seen.starTimes.size(), 3u);
    // The star due at 0.4 s falls in the 26th frame, which is stamped 25/64 = 0.39 s. That is
    // early by less than the one frame allowed.
    EXPECT_NEAR(seen.starTimes[1], 0.4, frame);
    EXPECT_NEAR(seen.starTimes[2], 0.6, frame);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(WorldMapPodTest, TheStarAnimationEndsAtOnceWithNothingToGainAndWhenThePodGoes) {
    WorldMapPod* pod = MakePod();
    pod->Initialize(map, MakePoint(1, true, true, 3), false, nullptr, LevelType::Normal);
    pod->SetStarsToGain(0);  // nothing held back
    int completed = 0;
    pod->UnlockStarsAnimation([&completed] { ++completed; });
    // With nothing held back the callback runs inside the call, with no frame stepped and no star
    // event sent.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seen.stars.empty());

    pod->SetStarsToGain(3);
    pod->UnlockStarsAnimation([&completed] { ++completed; });
    // Destroyed while all three stars are still to come. The 1 s stepped next would have been long
    // enough for the events at 0.4 s and 0.6 s, so their absence shows that the animation stopped.
    Engine::Object::Destroy(pod->GameObject());
    Run(10);
    EXPECT_EQ(completed, 2);  // its waiter is not left hanging
    EXPECT_EQ(seen.stars, std::vector<int32_t>{0});
}

// Compare the ordinary pod further down, whose animator goes off after 2 s. Here the point is
// unlocked but not completed and the unlock animation was played, so the pod has to stay animated.
TEST_F(WorldMapPodTest, TheUnlockAnimationPlaysOnceAndKeepsTheLatestPodAnimated) {
    WorldMapPod* pod = MakePod();
    FakeLevelPoint* point = MakePoint(2, true, false);
    pod->Initialize(map, point, false, nullptr, LevelType::Normal);
    Run(1);
    pod->PlayUnlockPointAnimation(false);
    ASSERT_EQ(map->activePods.size(), 1u);
    // Level 2 stands at x = 20, and the map is told of the active pod once, at that place with z =
    // -1.5.
    EXPECT_EQ(map->activePods[0], Engine::Vector3(20.0f, 0.0f, -1.5f));
    EXPECT_EQ(seen.unlocked, 1);
    Run(1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Unlocking");
    Run(30);  // well past the 2 s window
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(pod->MustRemainAnimated());

    // Switched off by hand so that the second call has something to do. The event count and the
    // list of active pods must both stay at 1.
    animator->SetEnabled(false);
    pod->PlayUnlockPointAnimation(false);
    EXPECT_TRUE(animator->Enabled());  // a second call only turns the animator on
    EXPECT_EQ(seen.unlocked, 1);
    EXPECT_EQ(map->activePods.size(), 1u);
}

// The instant form goes straight to the end state and sends no unlocked event, whereas the
// animated form sends one.
TEST_F(WorldMapPodTest, AnInstantUnlockShowsTheEndStateAndAReactivatedPodShowsItAgain) {
    WorldMapPod* pod = MakePod();
    pod->Initialize(map, MakePoint(1, true, false), false, nullptr, LevelType::Normal);
    pod->PlayUnlockPointAnimation(true);
    Run(1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Latest");
    EXPECT_EQ(seen.unlocked, 0);

    // Put back to Idle by hand to stand for an animator that has lost its state. Only the
    // reactivation can then bring Latest back, so the pod must remember that it was unlocked.
    animator->Play("Idle");
    pod->GameObject()->SetActive(false);
    pod->GameObject()->SetActive(true);
    Run(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Latest");
}

TEST_F(WorldMapPodTest, AnOrdinaryPodAnimatesFor2SecondsAfterTheAvatarArrives) {
    WorldMapPod* pod = MakePod();
    pod->Initialize(map, MakePoint(1, true, false), false, nullptr, LevelType::Normal);
    // 2.5 s lets the window that Initialize opens run out, so the animator is off before the
    // avatar arrives.
    Run(25);
    EXPECT_FALSE(animator->Enabled());
    pod->PlayerEntersPoint();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(animator->GetBool("PlayerIsOnPoint"));
    Run(19);  // 1.9 s
    EXPECT_TRUE(animator->Enabled());
    // Leaving at 1.9 s opens a new 2 s window. Had the old one gone on, the animator would be off
    // 0.1 s later; instead it is still on after another 1.9 s and off after 2.1 s.
    pod->PlayerExitsPoint();  // a new change restarts the window
    Run(19);
    EXPECT_TRUE(animator->Enabled());
    Run(2);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(animator->GetBool("PlayerIsOnPoint"));
}

TEST_F(WorldMapPodTest, ATapGoesToThePointUnlessItEndsADrag) {
    WorldMapPod* pod = MakePod();
    FakeLevelPoint* point = MakePoint(1, true, false);
    pod->Initialize(map, point, true, nullptr, LevelType::Normal);

    EXPECT_EQ(pod->Clicked(), point->pressAnswer);
    EXPECT_EQ(point->pressed, std::vector<bool>{true});

    // Changes the camera that the first tap already looked up. The pod sees the drag through that
    // shared camera, returns a finished operation and does not pass the tap on to the point.
    map->camera->dragged = true;
    auto operation = pod->Clicked();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(point->pressed.size(), 1u);
    EXPECT_EQ(map->cameraLookups, 1);  // looked up once and shared

    // Without this reset the pod would keep the old camera, which still reports a drag, and the
    // next tap would be dropped. After it, the new camera is looked up once more, which makes two
    // lookups.
    WorldMapPod::ResetSharedState();
    map->camera = std::make_shared<MapTests::RecordingCamera>();
    pod->Clicked();
    EXPECT_EQ(point->pressed.size(), 2u);
    EXPECT_EQ(map->cameraLookups, 2);
}

TEST_F(WorldMapPodTest, AnUncompletedLevelWithACharacterGetsItOnTheOverlayLayerWithoutColliders) {
    // The prefab text below names its component by this string, so the type must be registered
    // before the prefab is built.
    Engine::ComponentRegistry::Register<Engine::BoxCollider2D>("BoxCollider2D");
    Engine::LayerMask::SetLayerName(12, WorldMapPodCharacterController::OverlayLayerName);
    auto loader = std::make_shared<Level::Testing::TextAssetLoader>();
    // The index leads from the GUID to a path and the second entry holds the prefab under that
    // path. Both are added before the path finder is created from the loader.
    loader->Add("ReferenceFiles/PrefabPaths", "pig-guid:Characters/MapPig.json:Prefab");
    loader->Add("Characters/MapPig",
                R"({"name": "MapPig", "children": [{"name": "Body", "components": [{"type": "BoxCollider2D"}]}]})");
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(loader);
    ::ServiceLocator<Level::AssetPathFinder>::SetService(std::make_shared<Level::AssetPathFinder>(loader));

    // The character needs a level that is not completed and a GUID that leads to an asset. The
    // four rows are the one good case and three ways to miss it: level completed, no GUID, unknown
    // GUID.
    struct Case {
        std::string guid;
        bool completed;
        bool character;
    };
    // A GUID the asset index does not know builds no character, so the point keeps its avatar spot.
    const Case cases[] = {
        {"pig-guid", false, true}, {"pig-guid", true, false}, {"", false, false}, {"lost-guid", false, false}};
    int32_t total = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(total);
        WorldMapPod* pod = MakePod();
        FakeLevelPoint* point = MakePoint(total++, true, c.completed);
        point->proxy = MapTests::MakeProxy(LevelTraits{"L", {}, {}, c.guid});
        {
            // Its own scope gives each row a fresh count. Just the unknown GUID may log, exactly
            // once; an empty GUID or a completed level must stay silent.
            TestSupport::ExpectLoggedErrors expected("\"lost-guid\" has no asset path");
            pod->Initialize(map, point, false, nullptr, LevelType::Normal);
            EXPECT_EQ(expected.Count(), c.guid == "lost-guid" ? 1u : 0u);
        }
        EXPECT_EQ(point->characterOnPoint, c.character);
        auto* controller = pod->GetComponent<WorldMapPodCharacterController>();
        auto* character = controller->SpawnedCharacter();
        ASSERT_EQ(character != nullptr && character->SpawnedCharacter() != nullptr, c.character);
        if (!c.character) continue;
        Engine::GameObject* pig = character->SpawnedCharacter();
        EXPECT_EQ(pig->Transform()->Parent(), pod->Transform());
        // Checks the child and not the root, which shows that the layer and the switched-off
        // collider reach down into the prefab's hierarchy.
        Engine::GameObject* body = pig->Transform()->GetChild(0)->GameObject();
        EXPECT_EQ(body->Layer(), 12);
        EXPECT_FALSE(body->GetComponent<Engine::BoxCollider2D>()->Enabled());
    }

    // The character's controller learns of the avatar from the bus.
    Engine::GameObject* avatar = Engine::GameObject::Create("Avatar");
    // Sent after all four pods exist. Every pod's controller must take the avatar from the event,
    // including the three that have no character.
    events->Send(ChapterScreenPlayerCreatedEvent(avatar));
    const auto controllers = Engine::Object::FindObjectsOfType<WorldMapPodCharacterController>();
    ASSERT_EQ(controllers.size(), 4u);
    for (auto* controller : controllers) EXPECT_EQ(controller->PlayerAvatar(), avatar);
    ::ServiceLocator<Level::AssetPathFinder>::SetService(nullptr);
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
    // Layer names are set through a static call and so would carry over into later tests.
    Engine::LayerMask::SetLayerName(12, "");
}

// A connector starts hidden and stays so without a previous point, as for the first one on a map.
// With one, it shows itself, turns towards that point and builds a flat strip in its own space,
// from z = 0 at itself to z = distance at the other end.
TEST_F(WorldMapPodTest, TheConnectorStripSpansToThePreviousPoint) {
    FakeLevelPoint* previous = MakePoint(1, true, true);
    auto* connector = Engine::GameObject::Create("Connector")->AddComponent<WorldMapPointConnector>();
    EXPECT_FALSE(connector->GameObject()->ActiveSelf());
    connector->SetLook(Engine::Color(0.1f, 0.2f, 0.3f, 1.0f), Engine::Color(1.0f, 0.5f, 0.25f, 1.0f), 2.0f,
                       Engine::Vector2(1.5f, 0.5f));
    connector->Setup(nullptr, true);
    EXPECT_FALSE(connector->GameObject()->ActiveSelf());

    connector->Transform()->SetPosition(Engine::Vector3(10.0f, 10.0f, 0.0f));  // 10 units above level 1
    connector->Setup(previous, true);
    EXPECT_TRUE(connector->GameObject()->ActiveSelf());
    // Halfway between (10, 10, 0) and level 1 at (10, 0, 0).
    EXPECT_EQ(connector->GetCenterPoint(), Engine::Vector3(10.0f, 5.0f, 0.0f));
    auto* filter = connector->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const Engine::Mesh& mesh = *filter->SharedMesh();
    // The width of 2 gives x from -1 to 1, and the distance of 10 gives the far edge at z = 10.
    // The order is near left, near right, far left, far right, and the triangle indices below
    // depend on it.
    EXPECT_EQ(mesh.Vertices(), (std::vector<Engine::Vector3>{{-1, 0, 0}, {1, 0, 0}, {-1, 0, 10}, {1, 0, 10}}));
    // Two triangles that share the edge between corners 1 and 2 and turn the same way round, so
    // both halves of the strip face the same side.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh.Uv(), (std::vector<Engine::Vector2>{{0, 0}, {1.5f, 0}, {0, 2.5f}, {1.5f, 2.5f}}));
    EXPECT_EQ(mesh.Normals().at(3), Engine::Vector3(0.0f, 0.0f, -1.0f));
    // Passing `true` to Setup picks the second colour given to SetLook. As bytes, 0.5 becomes
    // 127.5, rounded to 128, and 0.25 becomes 63.75, rounded to 64.
    EXPECT_EQ(mesh.Colors().at(0), Engine::Color(Engine::Color32(255, 128, 64, 255)));
    // The strip runs along the connector's forward axis, which now points at the previous point.
    const Engine::Vector3 far = connector->Transform()->TransformPoint(Engine::Vector3(0.0f, 0.0f, 10.0f));
    // Compared with a tolerance because the far end goes through the connector's rotation, which
    // need not come out exact in floats.
    EXPECT_NEAR(far.x, 10.0f, 1e-4f);
    EXPECT_NEAR(far.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
