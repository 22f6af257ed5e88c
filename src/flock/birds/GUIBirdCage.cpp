/*
 * Shapes, tints and orders the cage over a bird, then plays its unlock and removes it. Init comes
 * first: it stores the bird's id and its configuration entry, which SetCageTransformData and the
 * tinting read later. PlayUnlockAnimationAsync wraps the PlayUnlockAnimation routine in a task;
 * the routine fires the triggers, waits for the animations, releases the explosion and destroys
 * the cage. Editor references are checked before use, so a cage lacking an optional part skips
 * that step.
 */
#include "flock/birds/GUIBirdCage.h"

#include <algorithm>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SortingGroup.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

// An animator without a controller has no layers and nothing to wait for.
float CurrentStateLength(const Engine::Animator* animator) {
    // Returning 0 lets the other animator alone decide the maximum in
    // GetUnlockAnimationWaitingTime; with neither, the wait is 0 seconds.
    if (animator == nullptr || animator->LayerCount() == 0) return 0.0f;
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

}  // namespace

void GUIBirdCage::Init(int32_t renderQueue, const std::string& birdIdentifier, bool animatorsUseUnscaledTime) {
    // Stored before the calls below because SetDarkenedCageColor looks up the key's colour by this
    // id.
    m_birdIdentifier = birdIdentifier;
    auto entry = std::find_if(m_configuration.birdData.begin(), m_configuration.birdData.end(),
                              [&](const BirdCageData& data) { return data.BirdIdentifier == birdIdentifier; });
    if (entry != m_configuration.birdData.end()) {
        m_birdData = *entry;
        if (auto* filter = m_meshFilter.Get()) filter->SetSharedMesh(m_birdData->BirdMesh);
    } else {
        // Clears the entry of an earlier Init; otherwise SetCageTransformData would place the
        // padlock by the previous bird's data.
        m_birdData.reset();
        Engine::Debug::LogError("The bird cage has no shape for " + birdIdentifier + ": it is drawn without a mesh");
    }
    SetRenderQueue(renderQueue);
    SetDarkenedCageColor(DEFAULT_COLOR_DARKENING);
    // False leaves the update modes as they are; it does not switch them back to scaled time.
    if (!animatorsUseUnscaledTime) return;
    for (auto* animator : {m_cageAnimator.Get(), m_padlockAnimator.Get()}) {
        if (animator != nullptr) animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    }
    if (auto* effect = m_cageExplosionEffect.Get()) {
        for (auto* particles : effect->GetComponentsInChildren<Engine::ParticleSystem>(true))
            particles->SetUseUnscaledTime(true);
    }
}

// Relies on the id and entry stored by Init. The order of the steps matters, since reparenting the
// padlock and moving the cage both affect where the padlock ends up.
void GUIBirdCage::SetCageTransformData(bool scalePadlockWithCage) {
    Engine::Transform* cage = Transform();
    auto entry =
        std::find_if(m_configuration.birdTransformData.begin(), m_configuration.birdTransformData.end(),
                     [&](const BirdCageTransformData& data) { return data.BirdIdentifier == m_birdIdentifier; });
    Engine::Transform* padlock = m_padLock.Get();
    if (entry != m_configuration.birdTransformData.end()) {
        Engine::Transform* padlockParent = padlock != nullptr ? padlock->Parent() : nullptr;
        const bool detach = padlock != nullptr && !scalePadlockWithCage;
        // Taking the padlock out of the hierarchy shields it from the new cage scale; putting it
        // back with its world placement kept makes its local scale absorb the change. If the cage
        // goes from 1 to 2, a padlock directly below it with local scale 1 returns with 0.5 and
        // looks the same size.
        if (detach) padlock->SetParent(nullptr, true);
        cage->SetLocalScale(entry->Scale);
        if (detach) padlock->SetParent(padlockParent, true);
        cage->SetLocalPosition(entry->Position);
    } else {
        cage->SetLocalPosition(Engine::Vector3::Zero());
    }
    // Comes last because reattaching recomputes the local position to hold the world one, which
    // would overwrite a value set earlier.
    if (padlock != nullptr && m_birdData) padlock->SetLocalPosition(m_birdData->PadLockPosition);
}

