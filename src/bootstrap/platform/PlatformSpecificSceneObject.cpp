/*
 * Tests an object's platform mask against the one running environment's flag at start, and hides
 * or destroys the object on a mismatch.
 */
#include "bootstrap/platform/PlatformSpecificSceneObject.h"

#include "bootstrap/platform/PlatformHelper.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Bootstrap {

PlatformSpecificSceneObject::PlatformAvailable PlatformSpecificSceneObject::RunningEnvironment() noexcept {
    // Exactly one flag comes back, so a mask of Android alone (1) fails on ChromeOS: 1 & 8 = 0.
    if (PlatformHelper::IsGooglePlayGames()) return PlatformAvailable::GpgForPC;
    if (PlatformHelper::IsChromeOS()) return PlatformAvailable::ChromeOS;
    return PlatformAvailable::Android;
}

void PlatformSpecificSceneObject::Start() {
    // The default mask of 0 matches no environment.
    if ((m_platformSupported & RunningEnvironment()) != PlatformAvailable{}) return;
    if (m_hideInsteadOfDestroying) {
        GameObject()->SetActive(false);
    } else {
        Destroy(GameObject());
    }
}

void RegisterPlatformSceneComponents() {
    Engine::ComponentRegistry::Register<PlatformSpecificSceneObject>("PlatformSpecificSceneObject");
}

}  // namespace Brask::Tezra::Bootstrap
