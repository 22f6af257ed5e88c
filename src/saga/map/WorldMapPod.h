#pragma once
// The pod of a level point: the scene object that shows whether the level is locked, its number,
// the stars earned, a difficulty effect for hard and boss levels, a character on uncompleted
// levels that turns towards the avatar, the unlock animation of the latest unlocked level and the
// stars just earned. A tap on the pod goes to its level point, unless it ends a drag of the map.
//
// The pod's animator runs only for 2 seconds after each change, except on the latest unlocked pod,
// which keeps it on. The star animation runs on the shared routine host and ends (calling its
// completion) when the pod is destroyed meanwhile.
//
// The camera controller a pod asks whether the map was dragged is looked up on the first tap and
// shared by every pod until ResetSharedState (game load, test fixtures).
//
// Main thread only. The point outlives its pod (the pod is its child); the map outlives both.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelCatalogue.h"

namespace Engine {
class Animator;
class GameObject;
class TextMesh;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Saga {

class IMapLevelPoint;
class IWorldMapPoints;
class ChapterScreenPlayerCreatedEvent;
class WorldMapFriendProgress;

// The point-of-interest reactions a pod character plays.
enum class AIPointOfInterestType : int32_t { None = 0, Anger = 7 };

class WorldMapPodCharacterController : public ::KXBehaviour {
public:
    // A level character standing on a pod, made from its asset GUID.
    class Character {
    public:
        void SetCharacterTemplateGUID(std::string guid) { m_characterGUID = std::move(guid); }
        // Builds the character's template under `parent` on the overlay layer, with its 2D
        // colliders off; a GUID without an asset path or template builds nothing (logged).
        void SpawnCharacter(Engine::Transform* parent);
        // Animator floats "POI_Direction_X" = x and "POI_Direction_Y" = -y.
        void SetLookAt(Engine::Vector3 direction);
        void PlayAnimation(AIPointOfInterestType type);
        void DestroyCharacter();
        Engine::GameObject* SpawnedCharacter() const { return m_spawnedCharacter.Get(); }

    private:
        std::string m_characterGUID;
        Engine::Ref<Engine::GameObject> m_spawnedCharacter;
        Engine::Ref<Engine::Animator> m_characterAnimations;
    };

    static constexpr const char* OverlayLayerName = "WorldmapOverlay";

    // Nothing for a level without a character GUID; otherwise spawns it and, once it stands, tells
    // the point.
    void SpawnCharacterOnPoint(IMapLevelPoint* point);
    void PlayerInteractsWithPod(bool playerIsOnPod);
    void UpdateCharacterAnimation();
    void SetPlayerOnPod(bool onPod) noexcept { m_playerOnPod = onPod; }
    Character* SpawnedCharacter() const { return m_spawnedCharacter.get(); }
    Engine::GameObject* PlayerAvatar() const { return m_playerAvatar.Get(); }

    // The bus it hears the avatar's creation on (the service locator's by default).
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayerCreated(const ChapterScreenPlayerCreatedEvent& event);

    std::unique_ptr<Character> m_spawnedCharacter;
    bool m_playerOnPod = false;
    Engine::Ref<Engine::GameObject> m_playerAvatar;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<uint64_t> m_playerCreatedKey;
};

class WorldMapPod : public ::KXBehaviour {
public:
    static constexpr float AnimatorWindowSeconds = 2.0f;
    // How far in front of the pod (towards the camera) the map marks the active pod.
    static constexpr float ActivePodDepthOffset = 1.5f;

    // The parts a template sets.
    struct Parts {
        UI::GUI::Button* button = nullptr;
        WorldMapPodCharacterController* characterController = nullptr;
        Engine::Animator* pointAnimation = nullptr;
        std::vector<Engine::TextMesh*> runNumberLabels;
        std::vector<Engine::GameObject*> podStarSprites;
        Engine::GameObject* activePod = nullptr;
        Engine::GameObject* inActivePod = nullptr;
        Engine::Color inActiveNumberColor;
        Engine::GameObject* difficultyParticleEffect = nullptr;
        Engine::Transform* difficultyParticleEffectContainer = nullptr;
    };
    void Wire(const Parts& parts);

    // Called by the level point right after it copies the pod's template: parents the pod to the
    // point and chooses its look once.
    void Initialize(IWorldMapPoints* worldMap, IMapLevelPoint* chapterPoint, bool playerIsOnPoint,
                    std::shared_ptr<UI::UIInteractionLayer> layer, Level::LevelType levelType);

    // Star i (0-based) shows exactly when i < starsUnlocked.
    void ShowUnlockedStars(int32_t starsUnlocked);
    // -1 hides the labels.
    void DisplayLevelNumber(int32_t number);
    static bool IsHardOrBossLevel(Level::LevelType type);

