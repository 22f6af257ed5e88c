#pragma once
// Stand-ins for the launch flow services that start-up already asks for,
// until the app shell's launch steps bring their own. Every launch leads to the
// start screen; the launch audio and the late launch work have nothing to
// prepare; the launch progress bar has nothing to fade.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/RootServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/document/PlayerProgress.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "engine/routines/Routine.h"
#include "saga/SagaMapStandIns.h"
#include "saga/map/WorldMapController.h"
#include "saga/map/WorldMapLauncher.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Saga {
class ISagaMapInfoProvider;
}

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

    // Ends at its first step.
    std::shared_ptr<Engine::IEnumerator> HandleFadeOut() override;
};

class StandInLaunchStateLateInitializer final : public ILaunchStateLateInitializer {
public:
    using Interfaces = std::tuple<ILaunchStateLateInitializer>;

    Runtime::Task<void> Initialize(LaunchStateLateInitializationType type) override;
};

}  // namespace Brask::Tezra::StartScreen
