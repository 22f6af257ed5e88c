#pragma once
// The look of one bird's tower on the tower-climb screen: the feathers' image, colour and
// rotation and the falling feathers' material. The tower-climb event ships one per bird.

#include <memory>
#include <string>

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
    Engine::Color Color;
    // Degrees about the z axis.
    float Rotation = 0.0f;
};

}  // namespace Brask::Tezra::PowerGrind
