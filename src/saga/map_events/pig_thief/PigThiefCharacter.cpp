/*
 * Drives the pig thief on the map with coroutines that show rewards in a speech bubble, and with
 * an awaited jump. StartRoutine waits for the progress bar and then starts SpeechRoutine, which
 * steps through the rewards by ShowNextReward and swaps their art in SwitchRoutine. New rewards, a
 * tap and a jump each stop the speech first and start it afresh afterwards, and m_isIdle keeps
 * taps out while the thief is moving. The controller builds the character from its template and
 * holds it by a reference that it checks before each use.
 */
#include "saga/map_events/pig_thief/PigThiefCharacter.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rewards/ui/MapRewardArtFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "saga/map_events/SagaMapEvent.h"

namespace Brask::Tezra::Saga {

// --- character ---

void PigThiefCharacter::Awake() {
    // A factory set before this runs is kept; the service locator is only the fallback.
    if (!m_rewardArtFactory) m_rewardArtFactory = ::ServiceLocator<Rewards::UI::IMapRewardArtFactory>::Service();
    if (Engine::Tweener* bubble = m_speechBubbleTween.Get()) bubble->GameObject()->SetActive(false);
}

void PigThiefCharacter::OnEnable() {
    if (Gameplay::TapInteraction::TapInteractor* tap = m_tapInteractor.Get()) {
        m_tapConnection = tap->Interact().Subscribe([this] { OnTap(); });
    }
}

// Ends the subscription made in OnEnable, so a disabled character gets no taps and enabling it
// again doesn't leave two handlers.
void PigThiefCharacter::OnDisable() { m_tapConnection.Disconnect(); }

void PigThiefCharacter::SetRewards(Rewards::RewardList rewards) {
    m_rewards = std::move(rewards);
    // Must come before the index is reset, or a running speech would go on stepping through the
    // replaced list.
    StopSpeech();
    m_visibleRewardIndex = -1;
    if (!m_rewards.empty()) StartSpeech(m_speechStartTime);
}

// Clearing the handle makes a second stop do nothing.
void PigThiefCharacter::StopRoutine(Engine::Coroutine& routine) {
    if (routine) StopCoroutine(routine);
    routine = {};
}

// The routines stop before the tweens are set, so none of them can start a tween again afterwards.
// A tap's backflip is not stopped here; OnTap and JumpToPosition do that themselves.
void PigThiefCharacter::StopSpeech() {
    StopRoutine(m_startRoutine);
    StopRoutine(m_speechRoutine);
    StopRoutine(m_switchRoutine);
    if (Engine::Tweener* reward = m_rewardTween.Get()) {
        reward->SetEnabled(false);
        reward->SetTweenFactor(1.0f);
    }
    if (Engine::Tweener* bubble = m_speechBubbleTween.Get()) {
        bubble->SetEnabled(false);
        bubble->SetTweenFactor(0.0f);
    }
}

void PigThiefCharacter::StartSpeech(float startDelay) {
    StopRoutine(m_startRoutine);
    // An inactive character starts nothing and this call is not remembered; speech then needs
    // another call.
    if (!GameObject()->ActiveInHierarchy()) return;
    m_startRoutine = StartCoroutine(StartRoutine(startDelay));
}

Engine::Routine PigThiefCharacter::StartRoutine(float startDelay) {
    while (!m_progressBarReady) co_yield Engine::WaitForSeconds(0.5f);
    co_yield Engine::WaitForSeconds(startDelay);
    if (Engine::Tweener* bubble = m_speechBubbleTween.Get()) bubble->GameObject()->SetActive(true);
    // ShowNextReward increments before it reads, so -1 makes the first reward index 0.
    m_visibleRewardIndex = -1;
    if (!m_rewards.empty()) {
        StopRoutine(m_speechRoutine);
        m_speechRoutine = StartCoroutine(SpeechRoutine());
    }
    // Set even without rewards, so a thief with nothing to show can still be tapped.
    m_isIdle = true;
}

// With two rewards and the default times, the first shows at 0 s, the second at 2 s, and the
// bubble closes at 4 s. The backflip starts at 8 s and ends at 9.1 s, and the next round begins at
// 10.2 s.
Engine::Routine PigThiefCharacter::SpeechRoutine() {
    while (true) {
        if (ShowNextReward()) {
            co_yield Engine::WaitForSeconds(m_timeBetweenSpeech);
            // Keeps a tap from starting a second backflip on top of this one.
            m_isIdle = false;
            Fire(BackflipTrigger);
            co_yield Engine::WaitForSeconds(m_backFlipAnimationLength);
            m_isIdle = true;
            co_yield Engine::WaitForSeconds(m_speechStartTimeAfterBackflip);
        } else {
            co_yield Engine::WaitForSeconds(m_rewardShowTime);
        }
    }
}

// Closing the bubble takes a call of its own: with two rewards, successive calls leave the index
// at 0, 1 and -1, and only the third returns true.
bool PigThiefCharacter::ShowNextReward() {
    ++m_visibleRewardIndex;
    if (m_visibleRewardIndex >= static_cast<int32_t>(m_rewards.size())) {
        m_visibleRewardIndex = -1;
        if (Engine::Tweener* bubble = m_speechBubbleTween.Get()) bubble->PlayReverse();
        return true;
    }
    if (m_visibleRewardIndex == 0) {
        SetRewardArt(0);
        // Left disabled at its end value, so the first reward is fully in when the bubble opens;
        // only later rewards are animated in.
        if (Engine::Tweener* reward = m_rewardTween.Get()) {
            reward->PlayForward();
            reward->SetEnabled(false);
            reward->SetTweenFactor(1.0f);
        }
        if (Engine::Tweener* bubble = m_speechBubbleTween.Get()) {
            bubble->SetTweenFactor(0.0f);
            bubble->ResetToBeginning();
            bubble->PlayForward();
        }
    } else {
        // An unfinished switch is stopped, or it could put its older art over the newer one.
        StopRoutine(m_switchRoutine);
        m_switchRoutine = StartCoroutine(SwitchRoutine(m_visibleRewardIndex));
    }
    return false;
}

// Plays the old art out, swaps it, then plays the new art in. The tween is fetched again after the
// wait because it may be gone by then. Without a tween the art changes at once.
Engine::Routine PigThiefCharacter::SwitchRoutine(int32_t index) {
    Engine::Tweener* reward = m_rewardTween.Get();
    if (reward != nullptr) {
        reward->PlayReverse();
        co_yield Engine::WaitForSeconds(reward->Duration());
    }
    SetRewardArt(index);
    if (Engine::Tweener* again = m_rewardTween.Get()) again->PlayForward();
}

void PigThiefCharacter::SetRewardArt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(m_rewards.size())) return;
    Engine::GameObject* made = nullptr;
    if (m_rewardArtFactory && m_rewards[static_cast<size_t>(index)]) {
        try {
            made = m_rewardArtFactory->Create(*m_rewards[static_cast<size_t>(index)]);
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogWarning("The pig thief shows no art for a reward: " + error.Message());
        }
    }
    // An empty object stands in when there is no art. It keeps the parent and the local transform
    // that the next reward's art copies.
    if (made == nullptr) made = Engine::GameObject::Create("RewardArt");
    Engine::GameObject* current = m_rewardArt.Get();
    if (current != nullptr) {
        Engine::Transform* from = current->Transform();
        made->Transform()->SetParent(from->Parent(), false);
        made->Transform()->SetLocalPosition(from->LocalPosition());
        made->Transform()->SetLocalRotation(from->LocalRotation());
        made->Transform()->SetLocalScale(from->LocalScale());
        // Destroyed last, since the parent and transform values above are read from it.
        Engine::Object::Destroy(current);
    }
    m_rewardArt = made;
}

