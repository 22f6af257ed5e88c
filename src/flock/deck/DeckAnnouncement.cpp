/*
 * Opens a one-time announcement popup and reports when the player has closed it. The factory ties
 * a view to its popup and to a new presenter. The presenter's Show starts the popup, writes the
 * seen flag and hands back a task that stays open until Close runs. Close is reached through the
 * popup's back action, which holds the presenter only weakly, so the caller must keep the
 * presenter alive.
 */
#include "flock/deck/DeckAnnouncement.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Flock {

namespace {

// Drops the popup's bool result so that the view can return a plain Task<void>.
Runtime::Task<void> DeckAnnouncementAwaitShown(Runtime::Task<bool> shown) { co_await shown; }

}  // namespace

AnnouncementPresenter::AnnouncementPresenter(std::shared_ptr<IAnnouncementView> view, std::shared_ptr<Flags> flags)
    : m_view(std::move(view)), m_flags(std::move(flags)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_flags) throw Runtime::ArgumentNullException("flags");
}

// The popup's own task is not awaited: the returned task is completed by Close, not by the end of
// the opening.
Runtime::Task<bool> AnnouncementPresenter::Show() {
    Runtime::Forget(m_view->Show());
    m_flags->SetValue(kHasSeenBuildYourDeckAnnouncement, true);
    return m_closed.Task();
}

Runtime::Task<void> AnnouncementPresenter::Close() {
    // The view and the completion source are copied into the frame, so nothing after the wait
    // reads this presenter's members.
    auto view = m_view;
    auto closed = m_closed;
    co_await view->BackAfterTween();
    closed.TrySetResult(true);
}

void AnnouncementView::Initialize(UI::GUIPopup* popupView) { m_popup = Engine::Ref<UI::GUIPopup>(popupView); }

void AnnouncementView::SetPresenter(std::weak_ptr<IAnnouncementPresenter> presenter) {
    m_presenter = presenter;
    // Without a popup from Initialize no back action is bound.
    if (UI::GUIPopup* popup = m_popup.Get()) {
        popup->SetBackClickAsyncDelegate([presenter]() -> Runtime::Task<void> {
            auto p = presenter.lock();
            return p ? p->Close() : Runtime::CompletedTask();
        });
    }
}

Runtime::Task<void> AnnouncementView::Show() {
    UI::GUIPopup* popup = m_popup.Get();
    return popup ? DeckAnnouncementAwaitShown(popup->ShowAsync()) : Runtime::CompletedTask();
}

Runtime::Task<void> AnnouncementView::BackAfterTween() {
    UI::GUIPopup* popup = m_popup.Get();
    return popup ? popup->BackAfterTweenAsync() : Runtime::CompletedTask();
}

AnnouncementFactory::AnnouncementFactory(std::shared_ptr<IAnnouncementView> view, UI::GUIPopup* popupView,
                                         std::shared_ptr<AnnouncementPresenter::Flags> flags)
    : m_view(std::move(view)), m_popup(popupView), m_flags(std::move(flags)) {}

std::shared_ptr<IAnnouncementPresenter> AnnouncementFactory::CreatePresenter() {
    auto presenter = std::make_shared<AnnouncementPresenter>(m_view, m_flags);
    // Initialize must come before SetPresenter, which binds the back action to the popup stored
    // here.
    m_view->Initialize(m_popup.Get());
    m_view->SetPresenter(presenter);
    return presenter;
}

Runtime::Task<void> BuildYourDeckButtonPresenter::OnButtonPressed() { return Runtime::CompletedTask(); }

void RegisterDeckAnnouncementSceneComponents() {
    Engine::ComponentRegistry::Register<AnnouncementView>("AnnouncementView");
    // Made by type on the full-screen popup stack from the template the UI configuration maps it to.
    (void)UI::TypeRef::Of<AnnouncementView>();
    Engine::ComponentRegistry::Register<BuildYourDeckButtonView>("BuildYourDeckButtonView");
}

}  // namespace Brask::Tezra::Flock
