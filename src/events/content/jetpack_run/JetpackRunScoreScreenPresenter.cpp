/*
 * Runs one showing of the score screen, from filling the view to a single ending. ShowAsync fills
 * the view and returns a task that stays pending until Finish completes it. The view reports the
 * end of its score animation, which enables try-again and starts a repeating check of the event's
 * end. The screen then ends through Close, Start or that check, and the flags m_ended and
 * m_closingAtEnd keep a second ending from running. The tickets, attempts and high score live in
 * the shared event data, so changes made here outlast the presenter.
 */
#include "events/content/jetpack_run/JetpackRunScoreScreenPresenter.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "engine/Debug.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

constexpr const char* JetpackRunScoreScreenEntryPoint = "level_finished";
constexpr const char* JetpackRunScoreScreenPopupName = "JetpackRun_ScoreScreen";

}  // namespace

// The checks come before the handlers are set, so a constructor that throws leaves no handler
// behind in the view. The handlers capture a raw this, which is why the destructor must clear
// them.
JetpackRunScoreScreenPresenter::JetpackRunScoreScreenPresenter(Services services,
                                                               JetpackRunScoreScreenViewContext context)
    : m_services(std::move(services)), m_context(std::move(context)) {
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.EventData) throw Runtime::ArgumentNullException("eventData");
    if (!m_services.Hatchling) throw Runtime::ArgumentNullException("hatchlingScoreMultiplierProvider");
    if (!m_services.Slingshot) throw Runtime::ArgumentNullException("slingshotController");
    if (!m_services.Localization) throw Runtime::ArgumentNullException("localizationAdapter");
    m_services.View->SetOnClose([this] { Close(); });
    m_services.View->SetOnStart([this] { Start(); });
    // Try-again is also disabled while the score sequence runs: a tap then, with a ticket in hand,
    // is not told that the tickets are out.
    m_services.View->SetOnDisabledStart([this] {
        if (m_services.ShowOutOfTicketsAdvisory && !HasTickets()) m_services.ShowOutOfTicketsAdvisory();
    });
    m_services.View->SetOnSequenceFinished([this] { SequenceEnded(); });
}

// EndAfterTween may still be waiting for the closing tween. It holds its own share of the alive
// flag, so on resuming it reads false and returns without touching the destroyed presenter.
JetpackRunScoreScreenPresenter::~JetpackRunScoreScreenPresenter() {
    *m_alive = false;
    m_endCheck.Stop();
    m_services.View->SetOnClose(nullptr);
    m_services.View->SetOnStart(nullptr);
    m_services.View->SetOnDisabledStart(nullptr);
    m_services.View->SetOnSequenceFinished(nullptr);
}

// Matches the price test in Start only while RUN_START_PRICE is 1. At a price of 2, a single
// ticket would enable the button and Start would then refuse the tap.
bool JetpackRunScoreScreenPresenter::HasTickets() const { return m_services.EventData->Tickets() > 0; }

void JetpackRunScoreScreenPresenter::UpdateHighScore(int32_t score) { m_services.EventData->HighScore = score; }

Runtime::Task<bool> JetpackRunScoreScreenPresenter::ShowAsync() {
    if (m_services.Sounds) {
        m_services.Sounds->PostEvent(INTRO_SOUND);
    } else {
        ::Brask::Tezra::Audio::AudioManagerPort::PostEvent(INTRO_SOUND);
    }
    // Must be computed before the score is stored, as the comparison would otherwise be false
    // every time. With 500 stored, a score of 501 is a new high score and 500 is not.
    const bool isHighScore = m_services.EventData->HighScore < m_context.Score;
    // Runs before UpdateHighScore because the view shows the stored value, which for a new high
    // score is labelled as the previous one.
    InitView(isHighScore);
    const int32_t multiplier = m_services.Hatchling->HatchlingScoreMultiplier();
    // The three values are the stages the view counts through. A distance of 120 with a pet
    // multiplier of 3 gives 120, then 360, then the run's final score, which is taken from the
    // context and not recomputed here.
    m_services.View->Show(isHighScore, m_context.Distance, m_context.Distance * multiplier, m_context.Score);
    if (isHighScore) UpdateHighScore(m_context.Score);
    if (m_services.Analytics) {
        m_services.Analytics->LogPopupShown(JetpackRunScoreScreenEntryPoint, JetpackRunScoreScreenPopupName,
                                            ::Brask::Tezra::Analytics::PopupSource::Auto,
                                            m_services.EventData->Tickets());
    }
    return m_result.Task();
}

void JetpackRunScoreScreenPresenter::InitView(bool isHighScore) {
    auto& text = *m_services.Localization;
    if (isHighScore) {
        m_services.View->SetTitle(text.Get("JetpackRun-Score-Screen-High-Score-Header"),
                                  text.Get("JetpackRun-Score-Screen-High-Score-SubHeader"));
    } else {
        m_services.View->SetTitle(text.Get("JetpackRun-Score-Screen-Header"),
                                  text.Get("JetpackRun-Score-Screen-SubHeader"));
    }
    // The amount shown is the price of a retry, not the number of tickets held: a player with five
    // tickets still sees 1.
    m_services.View->SetTicketAmount(std::to_string(RUN_START_PRICE), HasTickets());
    const std::string label = text.Get(isHighScore ? "JetpackRun-Score-Screen-Previous-High-Score"
                                                   : "JetpackRun-Score-Screen-Current-High-Score");
    m_services.View->SetHighScore(Runtime::Format("{0} {1}", label, m_services.EventData->HighScore));
    m_services.View->SetSlingShotMultiplier(std::to_string(m_services.Slingshot->SlingshotLevel()));
    m_services.View->SetHatchlingMultiplier(std::to_string(m_services.Hatchling->HatchlingScoreMultiplier()));
    m_services.View->ToggleHatchlingBoost(m_services.Hatchling->IsGettingFeverMultiplier());
}

