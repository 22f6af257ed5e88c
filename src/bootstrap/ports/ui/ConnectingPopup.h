#pragma once
// What the client commons use of the UI framework's "connecting" popup: showing it on the UI core's
// full-screen popup stack and sending it back with its tween. The UI framework implements it over
// its connecting popup (ConnectingPopupStack). Main thread only.

#include <cstdint>
#include <memory>

#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::UI {

// What the popup shows it is connecting to.
enum class ConnectionType : int32_t { Facebook = 0, InternetConnection = 1 };
TEZRA_ENUM(ConnectionType, Facebook, InternetConnection)

struct GUIConnectingPopupInitContext {
    ConnectionType Type = ConnectionType::InternetConnection;
};

class IConnectingPopup {
public:
    virtual ~IConnectingPopup() = default;
    // Starts closing the popup with its tween; the wait ends once it has closed (the UI
    // framework's operation of the close).
    virtual std::shared_ptr<Engine::CustomYieldInstruction> BackAfterTween() = 0;
};

class IConnectingPopupStack {
public:
    virtual ~IConnectingPopupStack() = default;
    // Shows the popup on the full-screen popup stack and gives it.
    virtual std::shared_ptr<IConnectingPopup> ShowConnectingPopup(GUIConnectingPopupInitContext context) = 0;
};

}  // namespace Brask::Tezra::UI
