#pragma once
// A full-screen popup that a screen finds open when it enters, with an interaction layer of its
// own: the tests of the screens that must enter beneath popups already open, and of the ends that
// send every open popup back.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI::Tests {

// Open until `open` is cleared; each Back is logged as "back <object name>" to `log` when one is
// given, and fails when `throws` is set.
class LayeredPopup final : public GUIFullscreenPopup {
public:
    bool IsOpen() const override { return open; }
    void Back() override {
        if (log) log->push_back("back " + GameObject()->Name());
        if (throws) throw Runtime::InvalidOperationException("cannot close");
    }
    std::shared_ptr<UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    bool open = true;
    bool throws = false;
    std::vector<std::string>* log = nullptr;
    std::shared_ptr<UIInteractionLayer> layer;
};

// `popup` opened before the screen enters: its own layer pushed on the coordinator, and listed
// among the open popups the screen is given.
inline void OpenOnItsLayer(LayeredPopup& popup, UICoordinator& coordinator, std::vector<GUIFullscreenPopup*>& popups) {
    popup.layer = std::make_shared<UIInteractionLayer>("Popup");
    coordinator.PushLayer(popup.layer);
    popups.push_back(&popup);
}

// `popup` closed again: its layer popped, and no longer listed among the open popups.
inline void CloseOnItsLayer(LayeredPopup& popup, UICoordinator& coordinator, std::vector<GUIFullscreenPopup*>& popups) {
    coordinator.PopLayer(popup.layer.get());
    popups.erase(std::remove(popups.begin(), popups.end(), &popup), popups.end());
}

}  // namespace Brask::Tezra::UI::Tests
