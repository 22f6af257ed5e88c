#pragma once
// What the client commons use of the UI framework's "connecting" popup: showing it on the UI core's
// full-screen popup stack and sending it back with its tween. Replaced by the UI framework
// (subsystem 3). Main thread only.

#include <cstdint>
#include <memory>

namespace Brask::Tezra::UI {

enum class ConnectionType : int32_t { InternetConnection = 1 };

struct GUIConnectingPopupInitContext {
    ConnectionType Type = ConnectionType::InternetConnection;
};

// A UI step that ends on a later frame.
class UIOperation {
public:
    virtual ~UIOperation() = default;
    virtual bool HasFinished() const = 0;
};

class GUIConnectingPopup {
public:
    virtual ~GUIConnectingPopup() = default;
    // Starts closing the popup with its tween.
    virtual std::shared_ptr<UIOperation> BackAfterTween() = 0;
};

class IConnectingPopupStack {
public:
    virtual ~IConnectingPopupStack() = default;
    // Shows the popup on the full-screen popup stack and gives it.
    virtual std::shared_ptr<GUIConnectingPopup> ShowConnectingPopup(GUIConnectingPopupInitContext context) = 0;
};

}  // namespace Brask::Tezra::UI
