/*
 * Puts a live-event popup on the UI core's full-screen stack and hands back the popup, or null
 * after logging the reason. The stack is looked up afresh for each opening, so no pointer to it is
 * held in between. The popups that exist beforehand are noted, because a failure during set-up
 * arrives as an exception and gives no pointer to the half-built popup.
 */
#include "events/content/popups/EventPopupOpener.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "events/content/popups/GUIEventPopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Events::Content {

UI::IFullScreenPopupStack* EventPopupOpener::PopupStack() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

UI::GUIFullscreenPopup* EventPopupOpener::ShowEventPopup(std::shared_ptr<GUIEventPopupInitContext> context) {
    if (!context) {
        Engine::Debug::LogError("[EventPopupOpener] An event popup was asked for without a context.");
        return nullptr;
    }
    UI::IFullScreenPopupStack* stack = PopupStack();
    if (stack == nullptr) {
        Engine::Debug::LogError("[EventPopupOpener] There is no popup stack to open the event popup on.");
        return nullptr;
    }
    // The popup is built before it sets itself up: one that fails on the way is found by being new.
    const std::vector<GUIEventPopup*> before = Engine::Object::FindObjectsOfType<GUIEventPopup>(true);
    try {
        GUIEventPopup* popup = stack->Show<GUIEventPopup>(std::move(context));
        if (popup == nullptr) Engine::Debug::LogError("[EventPopupOpener] The event popup destroyed itself.");
        return popup;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[EventPopupOpener] The event popup could not be shown: ") + error.what());
    }
    // Reached only after an exception. With popup A open before and B made by the failed attempt,
    // the search finds both and destroys B alone, with its whole game object. The pointers in
    // before are only compared, never dereferenced, since a popup may have gone meanwhile.
    for (GUIEventPopup* made : Engine::Object::FindObjectsOfType<GUIEventPopup>(true)) {
        if (std::find(before.begin(), before.end(), made) == before.end()) Engine::Object::Destroy(made->GameObject());
    }
    return nullptr;
}

}  // namespace Brask::Tezra::Events::Content
