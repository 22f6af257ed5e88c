#pragma once
// Components that make pigs look alive in scripted places: glancing between points of interest,
// a random animation on a tap, the animation index, a random cycle offset and root motion of an
// animator, the tower introduction of a room's pigs, the copy of a visual for a cutscene, and the
// first level's reaction to the battle cry. They drive animators through named parameters,
// states and triggers that come with the level content.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
struct AnimationClip;
class RuntimeAnimatorController;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Gameplay::TapInteraction {
class TapInteractor;
}

namespace Brask::Tezra::Run {

class IRoom;
using Gameplay::TapInteraction::TapInteractor;
struct BattlecryEventArgs;
struct RoomObjectiveCompletedEventArgs;

// The animator parameter hashes the pig scenarios share.
struct PigAnimatorHashes {
    static int32_t PoiDirectionX();
    static int32_t PoiDirectionY();
    static int32_t RandomNumber();
    static int32_t AnimationIndex();
};

// Turns the pig's look towards a random point of interest, changing it every few seconds. Without
// points of interest the look keeps its direction.
class PigScenarioLookDirection : public KXBehaviour {
public:
    void ChangePointOfInterest();

    std::vector<Engine::Ref<Engine::Transform>> m_pointOfInterests;
    float m_minTimeBeforeChange = 2.0f;
    float m_maxTimeBeforeChange = 4.0f;
    float m_POIDirectionSnappiness = 10.0f;
    float m_timeLeftUntilPOIIsAllowedToChange = 0.0f;
    Engine::Ref<Engine::Transform> m_currentPOI;
    Engine::Vector2 m_smoothedPOIDirection;
    Engine::Vector2 m_targetPOIDirection;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pointOfInterests", s.m_pointOfInterests);
        v("m_minTimeBeforeChange", s.m_minTimeBeforeChange);
        v("m_maxTimeBeforeChange", s.m_maxTimeBeforeChange);
        v("m_POIDirectionSnappiness", s.m_POIDirectionSnappiness);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Animator> m_animator;
};

// Plays a random animation of a controller swapped in for it when the pig is tapped, at most once
// per cooldown. Without a target controller it fires the trigger on the pig's own controller,
// holds no joint and leaves its playing state when the clip ends.
class PigScenarioTriggerHandler : public KXBehaviour {
public:
    // The first transform of the object and its descendants, in hierarchy order, named `name` or
    // `name` + "(Clone)"; null when none is.
    Engine::Transform* GetNodeinHierarchy(const std::string& name) const;
    void PlayRandomAnimation();
    // `random` in [0, 1] goes to the "RandomNumber" parameter.
    void PlayAnimation(float random);
    void ReplaceController();
    void RestoreController();
    bool IsPlayingAnimation() const noexcept { return m_isPlayingAnimation; }

    std::shared_ptr<const Engine::RuntimeAnimatorController> m_targetController;
    std::string m_targetControllerPath;
    std::string m_targetTrigger = "PlayRandomAnimation";
    float m_randomAnimationCooldown = 3.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_targetController", s.m_targetControllerPath);
        v("m_targetTrigger", s.m_targetTrigger);
        v("m_randomAnimationCooldown", s.m_randomAnimationCooldown);
    }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Animator> m_animator;
    bool m_isPlayingAnimation = false;
    std::shared_ptr<const Engine::RuntimeAnimatorController> m_originalRuntimeController;
    const Engine::AnimationClip* m_currentAnimation = nullptr;
    Engine::Ref<Engine::Transform> m_mainJoint;
    Engine::Vector3 m_startingPosition;
    int32_t m_animationIndex = 0;
    Engine::Ref<TapInteractor> m_tapInteractor;
    Runtime::Connection m_tapConnection;
    float m_randomAnimationCooldownTimer = 0.0f;
};

// Sets the "AnimationIndex" of the animator below it on the first frame after each enable.
class PlayAnimationWithIndex : public KXBehaviour {
public:
    void SetAnimationIndex();
    bool IsFinished() const noexcept { return m_isFinished; }

    int32_t m_animationIndex = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animationIndex", s.m_animationIndex);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_isFinished = false;
};

// A state behaviour: entering its state sets the float parameter `m_parameter` to a random value
// in [0, 1]. Its field comes from the controller's state ("m_parameter").
class RandomCycleOffset : public Engine::StateMachineBehaviour {
public:
    void Configure(const Runtime::Json::JsonValue& fields) override;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;

    std::string m_parameter;
};

// Switches the animator below it to apply root motion when it starts.
class RootMotionEnabler : public KXBehaviour {
protected:
    void Start() override;
};

// When its room activates, plays the introduction controller on every pig of the room, each with
// its index among the room's pigs, and gives every pig its own controller back once the
// introduction has played through.
class TowerIntroduction : public KXBehaviour {
public:
    void OnRoomActivated(const GameStates::GameRoomEventArgs& args);
    void RestoreOriginalRuntimeController(size_t index);
    bool HasStartedIntroduction() const noexcept { return m_hasStartedIntroduction; }

    std::shared_ptr<const Engine::RuntimeAnimatorController> m_runtimeController;
    std::string m_runtimeControllerPath;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_runtimeController", s.m_runtimeControllerPath);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_hasStartedIntroduction = false;
    std::vector<std::shared_ptr<const Engine::RuntimeAnimatorController>> m_originalRuntimeControllerList;
    std::vector<Engine::Ref<Engine::Animator>> m_animators;
    IRoom* m_room = nullptr;
};

// A visual the cutscenes copy to their spawn points.
class CutsceneVisual : public KXBehaviour {
public:
    bool PermitsCutsceneSpawning() const noexcept { return m_permitsCutsceneSpawning; }
    // A copy of this visual's object at the spawn point, parented to it; 1.6 times the size when
    // the visual does not permit cutscene spawning.
    Engine::GameObject* CopySceneObject(Engine::Transform* spawnPoint) const;
    // Plays "Neutral" on layer 0 of the animator below it: from the start when the visual permits
    // cutscene spawning, else from a random point.
    void TriggerCutsceneAnimation();

    bool m_permitsCutsceneSpawning = false;
    bool m_isAddedToRun = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_permitsCutsceneSpawning", s.m_permitsCutsceneSpawning);
    }
};

// The first level's battle cry slows the game down and stops the music; completing the room stops
// the music too.
class FirstLevelScenario : public KXBehaviour {
public:
    void OnBattlecry(const BattlecryEventArgs& args);
    void OnRoomCompleted(const RoomObjectiveCompletedEventArgs& args);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_registered = false;
};

}  // namespace Brask::Tezra::Run
