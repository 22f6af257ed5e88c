/*
 * Builds miniature maps for tests and keeps what production code asks of them. AddPoint creates a
 * level point under the fake map, gives it a proxy built from LevelTraits, and files it as the
 * start point or as part of the level chain. Code under test reaches these objects through their
 * interfaces, while a test sets the public fields to choose the answers and reads the recorded
 * lists afterwards. Real pods can be attached to points, and the pickup helpers supply a located
 * service and a template for them.
 */
#pragma once
// Shared by the map tests: a level point and a world map as plain scene objects that record what
// the pods, the boss and the hand ask of them, and a map camera that records its moves.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelCatalogue.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Enum.h"
#include "saga/catalogue/LevelPickups.h"
#include "saga/map/ChapterScreenPickupPoint.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/WorldMapPickup.h"
#include "saga/map/MapPointViews.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/MeshFilter.h"
#include "saga/map/WorldMapPod.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga::MapTests {

struct LevelTraits {
    std::string id;
    Level::RunType runType = Level::RunType::Normal;
    Level::BossType boss = Level::BossType::None;
    std::string characterGuid;
};

// Builds the proxy from metadata alone and passes null as its second argument, so a test describes
// a level by id, run type, boss and character guid. The traits' defaults give a normal level
// without a boss.
inline std::shared_ptr<Level::LevelProxy> MakeProxy(const LevelTraits& traits) {
    Level::LevelDefinitionMetadata metadata;
    metadata.ID = traits.id;
    metadata.RunType = traits.runType;
    metadata.BossType = traits.boss;
    metadata.CharacterAtWorldMapPointGUID = traits.characterGuid;
    return std::make_shared<Level::LevelProxy>(std::move(metadata), nullptr);
}

// Answers each state query from a public field, so a test can change a point between two calls
// without going through player progress. The defaults describe a locked, uncompleted level 1
// without a score.
class FakeLevelPoint final : public ::KXBehaviour, public IMapLevelPoint {
public:
    Engine::Transform* PointTransform() const override { return Transform(); }
    bool Unlocked() const override { return unlocked; }
    bool Completed() const override { return completed; }
    int32_t TotalLevelNumber() const override { return totalLevelNumber; }
    int32_t LevelNumber() const override { return levelNumber; }
    std::optional<Player::LevelScore> Score() const override { return score; }
    std::shared_ptr<Level::LevelProxy> LevelProxy() const override { return proxy; }
    Engine::Transform* BossPointPosition() const override { return bossPoint; }
    std::shared_ptr<UI::UIOperation> PointPressed(bool playerOnPoint) override {
        // Keeps the flag of each press in order, so both the number of presses and the
        // playerOnPoint value of each can be checked.
        pressed.push_back(playerOnPoint);
        return pressAnswer;
    }
    void SetSpawnedCharacter() override { characterOnPoint = true; }
    void SetStarsToGain(int32_t stars) override {
        // Passed on to a real pod when a test has attached one; without a pod the star count is
        // dropped.
        if (pod != nullptr) pod->SetStarsToGain(stars);
    }
    void PlayUnlockStarsAnimation(std::function<void()> onComplete) override {
        // With a pod, the callback is handed over and its timing is the pod's. Without one it is
        // called at once, because a caller that waits for the animation would otherwise wait
        // forever. An empty callback is skipped, since calling an empty std::function throws.
        if (pod != nullptr) {
            pod->UnlockStarsAnimation(std::move(onComplete));
        } else if (onComplete) {
            onComplete();
        }
    }

    bool unlocked = false;
    bool completed = false;
    int32_t totalLevelNumber = 1;
    int32_t levelNumber = 1;
    std::optional<Player::LevelScore> score;
    std::shared_ptr<Level::LevelProxy> proxy;
    Engine::Transform* bossPoint = nullptr;
    std::vector<bool> pressed;
    // Created with the point, so a press returns a non-null operation unless a test replaces it.
    // Repeated presses return the same operation.
    std::shared_ptr<UI::UIOperation> pressAnswer = std::make_shared<UI::AsyncOperation>();
    bool characterOnPoint = false;
    WorldMapPod* pod = nullptr;
};

