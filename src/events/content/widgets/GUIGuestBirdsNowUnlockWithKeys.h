#pragma once
// The full-screen notice that guest birds can now be unlocked with keys. Once initialised it
// waits a second, then for any input of the player (through a tutorial toolkit of its own), and
// leaves with its closing tween. The toolkit is disposed when the popup's wait ends, however it
// ends. A toolkit that cannot be made (none at all, or its maker fails) is logged and the notice
// closes after the second.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::UI::Tutorial {
class TutorialToolkit;
}

namespace Brask::Tezra::Events::Content {

class GUIGuestBirdsNowUnlockWithKeys : public UI::GUIFullscreenPopup {
public:
    static constexpr float kReadingSeconds = 1.0f;

    // Makes the toolkit; TutorialToolkit::Create by default. Set before Init.
    using ToolkitMaker = std::function<UI::Tutorial::TutorialToolkit*()>;
    void SetToolkitMaker(ToolkitMaker maker) { m_makeToolkit = std::move(maker); }

    // What an opener may hand the notice: the maker of its toolkit, used instead of the one set.
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        ToolkitMaker MakeToolkit;
    };

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

private:
    static Engine::Routine CloseOnInput(Engine::Ref<GUIGuestBirdsNowUnlockWithKeys> popup, ToolkitMaker makeToolkit);

    ToolkitMaker m_makeToolkit;
};

}  // namespace Brask::Tezra::Events::Content
