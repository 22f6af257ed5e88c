/*
 * Carries one showing of a popup from opening to back-out, and turns a press of either button into
 * a close, an analytics record and, for OK, a call to the scene's handlers. The factory has the
 * popup stack build the view, then gives it to a presenter that the button listeners reach only
 * through weak pointers. A failed showing and both click paths meet in CloseAsync, where m_closing
 * lets the first caller through and m_isClosed follows once the back-out has ended. The view
 * forwards to the popup view it was initialised with.
 */
#include "saga/announcement/SagaAnnouncementPopup.h"

#include <exception>
#include <limits>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "runtime/Exception.h"
#include "saga/announcement/SagaAnnouncementClickHandler.h"
#include "ui/core/IPopupView.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Saga::Announcement {

namespace {

constexpr const char* kLogTag = "[SagaAnnouncement] ";

}  // namespace

// --- analytics ---

SagaAnnouncementAnalytics::SagaAnnouncementAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_sessionAnalytics(std::move(sessionAnalytics)) {}

void SagaAnnouncementAnalytics::LogAnnouncementButtonOkClick(int32_t showsCount) { Log(SuccessStatus, showsCount); }

void SagaAnnouncementAnalytics::LogAnnouncementButtonCloseClick(int32_t showsCount) { Log(ClosedStatus, showsCount); }

void SagaAnnouncementAnalytics::Log(const char* status, int32_t showsCount) {
    if (!m_analyticsLogger) return;
    Analytics::AnalyticsFields fields;
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    if (m_playerStateAnalytics) m_playerStateAnalytics->SetPlayerState(fields);
    fields.Set(StatusKey, status);
    // The count travels as text: after two showings the description is "2".
    fields.Set(DescriptionKey, std::to_string(showsCount));
    m_analyticsLogger->LogEvent(EventName, fields);
}

// --- presenter ---

SagaAnnouncementPopupPresenter::SagaAnnouncementPopupPresenter(
    ISagaAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
    std::shared_ptr<SagaAnnouncementAnalytics> analytics,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data)
    : m_view(&view), m_advisor(std::move(advisor)), m_analytics(std::move(analytics)), m_data(std::move(data)) {}

std::shared_ptr<SagaAnnouncementPopupPresenter> SagaAnnouncementPopupPresenter::Create(
    ISagaAnnouncementPopupView& view, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
    std::shared_ptr<SagaAnnouncementAnalytics> analytics,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data) {
    // The listeners need a weak pointer to the presenter, which cannot be had inside its
    // constructor, so the object is made first and the buttons are bound afterwards.
    auto presenter = std::make_shared<SagaAnnouncementPopupPresenter>(view, std::move(advisor), std::move(analytics),
                                                                      std::move(data));
    // A strong capture would keep the presenter alive for as long as the button holds its
    // listener. With a weak one, a press after the presenter is gone completes at once and does
    // nothing.
    std::weak_ptr<SagaAnnouncementPopupPresenter> weak = presenter;
    view.SetButtonOkListener([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnOkClicked();
        return Runtime::CompletedTask();
    });
    view.SetButtonCloseListener([weak]() -> Runtime::Task<void> {
        if (auto self = weak.lock()) return self->OnCloseClicked();
        return Runtime::CompletedTask();
    });
    return presenter;
}