    void PlayerEntersPoint();
    void PlayerExitsPoint();

    // Instant when the map opens on the latest unlocked level; animated when the avatar's move
    // unlocks it. Plays at most once per pod; later calls only turn the animator on.
    void PlayUnlockPointAnimation(bool instant);
    bool MustRemainAnimated() const noexcept { return m_isLatestUnlockedPoint; }
    void EnableAnimatorAndDisableItShortly();

    // Holds back the stars of the last run, so the star animation can add them.
    void SetStarsToGain(int32_t starsGainedInLastRun);
    // Shows the held-back stars one by one, `m_delayBetweenStarUnlocks` apart, then calls
    // `onComplete` (at once with nothing to gain).
    void UnlockStarsAnimation(std::function<void()> onComplete);

    // The level point's answer, or a finished operation while UI interaction is off or the map
    // camera was dragged.
    std::shared_ptr<UI::UIOperation> Clicked();

    // Puts a friend's marker on the pod from its template (once; a later call does nothing), read
    // through `assets` (the service locator's when null). `user` may be null: the marker then
    // stays empty.
    void AddFriendProgress(std::shared_ptr<Player::TEZRAUser> user, Engine::Transform* position,
                           std::shared_ptr<UI::UIInteractionLayer> layer,
                           Brask::Frameworks::Assets::IAssetLoader* assets = nullptr);
    WorldMapFriendProgress* FriendProgress() const { return m_friendProgress.Get(); }

    // Forgets the shared camera controller.
    static void ResetSharedState();

    IMapLevelPoint* ChapterPoint() const noexcept { return m_chapterPoint; }
    Engine::GameObject* DifficultyEffect() const { return m_difficultyEffect.Get(); }
    bool PlayerOnPoint() const noexcept { return m_playerOnPoint; }
    int32_t StarsToGainVisually() const noexcept { return m_starsToGainVisually; }
    float DelayBetweenStarUnlocks() const noexcept { return m_delayBetweenStarUnlocks; }
    void SetEventManager(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.m_button);
        v("m_characterController", s.m_characterController);
        v("m_pointAnimation", s.m_pointAnimation);
        v("m_runNumberLabels", s.m_runNumberLabels);
        v("m_podStarSprites", s.m_podStarSprites);
        v("m_activePod", s.m_activePod);
        v("m_inActivePod", s.m_inActivePod);
        v("m_inActiveNumberColor", s.m_inActiveNumberColor);
        v("m_delayBetweenStarUnlocks", s.m_delayBetweenStarUnlocks);
        v("m_difficultyParticleEffect", s.m_difficultyParticleEffect);
        v("m_difficultyParticleEffectContainer", s.m_difficultyParticleEffectContainer);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static Engine::Routine AfterActivation(Engine::Ref<WorldMapPod> pod);
    static Engine::Routine AnimatorWindow(Engine::Ref<WorldMapPod> pod);
    static Engine::Routine StarsRoutine(Engine::Ref<WorldMapPod> pod, std::function<void()> onComplete);
    void SetAnimatorEnabled(bool enabled);
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorTrigger(const char* name);
    void MakeDifficultyEffect();
    void SetPlayerOnPoint(bool onPoint, AIPointOfInterestType reaction);
    int32_t SavedStars() const;
    std::shared_ptr<GameStates::IEventManager> Events() const;

    Engine::Ref<UI::GUI::Button> m_button;
    Engine::Ref<WorldMapPodCharacterController> m_characterController;
    Engine::Ref<Engine::Animator> m_pointAnimation;
    std::vector<Engine::Ref<Engine::TextMesh>> m_runNumberLabels;
    std::vector<Engine::Ref<Engine::GameObject>> m_podStarSprites;
    Engine::Ref<Engine::GameObject> m_activePod;
    Engine::Ref<Engine::GameObject> m_inActivePod;
    Engine::Color m_inActiveNumberColor;
    float m_delayBetweenStarUnlocks = 0.2f;
    Engine::Ref<Engine::GameObject> m_difficultyParticleEffect;
    Engine::Ref<Engine::Transform> m_difficultyParticleEffectContainer;

    IWorldMapPoints* m_worldMap = nullptr;
    IMapLevelPoint* m_chapterPoint = nullptr;
    Engine::Ref<Engine::GameObject> m_difficultyEffect;
    bool m_playerOnPoint = false;
    bool m_isLatestUnlockedPoint = false;
    bool m_isLatestUnlockedPointAndAnimationHasPlayed = false;
    Engine::Coroutine m_animatorRoutine;
    int32_t m_starsToGainVisually = 0;
    std::shared_ptr<GameStates::IEventManager> m_events;
    Engine::Ref<WorldMapFriendProgress> m_friendProgress;
};

}  // namespace Brask::Tezra::Saga
