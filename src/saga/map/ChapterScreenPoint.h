#pragma once
// The chain of points the avatar walks along on the world map: the level-zero start point, one
// level point per level of every built chapter and, between two level points, the pickup point of
// the earlier level. Each point links forward through NextPoint; the last linked point of a chapter
// is its own next point until the next chapter links on.
//
// A level point decides when the map is built whether its level is unlocked and completed (flags
// only move forward while the map lives), makes its pod and, when a pickup lies before it, the
// pickup point; it hands taps on its pod to the avatar or to the screen before the level through the
// two process-wide handlers, and runs the arrival sequence when the avatar reaches it.
//
// Main thread only. The points live as long as the map's scene; they reach the map's services
// through the map they were built by.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "player/sections/saga/ILevelResources.h"
#include "runtime/tasks/Task.h"
#include "saga/map/MapPointViews.h"

namespace Brask::Tezra::Level {
class LevelProxy;
}
namespace Brask::Tezra::Player {
struct LevelScore;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class ChapterScreenPoint;
class ChapterScreenPickupPoint;
class CoreBirdUnlockLevelController;
class DailySagaLevelLimitController;
class WorldMap;
class WorldMapPod;

// Where an avatar move goes and what it does there.
struct MovePlayerContext {
    Engine::Ref<ChapterScreenPoint> PointToMoveTo;
    bool AnimatePlayerJump = false;
    bool ShowPreLevelPopup = false;
};

using LevelPointClickDelegate = std::function<std::shared_ptr<UI::UIOperation>(const MovePlayerContext&)>;

class ChapterScreenPoint : public KXBehaviour {
public:
    bool PlayerIsOnPoint() const noexcept { return m_playerIsOnPoint; }
    bool Unlocked() const noexcept { return m_unlocked; }
    void SetUnlocked(bool unlocked) noexcept { m_unlocked = unlocked; }
    bool Completed() const noexcept { return m_completed; }
    void SetCompleted(bool completed) noexcept { m_completed = completed; }
    ChapterScreenPoint* NextPoint() const { return m_nextPoint.Get(); }
    void SetNextPoint(ChapterScreenPoint* nextPoint);
    bool CharacterIsOnPoint() const noexcept { return m_characterIsOnPoint; }
    void SetCharacterIsOnPoint(bool onPoint) noexcept { m_characterIsOnPoint = onPoint; }

    // Sets Unlocked when the rules allow it; never clears it. `levelPickup` is the pickup that
    // lies before this point.
    void TryToUnlock(ChapterScreenPoint* previousPoint, const std::optional<Levels::LevelPickup>& levelPickup,
                     int32_t totalLevelNumber, const DailySagaLevelLimitController* dailyLimitController);
    // True when the pickup is a feature pod the map may launch: the level after it stays locked
    // until the feature has been played once (then this unlocks the point).
    bool IsValidFeaturePodUnlock(const std::optional<Levels::LevelPickup>& levelPickup);
    // Unlocked and completed.
    void SetCompleted();

    virtual void PlayerMovingTowardsPoint(bool animatePlayerJump);
    // The operation finishes when the arrival has run its course.
    virtual std::shared_ptr<UI::UIOperation> PlayerEntersPoint(MovePlayerContext context);
    virtual void PlayerExitsPoint();
    // World position.
    virtual Engine::Vector3 GetPlayerEnterPosition();
    virtual void SetVisible(bool shouldBeVisible);

    // The map the point belongs to; null before it is built.
    WorldMap* Map() const;

protected:
    Engine::Ref<WorldMap> m_worldMap;
    bool m_playerIsOnPoint = false;

private:
    bool m_unlocked = false;
    bool m_completed = false;
    bool m_characterIsOnPoint = false;
    Engine::Ref<ChapterScreenPoint> m_nextPoint;
};

class ChapterScreenLevelPoint : public ChapterScreenPoint, public IMapLevelPoint {
public:
    // Both cleared at game load (ResetSharedState). MovePlayerToMe walks the avatar to the pressed
    // point; OpenPreLevelPopup opens what stands before the level.
    static LevelPointClickDelegate MovePlayerToMe;
    static LevelPointClickDelegate OpenPreLevelPopup;
    static void ResetSharedState();