// The factor is absolute: 0.5 gives the mesh (0.5, 0.5, 0.5, 1) however dark it was before, and 1
// restores the full tint. It is remembered even if there is no renderer to show it.
void GUIBirdCage::SetDarkenedCageColor(float darkeningValue) {
    m_darkening = darkeningValue;
    if (auto* renderer = m_meshRenderer.Get()) {
        if (auto material = renderer->Material())
            material->SetColor(kColorProperty, Engine::Color(darkeningValue, darkeningValue, darkeningValue, 1.0f));
    }
    // A key without a colour for the bird keeps its own.
    auto* key = m_keyColorChanger.Get();
    // The check is required, as SetDarkenedBirdColor throws for a bird without a colour entry.
    if (key != nullptr && key->ContainsBirdColor(m_birdIdentifier))
        key->SetDarkenedBirdColor(m_birdIdentifier, darkeningValue);
}

void GUIBirdCage::SetRenderQueue(int32_t renderQueue) {
    m_renderQueue = renderQueue;
    for (auto& setter : m_cageRenderQueues) {
        if (auto* queue = setter.Get()) queue->SetRenderQueue(renderQueue);
    }
}

void GUIBirdCage::SetSortingOrder(int32_t order) {
    Engine::GameObject* cage = GameObject();
    auto* group = cage->GetComponent<Engine::SortingGroup>();
    // The group is added on the first call and reused later, so repeated calls only change its
    // order.
    if (group == nullptr) group = cage->AddComponent<Engine::SortingGroup>();
    group->SetSortingOrder(order);
}

void GUIBirdCage::HidePadlock() {
    if (auto* padlock = m_padLock.Get()) padlock->GameObject()->SetActive(false);
}

void GUIBirdCage::Destroy() { Engine::Object::Destroy(GameObject()); }

// The routine ends by destroying this cage, so no member may be touched after the await. The
// locals live in the task's own frame and stay valid.
Runtime::Task<void> GUIBirdCage::PlayUnlockAnimationAsync(bool fastUnlock) {
    auto routine = std::make_shared<Engine::Routine>(PlayUnlockAnimation(fastUnlock));
    Runtime::Task<bool> run = RoutineHelper::RunRoutineAsTask(this, routine);
    co_await run;
}

// Only the cage has a fast variant; the padlock gets the same trigger either way.
Engine::Routine GUIBirdCage::PlayUnlockAnimation(bool fastUnlock) {
    if (auto* cage = m_cageAnimator.Get()) cage->SetTrigger(fastUnlock ? kUnlockFastTrigger : kUnlockTrigger);
    if (auto* padlock = m_padlockAnimator.Get()) padlock->SetTrigger(kUnlockTrigger);
    co_yield nullptr;
    // Animators take their triggers in the late frame pass: the state lengths are read after it.
    co_yield Engine::WaitForEndOfFrame{};
    // The length is read once, at this point. A cage state of 1.2 seconds and a padlock state of
    // 0.8 give a wait of 1.2.
    co_yield Engine::WaitForSeconds(GetUnlockAnimationWaitingTime());
    if (auto* effect = m_cageExplosionEffect.Get()) {
        if (auto* cage = m_cageAnimator.Get()) cage->SetEnabled(false);
        // Destroying the cage takes its children with it, so the effect moves up to the cage's
        // parent first and can play on after the cage is gone.
        effect->Transform()->SetParent(Transform()->Parent(), true);
        effect->SetActive(true);
    }
    Destroy();
}

// Reflects whichever states are current at the call, so it gives the unlock length only once the
// triggers have taken effect.
float GUIBirdCage::GetUnlockAnimationWaitingTime() const {
    return std::max(CurrentStateLength(m_cageAnimator.Get()), CurrentStateLength(m_padlockAnimator.Get()));
}

void RegisterBirdCageSceneComponents() {
    // The engine parts the cage's template is built of; registering them again is harmless.
    Engine::ComponentRegistry::Register<Engine::MeshFilter>("MeshFilter");
    Engine::ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
    Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
    Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    // The key's BirdIdentifierColorChanger is registered by RegisterBirdVisualSceneComponents, not
    // here.
    Engine::ComponentRegistry::Register<GUIBirdCage>("GUIBirdCage");
    (void)UI::TypeRef::Of<GUIBirdCage>();
}

}  // namespace Brask::Tezra::Flock
