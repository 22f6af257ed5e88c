/*
 * Drives one showing of the announcement, from filling the view to reporting how it was closed.
 * Create checks its arguments, builds the presenter and hooks it to the view; Show then sets the
 * texts, starts the countdown, picks the buttons and returns the view's own wait. Later the view
 * calls back: both ways of closing meet in LogClosed, where a flag lets one report through, and
 * the tear-down stops the countdown.
 */
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopup.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::Events::AQBCoinRush {

std::shared_ptr<AQBCoinRushEventPopupPresenter> AQBCoinRushEventPopupPresenter::Create(
    std::shared_ptr<IAQBCoinRushEventPopupView> view,
    std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter,
    std::shared_ptr<ICoinRushLocalizationProvider> localizationProvider, AQBCoinRushEventContext context,
    Runtime::DateTime eventEndTime, std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics) {
    if (!view) throw Runtime::ArgumentNullException("view");
    if (!timeLabelPresenter) throw Runtime::ArgumentNullException("timeLabelPresenter");
    if (!localizationProvider) throw Runtime::ArgumentNullException("localizationProvider");
    // Checked ahead of construction because the constructor already passes the event to the
    // analytics data.
    if (!context.Event) throw Runtime::ArgumentNullException("context.Event");
    auto presenter = std::make_shared<AQBCoinRushEventPopupPresenter>(
        Token{}, std::move(view), std::move(timeLabelPresenter), std::move(localizationProvider), std::move(context),
        eventEndTime, std::move(popupAnalytics));
    // The presenter owns the view and the view stores these callbacks, so a strong capture would
    // form a cycle. The price is that the callbacks do nothing once the presenter is released: its
    // owner must keep it until the popup has closed, or the go-to and the close report are lost.
    std::weak_ptr<AQBCoinRushEventPopupPresenter> weak = presenter;
    presenter->m_view->SetOnClose([weak] {
        if (auto self = weak.lock()) self->OnClose();
    });
    presenter->m_view->SetOnGoTo([weak] {
        if (auto self = weak.lock()) self->OnGoToAction();
    });
    presenter->m_view->SetOnTearDown([weak] {
        if (auto self = weak.lock()) self->Cleanup();
    });
    return presenter;
}

AQBCoinRushEventPopupPresenter::AQBCoinRushEventPopupPresenter(
    Token, std::shared_ptr<IAQBCoinRushEventPopupView> view,
    std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter,
    std::shared_ptr<ICoinRushLocalizationProvider> localizationProvider, AQBCoinRushEventContext context,
    Runtime::DateTime eventEndTime, std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_view(std::move(view)),
      m_timeLabelPresenter(std::move(timeLabelPresenter)),
      m_localizationProvider(std::move(localizationProvider)),
      m_context(std::move(context)),
      m_eventEndTime(eventEndTime),
      m_popupAnalytics(std::move(popupAnalytics)) {
    InitializeAnalytics();
}

// Defined here, where LiveEventPopupDataProvider is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
AQBCoinRushEventPopupPresenter::~AQBCoinRushEventPopupPresenter() = default;

// Built even without popup analytics, so m_popupData is set whenever a report is made.
void AQBCoinRushEventPopupPresenter::InitializeAnalytics() {
    m_popupData = std::make_unique<LiveEventPopupDataProvider>(
        m_context.Event, m_context.EntryPoint,
        m_context.HasShownOnStartup ? Analytics::PopupSource::Auto : Analytics::PopupSource::Manual);
}

// For a multiplier of 3 the view gets the localised message and the literal label "x3".
Runtime::Task<void> AQBCoinRushEventPopupPresenter::Show(int32_t multiplier) {
    m_view->SetMessage(GetMessage(multiplier), "x" + std::to_string(multiplier));
    StartTimerLabel();
    if (m_context.IsGoToEnabled) {
        m_view->SetupGoToFlowButtons();
    } else {
        m_view->SetupOkFlowButtons();
    }
    if (m_popupAnalytics) m_popupAnalytics->LogPopupShown(m_popupData->GetPopupShownData(std::nullopt));
    return m_view->WaitUntilClosedAsync();
}

std::string AQBCoinRushEventPopupPresenter::GetMessage(int32_t multiplier) {
    return m_localizationProvider->GetLocalizedStringWithMultiplier(MESSAGE_KEY, multiplier);
}

void AQBCoinRushEventPopupPresenter::StartTimerLabel() {
    // Set before the updates start, so none of them runs without the key.
    m_timeLabelPresenter->SetTimerLocalizationKey(TIMER_KEY);
    m_timeLabelPresenter->StartUpdate(m_eventEndTime, [] {});
}

void AQBCoinRushEventPopupPresenter::OnGoToAction() {
    // The close is reported as a success even when the context carries no action.
    if (m_context.GoToAction) m_context.GoToAction();
    LogClosed(true);
}

void AQBCoinRushEventPopupPresenter::OnClose() { LogClosed(false); }

void AQBCoinRushEventPopupPresenter::LogClosed(bool success) {
    if (m_closeLogged) return;
    // Set before the analytics check, so the first outcome wins. If OnClose came first, a later
    // OnGoToAction would still run its action but report nothing.
    m_closeLogged = true;
    if (!m_popupAnalytics) return;
    m_popupAnalytics->LogPopupClosed(
        m_popupData->GetPopupClosedData(success ? PopupInteraction::Success : PopupInteraction::Close, std::nullopt));
}

void AQBCoinRushEventPopupPresenter::Cleanup() { m_timeLabelPresenter->StopUpdate(); }

}  // namespace Brask::Tezra::Events::AQBCoinRush