    // Called once per point by its chapter while the map is built; `levelIndex` is 0-based within
    // the chapter and `pickup` is the one between the previous level and this one.
    void Initialize(WorldMap* worldMap, int32_t levelIndex, std::shared_ptr<Level::LevelProxy> levelProxy,
                    std::shared_ptr<const ChapterDefinition> chapterDefinition, ChapterScreenLevelPoint* previousPoint,
                    std::shared_ptr<UI::UIInteractionLayer> layer, std::optional<Levels::LevelPickup> pickup,
                    std::shared_ptr<CoreBirdUnlockLevelController> coreBirdUnlockLevelController);
    // The start point before chapter 1.
    void InitializeLevelZero(WorldMap* worldMap, std::shared_ptr<Level::LevelProxy> levelProxy);
    int32_t GetTotalLevelNumber() const;
    void InitializePickup(const Levels::LevelPickup& pickup, WorldMap* worldMap);

    // The pod's tap; `playerOnPoint` is whether the avatar stands here.
    std::shared_ptr<UI::UIOperation> PointPressed(bool playerOnPoint) override;
    bool LevelClickSuppressedByActiveSagaEvent();

    void PlayerMovingTowardsPoint(bool animatePlayerJump) override;
    std::shared_ptr<UI::UIOperation> PlayerEntersPoint(MovePlayerContext context) override;
    void PlayerExitsPoint() override;
    Engine::Vector3 GetPlayerEnterPosition() override;

    Runtime::Task<void> PlayerEntersPointAsync(MovePlayerContext context);
    Runtime::Task<void> ShowChapterUnlockedPopup(MovePlayerContext context);
    Runtime::Task<void> HandleSagaMapEventsOnPointAsync(MovePlayerContext context);

    void SetSpawnedCharacter() override { SetCharacterIsOnPoint(true); }
    void MarkAsLatestUnlocked(bool userWillPlayUnlockAnimationLater);
    void PlayUnlockAnimationCheck();
    void SetStarsToGain(int32_t starsGainedInLastRun) override;
    // Without a pod `onComplete` runs at once.
    void PlayUnlockStarsAnimation(std::function<void()> onComplete) override;
    // The radius of the pod's sphere collider; 0 without pod or collider.
    float GetRadius() const;

    Engine::Transform* PointTransform() const override;
    bool Unlocked() const override { return ChapterScreenPoint::Unlocked(); }
    bool Completed() const override { return ChapterScreenPoint::Completed(); }
    int32_t TotalLevelNumber() const override { return m_totalLevelNumber; }
    int32_t LevelNumber() const override { return m_levelNumber; }
    std::optional<Player::LevelScore> Score() const override;
    std::shared_ptr<Level::LevelProxy> LevelProxy() const override { return m_levelProxy; }
    const std::shared_ptr<const ChapterDefinition>& GetChapterDefinition() const noexcept {
        return m_chapterDefinition;
    }
    ChapterScreenPickupPoint* Pickup() const;
    WorldMapPod* M_visualPoint() const;
    ChapterScreenLevelPoint* PreviousPoint() const { return m_previousPoint.Get(); }
    bool IsLatestUnlocked() const noexcept { return m_pointIsLatestUnlocked; }
    Engine::Transform* PickupPointPosition() const { return m_pickupPoint.Get(); }
    Engine::Transform* FriendPointPosition() const { return m_friendPoint.Get(); }
    Engine::Transform* BossPointPosition() const override { return m_bossPoint.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pickupPoint", s.m_pickupPoint);
        v("m_friendPoint", s.m_friendPoint);
        v("m_bossPoint", s.m_bossPoint);
    }

    Engine::Ref<Engine::Transform> m_pickupPoint;
    Engine::Ref<Engine::Transform> m_friendPoint;
    Engine::Ref<Engine::Transform> m_bossPoint;

private:
    void MakePod(const std::shared_ptr<UI::UIInteractionLayer>& layer);

    std::shared_ptr<CoreBirdUnlockLevelController> m_coreBirdUnlockLevelController;
    Engine::Ref<ChapterScreenLevelPoint> m_previousPoint;
    Engine::Ref<WorldMapPod> m_visualPoint;
    Engine::Ref<ChapterScreenPickupPoint> m_pickup;
    bool m_pointIsLatestUnlocked = false;
    int32_t m_totalLevelNumber = 0;
    int32_t m_levelNumber = 0;
    std::shared_ptr<Player::LevelScore> m_score;
    std::shared_ptr<Level::LevelProxy> m_levelProxy;
    std::shared_ptr<const ChapterDefinition> m_chapterDefinition;
};

}  // namespace Brask::Tezra::Saga
