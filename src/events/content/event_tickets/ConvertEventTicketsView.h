#pragma once
// The conversion popup's widgets: the anchor of the converted reward's art and the close button.
// Close tweens the popup out, then runs OnClose. A popup that goes without its close button (the
// back key, a scene change) runs OnClose too, so that whoever waits for the close is never left
// waiting: at the main thread's next turn, never inside the engine's teardown of the popup, so
// that what the waiter goes on to do (the hand-out) runs once the view and its objects are gone.
//
// The presenter reaches the view through an adapter that holds it by Engine::Ref, so a destroyed
// view is never touched. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "events/content/event_tickets/ConvertEventTicketsPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::UI {
class IPopupView;
}

namespace Brask::Tezra::Events::EventTickets {

// The close action shared between the view and its running close, which may outlive the view.
struct ConvertEventTicketsCloseAction {
    std::function<void()> action;
    bool ran = false;
    // Once; nothing when unset.
    void Run();
    // Run at the main thread's next turn.
    static void RunLater(std::shared_ptr<ConvertEventTicketsCloseAction> close);
};

class ConvertEventTicketsView final : public KXBehaviour,
                                      public UI::IPopupViewInitializable,
                                      public IConvertEventTicketsView {
public:
    ConvertEventTicketsView();
    ~ConvertEventTicketsView() override;

    // Keeps the popup side and binds the close button, on the popup's layer, to CloseAsync.
    void Initialize(UI::IPopupView& popupView) override;

    Runtime::Task<void> ShowAsync() override;
    // The reward's art with its amount beside it, at rewardRenderQueue, under the reward anchor.
    void CreateRewardVisual(const Rewards::RewardPtr& reward) override;
    std::function<void()>& OnClose() override { return m_onClose->action; }
    // The popup's tween out, then OnClose.
    Runtime::Task<void> CloseAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("rewardAnchor", s.rewardAnchor);
        v("close", s.close);
        v("rewardRenderQueue", s.rewardRenderQueue);
    }

    Engine::Ref<Engine::Transform> rewardAnchor;
    Engine::Ref<UI::GUI::Button> close;
    int32_t rewardRenderQueue = 4000;

protected:
    void OnDestroy() override;

private:
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<ConvertEventTicketsCloseAction> m_onClose;
};

// The presenter's side of the view; reads as an empty view once the view is destroyed.
class ConvertEventTicketsViewAdapter final : public IConvertEventTicketsView {
public:
    explicit ConvertEventTicketsViewAdapter(Engine::Ref<ConvertEventTicketsView> view) : m_view(std::move(view)) {}
    Runtime::Task<void> ShowAsync() override;
    void CreateRewardVisual(const Rewards::RewardPtr& reward) override;
    std::function<void()>& OnClose() override;

private:
    Engine::Ref<ConvertEventTicketsView> m_view;
    std::function<void()> m_detached;
};

void RegisterConvertEventTicketsSceneComponents();

}  // namespace Brask::Tezra::Events::EventTickets
