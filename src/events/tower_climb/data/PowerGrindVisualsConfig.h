#pragma once
// The look of the birds' towers on the tower-climb screen, authored as the engine asset
// "PowerGrindVisualsConfig": per bird the feathers' image, colour and rotation and the falling
// feathers' material.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {
class Material;
class Sprite;
}  // namespace Engine
namespace Engine::Widgets {
class Atlas;
}

namespace Brask::Tezra::PowerGrind {

struct PowerGrindVisualConfig {
    std::string BirdId;
    std::shared_ptr<Engine::Material> ParticleMaterial;
    std::shared_ptr<Engine::Widgets::Atlas> SpriteAtlas;
    // The feather image; its name is the atlas sprite's.
    std::shared_ptr<Engine::Sprite> Sprite;
    Engine::Color Color = Engine::Color::White();
    // Degrees about the z axis.
    float Rotation = 0.0f;

    // A tower template carries the looks (the images and the material come with the art).
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("Color", s.Color);
        v("Rotation", s.Rotation);
    }
};

struct PowerGrindVisualsConfig {
    static constexpr const char* AssetName = "PowerGrindVisualsConfig";

    std::vector<PowerGrindVisualConfig> Overrides;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Overrides", s.Overrides);
    }

    // The colour of the first override of `birdId` (ordinal match); opaque white without one.
    Engine::Color GetColor(const std::string& birdId) const;
};

}  // namespace Brask::Tezra::PowerGrind