void JetpackRunScoreScreenPresenter::SequenceEnded() {
    // A repeated report from the view is ignored, so the end check is scheduled at most once.
    if (m_ended || m_sequenceEnded) return;
    m_sequenceEnded = true;
    m_services.View->EnableStartButton(HasTickets());
    if (m_services.TicketBar) m_services.TicketBar->Show(m_services.EventData->Tickets(), true);
    if (!m_services.Timer || !m_services.ServerTime) return;
    // Checks once right away, so an event that is already over closes the screen without a timer.
    // That call may set either flag, and scheduling after it would start a timer that has nothing
    // left to do.
    EndCheck();
    if (!m_ended && !m_closingAtEnd) m_endCheck = m_services.Timer->Schedule([this] { EndCheck(); }, 0.0f, 1.0f);
}

void JetpackRunScoreScreenPresenter::EndCheck() {
    if (m_ended || m_closingAtEnd || !m_services.ServerTime) return;
    // The exact end moment still counts as running: with an end of 10:00:00, the check passes over
    // 10:00:00 and closes at 10:00:01.
    if (m_services.ServerTime->Now() <= m_services.EventEnd) return;
    // Set before the tween starts, so that a tap on close or try-again during the tween, or
    // another check, does nothing.
    m_closingAtEnd = true;
    if (m_services.Analytics) {
        m_services.Analytics->LogPopupClosed(JetpackRunScoreScreenEntryPoint, JetpackRunScoreScreenPopupName,
                                             ::Brask::Tezra::Analytics::PopupSource::Auto,
                                             m_services.EventData->Tickets());
        m_services.Analytics->LogEventEnded(m_context.SessionStartTime);
        m_services.Analytics->LogFeatureExited();
        m_services.Analytics->LeaveContext();
    }
    m_endCheck.Stop();
    HideTicketBar();
    Runtime::Forget(EndAfterTween(m_alive));
}

Runtime::Task<void> JetpackRunScoreScreenPresenter::EndAfterTween(std::shared_ptr<bool> alive) {
    // The local copy keeps the view handle alive across the wait, even if the presenter is
    // destroyed meanwhile.
    std::shared_ptr<IJetpackRunScoreScreenView> view = m_services.View;
    co_await view->BackAfterTweenAsync();
    // The alive flag must be tested first, since m_ended belongs to the presenter and may no
    // longer exist.
    if (!*alive || m_ended) co_return;
    if (m_context.EndRun) m_context.EndRun();
    Finish();
}

// Plays no tween itself: the view has already awaited its closing tween before it raises this
// handler.
void JetpackRunScoreScreenPresenter::Close() {
    if (m_ended || m_closingAtEnd) return;
    if (m_services.Analytics) {
        m_services.Analytics->LogPopupClosed(JetpackRunScoreScreenEntryPoint, JetpackRunScoreScreenPopupName,
                                             ::Brask::Tezra::Analytics::PopupSource::Manual,
                                             m_services.EventData->Tickets());
        m_services.Analytics->LogEventEnded(m_context.SessionStartTime);
        m_services.Analytics->LogFeatureExited();
        m_services.Analytics->LeaveContext();
    }
    HideTicketBar();
    if (m_context.EndRun) m_context.EndRun();
    Finish();
}

void JetpackRunScoreScreenPresenter::Start() {
    if (m_ended || m_closingAtEnd) return;
    m_endCheck.Stop();
    auto& data = *m_services.EventData;
    if (!m_sequenceEnded || data.Tickets() < RUN_START_PRICE) {
        Engine::Debug::LogWarning(
            "[JetpackRunScoreScreen] A retry without a ticket (or before the score "
            "sequence ended) was refused; the run ends instead");
        if (m_services.ShowOutOfTicketsAdvisory) m_services.ShowOutOfTicketsAdvisory();
        Close();
        return;
    }
    // The ticket is taken and the attempt counted before the retry is requested. From 3 tickets
    // and 4 attempts this leaves 2 and 5, and the logger gets the price 1 with the new balance 2.
    data.SetTickets(data.Tickets() - RUN_START_PRICE);
    data.TotalAttempts += 1;
    if (m_services.Analytics) m_services.Analytics->LogCurrencyChange(RUN_START_PRICE, data.Tickets(), true);
    HideTicketBar();
    if (m_context.RetryRun) m_context.RetryRun();
    Finish();
}

void JetpackRunScoreScreenPresenter::HideTicketBar() {
    if (m_services.TicketBar) m_services.TicketBar->Hide(true);
}

// m_ended is set before the task completes, so code resumed by the result already sees HasEnded
// return true.
void JetpackRunScoreScreenPresenter::Finish() {
    m_ended = true;
    m_endCheck.Stop();
    m_result.TrySetResult(true);
}

}  // namespace Brask::Tezra::Events::JetpackRun
