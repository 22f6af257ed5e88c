#pragma once
// The name of the app store the player gets the game from.

#include <string>

#include "engine/Application.h"

namespace Brask::Tezra::Bootstrap {

class PlatformStoreProvider {
public:
    PlatformStoreProvider() = delete;

    // For the platform the application runs on.
    static std::string Get();
    // "Google Play" for Android, "App Store" for every other platform.
    static std::string Get(Engine::RuntimePlatform platform);
};

}  // namespace Brask::Tezra::Bootstrap
