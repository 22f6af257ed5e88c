#pragma once
// The start-up units of the crash diagnostics and the run action recorder, each in its place in the
// start-up order (its group and the units it runs after). Each completes synchronously.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Analytics {
class IGameStateMetadataCollector;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class ICloudAssetLoader;
}
namespace Brask::Tezra::CrashUtil {
class IRunActionRecorder;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {
class CrashHandler;
class IRunActionRecorderSettings;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers {

// Subscribes the game-state metadata collector to the event bus.
class GameStateMetadataCollectorInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector>,
                                    std::shared_ptr<GameStates::IEventManager>>;

    static void DescribeType(Runtime::TypeDescription<GameStateMetadataCollectorInitializer>& type);

    GameStateMetadataCollectorInitializer(std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> collector,
                                          std::shared_ptr<GameStates::IEventManager> eventManager);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> m_collector;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

// Loads the crash filters of "CrashFilters.txt" into the crash handler. Without a cloud asset
// loader (null: the platform subsystem has registered none) the handler stays unconfigured, and
// nothing is reported for the run.
class CrashHandlerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<CrashHandlerInitializer>& type);

    CrashHandlerInitializer(std::shared_ptr<CrashHandler> crashHandler,
                            std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<CrashHandler> m_crashHandler;
    std::shared_ptr<Platform::ICloudAssetLoader> m_cloudAssetLoader;
};

// Starts the run action recorder when the tuning asks for it. Without the tuning (null) the
// recorder starts, as the tuning's built-in default says.
class CrashUtilInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using TweakDataProvider = IRunActionRecorderSettings;

    static void DescribeType(Runtime::TypeDescription<CrashUtilInitializer>& type);

    CrashUtilInitializer(std::shared_ptr<CrashUtil::IRunActionRecorder> recorder,
                         std::shared_ptr<GameStates::IEventManager> eventManager,
                         std::shared_ptr<TweakDataProvider> tweakData);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<CrashUtil::IRunActionRecorder> m_recorder;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<TweakDataProvider> m_tweakData;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Initializers
