/*
 * Runs one showing of the announcement popup, from making its view on the popup stack to telling
 * the scene that the player accepted. The factory creates the view and hands it to a presenter,
 * which hooks its own handlers to the two buttons. Showing and closing are coroutines that can
 * overlap, because a button may be pressed while the opening is still awaited. Two flags keep them
 * apart: m_closing is set as soon as a close begins and lets just one through, while m_isClosed is
 * set at the end for whoever polls it. The view passes the calls on to the popup it was
 * initialised with.
 */
#include "pet/hatchling/ui/HatchlingAnnouncementPopup.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "runtime/Exception.h"
#include "social/ports/pet/HatchlingAnnouncementClickHandler.h"
#include "ui/core/IPopupView.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Hatchling::Announcement {

namespace {
constexpr const char* kLogTag = "[HatchlingAnnouncement] ";
}

// Only stores its arguments. The buttons are bound in Create, since a weak pointer to the
// presenter can be had only once a shared_ptr owns it. The coroutines call shared_from_this, so a
// presenter made without a shared_ptr would throw there.
HatchlingAnnouncementPopupPresenter::HatchlingAnnouncementPopupPresenter(
    IHatchlingAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor)
    : m_view(&view), m_advisoryBirdPresenter(std::move(advisor)) {}

std::shared_ptr<HatchlingAnnouncementPopupPresenter> HatchlingAnnouncementPopupPresenter::Create(
    IHatchlingAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor) {
    auto presenter = std::make_shared<HatchlingAnnouncementPopupPresenter>(view, std::move(advisor));
    std::weak_ptr<HatchlingAnnouncementPopupPresenter> weak = presenter;
    // The listener holds the presenter weakly, so the view's stored callback does not keep it
    // alive. A click after the presenter is gone gets a completed task and does nothing.
    view.SetButtonOkListener([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnViewButtonOkClick();
        return Runtime::CompletedTask();
    });
    view.SetButtonCloseListener([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnViewButtonCloseClick();
        return Runtime::CompletedTask();
    });
    return presenter;
}

Runtime::Task<void> HatchlingAnnouncementPopupPresenter::ShowAsync() {
    // Holds the presenter for the whole coroutine, as the caller may drop its pointer while the
    // opening is awaited.
    std::shared_ptr<HatchlingAnnouncementPopupPresenter> self = shared_from_this();
    // The failure is carried out of the handlers as text because C++ does not allow co_await
    // inside a catch block, and closing has to be awaited.
    std::string failure;
    bool shown = false;
    try {
        shown = co_await m_view->ShowAsync();
    } catch (const Runtime::Exception& error) {
        failure = error.Message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        // Nobody waits for this task: the start-up action only polls IsClosed.
        Engine::Debug::LogError(std::string(kLogTag) + "The popup could not be shown: " + failure);
        // Closing after a failed opening still sets m_isClosed, so the polling start-up action can
        // go on.
        co_await CloseAsync();
        co_return;
    }
    // A button may have closed the popup during the await. Going on would show the advisor after
    // CloseAsync had already hidden it.
    if (m_closing) co_return;
    if (!shown) {
        Engine::Debug::LogWarning(std::string(kLogTag) + "The popup closed before it was shown.");
        // Nothing is left to back out, so both flags are set directly. With m_closing set, a late
        // OK click gets false from CloseAsync and calls no handlers.
        m_closing = true;
        m_isClosed = true;
        co_return;
    }
    if (m_advisoryBirdPresenter) {
        m_advisoryBirdPresenter->Show(AdvisorTextKey, std::numeric_limits<float>::infinity(),
                                      StartScreen::AdvisorSide::Right, AdvisorCharacter,
                                      Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

Runtime::Task<bool> HatchlingAnnouncementPopupPresenter::CloseAsync() {
    // The test and the set below happen with no await between them, so of two clicks on the main
    // thread only the first gets past this point.
    if (m_closing) co_return false;
    m_closing = true;
    std::shared_ptr<HatchlingAnnouncementPopupPresenter> self = shared_from_this();
    if (m_advisoryBirdPresenter) m_advisoryBirdPresenter->Hide();
    try {
        co_await m_view->BackAfterTweenAsync();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The popup's back-out failed: " + error.Message());
    }
    // Reached after a logged back-out failure too; otherwise the poller would wait forever.
    m_isClosed = true;
    co_return true;
}

Runtime::Task<void> HatchlingAnnouncementPopupPresenter::OnViewButtonOkClick() {
    std::shared_ptr<HatchlingAnnouncementPopupPresenter> self = shared_from_this();
    // The handlers run only for the click that did the closing, and only after the back-out has
    // ended. A second OK click, or an OK after the close button, stops here.
    if (!co_await CloseAsync()) co_return;
    CallHatchlingAnnouncementClickHandlers();
}

Runtime::Task<void> HatchlingAnnouncementPopupPresenter::OnViewButtonCloseClick() {
    std::shared_ptr<HatchlingAnnouncementPopupPresenter> self = shared_from_this();
    co_await CloseAsync();
}

void CallHatchlingAnnouncementClickHandlers() {
    for (IHatchlingAnnouncementClickHandler* handler :
         Engine::Object::FindObjectsOfType<IHatchlingAnnouncementClickHandler>(true)) {
        handler->HandleHatchlingAnnouncementClick();
    }
}

HatchlingAnnouncementPopupFactory::HatchlingAnnouncementPopupFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter)
    : m_popupStack(std::move(popupStack)), m_advisoryBirdPresenter(std::move(advisoryBirdPresenter)) {}

std::shared_ptr<HatchlingAnnouncementPopupPresenter> HatchlingAnnouncementPopupFactory::Create() {
    if (!m_popupStack) {
        Engine::Debug::LogError(std::string(kLogTag) + "There is no popup stack to open the popup on.");
        return nullptr;
    }
    // Declared outside the try so that the check below covers both a caught exception and a null
    // result.
    HatchlingAnnouncementPopupView* view = nullptr;
    try {
        view = m_popupStack->CreateAndInit<HatchlingAnnouncementPopupView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The popup cannot be made: " + error.Message());
    }
    if (view == nullptr) return nullptr;
    // CreateAndInit has run by now, so the view already has its popup when the presenter binds the
    // buttons.
    return HatchlingAnnouncementPopupPresenter::Create(*view, m_advisoryBirdPresenter);
}

// A button that is not set in the scene is skipped. The interaction layer and coordinator are read
// at the time of binding, so a listener set before Initialize gets null for both.
void HatchlingAnnouncementPopupView::Bind(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick) {
    if (button == nullptr) return;
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClick),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

void HatchlingAnnouncementPopupView::SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) {
    Bind(m_buttonOk.Get(), std::move(onClick));
}

void HatchlingAnnouncementPopupView::SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) {
    Bind(m_buttonClose.Get(), std::move(onClick));
}

Runtime::Task<bool> HatchlingAnnouncementPopupView::ShowAsync() {
    // Without a popup the answer is false, which the presenter treats as closed before it was
    // shown.
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> HatchlingAnnouncementPopupView::BackAfterTweenAsync() {
    // An already completed task lets CloseAsync run to its end even when there is no popup to back
    // out.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void HatchlingAnnouncementPopupView::Start() {
    if (Engine::Animator* pointer = m_pointerAnimator.Get()) pointer->Play(POINTER_TAP_ANIMATION_STATE, 0, 0.0f);
}

}  // namespace Brask::Tezra::Hatchling::Announcement
