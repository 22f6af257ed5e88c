#pragma once
// The start-up units of the game states and run orchestration, each in its place in the start-up
// order (its group and the units it runs after). Those other than RunInfoInitializer do no work
// yet: each completes at once until the game states and run orchestration fill it in. The launch
// initializer is in launch/.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "game/orchestration/ports/events/BossSwapPorts.h"
#include "runtime/Event.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Run {
class BossStateController;
struct BossMetadataCollection;
class RunInfo;
class PlayerEventForwarder;
}

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::GameStates::Initializers {

// Starts the current-run holder (RunInfo::Init) and the forwarder of the
// run's events to the player state, and completes at once.
class RunInfoInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Run::RunInfo>, std::shared_ptr<Run::PlayerEventForwarder>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    RunInfoInitializer(std::shared_ptr<Run::RunInfo> runInfo, std::shared_ptr<Run::PlayerEventForwarder> forwarder);

    static void DescribeType(Runtime::TypeDescription<RunInfoInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Run::RunInfo> m_runInfo;
    std::shared_ptr<Run::PlayerEventForwarder> m_forwarder;
};

// The boss metadata collection of the text asset at `path`; null when there is no loader or
// asset, or when its text is no collection (logged as an error naming the path).
std::shared_ptr<Run::BossMetadataCollection> LoadBossMetadataCollection(
    ::Brask::Frameworks::Assets::IAssetLoader* loader, const std::string& path);

// Start-up of the boss states: puts the default boss metadata in force.
class BossStateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Run::BossStateController>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit BossStateInitializer(std::shared_ptr<Run::BossStateController> controller);

    static void DescribeType(Runtime::TypeDescription<BossStateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Run::BossStateController> m_controller;
};

// Points the boss states at the metadata of the boss a running boss swap event names, or back at
// the default collection, at start-up and after every completed event refresh. A collection the
// boss states refuse is logged and the default collection is put in force.
class BossSwapController final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    static constexpr int32_t MAX_SWAP_EVENTS_ALLOWED = 1;
    static constexpr const char* kMultipleEventsWarning =
        "Warning. Multiple boss swap events are scheduled, using the first one!";
    static constexpr const char* kInvalidMappingWarning =
        "Warning. Event configuration contains invalid mappings, using default boss!";

    // Boss id of the event configuration -> asset of the replacement metadata collection.
    static const std::map<std::string, std::string>& SwapEventMappings();

    BossSwapController(std::shared_ptr<Run::BossStateController> bossStateController,
                       std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> eventController,
                       std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                       std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                       std::shared_ptr<Events::BossSwapPorts::ILiveEventAnalytics> liveEventAnalytics);

    static void DescribeType(Runtime::TypeDescription<BossSwapController>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    void OnEventsRefresh();
    void Refresh();
    void Warn(const char* message);
    void SetDefault();

    std::shared_ptr<Run::BossStateController> m_bossStateController;
    std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> m_eventController;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<Events::BossSwapPorts::ILiveEventAnalytics> m_liveEventAnalytics;
    std::optional<Runtime::Connection> m_refreshConnection;
};

}  // namespace Brask::Tezra::GameStates::Initializers
