#pragma once
// Owns the player's avatar on the map. At Init it chooses the level point where the avatar starts,
// places it there and marks the latest unlocked level; once the map is on screen the saga menu runs
// PerformEntryAction: stand still and give the last run's stars, hop on to the newly unlocked level,
// or first let the map boss fly on and then hop. Taps on level points and finished pickups reach it
// through the points' two process-wide handlers, which it holds from Init until it is destroyed.
//
// Main thread only. The controller lives with the map; the map's points outlive none of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMapPlayerAvatar.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
class MenuStateInfo;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class WorldMap;
class WorldMapGiveStarsAnimator;

class WorldMapPlayerAvatarController : public KXBehaviour {
public:
    static constexpr float UnlockDurationSeconds = 1.0f;
    static constexpr float UnlockDurationAfterBossSeconds = 0.6f;
    static constexpr float CenterOnAvatarAfterBossSeconds = 0.75f;
    static constexpr float DailyLimitAdvisorSeconds = 2.0f;
    static constexpr float BackButtonEventDelaySeconds = 1.0f;
    static constexpr const char* DailyLimitAdvisorKey = "Block-Scrolling-On-Saga-Map";

    // What the controller reads besides the map's services, the application's by default.
    struct Services {
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The localised text of a key (the key itself without a localisation).
        std::function<std::string(const std::string& key)> Localize;
        // Tells the player info that a main-menu cut-scene is playing; nothing without one.
        std::function<void(bool playing)> SetMainMenuCutsceneIsPlaying;
        // The chapter screen under the UI root, if any.
        std::function<void(bool returning)> SetChapterScreenReturningToPlayer;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // `menuStateInfo` may be null (entry action None, nothing completed).
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, WorldMap* worldMap,
              const GameStates::MenuStateInfo* menuStateInfo);
    Engine::Routine PerformEntryAction(std::shared_ptr<const GameStates::MenuStateInfo> menuStateInfo);

    // The avatar's object (made under the controller when the scene sets none); null before Init.
    Engine::GameObject* PlayerAvatar() const;
    WorldMapPlayerAvatar* Avatar() const { return m_player.Get(); }
    // World-space bounds of the avatar's figure, for the off-screen test.
    Engine::Bounds AvatarBounds() const;

    std::shared_ptr<UI::UIOperation> MovePlayerToNewPoint(MovePlayerContext context);
    std::shared_ptr<UI::UIOperation> OnMovePlayerAvatarToPoint(MovePlayerContext context);
    void JumpToChapter(int32_t chapterIndex);
    void JumpToChapterByIndex(int32_t index);
    void SetPlayerStartPoint(ChapterScreenLevelPoint* point);
    ChapterScreenLevelPoint* PlayerStartPoint() const { return m_playerStartPoint.Get(); }
    ChapterScreenLevelPoint* GetLevelPoint(int32_t totalLevelNumber) const;
    bool HasPickupPoint(ChapterScreenLevelPoint* point) const;
    ChapterScreenLevelPoint* OnReloadFromFacebookConnect();
    void CenterCameraOnPlayerAvatar(float duration);
    WorldMapGiveStarsAnimator* StarAnimator() const { return m_starAnimator.Get(); }
    // True once the entry action's own movement is over: the avatar has come to rest where the
    // entry takes it (an arrival's popups may still be open).
    bool EntryMovementDone() const noexcept { return m_entryMovementDone; }

    static int32_t GetLevelPlayer(const GameStates::MenuStateInfo& menuStateInfo, int32_t levelPlayerIsAt);
    static bool IsAtLevelZeroWithoutEntryAnimation(const GameStates::MenuStateInfo& menuStateInfo,
                                                   int32_t levelPlayerIsAt);
    static int32_t HandlePlayerAtLevelZeroWithoutEntryAnimation(const GameStates::MenuStateInfo& menuStateInfo,
                                                                int32_t levelPlayerIsAt);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_player", s.m_player);
    }

    Engine::Ref<WorldMapPlayerAvatar> m_player;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResolveServices();
    void ChooseStartPoint(const GameStates::MenuStateInfo& info);
    void MarkLatestUnlockedPoint(const GameStates::MenuStateInfo& info);
    Engine::Routine DefaultEntry();
    Engine::Routine AutomaticMovement(float unlockDuration);
    Engine::Routine BossThenAutomaticMovement();
    Engine::Routine DailyLimitAdvisor();
    static Engine::Routine SendBackButtonEventLater(std::shared_ptr<GameStates::IEventManager> events);
    void TrackOnLayer(const std::shared_ptr<UI::UIOperation>& operation);

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<WorldMap> m_worldMap;
    Engine::Ref<ChapterScreenLevelPoint> m_playerStartPoint;
    Engine::Ref<WorldMapGiveStarsAnimator> m_starAnimator;
    bool m_handlersAdded = false;
    bool m_entryMovementDone = false;
};

}  // namespace Brask::Tezra::Saga
