#pragma once
// Starts the first tutorial run in the middle of start-up when the launch
// would lead into the tutorial anyway: not when the configuration asks for
// start-up to complete first, not for a player document made after a loading
// error, and only when the launch leads to the tutorial. The run then waits
// for the end of the launch initializer (LaunchInitializerEndEventArgs).
//
// The wait it hands the run always ends: with true at the launch
// initializer's end, or cancelled when this initializer goes first or is
// disposed. Disposing it (start-up stopping while it waits, see
// InitializableScheduler) also ends its splash wait, cancelled.
//
// Main thread only.

#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/IDisposable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Player {
struct LaunchStateConfiguration;
class IPlayerDataProvider;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::StartScreen {
class ILaunchStateAudioInitializer;
class ILaunchEntryPointProviderFactory;
enum class LaunchEntryPoint : int32_t;
}  // namespace Brask::Tezra::StartScreen
namespace Brask::Tezra::GameStates {
struct LaunchInitializerEndEventArgs;
}

namespace Brask::Tezra::Tutorial {

class TutorialLauncher;

class EarlyTutorialCheckInitializer final : public Bootstrap::IAsyncInitializable, public Runtime::IDisposable {
public:
    using LaunchStateConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Player::LaunchStateConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<LaunchStateConfigurationProvider>, std::shared_ptr<GameStates::IEventManager>,
                   std::shared_ptr<Player::IPlayerDataProvider>,
                   std::shared_ptr<StartScreen::ILaunchStateAudioInitializer>, std::shared_ptr<TutorialLauncher>,
                   std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    EarlyTutorialCheckInitializer(
        std::shared_ptr<LaunchStateConfigurationProvider> launchStateConfiguration,
        std::shared_ptr<GameStates::IEventManager> eventManager,
        std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider,
        std::shared_ptr<StartScreen::ILaunchStateAudioInitializer> launchStateAudioInitializer,
        std::shared_ptr<TutorialLauncher> tutorialLauncher,
        std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory> entryPointProviderFactory);
    ~EarlyTutorialCheckInitializer() override;
    void Dispose() override;
    EarlyTutorialCheckInitializer(const EarlyTutorialCheckInitializer&) = delete;
    EarlyTutorialCheckInitializer& operator=(const EarlyTutorialCheckInitializer&) = delete;

    // Defined in the source, beside the classes it runs after.
    static void DescribeType(Runtime::TypeDescription<EarlyTutorialCheckInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
    // Synchronous, whatever its name says.
    bool EvaluateEarlyTutorialLaunchAsync();
    StartScreen::LaunchEntryPoint GetEntryPoint();
    void OnLaunchInitializationEnd(const GameStates::LaunchInitializerEndEventArgs& eventArgs);

    // Milliseconds the splash logo stays on screen before the run starts.
    static int32_t SplashLogoWaitMilliseconds();

private:
    void StopListening();

    std::shared_ptr<LaunchStateConfigurationProvider> m_launchStateConfiguration;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Player::IPlayerDataProvider> m_playerDataProvider;
    std::shared_ptr<StartScreen::ILaunchStateAudioInitializer> m_launchStateAudioInitializer;
    std::shared_ptr<TutorialLauncher> m_tutorialLauncher;
    std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory> m_entryPointProviderFactory;

    std::optional<Runtime::TaskCompletionSource<bool>> m_launchInitializationEnd;
    std::optional<GameStates::EventHandlerKey> m_endHandler;
    // Cancelled by Dispose: ends the splash wait.
    Runtime::CancellationTokenSource m_disposed;
};

}  // namespace Brask::Tezra::Tutorial
