/*
 * Carries one lobby from opening to a single bool result that WaitForCloseAsync hands to its
 * waiter. Create builds the presenter and binds the view's actions, then ShowAsync grants first
 * tickets, fills the view, shows it and schedules the end check. After that a start, a close, the
 * event's end or an abandoned view completes m_result. m_starting, m_ending and the completed
 * result act together as the gate that keeps two of these endings from overlapping. Tickets,
 * attempts and high score live in the event record obtained from the level opener, so changes here
 * are made on that shared record.
 */
#include "events/content/jetpack_run/JetpackRunEventSimplePresenter.h"

#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "pet/HatchlingProvider.h"
#include "player/account/WalletExtensions.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

// The warning is handed to the advisor as a key, while the high score key is looked up here before
// use.
constexpr const char* kSimplePresenterHatchlingWarning = "Flappy-Hatchling-Warning";
constexpr const char* kSimplePresenterHighScoreKey = "JetpackRun-Event-Popup-HighScore";

}  // namespace

std::shared_ptr<JetpackRunEventSimplePresenter> JetpackRunEventSimplePresenter::Create(
    std::shared_ptr<IJetpackRunEventSimpleView> view, Pet::Jetpack::JetpackRunEventPtr event,
    JetpackRunEventSimpleContext context, JetpackRunEventSimpleServices services) {
    // Binding cannot move into the constructor: weak_from_this is empty until make_shared has
    // finished, so the actions would hold nothing and taps would be lost.
    auto presenter = std::make_shared<JetpackRunEventSimplePresenter>(std::move(view), std::move(event), context,
                                                                      std::move(services));
    presenter->BindView();
    return presenter;
}

JetpackRunEventSimplePresenter::JetpackRunEventSimplePresenter(std::shared_ptr<IJetpackRunEventSimpleView> view,
                                                               Pet::Jetpack::JetpackRunEventPtr event,
                                                               JetpackRunEventSimpleContext context,
                                                               JetpackRunEventSimpleServices services)
    : m_view(std::move(view)), m_event(std::move(event)), m_context(context), m_services(std::move(services)) {
    // The checks read the members because the parameters have already been moved from. The record
    // comes from the opener, so the opener must be checked first.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_services.LevelOpener) throw Runtime::ArgumentNullException("levelOpener");
    m_eventData = m_services.LevelOpener->EventData();
    if (!m_eventData) throw Runtime::ArgumentNullException("eventData");
    // The countdown is optional: without a label in the view or a label factory, m_timeLabel stays
    // null and ShowAsync skips it.
    if (UI::ITimeLabelView* label = m_view->TimeLeftLabel(); label != nullptr && m_services.TimeLabels) {
        m_timeLabel = m_services.TimeLabels->Create(*label);
        m_timeLabel->SetTimerLocalizationKey(TIME_LEFT_KEY);
    }
}

void JetpackRunEventSimplePresenter::BindView() {
    // The view owns the presenter through SetPresenter, so a strong capture in these actions would
    // keep both alive in a cycle.
    std::weak_ptr<JetpackRunEventSimplePresenter> weak = weak_from_this();
    m_view->SetClose([weak] {
        if (auto self = weak.lock()) self->Close();
    });
    m_view->SetStart([weak] {
        if (auto self = weak.lock()) Runtime::Forget(self->StartAsync());
    });
    // This action needs only the advisory provider, so it holds that weakly instead of the
    // presenter. With no provider the tap does nothing.
    std::weak_ptr<JetpackRunAdvisoryProvider> advisory = m_services.Advisory;
    m_view->SetDisabledStart([advisory] {
        if (auto provider = advisory.lock()) provider->ShowOutOfTicketsAdvisory();
    });
    m_view->SetShowInfo([weak] {
        if (auto self = weak.lock()) self->ShowInfo();
    });
}

