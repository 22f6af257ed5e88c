/*
 * Runs a level's pod on the saga map: its number, stars, locked or open look, difficulty effect,
 * optional character and friend marker, and its reaction to taps. Initialize ties the pod to a map
 * point and reads the state from it, after which PlayerEntersPoint and PlayerExitsPoint drive the
 * pod's animator and the character together. The animator normally runs only in short windows; the
 * latest unlocked pod keeps its animator on. Coroutines hold the pod through a Ref and look it up
 * again after each wait, because it may be destroyed in between. The character part learns of the
 * avatar from an event and turns the character relative to it each update.
 */
#include "saga/map/WorldMapPod.h"
#include "saga/map/WorldMapFriendProgress.h"
#include "engine/content/Templates.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/Asset.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/ui/LayerMask.h"
#include "game/birds/TemplateAssets.h"
#include "game/level/AssetPathFinder.h"
#include "saga/map/ISagaMapCameraController.h"
#include "saga/map/MapPointViews.h"
#include "saga/map/WorldMapEvents.h"
#include "ui/core/Button.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga {

namespace {

// Looked up on the first tap of any pod; shared by all of them until the next game load.
std::weak_ptr<ISagaMapCameraController> s_cameraController;

// Hashed once for the process, since the two direction values are written on each update of a pod
// with a character.
const int32_t kRandomNumber = Engine::Animator::StringToHash("RandomNumber");
const int32_t kDirectionX = Engine::Animator::StringToHash("POI_Direction_X");
const int32_t kDirectionY = Engine::Animator::StringToHash("POI_Direction_Y");

}  // namespace

// ---- the pod's character ---------------------------------------------------------------------

void WorldMapPodCharacterController::Character::SpawnCharacter(Engine::Transform* parent) {
    auto finder = ::ServiceLocator<Level::AssetPathFinder>::Service();
    // A missing finder and an unknown GUID are handled alike: the error is logged and nothing is
    // spawned.
    std::optional<std::string> path = finder ? finder->GetAssetPath(m_characterGUID) : std::nullopt;
    if (!path) {
        Engine::Debug::LogError("The map character \"" + m_characterGUID + "\" has no asset path.");
        return;
    }
    constexpr std::string_view extension = Level::AssetPathFinder::TemplateExtension;
    // The loader is given the path without the template extension, so the suffix is cut only when
    // the path really ends with it.
    if (path->ends_with(extension)) path->resize(path->size() - extension.size());
    Engine::GameObject* character = Gameplay::InstantiateTemplateAsset(*path, parent, "map character");
    if (character == nullptr) return;
    character->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    // NameToLayer gives a negative number for an unknown layer name; the character then keeps the
    // layers of its template.
    const int32_t overlay = Engine::LayerMask::NameToLayer(OverlayLayerName);
    if (overlay >= 0) Engine::SetLayerRecursively(character, overlay);
    // Includes colliders on inactive children, so parts switched on later do not bring back
    // colliders that could be hit in front of the pod.
    for (Engine::Collider2D* collider : character->GetComponentsInChildren<Engine::Collider2D>(true)) {
        collider->SetEnabled(false);
    }
    // Set only after a successful spawn, so a null spawned character tells SpawnCharacterOnPoint
    // that the content was missing.
    m_spawnedCharacter = character;
    m_characterAnimations = character->GetComponentInChildren<Engine::Animator>(true);
}

void WorldMapPodCharacterController::Character::SetLookAt(Engine::Vector3 direction) {
    Engine::Animator* animator = m_characterAnimations.Get();
    if (animator == nullptr) return;
    // The vertical part is negated for the animator: a direction of (0.6, 0.8) is written as X 0.6
    // and Y -0.8.
    animator->SetFloat(kDirectionX, direction.x);
    animator->SetFloat(kDirectionY, -direction.y);
}