// A camera that records what it is told; a drag can be simulated.
class RecordingCamera final : public ISagaMapCameraController {
public:
    Engine::Vector3 CameraPosition() const override { return position; }
    Engine::Transform* CameraTransform() const override { return nullptr; }
    std::vector<Engine::Camera*> GetCameras() const override { return {}; }
    void StartBossMove() override { calls.push_back("StartBossMove"); }
    void EndBossMove() override { calls.push_back("EndBossMove"); }
    // Set dragged to make the camera report a pan; nothing in this class resets it.
    bool HasMovedSinceLastPanStart() const override { return dragged; }
    bool IsCharacterMovingToPoint() const override { return false; }
    void SetIsCharacterMovingToPoint(bool) override {}
    bool IsInteractionEnabled() const override { return true; }
    void SetIsInteractionEnabled(bool) override {}
    bool IsVisibleInXAxis(Engine::Vector3, Engine::Bounds) const override { return true; }
    void MoveToPoint(Engine::Vector3 point, float duration) override {
        // The target and duration go to moves, while calls takes the name alone. That lets a test
        // check the values and, separately, the order relative to StartBossMove and EndBossMove.
        moves.emplace_back(point, duration);
        calls.push_back("MoveToPoint");
    }
    void SetXPosOnLowerRightBounds(float) override {}

    Engine::Vector3 position;
    bool dragged = false;
    std::vector<std::pair<Engine::Vector3, float>> moves;
    std::vector<std::string> calls;
};

class FakeWorldMap final : public ::KXBehaviour, public IWorldMapPoints {
public:
    Engine::Transform* MapTransform() const override { return Transform(); }
    std::shared_ptr<ISagaMapCameraController> CameraController() const override {
        // Counted inside a const method, which is why cameraLookups is mutable. The count shows
        // how often the code under test asks for the camera instead of keeping it.
        ++cameraLookups;
        return camera;
    }
    void SetActivePod(Engine::Vector3 worldPosition) override { activePods.push_back(worldPosition); }
    IMapLevelPoint* StartPoint() const override { return start; }
    std::vector<IMapLevelPoint*> LevelPoints() const override { return points; }
    IMapLevelPoint* CurrentLevelPoint() const override { return current; }

    // A level point under the map at x = 10 per level.
    FakeLevelPoint* AddPoint(int32_t total, LevelTraits traits) {
        auto* point = Engine::GameObject::Create("Point" + std::to_string(total))->AddComponent<FakeLevelPoint>();
        point->Transform()->SetParent(Transform(), false);
        // The position is local to the map, so with the map at the origin level 2 stands at x = 20
        // and level 4 at x = 40. Tests compare against these numbers.
        point->Transform()->SetLocalPosition(Engine::Vector3(10.0f * static_cast<float>(total), 0.0f, 0.0f));
        point->totalLevelNumber = total;
        point->levelNumber = total;
        point->proxy = MakeProxy(traits);
        // Number 0 becomes the start point and stays out of LevelPoints(). Other numbers are
        // appended in call order, so points must be added in ascending order if the chain is to be
        // ascending.
        if (total == 0) {
            start = point;
        } else {
            points.push_back(point);
        }
        return point;
    }

    std::shared_ptr<RecordingCamera> camera = std::make_shared<RecordingCamera>();
    mutable int cameraLookups = 0;
    std::vector<Engine::Vector3> activePods;
    IMapLevelPoint* start = nullptr;
    std::vector<IMapLevelPoint*> points;
    IMapLevelPoint* current = nullptr;
};

// The claims a collection records.
class FakeLevelPickups final : public ILevelPickupsDataController {
public:
    bool IsEnabled() override { return true; }
    LevelPickupResult TryGetLevelPickup(int32_t) override { return std::nullopt; }
    bool IsPickupVisible(int32_t) override { return true; }
    void ClaimPickup(int32_t level) override { claimed.push_back(level); }
    std::vector<int32_t> claimed;
};

// Puts a fake level-pickups controller in the service locator while it lives.
struct LocatedLevelPickups {
    // The member initialiser of pickups has run before this body, so the registered service is not
    // null. The destructor body runs before pickups is released, so the locator is cleared first.
    // Two overlapping instances would clear each other's registration.
    LocatedLevelPickups() { ::ServiceLocator<ILevelPickupsDataController>::SetService(pickups); }
    ~LocatedLevelPickups() { ::ServiceLocator<ILevelPickupsDataController>::SetService(nullptr); }
    std::shared_ptr<FakeLevelPickups> pickups = std::make_shared<FakeLevelPickups>();
};

// A pickup-point template with a plain visual for every pickup type.
inline ChapterScreenPickupPoint* MakePickupPointTemplate() {
    Engine::GameObject* object = Engine::GameObject::Create("PickupTemplate");
    auto* point = object->AddComponent<ChapterScreenPickupPoint>();
    auto* visual = Engine::GameObject::Create("PickupVisual")->AddComponent<WorldMapPickup>();
    // The shared visual is inactive, so the template object itself does not show up in a scene.
    // All pickup types point to this one visual, so a test can't tell types apart by it.
    visual->GameObject()->SetActive(false);
    for (Levels::LevelPickupType type : Runtime::EnumValues<Levels::LevelPickupType>()) {
        point->m_pickupTemplates.push_back({type, visual});
    }
    return point;
}

}  // namespace Brask::Tezra::Saga::MapTests
