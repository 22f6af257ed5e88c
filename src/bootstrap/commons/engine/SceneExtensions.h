#pragma once
// The two scenes the application shell tells apart by name.

#include "engine/scene/Scene.h"

namespace Brask::Tezra::Commons::Stagebind {

class SceneExtensions {
public:
    static bool IsBootScene(const Engine::Scene& scene);
    static bool IsMainScene(const Engine::Scene& scene);
};

}  // namespace Brask::Tezra::Commons::Stagebind