void WorldMapPodCharacterController::Character::PlayAnimation(AIPointOfInterestType type) {
    Engine::Animator* animator = m_characterAnimations.Get();
    if (animator == nullptr || !m_spawnedCharacter) return;
    // The random number and the type are written before the trigger, so the transition it starts
    // already sees the new values.
    animator->SetFloat(kRandomNumber, Engine::Random::Value());
    animator->SetInteger("POI_Type", static_cast<int32_t>(type));
    animator->SetTrigger("POI_HasChanged");
}

void WorldMapPodCharacterController::Character::DestroyCharacter() {
    if (Engine::GameObject* character = m_spawnedCharacter.Get()) Engine::Object::Destroy(character);
    // Both references are cleared together, so later calls to SetLookAt or PlayAnimation do
    // nothing.
    m_spawnedCharacter = nullptr;
    m_characterAnimations = nullptr;
}

void WorldMapPodCharacterController::Awake() {
    // An event manager already set is kept. Without any, the pod's character still spawns but
    // never learns of the avatar, so Update leaves its direction untouched.
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    m_playerCreatedKey = m_events->RegisterHandler<ChapterScreenPlayerCreatedEvent>(
        [this](const ChapterScreenPlayerCreatedEvent& event) { OnPlayerCreated(event); });
}

void WorldMapPodCharacterController::OnDestroy() {
    // The handler captures this, so it has to be removed before the controller goes; the key is
    // present only if Awake registered one.
    if (m_events && m_playerCreatedKey) m_events->RemoveHandler<ChapterScreenPlayerCreatedEvent>(*m_playerCreatedKey);
    m_playerCreatedKey.reset();
}

void WorldMapPodCharacterController::OnPlayerCreated(const ChapterScreenPlayerCreatedEvent& event) {
    m_playerAvatar = event.SceneObject();
}

void WorldMapPodCharacterController::SpawnCharacterOnPoint(IMapLevelPoint* point) {
    auto proxy = point != nullptr ? point->LevelProxy() : nullptr;
    // Most of the work depends on the level's metadata: a point without a level, or a level that
    // names no character, leaves the pod empty.
    if (!proxy || proxy->Metadata().CharacterAtWorldMapPointGUID.empty()) return;
    m_spawnedCharacter = std::make_unique<Character>();
    m_spawnedCharacter->SetCharacterTemplateGUID(proxy->Metadata().CharacterAtWorldMapPointGUID);
    m_spawnedCharacter->SpawnCharacter(Transform());
    // A character whose content is missing (logged) stands nowhere, so the avatar keeps to the point.
    if (m_spawnedCharacter->SpawnedCharacter() != nullptr) point->SetSpawnedCharacter();
}

void WorldMapPodCharacterController::PlayerInteractsWithPod(bool playerIsOnPod) {
    // The state is stored even when there is no character; with one, it chooses between the anger
    // and the neutral animation.
    m_playerOnPod = playerIsOnPod;
    UpdateCharacterAnimation();
}

void WorldMapPodCharacterController::UpdateCharacterAnimation() {
    if (m_spawnedCharacter == nullptr) return;
    m_spawnedCharacter->PlayAnimation(m_playerOnPod ? AIPointOfInterestType::Anger : AIPointOfInterestType::None);
}

void WorldMapPodCharacterController::Update() {
    Engine::GameObject* avatar = m_playerAvatar.Get();
    if (m_spawnedCharacter == nullptr || avatar == nullptr) return;
    // The direction runs from the avatar to the pod, turned into the pod's own axes so a rotated
    // pod still gives the right sides. With the avatar 3 left of and 4 below an unrotated pod at
    // the same depth, d is (3, 4) and its length 5, so SetLookAt receives (0.6, 0.8).
    const Engine::Vector3 d =
        Transform()->InverseTransformDirection(Transform()->Position() - avatar->Transform()->Position());
    const float length = d.Magnitude();
    // Avoids dividing by a length near zero when the avatar stands on the pod itself; the
    // character then gets a neutral direction.
    m_spawnedCharacter->SetLookAt(length > 0.00001f ? d / length : Engine::Vector3::Zero());
}

// ---- the pod ---------------------------------------------------------------------------------

void WorldMapPod::ResetSharedState() { s_cameraController.reset(); }

