#include "shell/LaunchStandIns.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen {

namespace {

class StartScreenEntryPoint final : public ILaunchEntryPointProvider {
public:
    LaunchEntryPoint Get() override { return LaunchEntryPoint::StartScreen; }
};

}  // namespace

std::shared_ptr<ILaunchEntryPointProvider> StandInLaunchEntryPointProviderFactory::Create() {
    return std::make_shared<StartScreenEntryPoint>();
}

Runtime::Task<void> StandInLaunchStateAudioInitializer::InitializeAsync(bool) { return Runtime::CompletedTask(); }

std::shared_ptr<Engine::IEnumerator> StandInLaunchProgressBarHandler::HandleFadeOut() {
    throw Runtime::NotSupportedException("The launch progress bar is not available yet.");
}

}  // namespace Brask::Tezra::StartScreen
