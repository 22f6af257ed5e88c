#pragma once
// Stand-in of the error popup handler until the clans and social subsystem
// builds it (that subsystem replaces it): it shows nothing, so every error
// task finishes at once, and it tells server-maintenance errors apart.
//
// Threads: any thread; no state.

#include <tuple>

#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Social {

class DetailedErrorResponseHandler final : public Online::IDetailedErrorResponseHandler {
public:
    using Interfaces = std::tuple<Online::IDetailedErrorResponseHandler>;

    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response,
                                       bool sendUserToStartScreenIfApplicable) override;
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse& response) override {
        return response.errorCode == Online::ErrorCode::ServerMaintenance;
    }
};

}  // namespace Brask::Tezra::Social
