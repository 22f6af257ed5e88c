/*
 * Compares the scene's name with a fixed literal, so renaming either scene makes its check return
 * false.
 */
#include "bootstrap/commons/engine/SceneExtensions.h"

namespace Brask::Tezra::Commons::Stagebind {

bool SceneExtensions::IsBootScene(const Engine::Scene& scene) { return scene.Name() == "Boot"; }

bool SceneExtensions::IsMainScene(const Engine::Scene& scene) { return scene.Name() == "Main"; }

}  // namespace Brask::Tezra::Commons::Stagebind
