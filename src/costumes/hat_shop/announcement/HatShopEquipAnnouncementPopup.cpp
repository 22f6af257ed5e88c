/*
 * Runs the one-button popup from creation to close. The factory makes the view on the full-screen
 * stack without showing it, then links it with a presenter: the view owns the presenter, which
 * holds only a plain pointer back. A click travels from the button through the view to the
 * presenter, which awaits the view's close and then completes the task that Show returned.
 * Destroying the view completes the same task through TearDown, so whichever path comes first
 * settles it and the other changes nothing.
 */
#include "costumes/hat_shop/announcement/HatShopEquipAnnouncementPopup.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::HatShop::Announcement::Popup {

// ---- presenter ----

HatShopEquipAnnouncementPopupPresenter::HatShopEquipAnnouncementPopupPresenter(IHatShopEquipAnnouncementPopupView* view)
    : m_view(view) {
    if (m_view == nullptr) throw Runtime::ArgumentNullException("view");
}

Runtime::Task<bool> HatShopEquipAnnouncementPopupPresenter::Show() {
    // After TearDown the pointer is null and the task already complete, so a late Show displays
    // nothing and its waiter goes straight on.
    if (m_view != nullptr) m_view->Show();
    return m_closed.Task();
}

Runtime::Task<void> HatShopEquipAnnouncementPopupPresenter::OnButtonClick() {
    // The view is destroyed at the end of its back-out; the presenter outlives it here.
    std::shared_ptr<HatShopEquipAnnouncementPopupPresenter> self = shared_from_this();
    if (self->m_view != nullptr) {
        Runtime::Task<void> closing = self->m_view->ClosePopup();
        try {
            co_await closing;
        } catch (const std::exception& error) {
            // The error is logged and not passed on, so that the completion below still runs;
            // otherwise whoever awaits Show could wait forever.
            Engine::Debug::LogError(std::string("[HatShopEquipAnnouncement] The popup did not close cleanly: ") +
                                    error.what());
        }
    }
    // This has no effect when the view's destruction has already completed the task through
    // TearDown; it matters when the close failed and the view still exists.
    self->m_closed.TrySetResult(true);
}

void HatShopEquipAnnouncementPopupPresenter::TearDown() {
    // The pointer is cleared before the task completes, so that code resumed by the result cannot
    // reach the dying view.
    m_view = nullptr;
    m_closed.TrySetResult(true);
}

// ---- view ----

void HatShopEquipAnnouncementPopupView::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                             UI::FullScreenPopupStack& popupStack,
                                             std::shared_ptr<UI::UICoordinator> coordinator) {
    // The coordinator is copied here because the click delegate below still needs it and takes the
    // last use by move.
    UI::GUIPopup::Init(std::move(context), popupStack, coordinator);
    if (UI::GUI::Button* button = m_button.Get()) {
        button->SetClickAsyncDelegate(
            GetInteractionLayer(), [this]() { return OnButtonClicked(); }, std::move(coordinator));
    } else {
        Engine::Debug::LogError("[HatShopEquipAnnouncement] The popup has no button; only the back key closes it.");
    }
}

Runtime::Task<void> HatShopEquipAnnouncementPopupView::OnButtonClicked() {
    // Not a coroutine of the view: the click's task goes on while the view is destroyed at the end
    // of the close, held by the presenter alone.
    std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> presenter = m_presenter;
    return presenter ? presenter->OnButtonClick() : Runtime::CompletedTask();
}

void HatShopEquipAnnouncementPopupView::OnDestroy() {
    // Moving the presenter into a local keeps it alive through TearDown even if the view was its
    // last owner, and leaves the member empty, so a later click gets a completed task.
    if (std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> presenter = std::move(m_presenter)) {
        presenter->TearDown();
    }
    UI::GUIPopup::OnDestroy();
}

// ---- factory ----

HatShopEquipAnnouncementPopupFactory::HatShopEquipAnnouncementPopupFactory(std::shared_ptr<UI::IUICore> uiCore)
    : m_uiCore(std::move(uiCore)) {
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

std::shared_ptr<IHatShopEquipAnnouncementPopupPresenter> HatShopEquipAnnouncementPopupFactory::Create() {
    UI::IFullScreenPopupStack* stack = m_uiCore->GetFullScreenPopupStack();
    if (stack == nullptr) {
        throw Runtime::InvalidOperationException("The hat-shop equip announcement needs the full-screen popup stack.");
    }
    auto* view = stack->CreateAndInitButDontShow<HatShopEquipAnnouncementPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The hat-shop equip announcement could not be made.");
    auto presenter = std::make_shared<HatShopEquipAnnouncementPopupPresenter>(view);
    view->SetPresenter(presenter);
    return presenter;
}

void RegisterHatShopEquipAnnouncementComponents() {
    Engine::ComponentRegistry::Register<HatShopEquipAnnouncementPopupView>(
        "HatShop.Announcement.Popup.HatShopEquipAnnouncementPopupView");
    (void)UI::TypeRef::Of<HatShopEquipAnnouncementPopupView>();
}

}  // namespace Brask::Tezra::HatShop::Announcement::Popup
