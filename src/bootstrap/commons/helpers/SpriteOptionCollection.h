#pragma once
// A set of sprite choices that screens pick from by id: each names an atlas sprite and, when it
// asks for one, the size to show it at. Content data; shared read-only.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/VectorInt.h"

namespace Engine::Widgets {
class Atlas;
}

namespace Brask::Tezra::Commons::UI {

struct SpriteOption {
    std::string UniqueId;
    std::shared_ptr<Engine::Widgets::Atlas> Atlas;
    std::string SpriteName;
    bool UseCustomSize = false;
    // Width and height in widget units, used when UseCustomSize is set.
    Engine::Vector2Int CustomSize;
};

struct SpriteOptionCollection {
    std::vector<SpriteOption> Options;
};

}  // namespace Brask::Tezra::Commons::UI