Runtime::Task<void> JetpackRunEventSimplePresenter::ShowAsync() {
    // Keeps the presenter alive across the awaits below, even if the view lets go of it meanwhile.
    auto self = shared_from_this();
    // The flag lives in the record, so reopening the lobby does not grant again. Initial tickets
    // are added to those already held, and the save follows so that flag and balance are stored
    // together.
    if (!m_eventData->InitialTicketsReceived) {
        const auto configuration = m_event->Configuration();
        m_eventData->InitialTicketsReceived = true;
        if (configuration) {
            m_eventData->TicketReplacementRewardQuantity = configuration->TicketReplacementRewardQuantity();
            m_eventData->SetTickets(
                Player::AddToBalance(m_eventData->Tickets(), configuration->InitialTicketQuantity(), "event tickets"));
        }
        if (m_services.Storage) m_services.Storage->SaveToLocalStorage();
    }

    const int32_t tickets = m_eventData->Tickets();
    if (m_services.TicketBar) {
        m_services.TicketBar->ShowIcon(TICKET_ICON);
        m_services.TicketBar->Show(tickets, true);
    }
    // The text is the price, not the balance. Testing for more than 0 tickets agrees with
    // StartAsync's test only while RUN_START_PRICE is 1; a higher price needs both this test and
    // the one for the start button changed.
    m_view->SetTicketAmount(std::to_string(RUN_START_PRICE), tickets > 0);
    // Without localization the key itself is displayed, for example
    // "JetpackRun-Event-Popup-HighScore 120".
    const std::string highScore = m_services.Localization ? m_services.Localization->Get(kSimplePresenterHighScoreKey)
                                                          : kSimplePresenterHighScoreKey;
    m_view->SetHighScore(highScore + " " + std::to_string(m_eventData->HighScore));
    // Counts down to the same moment CheckEventEndAsync tests. With an end at hour 48 and a grace
    // period of 2 hours, it reaches zero at hour 46.
    if (m_timeLabel) m_timeLabel->StartUpdate(m_event->EndDate - m_event->GracePeriod);

    co_await m_view->ShowAsync();

    if (m_services.Analytics) {
        m_services.Analytics->EnterContext();
        m_services.Analytics->LogFeatureAccessed();
        m_services.Analytics->LogPopupShown(ENTRY_POINT, POPUP_NAME,
                                            m_context.IsAutoShown ? ::Brask::Tezra::Analytics::PopupSource::Auto
                                                                  : ::Brask::Tezra::Analytics::PopupSource::Manual,
                                            m_eventData->Tickets());
    }

    // The flag is set before the await, so a second opening during the description does not show
    // it again.
    if (m_context.TryShowEventDescription && !m_eventData->HasSeenEventPopup && m_services.Description) {
        m_eventData->HasSeenEventPopup = true;
        m_description = m_services.Description->Create();
        co_await m_description->ShowAsync();
    }

    // The balance is read again because a tap during the awaits above may already have spent a
    // ticket.
    m_view->EnableStartButton(m_eventData->Tickets() > 0);

    // The lobby may have started or closed during the awaits. Their StopEndCheck has then already
    // run, and a timer scheduled now would be left ticking.
    if (m_services.Timers && !m_starting && !m_ending && !m_result.Task().IsCompleted()) {
        std::weak_ptr<JetpackRunEventSimplePresenter> weak = self;
        m_endCheck = m_services.Timers->Schedule(
            [weak] {
                if (auto presenter = weak.lock()) Runtime::Forget(presenter->CheckEventEndAsync());
            },
            0.0f, 1.0f);
    }
}

