#pragma once
// What the crash diagnostics use of the game-server gateway: the client that
// posts an error report to "game/1/report". The server module's gateway
// ReportingClient implements it (the call is its report of an exception with
// metadata); the gateway client will provide it.

#include <map>
#include <memory>
#include <string>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Server::Client {

class IReportingClient {
public:
    virtual ~IReportingClient() = default;
    virtual Runtime::Task<void> ReportErrorAsync(std::string message, std::string stackTrace,
                                                 std::map<std::string, std::string> data) = 0;
};

class IReportingClientProvider {
public:
    virtual ~IReportingClientProvider() = default;
    virtual std::shared_ptr<IReportingClient> GetReportingClient() = 0;
};

}  // namespace Brask::Tezra::Server::Client
