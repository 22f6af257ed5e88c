/*
 * Dresses the feather sprites and the falling particles that callers pass in with one bird's
 * visual configuration. The object holds a copy of that configuration and the unfocused tint, and
 * no method here changes either, so set-up and tint work from the same two colours without further
 * state. Static set-up adds to a sprite's rotation, so a second call on the same sprites turns
 * them again; the tint writes colour alone.
 */
#include "events/core/gameplay/PowerGrindFeatherVisualsController.h"

#include <string>
#include <utility>

#include "bootstrap/commons/engine/ColorExtensions.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Sprite.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

PowerGrindFeatherVisualsController::PowerGrindFeatherVisualsController(
    ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig visualConfig, Engine::Color unfocusedTint)
    : m_visualConfig(std::move(visualConfig)), m_unfocusedTint(unfocusedTint) {}

// Depends on the two stored values alone, so a tint into focus starts at exactly the colour that
// an out-of-focus set-up left on the sprites.
Engine::Color PowerGrindFeatherVisualsController::UnfocusedColor() const {
    return ::Brask::Tezra::Commons::Stagebind::ColorExtensions::CombineWith(m_visualConfig.Color, m_unfocusedTint);
}

void PowerGrindFeatherVisualsController::SetUpStaticFeatherVisuals(const std::vector<Engine::Widgets::Sprite*>& sprites,
                                                                   bool isInFocus) {
    const Engine::Color color = isInFocus ? m_visualConfig.Color : UnfocusedColor();
    // Without a configured sprite the name is empty, and the loop still writes it over the name
    // each sprite had.
    const std::string spriteName = m_visualConfig.Sprite ? m_visualConfig.Sprite->Name() : std::string();
    // The configured angle as the rotation reads it back (0 to 360 degrees).
    const float angle = Engine::Quaternion::Euler(0.0f, 0.0f, m_visualConfig.Rotation).EulerAngles().z;
    for (Engine::Widgets::Sprite* sprite : sprites) {
        if (sprite == nullptr) continue;
        sprite->SetColor(color);
        sprite->SetAtlas(m_visualConfig.SpriteAtlas);
        sprite->SetSpriteName(spriteName);
        // A relative turn: a configured -30 reads back as 330, and a sprite standing at 10 degrees
        // ends at 340, the same orientation as -20.
        sprite->Transform()->Rotate(Engine::Vector3(0.0f, 0.0f, angle));
    }
}

void PowerGrindFeatherVisualsController::SetUpFallingFeathersParticleSystem(
    Engine::ParticleSystem& fallingFeathersParticleSystem) {
    // Set before the renderer is looked up, so a system without one still gets the bird's colour.
    fallingFeathersParticleSystem.SetStartColor(m_visualConfig.Color);
    auto* renderer = fallingFeathersParticleSystem.GameObject()->GetComponent<Engine::ParticleSystemRenderer>();
    if (renderer == nullptr) {
        Engine::Debug::LogWarning("The falling feathers of bird " + m_visualConfig.BirdId +
                                  " have no particle renderer; their material is not set");
        return;
    }
    renderer->SetMaterial(m_visualConfig.ParticleMaterial);
}

void PowerGrindFeatherVisualsController::TintFocus(const std::vector<Engine::Widgets::Sprite*>& sprites, bool focus,
                                                   float transitionDuration, Engine::Tweening::Ease tintEase) {
    const Engine::Color unfocused = UnfocusedColor();
    const Engine::Color from = focus ? unfocused : m_visualConfig.Color;
    const Engine::Color to = focus ? m_visualConfig.Color : unfocused;
    // Each sprite gets a tween of its own. The lambdas outlive this call, so they capture the
    // start colour and the sprite pointer by value and nothing of the controller; null entries are
    // passed over.
    for (Engine::Widgets::Sprite* sprite : sprites) {
        if (sprite == nullptr) continue;
        // Linked to the sprite's object, so no step writes to a destroyed sprite.
        Engine::Tweening::Tweens::To([from] { return from; },
                                     [sprite](Engine::Color color) { sprite->SetColor(color); }, to, transitionDuration)
            .SetEase(tintEase)
            .SetLink(sprite->GameObject());
    }
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