Runtime::Task<void> JetpackRunEventSimplePresenter::StartAsync() {
    auto self = shared_from_this();
    // The flags alone are not enough: Close and Abandon set neither and are visible only through
    // the completed result.
    if (m_starting || m_ending || m_result.Task().IsCompleted()) co_return;
    // The start button is enabled only once the lobby is set up; a tap that comes in before
    // (while the popup is still showing) with too few tickets goes where a disabled start's would.
    if (m_eventData->Tickets() < RUN_START_PRICE) {
        if (m_services.Advisory) m_services.Advisory->ShowOutOfTicketsAdvisory();
        co_return;
    }
    // A missing pet refuses the start even when no advisor can be made to say so. Without a pet
    // service this check is passed over.
    if (m_services.Hatchling && !m_services.Hatchling->HasHatchling()) {
        if (m_services.AdvisoryBirdFactory) {
            if (auto advisor = m_services.AdvisoryBirdFactory->Create()) {
                advisor->Show(kSimplePresenterHatchlingWarning, JetpackRunAdvisoryProvider::DISPLAY_SECONDS,
                              StartScreen::AdvisorSide::Right, JetpackRunAdvisoryProvider::CHARACTER, std::nullopt);
            }
        }
        co_return;
    }
    // The settings are read before the ticket is spent: a text that cannot be read keeps it.
    auto settings = m_services.LevelOpener->ReadRunConfiguration();
    // Returning before m_starting is set leaves the lobby usable, so the player can tap again.
    if (!settings) co_return;

    // From here Close and the end check return early, so a lobby whose ticket is spent cannot also
    // end with true. It must stay ahead of the first await.
    m_starting = true;
    // With 3 tickets and 4 attempts, the record now holds 2 and 5, and analytics below gets a
    // change of 1 with a balance of 2.
    m_eventData->SetTickets(m_eventData->Tickets() - RUN_START_PRICE);
    m_eventData->TotalAttempts += 1;
    StopEndCheck();
    if (m_services.Analytics) {
        m_services.Analytics->LogCurrencyChange(RUN_START_PRICE, m_eventData->Tickets(), false);
        m_services.Analytics->LogEventStarted();
    }

    co_await m_view->BackAfterTweenAsync();

    // The view may be destroyed during the tween, in which case Abandon has already set false. The
    // run is requested either way, since its ticket is spent.
    m_result.TrySetResult(false);
    m_services.LevelOpener->StartLevel(std::move(*settings));
}

// Plays no closing tween itself; the view's back handler does that after calling this. The result
// is set last, so whoever waits finds the timer stopped and the ticket bar hidden.
void JetpackRunEventSimplePresenter::Close() {
    if (m_starting || m_ending || m_result.Task().IsCompleted()) return;
    LeaveAnalytics(static_cast<int32_t>(::Brask::Tezra::Analytics::PopupSource::Manual));
    StopEndCheck();
    HideTicketBar();
    m_result.TrySetResult(true);
}

void JetpackRunEventSimplePresenter::ShowInfo() {
    if (!m_services.Description) return;
    // Kept in a member so that CheckEventEndAsync can close a description that is still open.
    m_description = m_services.Description->Create();
    Runtime::Forget(m_description->ShowAsync());
}

Runtime::Task<void> JetpackRunEventSimplePresenter::CheckEventEndAsync() {
    auto self = shared_from_this();
    // Without a server clock the lobby does not end by itself.
    if (m_starting || m_ending || m_result.Task().IsCompleted() || !m_services.ServerTime) co_return;
    // The comparison is strict: with an end at second 100 and a grace period of 10, second 90
    // keeps the lobby open and second 91 ends it.
    if (!(m_services.ServerTime->Now() > m_event->EndDate - m_event->GracePeriod)) co_return;

    // Set before the awaits, so a tap on start or back during the closing finds the lobby already
    // ending.
    m_ending = true;
    LeaveAnalytics(static_cast<int32_t>(::Brask::Tezra::Analytics::PopupSource::Auto));
    StopEndCheck();
    HideTicketBar();
    if (m_description && m_description->IsVisible()) co_await m_description->CloseAsync();
    co_await m_view->BackAfterTweenAsync();
    m_result.TrySetResult(true);
}

// The view calls this on destruction, also after a normal close; the result is then already set
// and stays as it was.
void JetpackRunEventSimplePresenter::Abandon() {
    StopEndCheck();
    m_result.TrySetResult(false);
}

// The source travels as an integer because the header does not include the analytics enum. The
// close and exit events are logged before the context is left.
void JetpackRunEventSimplePresenter::LeaveAnalytics(int32_t source) {
    if (!m_services.Analytics) return;
    m_services.Analytics->LogPopupClosed(
        ENTRY_POINT, POPUP_NAME, static_cast<::Brask::Tezra::Analytics::PopupSource>(source), m_eventData->Tickets());
    m_services.Analytics->LogFeatureExited();
    m_services.Analytics->LeaveContext();
}

// Runs even when no timer was scheduled, and again from Abandon after a close, so disposing an
// empty or already disposed handle must stay harmless.
void JetpackRunEventSimplePresenter::StopEndCheck() { m_endCheck.Dispose(); }

void JetpackRunEventSimplePresenter::HideTicketBar() {
    if (m_services.TicketBar) m_services.TicketBar->Hide(true);
}

}  // namespace Brask::Tezra::Events::JetpackRun
