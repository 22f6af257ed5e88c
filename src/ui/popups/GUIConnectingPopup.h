#pragma once
// Popups shown while a network or social connection is in progress. The back
// key never closes them; the code that opened one hides it. Hiding one that
// other popups cover takes off only its own interaction layer, so theirs stay.
//
// Main thread only.

#include <cstdint>

#include <memory>
#include <tuple>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::UI {

class GUIConnectingPopup : public GUIFullscreenPopup {
public:
    struct InitContext : GUIFullscreenPopup::InitContextBase {
        explicit InitContext(ConnectionType connectionType) : Type(connectionType) {}
        ConnectionType Type;
    };

    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;
    void Hide() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_facebookIcon", s.m_facebookIcon);
        v("m_checkInternetConnectionIcon", s.m_checkInternetConnectionIcon);
    }

protected:
    // Leaves the stack only if it still holds the popup (else when open).
    virtual bool LeaveOnlyWhileStacked() const { return true; }
    void HideKeepingOtherLayers();

private:
    Engine::Ref<Engine::GameObject> m_facebookIcon;
    Engine::Ref<Engine::GameObject> m_checkInternetConnectionIcon;
};

class GUIConnectingProgressPopup : public GUIConnectingPopup {
public:
    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;

protected:
    bool LeaveOnlyWhileStacked() const override { return false; }
};

// The connecting popup as the client commons ask for it: shown on the UI
// core's stack (looked up at each call, so that this may exist before the UI
// core has started).
class ConnectingPopupStack final : public IConnectingPopupStack {
public:
    using Interfaces = std::tuple<IConnectingPopupStack>;

    // InvalidOperationException before the UI core is initialized.
    std::shared_ptr<IConnectingPopup> ShowConnectingPopup(GUIConnectingPopupInitContext context) override;
};

}  // namespace Brask::Tezra::UI
