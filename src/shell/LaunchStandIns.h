#pragma once
// Stand-ins for the launch flow services that start-up already asks for.
// Until the launch paths exist, every launch leads to the start screen, so
// start-up never starts the first tutorial run on its own; the launch audio
// has nothing to prepare, and the progress bar, which only the tutorial path
// fades out, is not there to fade (NotSupportedException). The shell
// replaces them with the real services.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"

namespace Brask::Tezra::StartScreen {

class StandInLaunchEntryPointProviderFactory final : public ILaunchEntryPointProviderFactory {
public:
    using Interfaces = std::tuple<ILaunchEntryPointProviderFactory>;

    std::shared_ptr<ILaunchEntryPointProvider> Create() override;
};

class StandInLaunchStateAudioInitializer final : public ILaunchStateAudioInitializer {
public:
    using Interfaces = std::tuple<ILaunchStateAudioInitializer>;

    Runtime::Task<void> InitializeAsync(bool flag) override;
};

class StandInLaunchProgressBarHandler final : public ILaunchProgressBarHandler {
public:
    using Interfaces = std::tuple<ILaunchProgressBarHandler>;

    std::shared_ptr<Engine::IEnumerator> HandleFadeOut() override;
};

}  // namespace Brask::Tezra::StartScreen
