#pragma once
// What the saga's hatchling launcher asks of the hatchling pet (which builds on the saga map): the
// player's hatchling and food from the game server, and its slingshot popup. Declared here in the
// owner's namespace; the pet implements them and the composition root binds them.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::UI {
class GUIFullscreenPopup;
}

namespace Brask::Tezra::Hatchling {

using PlayerHatchlingHttpResponse =
    Online::HttpResponse<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse>;

// The hatchling controller's server requests.
class IHatchlingServerData {
public:
    virtual ~IHatchlingServerData() = default;
    virtual Runtime::Task<PlayerHatchlingHttpResponse> GetPlayerHatchling(bool triggeredByUser) = 0;
    virtual Runtime::Task<Online::HttpResponse<int32_t>> GetHatchlingFood() = 0;
    // The last fetched hatchling response; none before the first.
    virtual std::optional<PlayerHatchlingHttpResponse> PlayerHatchling() = 0;
};

class IHatchlingSlingshotPopupOpener {
public:
    virtual ~IHatchlingSlingshotPopupOpener() = default;
    // Shows the hatchling slingshot popup with the response (or none) on the full-screen popup
    // stack and gives it; it raises Exited when it closes. Null when it cannot be shown.
    virtual UI::GUIFullscreenPopup* ShowHatchlingSlingshotPopup(
        std::optional<PlayerHatchlingHttpResponse> response) = 0;
};

}  // namespace Brask::Tezra::Hatchling
