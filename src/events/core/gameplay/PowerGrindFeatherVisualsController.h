#pragma once
// The feathers of one bird's tower on the tower-climb screen: the static feather sprites (the
// bird's image, colour and rotation), the falling feathers' particles, and the tint that moves
// between the bird's colour (the tower in focus) and the unfocused colour as the towers slide.
// The unfocused colour is the channel-wise mean of the feather colour and the unfocused tint.
//
// Main thread only; the tints advance with the frames, each tween linked to its sprite's object.

#include <vector>

#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"

namespace Engine {
class ParticleSystem;
}
namespace Engine::Widgets {
class Sprite;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindFeatherVisualsController {
public:
    PowerGrindFeatherVisualsController(::Brask::Tezra::PowerGrind::PowerGrindVisualConfig visualConfig,
                                       Engine::Color unfocusedTint);

    // Each sprite takes the feather colour (the unfocused colour when not in focus), the atlas
    // and sprite, and turns by the configured rotation about z on top of its present rotation.
    void SetUpStaticFeatherVisuals(const std::vector<Engine::Widgets::Sprite*>& sprites, bool isInFocus);
    // The particles start in the feather colour and draw with the configured material; a system
    // without a particle renderer keeps its material (logged).
    void SetUpFallingFeathersParticleSystem(Engine::ParticleSystem& fallingFeathersParticleSystem);
    // Tweens every sprite from the unfocused colour to the feather colour (`focus`), or back,
    // always from that fixed start whatever the sprite shows now; does not wait for the tweens.
    void TintFocus(const std::vector<Engine::Widgets::Sprite*>& sprites, bool focus, float transitionDuration,
                   Engine::Tweening::Ease tintEase);

    Engine::Color UnfocusedColor() const;

private:
    ::Brask::Tezra::PowerGrind::PowerGrindVisualConfig m_visualConfig;
    Engine::Color m_unfocusedTint;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
