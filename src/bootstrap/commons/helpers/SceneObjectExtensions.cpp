/*
 * Switches a scene object on or off, testing the pointer from Get() first so that an empty
 * reference is skipped.
 */
#include "bootstrap/commons/helpers/SceneObjectExtensions.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons {

void SceneObjectExtensions::SetActiveIfNotNull(const Engine::Ref<Engine::GameObject>& sceneObject, bool isActive) {
    if (Engine::GameObject* object = sceneObject.Get()) object->SetActive(isActive);
}

}  // namespace Brask::Tezra::Commons
