/*
 * Shows a popup with one bird's artwork and lets a caller find out when it has closed. The factory
 * makes the hidden view and wraps it in a presenter, which binds the close button at once; the
 * caller then sets the bird, shows the popup and polls IsClosed. View and presenter share no
 * ownership: the presenter keeps a handle that turns null when the view goes, and a shared flag
 * that the close click sets.
 */
#include "game/deck/announcement/BirdAnnouncement.h"

#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Cards::BirdsAnnouncements {

namespace {

// Ends with the popup gone; the flag is set only when its close tween ran to its end.
Runtime::Task<void> CloseAsync(Engine::Ref<BirdAnnouncementView> view, std::shared_ptr<bool> isClosed) {
    if (BirdAnnouncementView* open = view.Get()) {
        Runtime::Task<void> closing = open->BackAfterTweenAsync();
        co_await closing;
    }
    *isClosed = true;
}

// Drops the bool of the view's own show task, so callers get a plain completion.
Runtime::Task<void> ShowViewAsync(Runtime::Task<bool> showing) { co_await showing; }

}  // namespace

void BirdAnnouncementView::SetBirdId(const std::string& birdId) {
    const BirdAnnouncementViewItem* match = nullptr;
    // The loop runs on after a match so that a second item for the same bird is found and refused.
    for (const BirdAnnouncementViewItem& item : m_items) {
        if (item.m_birdId != birdId) continue;
        if (match != nullptr) {
            throw Runtime::InvalidOperationException("More than one announcement template is configured for bird " +
                                                     birdId + ".");
        }
        match = &item;
    }
    if (match == nullptr || match->m_announcementTemplate.empty()) {
        throw Runtime::InvalidOperationException("No announcement template is configured for bird " + birdId + ".");
    }
    // All checks come before the instantiation, so a failed call leaves the container untouched.
    if (m_container.Get() == nullptr) {
        throw Runtime::InvalidOperationException("No container for the announcement of bird " + birdId + ".");
    }
    Engine::Templates::Instantiate(match->m_announcementTemplate, m_container.Get());
}

void BirdAnnouncementView::SetButtonCloseListener(UI::ClickAsyncDelegate handler) {
    if (UI::GUI::Button* button = m_buttonClose.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), std::move(handler), GetUICoordinator());
}

BirdAnnouncementPresenter::BirdAnnouncementPresenter(BirdAnnouncementView* view) : m_view(view) {
    if (view == nullptr) throw Runtime::ArgumentNullException("view");
    // The listener captures the handle and the flag, not the presenter itself. A click therefore
    // still works after the presenter has been destroyed, and no ownership cycle arises between
    // view and presenter.
    Engine::Ref<BirdAnnouncementView> handle = m_view;
    std::shared_ptr<bool> isClosed = m_isClosed;
    view->SetButtonCloseListener([handle, isClosed]() { return CloseAsync(handle, isClosed); });
}

BirdAnnouncementView& BirdAnnouncementPresenter::View() const {
    BirdAnnouncementView* view = m_view.Get();
    if (view == nullptr) throw Runtime::InvalidOperationException("The bird announcement popup is gone.");
    return *view;
}

void BirdAnnouncementPresenter::SetBirdId(const std::string& birdId) { View().SetBirdId(birdId); }

// This is no coroutine, so a view that is already gone throws straight at the call, not through
// the returned task.
Runtime::Task<void> BirdAnnouncementPresenter::ShowAsync() { return ShowViewAsync(View().ShowAsync()); }

// The second test covers a popup that was removed without a click on its close button, where the
// flag stays false.
bool BirdAnnouncementPresenter::IsClosed() const { return *m_isClosed || m_view.Get() == nullptr; }

std::shared_ptr<BirdAnnouncementPresenter> BirdAnnouncementPresenterFactory::Create() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr)
        throw Runtime::InvalidOperationException("No full-screen popup stack for the bird announcement.");
    BirdAnnouncementView* view = stack->CreateAndInitButDontShow<BirdAnnouncementView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The bird announcement popup could not be made.");
    return std::make_shared<BirdAnnouncementPresenter>(view);
}

}  // namespace Brask::Tezra::Cards::BirdsAnnouncements
