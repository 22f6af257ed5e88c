#pragma once
// The popup the start screen shows once after the jackpot egg shards event has ended (during its
// grace period). Its look lies in its template; the program binds its button and waits for it to
// close. It sits on a GUIPopup's object, whose popup side it is handed at creation.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event {

class JackpotEggShardsEventOverPopup final : public KXBehaviour, public Tezra::UI::IPopupViewInitializableOf<> {
public:
    JackpotEggShardsEventOverPopup();

    // Keeps the popup side; the button and the back button close the popup.
    void Initialize(Tezra::UI::IPopupView& popupView) override;
    // Shows the popup; ends once it has closed, was taken off the stack before it opened, or was
    // destroyed. Ends at once without a popup side.
    Runtime::Task<void> ShowAndWaitUntilClosedAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
    }

    Engine::Ref<Tezra::UI::GUI::Button> button;

protected:
    void OnDestroy() override;

private:
    Runtime::Task<void> CloseAsync();

    Tezra::UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_closeTcs;
    Runtime::Task<void> m_showing;
};

void RegisterJackpotEggShardsEventOverPopupComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents::JackpotEggShards::Event
