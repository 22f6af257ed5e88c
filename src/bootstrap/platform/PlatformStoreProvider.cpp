/*
 * Maps a platform to its store's name; the form without arguments feeds the application's platform
 * into the other one.
 */
#include "bootstrap/platform/PlatformStoreProvider.h"

namespace Brask::Tezra::Bootstrap {

std::string PlatformStoreProvider::Get() { return Get(Engine::Application::Platform()); }

std::string PlatformStoreProvider::Get(Engine::RuntimePlatform platform) {
    return platform == Engine::RuntimePlatform::Android ? "Google Play" : "App Store";
}

}  // namespace Brask::Tezra::Bootstrap
