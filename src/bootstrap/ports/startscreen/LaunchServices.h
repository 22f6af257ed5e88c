#pragma once
// What start-up uses of the launch flow: where the launch leads, the launch
// progress bar, the launch state's audio and the splash logo's time.

#include <cstdint>
#include <memory>

#include "runtime/tasks/Fwd.h"

namespace Engine {
class IEnumerator;
}

namespace Brask::Tezra::StartScreen {

enum class LaunchEntryPoint : int32_t {
    Tutorial = 0,
    SagaMapWithSkippedTutorial = 1,
    SagaMapNormal = 2,
    StartScreen = 3,
};

class ILaunchEntryPointProvider {
public:
    virtual ~ILaunchEntryPointProvider() = default;
    virtual LaunchEntryPoint Get() = 0;
};

class ILaunchEntryPointProviderFactory {
public:
    virtual ~ILaunchEntryPointProviderFactory() = default;
    virtual std::shared_ptr<ILaunchEntryPointProvider> Create() = 0;
};

class ILaunchProgressBarHandler {
public:
    virtual ~ILaunchProgressBarHandler() = default;
    // A frame routine that fades the bar out; it ends once the bar is gone.
    virtual std::shared_ptr<Engine::IEnumerator> HandleFadeOut() = 0;
};

class ILaunchStateAudioInitializer {
public:
    virtual ~ILaunchStateAudioInitializer() = default;
    virtual Runtime::Task<void> InitializeAsync(bool flag) = 0;
};

// The splash logo's time on screen in seconds (the splash's WaitTime): the launch work begins
// that long after start.
inline constexpr float SplashLogoWaitTime = 5.7f;

}  // namespace Brask::Tezra::StartScreen
