/*
 * Runs one showing of the golden pig popup, from filling the view to the end of its show task.
 * Show sets up the view, starts the countdown and waits on a completion source, which the play,
 * close and dispose paths resolve. The reward widgets, the delayed hand-out and the popup logging
 * are small classes of their own, reached through the services struct. Configuration and shared
 * challenge data decide what appears, and a successful play changes that data through the entry
 * handler.
 */
#include "events/core/gameplay/GoldenPigChallengePresenter.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/localization/ILocale.h"
#include "events/core/controller/EventDataComponents.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/WhenAll.h"
#include "server/model/rewards/RewardSource.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::GoldenPig {

namespace {

using GoldenPigPresenterRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;

const ::Brask::Tezra::GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration& GoldenPigPresenterConfig(
    const GoldenPigEvent& event) {
    auto configuration = event.Configuration();
    if (!configuration) {
        throw Runtime::InvalidOperationException("The golden pig event " + event.Id().ToString() +
                                                 " has no configuration.");
    }
    return *configuration;
}

}  // namespace

// ---- reward widgets ----

GoldenPigRewardContainerFactory::GoldenPigRewardContainerFactory(
    std::shared_ptr<Rewards::IRewardConverter> converter,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> containers,
    std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_converter(std::move(converter)), m_containers(std::move(containers)), m_locale(std::move(locale)) {}

// Keeps the order of the rewards: widget i belongs to reward i, and the view later puts widget i
// into slot i. An empty list gives an empty result.
GoldenPigRewardWidgets GoldenPigRewardContainerFactory::Create(const std::vector<GoldenPigServerReward>& rewards) {
    GoldenPigRewardWidgets widgets;
    widgets.reserve(rewards.size());
    for (const auto& reward : rewards) {
        auto converted = m_converter->Convert(reward, GoldenPigPresenterRewardSource::GameplayEvent);
        widgets.push_back(m_containers->Create(converted, Rewards::Size::Medium,
                                               Rewards::RewardContainerType::WithArtAndLowerHeaderNumberGreenColor, 0,
                                               *m_locale));
    }
    return widgets;
}

// ---- reward hand-out ----

GoldenPigRewardHandler::GoldenPigRewardHandler(std::shared_ptr<Rewards::IRewardConverter> converter,
                                               std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                               DelayFunction delay)
    : m_converter(std::move(converter)), m_rewardSystem(std::move(rewardSystem)), m_delay(std::move(delay)) {
    if (!m_delay) m_delay = [](int32_t milliseconds) { return Runtime::Delay(milliseconds); };
}

// Takes the list by value because the coroutine reads it after the delay, when a reference could
// dangle. Conversion and grant both wait for the delay.
Runtime::Task<void> GoldenPigRewardHandler::GiveRewards(std::vector<GoldenPigServerReward> rewards) {
    auto delay = m_delay(DelayMilliseconds);
    co_await delay;
    Rewards::RewardList converted;
    converted.reserve(rewards.size());
    for (const auto& reward : rewards) {
        converted.push_back(m_converter->Convert(reward, GoldenPigPresenterRewardSource::GameplayEvent));
    }
    auto given = m_rewardSystem->GiveRewardsAsync(std::move(converted), GoldenPigPresenterRewardSource::GameplayEvent,
                                                  Rewards::RewardCallbackData{}, -1, nullptr, true);
    co_await given;
}

// ---- analytics ----

GoldenPigChallengeAnalytics::GoldenPigChallengeAnalytics(std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_popupAnalytics(std::move(popupAnalytics)) {}

void GoldenPigChallengeAnalytics::LogPopupShown(const GoldenPigEvent& event, bool openedByUser) {
    Analytics::PopupShownContext context;
    context.Context = Context;
    context.Details = event.Id().ToString();
    context.EntryPoint = EntryPoint;
    context.Source = openedByUser ? Analytics::PopupSource::Manual : Analytics::PopupSource::Auto;
    m_popupAnalytics->LogPopupShown(context);
}

// Source is text here but an enum in LogPopupShown, so a change to the mapping has to be made in
// both.
void GoldenPigChallengeAnalytics::LogPopupClosed(const GoldenPigEvent& event, bool openedByUser,
                                                 const std::string& status) {
    Analytics::PopupClosedContext context;
    context.Context = Context;
    context.Details = event.Id().ToString();
    context.EntryPoint = EntryPoint;
    context.Source = openedByUser ? "Manual" : "Auto";
    context.Status = status;
    m_popupAnalytics->LogPopupClosed(context);
}

// ---- presenter ----

GoldenPigChallengePresenter::GoldenPigChallengePresenter(GoldenPigChallengeServices services, GoldenPigEventPtr event,
                                                         GoldenPigDataPtr data)
    : m_services(std::move(services)), m_event(std::move(event)), m_data(std::move(data)) {}

// Releases a routine that still waits on the show task. After a normal close the source already
// holds true and this changes nothing.
GoldenPigChallengePresenter::~GoldenPigChallengePresenter() { m_showCompletion.TrySetResult(false); }

// The caller keeps the presenter while it shows (the countdown's end reaches it weakly).
Runtime::Task<void> GoldenPigChallengePresenter::Show(bool justCompletedEvent, bool openedByUser) {
    // A fresh source for this showing, since a resolved one would end the wait at once. It is set
    // before the view opens because a press ends whichever source is stored at that time.
    m_showCompletion = Runtime::TaskCompletionSource<bool>();
    m_openedByUser = openedByUser;
    m_services.Analytics->LogPopupShown(*m_event, openedByUser);

    const auto& configuration = GoldenPigPresenterConfig(*m_event);
    // With FreeEntryCount 3 and 1 used, 2 are left and the gem bar is not shown; with 3 used, 0
    // are left and it is. A totally free event counts its entries as used too, so the number can
    // fall below zero there and the flag has to be checked as well.
    const int32_t freeEntriesLeft = configuration.FreeEntryCount - m_data->FreeEntryTicketsUsed;
    if (!configuration.TotallyFreeEntry && freeEntriesLeft < 1) m_services.GemBar->Show(true, this);

    const bool ownsBird = m_services.EntryHandler->ButtonState(*m_event, *m_data);
    m_services.View->SetBirdSprite(configuration.BirdIdentifier, ownsBird);
    m_services.View->SetRewards(m_services.RewardContainerFactory->Create(configuration.RewardPanel));

    // No price (no paid prices configured) leaves nothing to play for.
    const auto price = m_services.PriceProvider->Get(*m_event, *m_data);
    // Without a price the cost falls back to 0, so only the enabled flag tells this case from a
    // free entry.
    m_services.View->SetPlayButton(configuration.TotallyFreeEntry, freeEntriesLeft, configuration.FreeEntryCount,
                                   price.value_or(0), ownsBird && price.has_value(), m_services.Wallet);

    auto showCompletion = m_showCompletion.Task();
    if (justCompletedEvent) {
        // Started without an end callback, so time running out during the hand-out does not close
        // the popup.
        m_services.Countdown->StartUpdate(m_event->EndDate);
        // Set before the first wait, so a play press during the hand-out already finds the
        // challenge done and returns.
        m_data->EventDone = true;
        m_services.Badge->UpdateVisibility();
        std::vector<Runtime::Task<>> together;
        together.push_back(m_services.View->Show());
        together.push_back(HandOutRewards());
        together.push_back(showCompletion);
        // Waits for all three, so a close within the one-second delay does not end Show before the
        // rewards are given.
        co_await Runtime::WhenAll(together);
    } else {
        // A strong pointer would form a cycle through the services and the countdown's callback,
        // and the presenter could outlive its showing.
        std::weak_ptr<GoldenPigChallengePresenter> weak = weak_from_this();
        m_services.Countdown->StartUpdate(m_event->EndDate, [weak] {
            if (auto self = weak.lock()) Runtime::Forget(self->OnCloseButtonClick());
        });
        if (m_data->EventDone) m_services.View->SetCompletedEvent(false);
        m_services.Badge->UpdateVisibility();
        std::vector<Runtime::Task<>> together;
        together.push_back(m_services.View->Show());
        together.push_back(showCompletion);
        co_await Runtime::WhenAll(together);
    }
}

// Holds the presenter and the view across the wait. The panel is copied out of the configuration,
// so moving it into the handler leaves the configuration whole. If the grant throws, the
// completion is not played.
Runtime::Task<void> GoldenPigChallengePresenter::HandOutRewards() {
    auto self = shared_from_this();
    auto rewards = GoldenPigPresenterConfig(*m_event).RewardPanel;
    auto view = m_services.View;
    auto given = m_services.RewardHandler->GiveRewards(std::move(rewards));
    co_await given;
    view->SetCompletedEvent(true);
}

Runtime::Task<void> GoldenPigChallengePresenter::OnPlayButtonClick() {
    if (m_data->EventDone) co_return;
    auto self = shared_from_this();
    // Read before Enter, which moves the counters: with one free entry unused the price is 0, but
    // once Enter has counted it the provider would give the first paid tier.
    m_data->PriceEntryPaid = m_services.PriceProvider->Get(*m_event, *m_data).value_or(0);
    auto entry = m_services.EntryHandler->Enter(m_event, m_data);
    const bool entered = co_await entry;
    if (!entered) co_return;
    m_services.GemBar->Hide(true, this);
    co_await m_services.View->Close();
    EndShow();
    // Once EndShow has run, the caller of Show may drop the presenter; self keeps the event and
    // the services valid for this call.
    m_services.Analytics->LogPopupClosed(*m_event, m_openedByUser, Analytics::PopupStatus::Success);
}

Runtime::Task<void> GoldenPigChallengePresenter::OnCloseButtonClick() {
    auto self = shared_from_this();
    m_services.Analytics->LogPopupClosed(*m_event, m_openedByUser, Analytics::PopupStatus::Closed);
    m_services.GemBar->Hide(true, this);
    co_await m_services.View->Close();
    EndShow();
}

void GoldenPigChallengePresenter::EndShow() { m_showCompletion.TrySetResult(true); }

// The view has gone: the showing ends with it, so no routine waits on a popup that is not there.
void GoldenPigChallengePresenter::Dispose() {
    if (m_services.Countdown) m_services.Countdown->StopUpdate();
    m_showCompletion.TrySetResult(false);
}

}  // namespace Brask::Tezra::Events::GoldenPig