void WorldMapPod::Wire(const Parts& parts) {
    m_button = parts.button;
    m_characterController = parts.characterController;
    m_pointAnimation = parts.pointAnimation;
    m_runNumberLabels.assign(parts.runNumberLabels.begin(), parts.runNumberLabels.end());
    m_podStarSprites.assign(parts.podStarSprites.begin(), parts.podStarSprites.end());
    m_activePod = parts.activePod;
    m_inActivePod = parts.inActivePod;
    m_inActiveNumberColor = parts.inActiveNumberColor;
    m_difficultyParticleEffect = parts.difficultyParticleEffect;
    m_difficultyParticleEffectContainer = parts.difficultyParticleEffectContainer;
    // Wired parts replace whatever Awake worked on, so the resting state, no stars and animator
    // off, has to be applied to them again.
    ShowUnlockedStars(0);
    SetAnimatorEnabled(false);
}

void WorldMapPod::Awake() {
    ShowUnlockedStars(0);
    SetAnimatorEnabled(false);
}

// Runs on each activation, not just the first, so a pod that was hidden and shown again gets its
// animator state back.
void WorldMapPod::OnEnable() { StartCoroutine(AfterActivation(Engine::Ref<WorldMapPod>(this))); }

void WorldMapPod::OnDestroy() {
    m_worldMap = nullptr;
    m_chapterPoint = nullptr;
}

Engine::Routine WorldMapPod::AfterActivation(Engine::Ref<WorldMapPod> pod) {
    // Waiting for the end of the frame lets the rest of the frame's setup finish before the
    // animator is fed. The pod is looked up afterwards because it may have been destroyed by then.
    co_yield Engine::WaitForEndOfFrame{};
    WorldMapPod* self = pod.Get();
    if (self == nullptr) co_return;
    self->EnableAnimatorAndDisableItShortly();
    self->SetAnimatorBool("PlayerIsOnPoint", self->m_playerOnPoint);
    // A pod whose unlock animation has already been played goes straight to the latest-point look
    // and does not replay the unlock.
    if (self->m_isLatestUnlockedPointAndAnimationHasPlayed) self->SetAnimatorTrigger("LatestPointInstant");
}

void WorldMapPod::Initialize(IWorldMapPoints* worldMap, IMapLevelPoint* chapterPoint, bool playerIsOnPoint,
                             std::shared_ptr<UI::UIInteractionLayer> layer, Level::LevelType levelType) {
    m_worldMap = worldMap;
    if (UI::GUI::Button* button = m_button.Get()) {
        // The click holds a Ref and not the raw pod, so a tap arriving after the pod is destroyed
        // returns a finished operation.
        button->SetClickDelegate(std::move(layer), [pod = Engine::Ref<WorldMapPod>(this)]() {
            WorldMapPod* self = pod.Get();
            return self != nullptr ? self->Clicked() : std::make_shared<UI::FinishedOperation>();
        });
    }
    m_chapterPoint = chapterPoint;
    if (chapterPoint != nullptr) {
        // The pod is parented without keeping its world placement, and its position and scale are
        // then reset, so it sits exactly on the point whatever its template held.
        Transform()->SetParent(chapterPoint->PointTransform(), false);
        Transform()->SetLocalPosition(Engine::Vector3::Zero());
        Transform()->SetLocalScale(Engine::Vector3::One());
    }

    const bool unlocked = chapterPoint != nullptr && chapterPoint->Unlocked();
    const bool completed = chapterPoint != nullptr && chapterPoint->Completed();
    if (Engine::GameObject* active = m_activePod.Get()) active->SetActive(unlocked);
    if (Engine::GameObject* inactive = m_inActivePod.Get()) inactive->SetActive(!unlocked);
    // A locked hard or boss level always warns; an unlocked one only until it is beaten.
    if (IsHardOrBossLevel(levelType) && (!unlocked || !completed)) MakeDifficultyEffect();

    if (chapterPoint == nullptr || chapterPoint->LevelProxy() == nullptr) {
        // The value -1 hides the labels. Returning here also skips entering the point, which would
        // do nothing anyway, since SetPlayerOnPoint refuses a point without a level.
        DisplayLevelNumber(-1);
        return;
    }
    // A point numbered 0 gets neither number, stars nor character. Above 0, a completed level
    // shows its stars and an uncompleted one, locked or not, may show a character.
    if (chapterPoint->LevelNumber() > 0) {
        DisplayLevelNumber(chapterPoint->TotalLevelNumber());
        if (completed) {
            if (auto score = chapterPoint->Score()) ShowUnlockedStars(score->Stars);
        } else if (WorldMapPodCharacterController* characters = m_characterController.Get()) {
            characters->SpawnCharacterOnPoint(chapterPoint);
        }
    }
    // Comes last so that a character spawned above is already there to react to the player.
    if (playerIsOnPoint) PlayerEntersPoint();
}

