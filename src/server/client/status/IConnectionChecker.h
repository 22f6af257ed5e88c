#pragma once
// Whether the game can reach its servers, asked before a purchase, a server
// roll or a score submission.
//
// Main thread only.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Online {

class IConnectionChecker {
public:
    virtual ~IConnectionChecker() = default;
    // True when the game is connected. Unless `silent`, the player is led
    // through the connecting popup and, while offline, a retry prompt
    // (closable in offline mode only when `canCloseRetryPopupInOfflineMode`).
    virtual Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup = false,
                                                     bool canCloseRetryPopupInOfflineMode = false) = 0;
};

}  // namespace Brask::Tezra::Online
