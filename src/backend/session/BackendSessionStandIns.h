#pragma once
// Stand-ins for the owners of the session data that are not built yet. Each keeps the last data
// it was handed (nothing reads it) and says which subsystem replaces it. Offline, as this edition
// runs, the session never starts and none of them is reached.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/ports/social/SessionSocialData.h"
#include "backend/session/BackendSessionController.h"

namespace Brask::Tezra::Backend::Session::StandIns {

// The answer of a read whose service is not built yet: the server counts as unreachable.
template <class T>
Online::HttpResponse<T> Unavailable(const char* service) {
    Online::HttpResponse<T> response;
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::ServerUnreachable;
    error.message = std::string(service) + " is not available yet.";
    response.Error = std::move(error);
    return response;
}

}  // namespace Brask::Tezra::Backend::Session::StandIns
