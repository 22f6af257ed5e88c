/*
 * Shows the notice as a routine: it finds the popup stack, opens the popup with a context that
 * carries the toolkit maker, then yields frame by frame until the popup exits or is gone. The
 * failures it checks for end the routine early, so its caller is not held up.
 */
#include "client/GuestBirdsNoticeWiring.h"

#include <exception>
#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "events/content/widgets/GUIGuestBirdsNowUnlockWithKeys.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::Bootstrap {

namespace {

using GuestBirdsNoticePopup = ::Brask::Tezra::Events::Content::GUIGuestBirdsNowUnlockWithKeys;

}  // namespace

UI::Tutorial::TutorialToolkit* GuestBirdsNowUnlockWithKeysNotice::MakeToolkit() {
    using UI::Tutorial::TutorialToolkit;
    if (UI::UI::TemplateMap().contains(UI::TypeRef::Of<TutorialToolkit>())) return TutorialToolkit::Create();
    return Engine::GameObject::Create("TutorialToolkit")->AddComponent<TutorialToolkit>();
}

Engine::Routine GuestBirdsNowUnlockWithKeysNotice::ShowAndWaitUntilClosed() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[GuestBirdsNowUnlockWithKeysNotice] There is no popup stack to open the notice on.");
        co_return;
    }
    auto context = std::make_shared<GuestBirdsNoticePopup::InitContext>();
    context->MakeToolkit = &GuestBirdsNowUnlockWithKeysNotice::MakeToolkit;
    GuestBirdsNoticePopup* popup = nullptr;
    try {
        popup = stack->Show<GuestBirdsNoticePopup>(context);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GuestBirdsNowUnlockWithKeysNotice] The notice could not be shown: ") +
                                error.what());
        co_return;
    }
    // A null popup without an exception ends the routine too, but with no log line.
    if (popup == nullptr) co_return;
    // Covers a popup destroyed without raising Exited: the reference then reads null and the loop
    // below ends.
    const Engine::Ref<GuestBirdsNoticePopup> handle(popup);
    // Shared with the handler, which may outlive this routine; a plain local would then be written
    // after its frame was gone.
    auto exited = std::make_shared<bool>(false);
    popup->Exited.Add([exited] { *exited = true; });
    while (!*exited && handle.Get() != nullptr) co_yield nullptr;
}

}  // namespace Brask::Tezra::Bootstrap
