#pragma once
// The platform layer's wrapper of engine-wide application settings.

#include <cstdint>

#include "engine/Application.h"

namespace Brask::Tezra::Platform {

class ApplicationEx {
public:
    ApplicationEx() = delete;

    static int32_t TargetFrameRate() noexcept { return Engine::Application::TargetFrameRate(); }
    static void SetTargetFrameRate(int32_t framesPerSecond) noexcept {
        Engine::Application::SetTargetFrameRate(framesPerSecond);
    }
};

}  // namespace Brask::Tezra::Platform
