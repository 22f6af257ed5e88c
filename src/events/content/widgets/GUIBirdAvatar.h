#pragma once
// The player's bird as a small avatar on the event screens: it stands on a tile (following a
// transform), jumps from tile to tile with its move tween and can be tinted. The avatar object is
// the bird's card front, made under the avatar parent; the parent carries the avatar's scale.
//
// A jump: the trigger "LevelTransport" (or "LevelTransportSilent") fires after `delay` seconds,
// the visible move starts after `delay` + 0.1 s and lasts `duration`, and from then on the avatar
// follows the target. A new jump stops the routines of the one before (also those run by a
// caller, at their next wait); tweens already started run on.
//
// Main thread only. The jump routines are run by the caller (on a component of its own, since a
// jump stops every routine on the avatar); they end early when the avatar is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "flock/birds/BirdVisuals.h"

namespace Engine {
class Animator;
class GameObject;
class TransformTween;
}  // namespace Engine

namespace Brask::Tezra::Events::Content {

class GUIBirdAvatar : public KXBehaviour {
public:
    static constexpr const char* kBirdShader = "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly";
    static constexpr const char* kTintShader =
        "Ehczn Wxobyx/Deprecated/Transparent Texture UV Scroll Belly Tint Color Clipped";
    static constexpr const char* kJumpTrigger = "LevelTransport";
    static constexpr const char* kSilentJumpTrigger = "LevelTransportSilent";
    static constexpr const char* kAvatarLayer = "GUI";
    // Between the jump trigger and the start of the visible move.
    static constexpr float kTakeOffSeconds = 0.1f;
    static constexpr int32_t kCageRenderQueueOffset = 100;

    // Builds the bird's card front under the parent; GUIHelper::SetCardFront by default.
    using CardFrontMaker = std::function<Engine::GameObject*(
        const std::string& birdId, float width, Engine::Transform* parent, int32_t renderQueue, float scale,
        const std::string& overrideSetId, bool loadCostume)>;

    struct Services {
        // The line-up scale configuration; the costume controller's (service locator) by default.
        std::function<Flock::Birds::BirdScaleConfiguration()> LineUpBirdScales;
        CardFrontMaker MakeCardFront;
        // The run deck's cage factory by default.
        std::shared_ptr<Flock::Birds::IBirdCageFactory> CageFactory;
    };
    // Replaces the services and reads the scale list again; what is left empty takes its default.
    void SetServices(Services services);

    void CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId, bool createCage);
    // The first adventure-avatar scale entry of the bird, else 1.
    float GetScaleForBird(const std::string& birdId) const;

    // Follows the transform from now on (its position at once and every frame); null stops following.
    void InitPosition(Engine::Transform* transform);
    // The avatar object's local position.
    void Move(float x, float y, float z);
    // The avatar parent's uniform local scale.
    void SetScale(float value);
    void SetAnimationTrigger(int32_t hash);
    // Switches the bird shader's materials to the tint shader (keeping their render queue) and
    // colours every renderer's material; white gives the normal look back.
    void SetColorTint(Engine::Color colour);

    // Keeps the tween's current duration.
    void PrepareJump(Engine::Transform* from, Engine::Transform* to, float delay);
    void PrepareJump(Engine::Transform* from, Engine::Transform* to, float duration, float delay);
    // Prepares the jump and runs it on the avatar.
    void Jump(Engine::Transform* from, Engine::Transform* to, float delay);
    Engine::Routine JumpRoutine(Engine::Transform* from, Engine::Transform* to, float delay);
    // Also scales the avatar parent to `endScale` over `duration`, after `scaleDelay`.
    Engine::Routine JumpRoutine(Engine::Transform* from, Engine::Transform* to, float duration, float delay,
                                float scaleDelay, float endScale, bool silent);

    Engine::GameObject* AvatarObject() const { return m_avatarObject.Get(); }
    Engine::Animator* BirdAnimator() const { return m_animator.Get(); }
    Engine::Transform* FollowedTransform() const { return m_follow.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardWidth", s.m_cardWidth);
        v("m_renderQueue", s.m_renderQueue);
        v("m_avatarParent", s.m_avatarParent);
        v("m_tween", s.m_tween);
    }

    float m_cardWidth = 100.0f;
    int32_t m_renderQueue = 3000;
    Engine::Ref<Engine::Transform> m_avatarParent;
    Engine::Ref<Engine::TransformTween> m_tween;

protected:
    void Awake() override;
    void Update() override;

private:
    static Engine::Routine MimicPosition(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> target,
                                         float delay, float duration, bool silent);
    static Engine::Routine RunJump(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> from,
                                   Engine::Ref<Engine::Transform> to, float delay);
    static Engine::Routine RunScaledJump(Engine::Ref<GUIBirdAvatar> avatar, Engine::Ref<Engine::Transform> from,
                                         Engine::Ref<Engine::Transform> to, float duration, float delay,
                                         float scaleDelay, float endScale, bool silent);
    Engine::Transform* AvatarParent() const;
    float TweenDuration() const;
    void ResolveServices();

    Services m_services;
    std::vector<Flock::Birds::BirdScale> m_scales;
    Engine::Ref<Engine::Transform> m_follow;
    Engine::Ref<Engine::GameObject> m_avatarObject;
    Engine::Ref<Engine::Animator> m_animator;
    // Counts the prepared jumps: a jump routine whose jump is no longer the latest ends.
    uint64_t m_jump = 0;
};

}  // namespace Brask::Tezra::Events::Content
