/*
 * Runs the lobby from the leaderboard fetch to the one result its waiter receives. Opening fetches
 * both boards, fills the view and starts the countdown; the view's actions then lead into the
 * start, close, info and board methods. A start or the end of the countdown asks the view to
 * close, and the result is completed in Close, or in the destructor if Close never ran. That
 * shared result also tells later calls that the lobby is finished. Ticket counts are read from the
 * event data each time, so no copy here can go stale.
 */
#include "events/content/jetpack_run/JetpackRunEventPresenter.h"

#include <optional>
#include <utility>

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/core/controller/EventDataComponents.h"
#include "pet/HatchlingProvider.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/rest/PetServices.h"
#include "ui/components/TimeLabels.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

constexpr const char* kEventPresenterHatchlingWarning = "Flappy-Hatchling-Warning";

}  // namespace

// Binding is a second step because weak_from_this() gives an empty pointer until make_shared has
// finished; actions bound in the constructor would do nothing.
std::shared_ptr<JetpackRunEventPresenter> JetpackRunEventPresenter::Create(std::shared_ptr<IJetpackRunEventView> view,
                                                                           Pet::Jetpack::JetpackRunEventPtr event,
                                                                           JetpackRunEventViewContext context,
                                                                           JetpackRunEventServices services) {
    auto presenter = std::make_shared<JetpackRunEventPresenter>(std::move(view), std::move(event), std::move(context),
                                                                std::move(services));
    presenter->BindView();
    return presenter;
}

JetpackRunEventPresenter::JetpackRunEventPresenter(std::shared_ptr<IJetpackRunEventView> view,
                                                   Pet::Jetpack::JetpackRunEventPtr event,
                                                   JetpackRunEventViewContext context, JetpackRunEventServices services)
    : m_view(std::move(view)),
      m_event(std::move(event)),
      m_context(std::move(context)),
      m_services(std::move(services)) {
    // The members are checked, not the parameters, which have been moved from by now. The level
    // opener has to be checked before its event data is read.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_services.LevelOpener) throw Runtime::ArgumentNullException("levelOpener");
    if (!m_services.EventService) throw Runtime::ArgumentNullException("jetpackRunEventService");
    m_eventData = m_services.LevelOpener->EventData();
    if (!m_eventData) throw Runtime::ArgumentNullException("eventData");
    // m_timeLabel stays null when the view has no label or there is no factory, so each later use
    // tests it. The lobby then runs without a countdown.
    if (UI::ITimeLabelView* label = m_view->TimeLeftLabel(); label != nullptr && m_services.TimeLabels) {
        m_timeLabel = m_services.TimeLabels->Create(*label);
        m_timeLabel->SetTimerLocalizationKey(TIME_LEFT_KEY);
    }
}

void JetpackRunEventPresenter::BindView() {
    // A strong capture would let the actions stored by the view keep the presenter alive, and its
    // destructor could then not release a waiter.
    std::weak_ptr<JetpackRunEventPresenter> weak = weak_from_this();
    m_view->SetOnClose([weak] {
        if (auto self = weak.lock()) self->Close();
    });
    m_view->SetOnStart([weak] {
        if (auto self = weak.lock()) self->Start();
    });
    m_view->SetOnDisabledStart([weak] {
        if (auto self = weak.lock()) self->ShowOutOfTicketsAdvisory();
    });
    m_view->SetOnShowInfo([weak] {
        if (auto self = weak.lock()) Runtime::Forget(self->ShowInfoAsync());
    });
    m_view->SetOnSelectLocalLeaderboard([weak] {
        if (auto self = weak.lock()) self->SelectLocalLeaderboard();
    });
    m_view->SetOnSelectGlobalLeaderboard([weak] {
        if (auto self = weak.lock()) self->SelectGlobalLeaderboard();
    });
}

// Has no effect when Close has already set the result, so a normal close still ends with true.
JetpackRunEventPresenter::~JetpackRunEventPresenter() { m_result.TrySetResult(false); }

int32_t JetpackRunEventPresenter::Tickets() const { return m_eventData->Tickets(); }