void WorldMapPod::MakeDifficultyEffect() {
    const Engine::GameObject* effect = m_difficultyParticleEffect.Get();
    // At most one effect is kept, so a repeated Initialize does not stack a second one on the pod.
    if (effect == nullptr || m_difficultyEffect) return;
    m_difficultyEffect = Engine::Object::Instantiate(effect, m_difficultyParticleEffectContainer.Get(), false);
}

void WorldMapPod::ShowUnlockedStars(int32_t starsUnlocked) {
    for (size_t i = 0; i < m_podStarSprites.size(); ++i) {
        if (Engine::GameObject* star = m_podStarSprites[i].Get()) {
            // The first starsUnlocked sprites are lit: 2 lights indices 0 and 1 and hides the
            // rest. Zero or a negative number hides them all.
            star->SetActive(static_cast<int32_t>(i) < starsUnlocked);
        }
    }
}

void WorldMapPod::DisplayLevelNumber(int32_t number) {
    const bool locked = m_chapterPoint == nullptr || !m_chapterPoint->Unlocked();
    for (size_t i = 0; i < m_runNumberLabels.size(); ++i) {
        Engine::TextMesh* label = m_runNumberLabels[i].Get();
        if (label == nullptr) continue;
        if (number == -1) {
            label->GameObject()->SetActive(false);
            continue;
        }
        label->SetText(std::to_string(number));
        // Only the first label takes the inactive colour, and only on a locked point; the other
        // labels keep theirs.
        if (i == 0 && locked) label->SetColor(m_inActiveNumberColor);
    }
}

bool WorldMapPod::IsHardOrBossLevel(Level::LevelType type) {
    return type == Level::LevelType::BossLevel || type == Level::LevelType::HardLevel;
}

void WorldMapPod::PlayerEntersPoint() { SetPlayerOnPoint(true, AIPointOfInterestType::Anger); }

void WorldMapPod::PlayerExitsPoint() { SetPlayerOnPoint(false, AIPointOfInterestType::None); }

void WorldMapPod::SetPlayerOnPoint(bool onPoint, AIPointOfInterestType reaction) {
    if (m_chapterPoint == nullptr || m_chapterPoint->LevelProxy() == nullptr) return;
    // Stored before the animator is touched, because an inactive pod cannot start its animator
    // window; AfterActivation reads this value when the pod is shown.
    m_playerOnPoint = onPoint;
    if (WorldMapPodCharacterController* characters = m_characterController.Get()) {
        characters->SetPlayerOnPod(onPoint);
        if (auto* character = characters->SpawnedCharacter()) character->PlayAnimation(reaction);
    }
    // The animator is switched on before the bool is set, so the change can play out within the
    // window that opens here.
    EnableAnimatorAndDisableItShortly();
    SetAnimatorBool("PlayerIsOnPoint", onPoint);
}

void WorldMapPod::EnableAnimatorAndDisableItShortly() {
    if (!GameObject()->ActiveInHierarchy()) return;
    // A window already running is stopped first, so its end cannot switch the animator off in the
    // middle of the new animation.
    if (m_animatorRoutine) {
        StopCoroutine(m_animatorRoutine);
        m_animatorRoutine = {};
    }
    // The latest unlocked pod opens no window. Any old one was cancelled above, so the animator it
    // was given stays on.
    if (!m_isLatestUnlockedPoint) m_animatorRoutine = StartCoroutine(AnimatorWindow(Engine::Ref<WorldMapPod>(this)));
}

