#pragma once
// The one connection checker of the application, kept in the service locator
// and handed out by the container. It has no state. The check itself (the
// internet checker with its connecting popup and retry prompt) comes with the
// game-server status services; until then every check faults with
// NotSupportedException rather than answer without having asked.
//
// Main thread only.

#include <tuple>

#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Online {

class ConnectionChecker final : public IConnectionChecker {
public:
    using Interfaces = std::tuple<IConnectionChecker>;

    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                             bool canCloseRetryPopupInOfflineMode) override;
};

}  // namespace Brask::Tezra::Online