// The lobby ends a grace period before the event does. With an end at 12:00 and a grace period of
// two hours it counts as over after 10:00, but not at 10:00 exactly. Without a server time it is
// never over.
bool JetpackRunEventPresenter::IsEventOver() const {
    return m_services.ServerTime && m_services.ServerTime->Now() > m_event->EndDate - m_event->GracePeriod;
}

Runtime::Task<bool> JetpackRunEventPresenter::ShowAsync() {
    // The wait for the close holds only the result, not the presenter: a popup destroyed without
    // closing leaves nothing alive.
    return WaitForCloseAsync(OpenAsync(), m_result.Task());
}

// Static, with both tasks passed by value, so the waiting coroutine has no presenter pointer in
// its frame. An error from the opening leaves at the first await, and the close is then not waited
// for.
Runtime::Task<bool> JetpackRunEventPresenter::WaitForCloseAsync(Runtime::Task<void> opening,
                                                                Runtime::Task<bool> result) {
    co_await opening;
    co_return co_await result;
}

Runtime::Task<void> JetpackRunEventPresenter::OpenAsync() {
    // Keeps the presenter alive across the fetch, since its members are used after the await.
    auto self = shared_from_this();
    const auto response = co_await ::BraskTaskExtensions::ToTask(m_services.EventService->GetProgress(m_event->Id()));
    // A successful call without progress counts as a failure too, as the boards are read from it
    // below. With an error message "timeout" the text ends in "could not be fetched: timeout.";
    // without an error it ends in "could not be fetched."
    if (!response.IsSuccessful() || !response.Response.Progress) {
        throw Runtime::InvalidOperationException("The jetpack-run leaderboards could not be fetched" +
                                                 (response.Error ? ": " + response.Error->message : std::string()) +
                                                 ".");
    }
    // Both boards are kept, so switching between them needs no further request.
    m_globalLeaderboardEntries = response.Response.Progress->GlobalLeaderboard;
    m_localLeaderboardEntries = response.Response.Progress->LocalLeaderboard;

    if (m_services.TicketBar) {
        m_services.TicketBar->ShowIcon(TICKET_ICON);
        m_services.TicketBar->Show(Tickets(), true);
    }
    m_view->SetTicketAmount(std::to_string(Tickets()), Tickets() > 0);
    // Not awaited: the countdown, the first board and the start button are set without waiting for
    // the show to end.
    Runtime::Forget(m_view->ShowAsync());
    if (m_timeLabel) {
        std::weak_ptr<JetpackRunEventPresenter> weak = self;
        // Uses the same end time as IsEventOver. When it is reached the view is asked to close,
        // and the result is left to the close action.
        m_timeLabel->StartUpdate(m_event->EndDate - m_event->GracePeriod, [weak] {
            if (auto presenter = weak.lock()) Runtime::Forget(presenter->m_view->CloseAsync());
        });
    }
    SelectLocalLeaderboard();
    m_view->EnableStartButton(Tickets() > 0);
}

void JetpackRunEventPresenter::SelectLocalLeaderboard() {
    m_view->SelectLocalLeaderboard(JetpackRunLeaderboardRows::PopulateData(m_localLeaderboardEntries));
}

void JetpackRunEventPresenter::SelectGlobalLeaderboard() {
    m_view->SelectGlobalLeaderboard(JetpackRunLeaderboardRows::PopulateData(m_globalLeaderboardEntries));
}

void JetpackRunEventPresenter::Start() {
    // Marked before anything else: a second tap while the popup closes starts nothing.
    if (m_started || m_result.Task().IsCompleted()) return;
    // Never reset, so a presenter serves one start, even when that start ends in a hint instead of
    // a run.
    m_started = true;
    Runtime::Forget(m_view->CloseAsync());
    // Comes after the close was asked for, so a late tap still dismisses the popup but neither
    // retries nor starts a run.
    if (IsEventOver()) return;
    // A retry skips the pet and ticket checks below and spends no ticket here.
    if (m_context.IsInRun) {
        if (m_context.RetryRun) m_context.RetryRun();
        return;
    }
    // Without a provider this check is passed over; the warning appears only when a provider
    // reports that there is no hatchling.
    if (m_services.Hatchling && !m_services.Hatchling->HasHatchling()) {
        if (m_services.AdvisoryBirdFactory) {
            if (auto advisor = m_services.AdvisoryBirdFactory->Create()) {
                advisor->Show(kEventPresenterHatchlingWarning, JetpackRunAdvisoryProvider::DISPLAY_SECONDS,
                              StartScreen::AdvisorSide::Right, JetpackRunAdvisoryProvider::CHARACTER, std::nullopt);
            }
        }
        return;
    }
    // Checked again although the start button is disabled at zero, because the count is read
    // afresh here. With a price of 1, a count of 0 stops here and a count of 1 goes on.
    if (Tickets() < RUN_START_PRICE) {
        ShowOutOfTicketsAdvisory();
        return;
    }
    // Read before the ticket is spent: a text that cannot be read keeps it.
    auto settings = m_services.LevelOpener->ReadRunConfiguration();
    if (!settings) return;
    // With 3 tickets, 2 remain. The count is lowered before the level starts, and the settings are
    // moved out, so they must not be read afterwards.
    m_eventData->SetTickets(Tickets() - RUN_START_PRICE);
    m_services.LevelOpener->StartLevel(std::move(*settings));
}