Engine::Routine WorldMapPod::AnimatorWindow(Engine::Ref<WorldMapPod> pod) {
    if (WorldMapPod* self = pod.Get()) self->SetAnimatorEnabled(true);
    co_yield Engine::WaitForSeconds{AnimatorWindowSeconds};
    if (WorldMapPod* self = pod.Get()) {
        self->SetAnimatorEnabled(false);
        // Forgetting the finished routine keeps the next call from trying to stop a coroutine that
        // has already ended.
        self->m_animatorRoutine = {};
    }
}

void WorldMapPod::PlayUnlockPointAnimation(bool instant) {
    // Set before EnableAnimatorAndDisableItShortly is called below, so that call only cancels a
    // running window and does not start one that would turn the animator off again.
    m_isLatestUnlockedPoint = true;
    SetAnimatorEnabled(true);
    // The animation plays once per pod. Later calls only make sure the animator is on; they
    // neither move the map's active pod marker nor send the event again.
    if (m_isLatestUnlockedPointAndAnimationHasPlayed) return;
    m_isLatestUnlockedPointAndAnimationHasPlayed = true;
    if (m_worldMap != nullptr) {
        Engine::Vector3 position = Transform()->Position();
        // The position handed to the map is shifted along z by the depth offset, so what the map
        // places there does not share the pod's own depth.
        position.z -= ActivePodDepthOffset;
        m_worldMap->SetActivePod(position);
    }
    EnableAnimatorAndDisableItShortly();
    if (instant) {
        SetAnimatorTrigger("LatestPointInstant");
        return;
    }
    SetAnimatorTrigger("PointUnlocked");
    // Sent only for the animated unlock; the instant form returns above without telling listeners.
    if (auto events = Events()) events->Send(WorldMapPodUnlockedEventArgs(GameObject()));
}

int32_t WorldMapPod::SavedStars() const {
    if (m_chapterPoint == nullptr) return 0;
    auto score = m_chapterPoint->Score();
    return score ? score->Stars : 0;
}

void WorldMapPod::SetStarsToGain(int32_t starsGainedInLastRun) {
    // Needs a positive gain and a saved score, because the stars shown are worked out from that
    // score.
    if (m_chapterPoint == nullptr || starsGainedInLastRun <= 0 || !m_chapterPoint->Score()) return;
    m_starsToGainVisually = starsGainedInLastRun;
    // The saved score already includes the new stars, so they are hidden until the animation. With
    // 3 saved and 2 gained, 1 star shows for now.
    ShowUnlockedStars(SavedStars() - starsGainedInLastRun);
}

void WorldMapPod::UnlockStarsAnimation(std::function<void()> onComplete) {
    // Handed to RoutineHelper and not started on the pod, since the completion callback has to be
    // reached even if the pod goes away during the animation.
    RoutineHelper::RunRoutine(StarsRoutine(Engine::Ref<WorldMapPod>(this), std::move(onComplete)));
}

Engine::Routine WorldMapPod::StarsRoutine(Engine::Ref<WorldMapPod> pod, std::function<void()> onComplete) {
    // A pod destroyed meanwhile ends the animation; its waiter is still told.
    WorldMapPod* self = pod.Get();
    if (self != nullptr && self->m_starsToGainVisually >= 1) {
        const int32_t toGain = self->m_starsToGainVisually;
        const int32_t shown = self->SavedStars() - toGain;
        // Copied to a local because the pod may be gone by the time of the later waits.
        const float delay = self->m_delayBetweenStarUnlocks;
        self->ShowUnlockedStars(shown);
        // Step 0 announces the start before a new star is lit. With 3 saved and 2 gained, one star
        // shows, then after two delays the second lights with event 1, and after one more the
        // third with event 2.
        if (auto events = self->Events()) events->Send(WorldMapPodStarEventArgs{0});
        co_yield Engine::WaitForSeconds{delay};
        for (int32_t i = 1; i <= toGain && pod.Get() != nullptr; ++i) {
            co_yield Engine::WaitForSeconds{delay};
            self = pod.Get();
            if (self == nullptr) break;
            self->ShowUnlockedStars(shown + i);
            if (auto events = self->Events()) events->Send(WorldMapPodStarEventArgs{i});
        }
    }
    // Also reached when there was nothing to gain, in which case it is called with no delay at
    // all.
    if (onComplete) onComplete();
}

