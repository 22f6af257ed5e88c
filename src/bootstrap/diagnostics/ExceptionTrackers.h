#pragma once
// The exception trackers: each receives the one reported error of a run with its metadata. The
// crash handler calls them in registration order and drops what any of them throws.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Analytics {
class IGameStateMetadataCollector;
}
namespace Brask::Tezra::Server::Client {
class IReportingClientProvider;
}
namespace Brask::Tezra::Online {
class IServerEnvironmentProvider;
}
namespace Brask::Tezra::Backend {
class IOfflineModeState;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

namespace Models {
class WrappedException;
struct ExceptionMetadata;
}  // namespace Models

class IExceptionTracker {
public:
    virtual ~IExceptionTracker() = default;
    virtual void Initialize() = 0;
    virtual Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                                    std::shared_ptr<const Models::ExceptionMetadata> metadata) = 0;
};

class ExceptionTrackerBase : public IExceptionTracker {
public:
    void Initialize() override {}
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                            std::shared_ptr<const Models::ExceptionMetadata> metadata) override;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {

// Sent on the event bus; the analytics logs it as "crash_reported".
struct CrashReportedEventArgs;

// Sends the error as CrashReportedEventArgs, its stack trace cut to STACKTRACE_LIMIT characters.
class TezraAnalyticsExceptionTracker final : public ExceptionTrackerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>,
                                    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector>>;
    static constexpr size_t STACKTRACE_LIMIT = 1024;

    TezraAnalyticsExceptionTracker(std::shared_ptr<GameStates::IEventManager> eventManager,
                                   std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> gameStateCollector);
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                            std::shared_ptr<const Models::ExceptionMetadata> metadata) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> m_gameStateCollector;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {
class AnonymisedPlayerIdProvider;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService {

class ICrashService;

// Gives the crash service the context of later reports: the server environment under
// ServerEnvironmentKey and the anonymised player id as the user id. Tracks nothing itself.
class CrashServiceExceptionTracker final : public ExceptionTrackerBase {
public:
    static constexpr const char* ServerEnvironmentKey = "ServerEnvironment";

    // `serverEnvironmentProvider` may be null while the gateway has none: the key is then left out.
    CrashServiceExceptionTracker(std::shared_ptr<ICrashService> crashService,
                                 std::shared_ptr<Online::IServerEnvironmentProvider> serverEnvironmentProvider,
                                 std::shared_ptr<AnonymisedPlayerIdProvider> anonymisedPlayerIdProvider);

    // A player id that is not known yet is not set.
    void Initialize() override;

private:
    std::shared_ptr<ICrashService> m_crashService;
    std::shared_ptr<Online::IServerEnvironmentProvider> m_serverEnvironmentProvider;
    std::shared_ptr<AnonymisedPlayerIdProvider> m_anonymisedPlayerIdProvider;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer {

// Posts the error with its analytics and game-state metadata to the game server. While the client
// runs offline it posts nothing and completes at once: an online feature calls no server offline.
class GameServerExceptionTracker final : public ExceptionTrackerBase {
public:
    // `clientProvider` may be null while the gateway has none: tracking online then fails, and the
    // crash handler drops the failure with a log line. `offlineMode` may be null while the
    // backend session has none: the client then counts as online.
    explicit GameServerExceptionTracker(std::shared_ptr<Server::Client::IReportingClientProvider> clientProvider,
                                        std::shared_ptr<Backend::IOfflineModeState> offlineMode = nullptr);
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                            std::shared_ptr<const Models::ExceptionMetadata> metadata) override;

private:
    std::shared_ptr<Server::Client::IReportingClientProvider> m_clientProvider;
    std::shared_ptr<Backend::IOfflineModeState> m_offlineMode;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer
