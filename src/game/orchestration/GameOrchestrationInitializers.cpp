/*
 * Sets up run information and boss choice at start-up and exchanges the boss collection while a
 * boss swap event is running. All three initializers are annotated for the early group and finish
 * their work before returning, so the tasks they hand back are already complete. Two of them act
 * once, while BossSwapController also subscribes to event refreshes and decides afresh after each.
 * Collections come from JSON text assets, and null stands for one that could not be had.
 */
#include "game/orchestration/GameOrchestrationInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "game/birds/BossStates.h"
#include "game/run/PlayerEventForwarder.h"
#include "game/run/RunInfo.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::GameStates::Initializers {

void RunInfoInitializer::DescribeType(Runtime::TypeDescription<RunInfoInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

RunInfoInitializer::RunInfoInitializer(std::shared_ptr<Run::RunInfo> runInfo,
                                       std::shared_ptr<Run::PlayerEventForwarder> forwarder)
    : m_runInfo(std::move(runInfo)), m_forwarder(std::move(forwarder)) {}

Runtime::Task<void> RunInfoInitializer::InitializeAsync() {
    // The run information is required and is set up first; the forwarder is optional and skipped
    // when null.
    m_runInfo->Init();
    if (m_forwarder) m_forwarder->Init();
    return Runtime::CompletedTask();
}

// Answers null for a missing loader, a missing asset and unreadable JSON alike, and only the last
// is logged here. Exceptions other than JsonException pass through to the caller.
std::shared_ptr<Run::BossMetadataCollection> LoadBossMetadataCollection(
    ::Brask::Frameworks::Assets::IAssetLoader* loader, const std::string& path) {
    if (loader == nullptr) return nullptr;
    auto asset = loader->Load<::Brask::Frameworks::Assets::TextAsset>(path);
    if (!asset) return nullptr;
    try {
        return std::make_shared<Run::BossMetadataCollection>(
            Runtime::Json::Deserialize<Run::BossMetadataCollection>(asset->Text()));
    } catch (const Runtime::Json::JsonException& e) {
        Engine::Debug::LogError("The boss metadata collection \"" + path + "\" could not be read: " + e.Message());
        return nullptr;
    }
}

void BossStateInitializer::DescribeType(Runtime::TypeDescription<BossStateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

BossStateInitializer::BossStateInitializer(std::shared_ptr<Run::BossStateController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> BossStateInitializer::InitializeAsync() {
    if (m_controller == nullptr) return Runtime::CompletedTask();
    // A missing default costs only a warning: start-up goes on and Initialize is not called.
    if (!m_controller->HasDefaultMetadata()) {
        Engine::Debug::LogWarning(
            "The default boss metadata collection is missing or empty: boss levels cannot choose a boss.");
        return Runtime::CompletedTask();
    }
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

void BossSwapController::DescribeType(Runtime::TypeDescription<BossSwapController>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

// Maps a boss id to the path of its collection. Every call returns the same map, so an iterator
// from one call may be compared with the end from another, as Refresh does.
const std::map<std::string, std::string>& BossSwapController::SwapEventMappings() {
    static const std::map<std::string, std::string> mappings = {
        {"Vontrix", "ReferenceFiles/VontrixOverrideMetadataCollection"},
        {"DrKolvex", "ReferenceFiles/KolvexOverrideMetadataCollection"},
    };
    return mappings;
}

BossSwapController::BossSwapController(std::shared_ptr<Run::BossStateController> bossStateController,
                                       std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> eventController,
                                       std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                       std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                       std::shared_ptr<Events::BossSwapPorts::ILiveEventAnalytics> liveEventAnalytics)
    : m_bossStateController(std::move(bossStateController)),
      m_eventController(std::move(eventController)),
      m_debugLogger(std::move(debugLogger)),
      m_assetLoader(std::move(assetLoader)),
      m_liveEventAnalytics(std::move(liveEventAnalytics)) {}

Runtime::Task<void> BossSwapController::InitializeAsync() {
    if (m_eventController) {
        // The callback holds a bare pointer to this controller, so it must not fire after the
        // controller is gone. The connection is kept in a member for that reason to matter no
        // longer than the subscription does.
        m_refreshConnection.emplace(
            m_eventController->OnRefreshEventsCompleted().Subscribe([this] { OnEventsRefresh(); }));
    }
    // Decides once right away, so events that are already running count without waiting for a
    // refresh. Without an event source this ends at the default.
    OnEventsRefresh();
    return Runtime::CompletedTask();
}

void BossSwapController::Warn(const char* message) {
    if (m_debugLogger) {
        m_debugLogger->LogWarning(message, {});
    } else {
        Engine::Debug::LogWarning(message);
    }
}

void BossSwapController::OnEventsRefresh() {
    // Guards Refresh and SetDefault as well, which use the controller without checking it
    // themselves.
    if (!m_bossStateController) return;
    try {
        Refresh();
    } catch (const Runtime::ArgumentException& e) {
        // A missing or incomplete collection: the default boss stays in force.
        if (m_debugLogger) {
            m_debugLogger->LogException(std::current_exception());
        } else {
            Engine::Debug::LogError(e.what());
        }
        SetDefault();
    }
}

void BossSwapController::SetDefault() {
    // Without a default collection the boss states were left as they are at start-up (and warned).
    if (m_bossStateController->HasDefaultMetadata()) m_bossStateController->SetToDefaultMetadata();
}

void BossSwapController::Refresh() {
    using GameServer::Common::Models::Events::BossSwapEventConfiguration;
    std::vector<std::shared_ptr<BossSwapEventConfiguration>> swaps;
    if (m_eventController) {
        for (const auto& evnt : m_eventController->GetRunningEvents()) {
            std::shared_ptr<BossSwapEventConfiguration> config;
            // Null events and those without a boss swap configuration are passed over, so only
            // usable swaps are collected.
            if (evnt && evnt->TryGetConfiguration<BossSwapEventConfiguration>(*evnt, config) && config) {
                swaps.push_back(std::move(config));
            }
        }
    }
    if (swaps.empty()) {
        SetDefault();
        return;
    }
    // Too many swaps only cause a warning; the first in the fetcher's order is still the one
    // applied.
    if (static_cast<int32_t>(swaps.size()) > MAX_SWAP_EVENTS_ALLOWED) Warn(kMultipleEventsWarning);
    const std::string& bossId = swaps.front()->BossId;
    // For example, "Vontrix" leads to "ReferenceFiles/VontrixOverrideMetadataCollection", while an
    // id not in the map warns and returns to the default.
    auto mapping = SwapEventMappings().find(bossId);
    if (mapping == SwapEventMappings().end()) {
        Warn(kInvalidMappingWarning);
        SetDefault();
        return;
    }
    // A missing or unreadable collection is refused here like an incomplete one.
    m_bossStateController->SetBossMetadata(LoadBossMetadataCollection(m_assetLoader.get(), mapping->second));
    // Reached only once the collection has been accepted, and again on each refresh that still
    // finds a mapped swap.
    if (m_liveEventAnalytics) {
        m_liveEventAnalytics->SendEvent(Events::BossSwapPorts::LiveEventAnalyticsAction::Start,
                                        GameServer::Common::Models::Events::EventType::BossSwapEvent, std::nullopt);
    }
}

}  // namespace Brask::Tezra::GameStates::Initializers
