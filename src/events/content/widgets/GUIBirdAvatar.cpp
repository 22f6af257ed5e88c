/*
 * Shows a bird's card as an avatar that can follow a transform, be tinted and scaled, and jump
 * from one place to another. CreateAvatar builds the card under the avatar parent, while following
 * and jumping move this component's own transform. A jump is split in two: PrepareJump sets the
 * position tween going, and MimicPosition runs beside it with matching waits, fires the animation
 * and takes up following at the end. The counter m_jump ties the two together, so that a newer
 * jump makes an older routine give up.
 */
#include "events/content/widgets/GUIBirdAvatar.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayerMask.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::Content {

// Callbacks left empty in the new record get the defaults again, and the scales are reread. A card
// that already exists is not rebuilt.
void GUIBirdAvatar::SetServices(Services services) {
    m_services = std::move(services);
    ResolveServices();
}

// Fills only what is unset, so it can run repeatedly without replacing services that were
// supplied. The default callbacks ask for their services when called, not here.
void GUIBirdAvatar::ResolveServices() {
    if (!m_services.LineUpBirdScales) {
        m_services.LineUpBirdScales = [] {
            auto costumes = ::ServiceLocator<::Brask::Tezra::Costumes::CostumeController>::Service();
            return costumes ? costumes->GetLineUpBirdScaleConfiguration() : Flock::Birds::BirdScaleConfiguration();
        };
    }
    if (!m_services.MakeCardFront) {
        m_services.MakeCardFront = [](const std::string& birdId, float width, Engine::Transform* parent,
                                      int32_t renderQueue, float scale, const std::string& overrideSetId,
                                      bool loadCostume) {
            return UI::GUIHelper::SetCardFront(birdId, width, parent, renderQueue, Engine::Vector3(), scale, nullptr,
                                               overrideSetId, loadCostume);
        };
    }
    if (!m_services.CageFactory) m_services.CageFactory = std::make_shared<GameCard::BirdCageFactory>();
    // The scales are read here and not per bird, so a different configuration is picked up only
    // when this runs again.
    m_scales = m_services.LineUpBirdScales().AdventureAvatarBirdScales();
}

void GUIBirdAvatar::Awake() {
    if (!m_tween) m_tween = GetComponent<Engine::TransformTween>();
    ResolveServices();
}

// The position is copied every frame while there is a target; without one the avatar stays where
// it was last put.
void GUIBirdAvatar::Update() {
    if (Engine::Transform* target = m_follow.Get()) Transform()->SetPosition(target->Position());
}

Engine::Transform* GUIBirdAvatar::AvatarParent() const {
    Engine::Transform* parent = m_avatarParent.Get();
    return parent != nullptr ? parent : Transform();
}

// The first entry with the id wins. A bird without an entry gets 1, which leaves its size
// unchanged.
float GUIBirdAvatar::GetScaleForBird(const std::string& birdId) const {
    auto found = std::find_if(m_scales.begin(), m_scales.end(),
                              [&](const Flock::Birds::BirdScale& scale) { return scale.BirdId == birdId; });
    return found != m_scales.end() ? found->UniformScale : 1.0f;
}

void GUIBirdAvatar::CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId,
                                 bool createCage) {
    // Covers a call made before Awake or SetServices: an unset card maker means the defaults have
    // not been filled in yet.
    if (!m_services.MakeCardFront) ResolveServices();
    // The old card goes at once, before the new one is made under the same parent. Both references
    // are cleared as well, so if no new card comes, Move, SetAnimationTrigger and SetColorTint
    // simply do nothing.
    if (Engine::GameObject* previous = m_avatarObject.Get()) Engine::Object::DestroyImmediate(previous);
    m_avatarObject = nullptr;
    m_animator = nullptr;

    Engine::GameObject* avatar = m_services.MakeCardFront(birdId, m_cardWidth, AvatarParent(), m_renderQueue,
                                                          GetScaleForBird(birdId), overrideSetId, loadCostume);
    if (avatar == nullptr) return;
    avatar->Transform()->SetLocalPosition(Engine::Vector3());
    Engine::SetLayerRecursively(avatar, Engine::LayerMask::NameToLayer(kAvatarLayer));
    m_avatarObject = avatar;
    m_animator = avatar->GetComponentInChildren<Engine::Animator>(true);

    if (createCage && m_services.CageFactory) {
        Engine::Transform* parent = avatar->Transform()->Parent();
        m_services.CageFactory->CreateCage(parent != nullptr ? parent->GameObject() : nullptr, birdId,
                                           avatar->Transform(), m_renderQueue + kCageRenderQueueOffset, false, false);
    }
}

