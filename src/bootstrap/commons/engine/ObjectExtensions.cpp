/*
 * Chooses between the engine's deferred and immediate destruction by asking at each call whether
 * the application is playing.
 */
#include "bootstrap/commons/engine/ObjectExtensions.h"

#include "engine/Application.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::Commons::Stagebind {

void ObjectExtensions::Destroy(Engine::Object* obj) {
    if (Engine::Application::IsPlaying()) {
        Engine::Object::Destroy(obj);
    } else {
        Engine::Object::DestroyImmediate(obj);
    }
}

}  // namespace Brask::Tezra::Commons::Stagebind