std::shared_ptr<UI::UIOperation> WorldMapPod::Clicked() {
    // Only a weak reference is shared, so a camera that has been destroyed is noticed here and
    // fetched again from this pod's map.
    std::shared_ptr<ISagaMapCameraController> camera = s_cameraController.lock();
    if (camera == nullptr && m_worldMap != nullptr) {
        camera = m_worldMap->CameraController();
        s_cameraController = camera;
    }
    auto interaction = ::ServiceLocator<UI::IUIInteractionProvider>::Service();
    // A missing interaction provider counts as interaction being on, so taps work without one.
    const bool interactionOn = interaction == nullptr || interaction->IsGUIInteractionOn();
    // A press that ended a pan of the map is not a tap. In that case, as with interaction off or
    // no point, the caller gets a finished operation.
    const bool dragged = camera != nullptr && camera->HasMovedSinceLastPanStart();
    if (interactionOn && !dragged && m_chapterPoint != nullptr) return m_chapterPoint->PointPressed(m_playerOnPoint);
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<GameStates::IEventManager> WorldMapPod::Events() const {
    // The pod's own event manager wins; otherwise the lookup happens on each call and may give
    // null, so callers test the result.
    return m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
}

void WorldMapPod::SetAnimatorEnabled(bool enabled) {
    if (Engine::Animator* animator = m_pointAnimation.Get()) animator->SetEnabled(enabled);
}

void WorldMapPod::SetAnimatorBool(const char* name, bool value) {
    if (Engine::Animator* animator = m_pointAnimation.Get()) animator->SetBool(name, value);
}

void WorldMapPod::SetAnimatorTrigger(const char* name) {
    if (Engine::Animator* animator = m_pointAnimation.Get()) animator->SetTrigger(name);
}

void WorldMapPod::AddFriendProgress(std::shared_ptr<Player::TEZRAUser> user, Engine::Transform* position,
                                    std::shared_ptr<UI::UIInteractionLayer> layer,
                                    Brask::Frameworks::Assets::IAssetLoader* assets) {
    // A pod shows one friend marker; requests after the first successful one are ignored, whoever
    // the user is.
    if (m_friendProgress) return;
    // Keeps the located loader alive for the rest of the call, since assets is only a raw pointer
    // to it. A loader passed in is owned by the caller.
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> located;
    if (assets == nullptr) {
        located = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service();
        assets = located.get();
    }
    auto text = assets != nullptr
                    ? assets->Load<Brask::Frameworks::Assets::TextAsset>(WorldMapFriendProgress::AssetPath)
                    : nullptr;
    Engine::GameObject* marker =
        text ? Engine::Templates::InstantiateText(text->Text(), WorldMapFriendProgress::AssetPath, Transform())
             : nullptr;
    // Missing text, a failed build and a marker without the expected component all end in the same
    // error branch, so a half-made marker has to be destroyed there.
    auto* progress = marker != nullptr ? marker->GetComponent<WorldMapFriendProgress>() : nullptr;
    if (progress == nullptr) {
        if (marker != nullptr) Engine::Object::Destroy(marker);
        Engine::Debug::LogError(std::string("[WorldMapPod] No friend marker at \"") +
                                WorldMapFriendProgress::AssetPath + "\".");
        return;
    }
    marker->Transform()->SetLocalPosition(Engine::Vector3::Zero());
    marker->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    // Recorded only once the marker is known to be usable, so after a failure a later call can try
    // again.
    m_friendProgress = progress;
    progress->Init(std::move(user), position, std::move(layer));
}

}  // namespace Brask::Tezra::Saga