// The position is taken over now instead of at the next Update. Null ends the following and leaves
// the avatar in place.
void GUIBirdAvatar::InitPosition(Engine::Transform* transform) {
    m_follow = transform;
    if (transform != nullptr) Transform()->SetPosition(transform->Position());
}

// Shifts the card within its parent, so the offset survives Update, which moves only this
// component's transform.
void GUIBirdAvatar::Move(float x, float y, float z) {
    if (Engine::GameObject* avatar = m_avatarObject.Get()) avatar->Transform()->SetLocalPosition({x, y, z});
}

// Scales the parent and not the card, which keeps the per-bird scale it was made with.
// RunScaledJump tweens this same transform, so a scale set during such a jump is overwritten.
void GUIBirdAvatar::SetScale(float value) { AvatarParent()->SetLocalScale(Engine::Vector3(value, value, value)); }

void GUIBirdAvatar::SetAnimationTrigger(int32_t hash) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(hash);
}

void GUIBirdAvatar::SetColorTint(Engine::Color colour) {
    Engine::GameObject* avatar = m_avatarObject.Get();
    if (avatar == nullptr) return;
    std::shared_ptr<Engine::Shader> tint;
    for (Engine::Renderer* renderer : avatar->GetComponentsInChildren<Engine::Renderer>(true)) {
        for (const std::shared_ptr<Engine::Material>& material : renderer->Materials()) {
            if (!material || !material->GetShader() || material->GetShader()->Name() != kBirdShader) continue;
            if (!tint) tint = Engine::Shader::Find(kTintShader);
            // Read before the shader changes and written back after it, so the card keeps its draw
            // order whatever queue the new shader brings.
            const int32_t queue = material->RenderQueue();
            material->SetShader(tint);
            material->SetRenderQueue(queue);
        }
        // The colour goes to each renderer's material, including those whose shader was not
        // swapped.
        if (std::shared_ptr<Engine::Material> material = renderer->Material()) material->SetColor(colour);
    }
}

// Zero without a tween, so a jump then waits only for its delay and the take-off.
float GUIBirdAvatar::TweenDuration() const {
    Engine::TransformTween* tween = m_tween.Get();
    return tween != nullptr ? tween->Duration() : 0.0f;
}

void GUIBirdAvatar::PrepareJump(Engine::Transform* from, Engine::Transform* to, float delay) {
    PrepareJump(from, to, TweenDuration(), delay);
}