Runtime::Task<void> SagaAnnouncementPopupPresenter::ShowAsync() {
    // Keeps the presenter alive across the await, since the caller may drop its pointer while the
    // popup opens and the members are read again afterwards.
    std::shared_ptr<SagaAnnouncementPopupPresenter> self = shared_from_this();
    // A catch block cannot contain co_await, so the message is carried out of the handlers and the
    // close runs below them.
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
        // If a press is already closing the popup, this returns false at once and that earlier
        // close sets m_isClosed.
        co_await CloseAsync();
        co_return;
    }
    // A button can be pressed while the popup is still opening. That close has already hidden the
    // advisor, so showing the line now would leave it up over a closed popup.
    if (m_closing) co_return;
    if (!shown) {
        // Taken off the stack before it finished opening: nothing is left to back out, and the
        // start-up action must not wait for it.
        Engine::Debug::LogWarning(std::string(kLogTag) + "The popup closed before it was shown.");
        // Raised along with m_isClosed so that a late press gets false from CloseAsync and neither
        // logs nor backs out.
        m_closing = true;
        m_isClosed = true;
        co_return;
    }
    if (m_advisor) {
        // The line has no time limit of its own; CloseAsync takes it down.
        m_advisor->Show(AdvisorTextKey, std::numeric_limits<float>::infinity(), StartScreen::AdvisorSide::Right,
                        AdvisorCharacter, Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

Runtime::Task<bool> SagaAnnouncementPopupPresenter::CloseAsync() {
    // Tested and set before the first await, so a second press during the back-out cannot start
    // another one. The first caller gets true and later ones false, which tells the click methods
    // whether the press is theirs to log.
    if (m_closing) co_return false;
    m_closing = true;
    std::shared_ptr<SagaAnnouncementPopupPresenter> self = shared_from_this();
    if (m_advisor) m_advisor->Hide();
    // A back-out that throws Runtime::Exception is logged and still counts as closed; otherwise
    // the start-up action would go on polling IsClosed.
    try {
        co_await m_view->BackAfterTweenAsync();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The popup's back-out failed: " + error.Message());
    }
    m_isClosed = true;
    co_return true;
}

// The record and the handlers wait for the back-out, so IsClosed is already true when a handler
// runs. If OK is pressed and then close, only the OK press gets past CloseAsync, and one "success"
// record is sent.
Runtime::Task<void> SagaAnnouncementPopupPresenter::OnOkClicked() {
    std::shared_ptr<SagaAnnouncementPopupPresenter> self = shared_from_this();
    if (!co_await CloseAsync()) co_return;
    if (m_analytics) m_analytics->LogAnnouncementButtonOkClick(ShowsCount());
    CallSagaAnnouncementClickHandlers();
}

Runtime::Task<void> SagaAnnouncementPopupPresenter::OnCloseClicked() {
    std::shared_ptr<SagaAnnouncementPopupPresenter> self = shared_from_this();
    if (!co_await CloseAsync()) co_return;
    if (m_analytics) m_analytics->LogAnnouncementButtonCloseClick(ShowsCount());
}

// Read when a press is logged, not when the presenter is made, so it gives the count held at that
// moment. A missing provider and a provider without a value both give 0.
int32_t SagaAnnouncementPopupPresenter::ShowsCount() const {
    std::shared_ptr<SagaAnnouncementPersistentData> data = m_data ? m_data->Value() : nullptr;
    return data ? data->AnnouncementsShown : 0;
}

void CallSagaAnnouncementClickHandlers() {
    for (ISagaAnnouncementClickHandler* handler :
         Engine::Object::FindObjectsOfType<ISagaAnnouncementClickHandler>(true)) {
        handler->HandleSagaAnnouncementClick();
    }
}

// --- factory ---

SagaAnnouncementPopupPresenterFactory::SagaAnnouncementPopupPresenterFactory(
    std::shared_ptr<UI::IPopupStack> popupStack, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData>> data)
    : m_popupStack(std::move(popupStack)),
      m_advisor(std::move(advisor)),
      m_analytics(std::make_shared<SagaAnnouncementAnalytics>(
          std::move(analyticsLogger), std::move(playerStateAnalytics), std::move(sessionAnalytics))),
      m_data(std::move(data)) {}

// Each call makes a new view and presenter, while the advisor, analytics and data are shared
// between them. The presenter gets the view by plain reference and does not own it.
std::shared_ptr<ISagaAnnouncementPopupPresenter> SagaAnnouncementPopupPresenterFactory::Create() {
    if (!m_popupStack) {
        Engine::Debug::LogError(std::string(kLogTag) + "There is no popup stack to open the popup on.");
        return nullptr;
    }
    // Stays null when the creation throws, so one check below covers both an exception and a null
    // result.
    SagaAnnouncementPopupView* view = nullptr;
    try {
        view = m_popupStack->CreateAndInit<SagaAnnouncementPopupView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The popup cannot be made: " + error.Message());
    }
    if (view == nullptr) return nullptr;
    return SagaAnnouncementPopupPresenter::Create(*view, m_advisor, m_analytics, m_data);
}

// --- view ---

void SagaAnnouncementPopupView::Bind(UI::GUI::Button* button, std::function<Runtime::Task<void>()> onClick) {
    // A button reference that is not set is skipped, and the popup works without that button.
    if (button == nullptr) return;
    // The layer and coordinator are read now, not at the press, so Initialize has to run before
    // the listeners are set. The factory keeps that order by binding after CreateAndInit.
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClick),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

void SagaAnnouncementPopupView::SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) {
    Bind(m_buttonOk.Get(), std::move(onClick));
}

void SagaAnnouncementPopupView::SetButtonCloseListener(std::function<Runtime::Task<void>()> onClick) {
    Bind(m_buttonClose.Get(), std::move(onClick));
}

Runtime::Task<bool> SagaAnnouncementPopupView::ShowAsync() {
    // False makes the presenter treat the popup as closed before it was shown, so IsClosed turns
    // true and polling ends.
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

Runtime::Task<void> SagaAnnouncementPopupView::BackAfterTweenAsync() {
    // Completes at once, so CloseAsync can go on to set m_isClosed.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void SagaAnnouncementPopupView::Start() {
    if (Engine::Animator* hand = m_handAnimator.Get()) hand->Play(HandAnimationState, 0, 0.0f);
}

}  // namespace Brask::Tezra::Saga::Announcement
