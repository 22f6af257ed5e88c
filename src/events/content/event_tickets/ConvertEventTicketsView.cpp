/*
 * Drives the popup's widgets and runs the close action at most once, whichever way the popup goes.
 * The button leads to CloseAsync, which waits for the tween out and then runs the action;
 * destruction leads to OnDestroy, which posts it to the main thread. Both paths share one
 * ConvertEventTicketsCloseAction, whose flag lets the first of them win. The adapter forwards the
 * presenter's calls for as long as the view exists.
 */
#include "events/content/event_tickets/ConvertEventTicketsView.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::EventTickets {

void ConvertEventTicketsCloseAction::Run() {
    // With no action set this returns before ran is marked, so an action assigned later can still
    // run.
    if (ran || !action) return;
    // Marked before the call, so a close that comes in again from inside the action does nothing.
    // The copy keeps the running function intact even if the action replaces or clears the stored
    // one.
    ran = true;
    std::function<void()> run = action;
    run();
}

void ConvertEventTicketsCloseAction::RunLater(std::shared_ptr<ConvertEventTicketsCloseAction> close) {
    if (!close) return;
    // The posted closure owns the shared action, which therefore outlives a view destroyed before
    // the next turn.
    Runtime::MainThreadDispatcher::Post([close = std::move(close)] { close->Run(); });
}

ConvertEventTicketsView::ConvertEventTicketsView() : m_onClose(std::make_shared<ConvertEventTicketsCloseAction>()) {}

ConvertEventTicketsView::~ConvertEventTicketsView() = default;

void ConvertEventTicketsView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    if (UI::GUI::Button* button = close.Get()) {
        // The delegate holds a Ref, not this: a click that arrives after the view is destroyed
        // gets a completed task.
        Engine::Ref<ConvertEventTicketsView> self(this);
        button->SetClickAsyncDelegate(
            popupView.GetInteractionLayer(),
            [self]() -> Runtime::Task<void> {
                if (ConvertEventTicketsView* view = self.Get()) return view->CloseAsync();
                return Runtime::CompletedTask();
            },
            popupView.GetUICoordinator());
    }
}

Runtime::Task<void> ConvertEventTicketsView::ShowAsync() {
    if (m_popupView == nullptr) co_return;
    co_await m_popupView->ShowAsync();
}

void ConvertEventTicketsView::CreateRewardVisual(const Rewards::RewardPtr& reward) {
    std::shared_ptr<Rewards::Screens::IRewardArt> art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!art || !reward) {
        // Missing art is only logged: the popup still shows and closes, and the hand-out does not
        // depend on the picture.
        Engine::Debug::LogError("[ConvertEventTicketsView] The converted reward's art cannot be made.");
        return;
    }
    Engine::GameObject* made = art->CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtSidewaysAndSideNumber, rewardRenderQueue,
        "");
    if (made != nullptr && rewardAnchor) made->Transform()->SetParent(rewardAnchor.Get(), false);
}

Runtime::Task<void> ConvertEventTicketsView::CloseAsync() {
    // The popup is destroyed by its own tween out: keep what runs afterwards.
    std::shared_ptr<ConvertEventTicketsCloseAction> onClose = m_onClose;
    // Copied to a local like the action above, since this may be destroyed by the time the await
    // resumes; code after it must not touch members.
    UI::IPopupView* popupView = m_popupView;
    bool tornDown = false;
    if (popupView != nullptr) {
        try {
            co_await popupView->BackAfterTweenAsync();
        } catch (const std::exception& error) {
            // Gone before the tween ended (its scene was torn down): the close still counts.
            Engine::Debug::LogWarning(std::string("[ConvertEventTicketsView] Closed early: ") + error.what());
            tornDown = true;
        }
    }
    // Resumed from inside the popup's teardown: the close waits for the next turn.
    if (tornDown) {
        ConvertEventTicketsCloseAction::RunLater(std::move(onClose));
    } else {
        onClose->Run();
    }
}

// This also runs after a close by the button, because the tween out destroys the popup. The action
// is then posted a second time or ahead of CloseAsync, and the ran flag drops whichever comes
// later.
void ConvertEventTicketsView::OnDestroy() {
    if (UI::GUI::Button* button = close.Get()) button->ClearClickDelegates();
    m_popupView = nullptr;
    // Not from inside the engine's teardown: the waiter goes straight on to the hand-out, which
    // must not run while this view and its objects are half destroyed.
    ConvertEventTicketsCloseAction::RunLater(m_onClose);
}

Runtime::Task<void> ConvertEventTicketsViewAdapter::ShowAsync() {
    if (ConvertEventTicketsView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::CompletedTask();
}

void ConvertEventTicketsViewAdapter::CreateRewardVisual(const Rewards::RewardPtr& reward) {
    if (ConvertEventTicketsView* view = m_view.Get()) view->CreateRewardVisual(reward);
}

std::function<void()>& ConvertEventTicketsViewAdapter::OnClose() {
    // A reference must be returned even when the view is gone, so a member of the adapter stands
    // in for the view's action.
    if (ConvertEventTicketsView* view = m_view.Get()) return view->OnClose();
    return m_detached;
}

void RegisterConvertEventTicketsSceneComponents() {
    Engine::ComponentRegistry::Register<ConvertEventTicketsView>("Events.ConvertEventTicketsView");
    (void)UI::TypeRef::Of<ConvertEventTicketsView>();
}

}  // namespace Brask::Tezra::Events::EventTickets