void PigThiefCharacter::Fire(const char* trigger) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(trigger);
}

void PigThiefCharacter::OnTap() {
    if (!m_isIdle) return;
    m_isIdle = false;
    StopSpeech();
    StopRoutine(m_backflipRoutine);
    m_backflipRoutine = StartCoroutine(BackflipRoutine());
}

Engine::Routine PigThiefCharacter::BackflipRoutine() {
    Fire(BackflipTrigger);
    co_yield Engine::WaitForSeconds(m_backFlipAnimationLength);
    m_isIdle = true;
    // The routine is about to end by itself, so its handle is dropped and a later jump finds
    // nothing to stop.
    m_backflipRoutine = {};
    StartSpeech(m_speechStartTimeAfterBackflip);
}

void PigThiefCharacter::SetPosition(Engine::Vector3 position) {
    position.z += m_positionZOffset;
    Transform()->SetPosition(position);
}

Runtime::Task<void> PigThiefCharacter::JumpToPosition(Engine::Vector3 targetPosition) {
    // The character may be destroyed during a wait, so this reference is checked after each one
    // before a member is touched.
    Engine::Ref<PigThiefCharacter> self(this);
    // Taps stay ignored for the whole jump, until StartRoutine sets the flag again.
    m_isIdle = false;
    StopSpeech();
    StopRoutine(m_backflipRoutine);
    Fire(JumpTrigger);
    // The frame waits end cancelled once the application shuts down: the jump just stops.
    try {
        co_await Commons::Async::Awaitable::WaitForSecondsAsync(m_jumpAnimationDelay);
        if (self.Get() == nullptr) co_return;
        // Read after the delay, so the move begins where the thief then stands. The depth offset
        // is added to the end alone; a start set by SetPosition already includes it.
        const Engine::Vector3 start = Transform()->Position();
        Engine::Vector3 end = targetPosition;
        end.z += m_positionZOffset;
        float timer = 0.0f;
        while (timer < m_jumpAnimationLength) {
            co_await Commons::Async::Awaitable::NextFrameAsync();
            if (self.Get() == nullptr) co_return;
            timer += Engine::Time::DeltaTime();
            // With a length of 0.7 s, a timer of 0.35 gives 0.5, half the way. A last frame that
            // overshoots to 0.72 is clamped to 1, so the thief lands exactly on the end point.
            const float t = m_jumpAnimationLength > 0.0f ? std::clamp(timer / m_jumpAnimationLength, 0.0f, 1.0f) : 1.0f;
            Transform()->SetPosition(start + (end - start) * t);
        }
        // A length of zero or less never enters the loop, so the thief is placed directly.
        if (m_jumpAnimationLength <= 0.0f) Transform()->SetPosition(end);
    } catch (const Runtime::OperationCanceledException&) {
        co_return;
    }
    if (self.Get() == nullptr) co_return;
    StartSpeech(m_speechStartTime);
}

