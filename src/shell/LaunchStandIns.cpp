#include "shell/LaunchStandIns.h"

#include <utility>

#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::StartScreen {

namespace {

class StartScreenEntryPoint final : public ILaunchEntryPointProvider {
public:
    LaunchEntryPoint Get() override { return LaunchEntryPoint::StartScreen; }
};

Engine::Routine Nothing() { co_return; }

}  // namespace

std::shared_ptr<ILaunchEntryPointProvider> StandInLaunchEntryPointProviderFactory::Create() {
    return std::make_shared<StartScreenEntryPoint>();
}

Runtime::Task<void> StandInLaunchStateAudioInitializer::InitializeAsync(bool) { return Runtime::CompletedTask(); }

std::shared_ptr<Engine::IEnumerator> StandInLaunchProgressBarHandler::HandleFadeOut() {
    return std::make_shared<Engine::Routine>(Nothing());
}

Runtime::Task<void> StandInLaunchStateLateInitializer::Initialize(LaunchStateLateInitializationType) {
    return Runtime::CompletedTask();
}

std::shared_ptr<Engine::IEnumerator> StandInSagaController::Initialize(
    std::shared_ptr<const GameStates::MenuStateInfo>) {
    return std::make_shared<Engine::Routine>(Nothing());
}

std::shared_ptr<IAutomationPlan> StandInAutomationPlans::Load(const std::string&) { return nullptr; }

StandInStartScreenState::StandInStartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager)
    : GameStateBase(Code::System::GameState::StartScreen, std::move(eventManager)) {}

}  // namespace Brask::Tezra::StartScreen