// A second call returns at once, so the run's end action is called at most once from here. The
// result is set last: whoever waits for it goes on with the countdown stopped, the ticket bar
// hidden and the run's end already requested.
void JetpackRunEventPresenter::Close() {
    if (m_result.Task().IsCompleted()) return;
    if (m_timeLabel) m_timeLabel->StopUpdate();
    if (m_services.TicketBar) m_services.TicketBar->Hide(true);
    if (m_context.IsInRun && m_context.EndRun) m_context.EndRun();
    m_result.TrySetResult(true);
}

// Builds the hint from a base text plus the places that give tickets. A base of "No tickets!" with
// the sources "Chests" and "Quests" grows to "No tickets! Chests, Quests," and loses its final
// comma. Without a replacement event, a localisation or an advisor factory nothing is shown.
void JetpackRunEventPresenter::ShowOutOfTicketsAdvisory() {
    if (!m_services.RewardReplacementEvent || !m_services.Localization || !m_services.AdvisoryBirdFactory) return;
    std::string text = m_services.Localization->Get(OUT_OF_TICKETS_KEY);
    bool named = false;
    // Both the configuration and its list may be absent; the base text is then shown alone.
    if (const auto configuration = m_services.RewardReplacementEvent->Configuration();
        configuration && configuration->ReplacementConfigurations()) {
        for (const auto& replacement : *configuration->ReplacementConfigurations()) {
            text += " " +
                    m_services.Localization->Get(
                        Rewards::UI::RewardSourceLocalizationProvider::GetLocalizationKey(replacement.RewardSource)) +
                    ",";
            named = true;
        }
    }
    // Only the last source's comma goes; a text naming no source stays whole.
    if (named) text.pop_back();
    // The text is already localised and joined, so it goes through ShowLocalized; the pet warning
    // in Start passes a key to Show instead.
    if (auto advisor = m_services.AdvisoryBirdFactory->Create()) {
        advisor->ShowLocalized(text, JetpackRunAdvisoryProvider::DISPLAY_SECONDS, StartScreen::AdvisorSide::Right,
                               JetpackRunAdvisoryProvider::CHARACTER, std::nullopt);
    }
}

Runtime::Task<void> JetpackRunEventPresenter::ShowInfoAsync() {
    // Held weakly across the wait: a description left open does not keep the lobby alive.
    std::weak_ptr<JetpackRunEventPresenter> weak = weak_from_this();
    if (!m_services.Description) co_return;
    if (m_services.TicketBar) m_services.TicketBar->Hide(true);
    m_description = m_services.Description->Create();
    // The local copy keeps the description alive through the wait even if the lobby goes or a
    // second press replaces m_description.
    std::shared_ptr<JetpackRunEventDescriptionPresenter> description = m_description;
    co_await description->ShowAsync();
    // Members may be touched again only after this lock succeeds, as the lobby may have been
    // destroyed during the wait.
    auto self = weak.lock();
    if (!self) co_return;
    // The bar returns with the current count, unless Close has completed meanwhile; showing it
    // then would leave it on screen after the lobby.
    if (m_services.TicketBar && !m_result.Task().IsCompleted()) m_services.TicketBar->Show(Tickets(), true);
}

}  // namespace Brask::Tezra::Events::JetpackRun