void GUIBirdAvatar::PrepareJump(Engine::Transform* from, Engine::Transform* to, float duration, float delay) {
    if (from != nullptr) Transform()->SetPosition(from->Position());
    if (Engine::TransformTween* tween = m_tween.Get()) {
        tween->SetFrom(from);
        tween->SetTo(to);
        // The flight starts once the delay and the take-off are over. With a delay of 0.5 the
        // animation is triggered at 0.5 seconds, and the move begins kTakeOffSeconds later, in
        // step with the waits in MimicPosition.
        tween->SetDelay(delay + kTakeOffSeconds);
        tween->SetDuration(duration);
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    // A jump run by a caller on its own component ends at its next wait (see MimicPosition).
    ++m_jump;
    StopAllCoroutines();
}

void GUIBirdAvatar::Jump(Engine::Transform* from, Engine::Transform* to, float delay) {
    PrepareJump(from, to, delay);
    // Has to start after PrepareJump, which stops all coroutines of this component and would end
    // this one too.
    StartCoroutine(MimicPosition(Engine::Ref<GUIBirdAvatar>(this), Engine::Ref<Engine::Transform>(to), delay,
                                 TweenDuration(), false));
}

Engine::Routine GUIBirdAvatar::JumpRoutine(Engine::Transform* from, Engine::Transform* to, float delay) {
    return RunJump(Engine::Ref<GUIBirdAvatar>(this), Engine::Ref<Engine::Transform>(from),
                   Engine::Ref<Engine::Transform>(to), delay);
}

Engine::Routine GUIBirdAvatar::JumpRoutine(Engine::Transform* from, Engine::Transform* to, float duration, float delay,
                                           float scaleDelay, float endScale, bool silent) {
    return RunScaledJump(Engine::Ref<GUIBirdAvatar>(this), Engine::Ref<Engine::Transform>(from),
                         Engine::Ref<Engine::Transform>(to), duration, delay, scaleDelay, endScale, silent);
}

Engine::Routine GUIBirdAvatar::RunJump(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> from,
                                       Engine::Ref<Engine::Transform> to, float delay) {
    if (!avatar) co_return;
    avatar->PrepareJump(from.Get(), to.Get(), delay);
    const float duration = avatar->TweenDuration();
    co_yield MimicPosition(avatar, to, delay, duration, false);
}

Engine::Routine GUIBirdAvatar::RunScaledJump(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> from,
                                             Engine::Ref<Engine::Transform> to, float duration, float delay,
                                             float scaleDelay, float endScale, bool silent) {
    if (!avatar) co_return;
    avatar->PrepareJump(from.Get(), to.Get(), duration, delay);
    Engine::Ref<Engine::Transform> parent(avatar->AvatarParent());
    // Puts the exact end scale in place when the tween completes. It holds a reference to the
    // parent, because the transform may be gone by then.
    auto landScale = [parent, endScale] {
        if (Engine::Transform* transform = parent.Get())
            transform->SetLocalScale(Engine::Vector3(endScale, endScale, endScale));
    };
    // The scale delay stands alone: neither the jump's delay nor the take-off is added. With delay
    // and scaleDelay both 0.5 and a duration of 1, scaling runs from 0.5 to 1.5 seconds, while the
    // flight starts and ends kTakeOffSeconds later.
    Engine::Tweening::Tweens::Scale(parent.Get(), endScale, duration).SetDelay(scaleDelay).OnComplete(landScale);
    co_yield MimicPosition(avatar, to, delay, duration, silent);
}

Engine::Routine GUIBirdAvatar::MimicPosition(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> target,
                                             float delay, float duration, bool silent) {
    if (!avatar) co_return;
    // Read after the caller's PrepareJump has raised the counter. If this jump holds 5 and another
    // one is prepared, the counter becomes 6 and this routine ends after its current wait. The
    // avatar itself is tested first, since it may be destroyed during a wait.
    const uint64_t jump = avatar->m_jump;
    auto superseded = [&] { return !avatar || avatar->m_jump != jump; };
    // Following is off during the flight, because Update would otherwise overwrite the tween's
    // position every frame.
    avatar->m_follow = nullptr;
    co_yield Engine::WaitForSeconds(delay);
    if (superseded()) co_return;
    // Fetched after the wait, as CreateAvatar may have replaced the card and its animator during
    // the delay.
    if (Engine::Animator* animator = avatar->m_animator.Get())
        animator->SetTrigger(silent ? kSilentJumpTrigger : kJumpTrigger);
    // The take-off and the move as one wait, so the landing is late by at most one frame.
    co_yield Engine::WaitForSeconds(kTakeOffSeconds + duration);
    if (superseded()) co_return;
    // From here Update keeps the avatar on the landing place, even if that place moves.
    avatar->m_follow = target;
}

}  // namespace Brask::Tezra::Events::Content
