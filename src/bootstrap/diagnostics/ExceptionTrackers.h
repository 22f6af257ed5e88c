#pragma once
// The exception trackers: each receives the one reported error of a run with its metadata. The
// crash handler calls them in registration order and drops what any of them throws.
//
// Main thread only.

#include <memory>
#include <string>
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

// Sends the error as CrashReportedEventArgs, its stack trace cut to StackTraceLimit characters.
class TezraAnalyticsExceptionTracker final : public ExceptionTrackerBase {
public:
    static constexpr size_t StackTraceLimit = 1024;

    TezraAnalyticsExceptionTracker(std::shared_ptr<GameStates::IEventManager> eventManager,
                                   std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> gameStateCollector);
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                            std::shared_ptr<const Models::ExceptionMetadata> metadata) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> m_gameStateCollector;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer {

// Posts the error with its analytics and game-state metadata to the game server.
class GameServerExceptionTracker final : public ExceptionTrackerBase {
public:
    explicit GameServerExceptionTracker(std::shared_ptr<Server::Client::IReportingClientProvider> clientProvider);
    Runtime::Task<void> TrackExceptionAsync(std::shared_ptr<const Models::WrappedException> e,
                                            std::shared_ptr<const Models::ExceptionMetadata> metadata) override;

private:
    std::shared_ptr<Server::Client::IReportingClientProvider> m_clientProvider;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer
