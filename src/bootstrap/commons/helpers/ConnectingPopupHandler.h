#pragma once
// Shows the "connecting" popup for the time of an internet operation: shown, when asked, at
// construction; hidden by HidePopupAsync, or by disposal without waiting. Main thread only.

#include <memory>

#include "runtime/IDisposable.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {
class IConnectingPopup;
class IConnectingPopupStack;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Commons::UI {

class ConnectingPopupHandler final : public Runtime::IDisposable {
public:
    ConnectingPopupHandler(bool showConnectingPopup, std::shared_ptr<Tezra::UI::IConnectingPopupStack> popupStack);
    ~ConnectingPopupHandler() override;

    // Sends the popup back and completes once its tween has finished, checked once a frame; at once
    // when no popup was shown or it was sent back already.
    Runtime::Task<void> HidePopupAsync();
    // Starts the same hide and does not wait for it.
    void Dispose() override;

private:
    std::shared_ptr<Tezra::UI::IConnectingPopup> m_popup;
};

}  // namespace Brask::Tezra::Commons::UI
