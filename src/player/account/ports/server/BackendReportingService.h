#pragma once
// The game server's reporting service as the report flow sends to it: POST "1/reporting/user",
// "1/reporting/username" and "1/reporting/clan" of the game endpoint. The gateway clients
// implement it when the reporting routes are wired; the answer passes through unchanged.

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/mailbox/MailboxRequests.h"

namespace Brask::Tezra::Gateway::Clients {

class IBackendReportingService {
public:
    using Response = Online::HttpResponse<GameServer::Common::Http::Reports::ReportUserResponse>;

    virtual ~IBackendReportingService() = default;
    virtual Runtime::Task<Response> ReportUser(GameServer::Common::Http::Reports::ReportUserRequest request) = 0;
    virtual Runtime::Task<Response> ReportUserName(GameServer::Common::Http::Reports::ReportUserNameRequest request) = 0;
    virtual Runtime::Task<Response> ReportClanName(GameServer::Common::Http::Reports::ReportClanNameRequest request) = 0;
};

}  // namespace Brask::Tezra::Gateway::Clients