// --- controller ---

PigThiefCharacterController::PigThiefCharacterController(
    int32_t levelNumber, Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
    Rewards::RewardList rewards, std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)), m_sagaMapPointProvider(sagaMapPointProvider) {
    CreateCharacter(levelNumber, mapRoot, std::move(rewards));
}

// Harmless after an explicit Dispose, which has already cleared the reference.
PigThiefCharacterController::~PigThiefCharacterController() { Dispose(); }

void PigThiefCharacterController::CreateCharacter(int32_t levelNumber, Engine::Transform* mapRoot,
                                                  Rewards::RewardList rewards) {
    auto text =
        m_assetLoader ? m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(CharacterResourcePath) : nullptr;
    if (!text) {
        Engine::Debug::LogError(std::string("The pig thief's character \"") + CharacterResourcePath +
                                "\" could not be loaded.");
        return;
    }
    Engine::GameObject* made = nullptr;
    try {
        made = Engine::Templates::InstantiateText(text->Text(), CharacterResourcePath, mapRoot);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string("The pig thief's character could not be built: ") + error.Message());
    }
    PigThiefCharacter* character = made != nullptr ? made->GetComponent<PigThiefCharacter>() : nullptr;
    if (character == nullptr) {
        // An object without the component is of no use here and would otherwise stay under the map
        // root.
        if (made != nullptr) {
            Engine::Debug::LogError("The pig thief's character template has no PigThiefCharacter");
            Engine::Object::Destroy(made);
        }
        return;
    }
    m_character = character;
    character->SetRewards(std::move(rewards));
    Engine::Vector3 position;
    // For a level without a map point the character stays where its template put it.
    if (m_sagaMapPointProvider != nullptr && m_sagaMapPointProvider->TryGetLevelPointPosition(levelNumber, position)) {
        character->SetPosition(position);
    }
}

Runtime::Task<void> PigThiefCharacterController::JumpForwardAsync(int32_t currentLevelNumber) {
    PigThiefCharacter* character = m_character.Get();
    Engine::Vector3 position;
    // Losing at level 12 asks for the point of level 13. Without a character, a provider or that
    // point, the caller gets a finished task and can await it as usual.
    if (character == nullptr || m_sagaMapPointProvider == nullptr ||
        !m_sagaMapPointProvider->TryGetLevelPointPosition(currentLevelNumber + 1, position)) {
        return Runtime::CompletedTask();
    }
    return character->JumpToPosition(position);
}

void PigThiefCharacterController::OnProgressBarEntry() {
    if (PigThiefCharacter* character = m_character.Get()) character->OnProgressBarEntry();
}

// Removes the whole game object, not just the component. A jump still waiting notices this at its
// next check and ends.
void PigThiefCharacterController::Dispose() {
    if (PigThiefCharacter* character = m_character.Get()) Engine::Object::Destroy(character->GameObject());
    m_character = nullptr;
}

}  // namespace Brask::Tezra::Saga
