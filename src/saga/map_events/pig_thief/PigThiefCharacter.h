#pragma once
// The pig thief on the saga map, standing at the level point of the thief's level while an event
// runs. Once the map's progress bar has made its entry it shows the event's rewards one after
// another in a speech bubble, backflips between rounds and when tapped (only while idle), and
// jumps one level forward when the player loses. The controller creates the character from its
// template, moves it and removes it; the event presenter owns one controller while the event is
// shown.
//
// Main thread only; routines and the jump run on the frame loop. A jump whose character is
// destroyed ends quietly.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "game/birds/TapInteractor.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Rewards::UI {
class IMapRewardArtFactory;
}

namespace Brask::Tezra::Saga {

class ISagaMapPointProvider;

class PigThiefCharacter : public KXBehaviour {
public:
    static constexpr const char* JumpTrigger = "Jump";
    static constexpr const char* BackflipTrigger = "Backflip";

    // Stops speaking and, with rewards, speaks again after `m_speechStartTime`.
    void SetRewards(Rewards::RewardList rewards);
    // After the progress bar's entry (polled every 0.5 s) and `startDelay` seconds, opens the
    // bubble and goes through the rewards; idle (tappable) from then on.
    void StartSpeech(float startDelay);
    // Stops the routines; the reward shown, the bubble closed.
    void StopSpeech();
    // The world position with the depth offset added.
    void SetPosition(Engine::Vector3 position);
    // Jumps there (the depth offset added), then speaks again after `m_speechStartTime`.
    Runtime::Task<void> JumpToPosition(Engine::Vector3 targetPosition);
    void OnProgressBarEntry() { m_progressBarReady = true; }

    bool IsIdle() const noexcept { return m_isIdle; }
    int32_t VisibleRewardIndex() const noexcept { return m_visibleRewardIndex; }
    Engine::GameObject* RewardArt() const { return m_rewardArt.Get(); }
    // For a character made without its services (tests, tools).
    void SetRewardArtFactory(std::shared_ptr<Rewards::UI::IMapRewardArtFactory> factory) {
        m_rewardArtFactory = std::move(factory);
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animator", s.m_animator);
        v("m_jumpAnimationDelay", s.m_jumpAnimationDelay);
        v("m_jumpAnimationLength", s.m_jumpAnimationLength);
        v("m_rewardArt", s.m_rewardArt);
        v("m_speechBubbleTween", s.m_speechBubbleTween);
        v("m_rewardTween", s.m_rewardTween);
        v("m_speechStartTime", s.m_speechStartTime);
        v("m_rewardShowTime", s.m_rewardShowTime);
        v("m_timeBetweenSpeech", s.m_timeBetweenSpeech);
        v("m_backFlipAnimationLength", s.m_backFlipAnimationLength);
        v("m_speechStartTimeAfterBackflip", s.m_speechStartTimeAfterBackflip);
        v("m_tapInteractor", s.m_tapInteractor);
        v("m_positionZOffset", s.m_positionZOffset);
    }

    Engine::Ref<Engine::Animator> m_animator;
    float m_jumpAnimationDelay = 0.15f;
    float m_jumpAnimationLength = 0.7f;
    Engine::Ref<Engine::GameObject> m_rewardArt;
    Engine::Ref<Engine::Tweener> m_speechBubbleTween;
    Engine::Ref<Engine::Tweener> m_rewardTween;
    float m_speechStartTime = 2.0f;
    float m_rewardShowTime = 2.0f;
    float m_timeBetweenSpeech = 4.0f;
    float m_backFlipAnimationLength = 1.1f;
    float m_speechStartTimeAfterBackflip = 1.1f;
    Engine::Ref<Gameplay::TapInteraction::TapInteractor> m_tapInteractor;
    float m_positionZOffset = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine StartRoutine(float startDelay);
    Engine::Routine SpeechRoutine();
    Engine::Routine SwitchRoutine(int32_t index);
    Engine::Routine BackflipRoutine();
    // True when the index wrapped round (every reward was shown).
    bool ShowNextReward();
    void SetRewardArt(int32_t index);
    void Fire(const char* trigger);
    void OnTap();
    void StopRoutine(Engine::Coroutine& routine);

    std::shared_ptr<Rewards::UI::IMapRewardArtFactory> m_rewardArtFactory;
    Rewards::RewardList m_rewards;
    int32_t m_visibleRewardIndex = -1;
    Engine::Coroutine m_startRoutine;
    Engine::Coroutine m_speechRoutine;
    Engine::Coroutine m_switchRoutine;
    // A tap's backflip, stopped by a jump.
    Engine::Coroutine m_backflipRoutine;
    bool m_isIdle = false;
    bool m_progressBarReady = false;
    Runtime::Connection m_tapConnection;
};

class PigThiefCharacterController {
public:
    static constexpr const char* CharacterResourcePath = "PigThief/PigThiefCharacter";

    // Creates the character at once. The point provider must outlive the controller (it lives as
    // long as the map).
    PigThiefCharacterController(int32_t levelNumber, Engine::Transform* mapRoot,
                                ISagaMapPointProvider* sagaMapPointProvider, Rewards::RewardList rewards,
                                std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);
    // Destroys the character.
    ~PigThiefCharacterController();
    PigThiefCharacterController(const PigThiefCharacterController&) = delete;
    PigThiefCharacterController& operator=(const PigThiefCharacterController&) = delete;

    // Null (logged) when the template cannot be built; then nothing else happens.
    void CreateCharacter(int32_t levelNumber, Engine::Transform* mapRoot, Rewards::RewardList rewards);
    // To the level after `currentLevelNumber`; at once when the map knows no such point.
    Runtime::Task<void> JumpForwardAsync(int32_t currentLevelNumber);
    void OnProgressBarEntry();
    void Dispose();

    PigThiefCharacter* Character() const { return m_character.Get(); }

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    ISagaMapPointProvider* m_sagaMapPointProvider;
    Engine::Ref<PigThiefCharacter> m_character;
};

}  // namespace Brask::Tezra::Saga
