/*
 * Runs two separate flows over one event: a polled countdown that ends in collecting the player's
 * final place, and an on-demand board fetch that joins leaderboard entries with public player
 * profiles. ServerTimeTick leads to OnEventEnded and from there to CollectResult, while
 * FetchLeaderboardEntries leads through two asynchronous lookups to OnPlayersFetched. Results
 * leave through three observables. The countdown, the end routine and the fetch callbacks hold the
 * model weakly and look it up again after a wait, because it may be released meanwhile.
 * CollectResult leaves the built reward in m_cachedReward, and OnRewardShown does nothing until it
 * is there.
 */
#include "events/content/mini_meta/GUIMiniMetaEventViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/SocialManager.h"
#include "player/document/Wallet.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "player/document/PlayerProgress.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/rest/OnlineModel.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::MiniMeta {

namespace {

using ::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData;
using ::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker;
using ::Brask::Tezra::Events::Leaderboards::LeaderboardTableResponsePtr;
using ::Brask::Tezra::GameServer::Common::Models::Events::RankedLeaderboardEntry;
using MiniMetaRewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using MiniMetaRewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

constexpr const char* kMiniMetaViewModelTag = "[GUIMiniMetaEventViewModel] ";

// The table, or none when the service had no answer or failed (logged).
Runtime::Task<void> GUIMiniMetaEventViewModelFetchTable(std::shared_ptr<EventLeaderboardTracker> tracker,
                                                        std::function<void(LeaderboardTableResponsePtr)> onTable) {
    // Declared outside the try so that a failed fetch leaves it null and onTable is still called;
    // the caller relies on that call to finish its operation.
    LeaderboardTableResponsePtr table;
    try {
        table = co_await tracker->FetchTable();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) +
                                "The event's leaderboard could not be fetched: " + error.what());
    }
    // Outside the try on purpose: an exception from the callback is not logged as a failed fetch,
    // and the callback cannot run twice.
    onTable(std::move(table));
}

}  // namespace

GUIMiniMetaEventViewModel::GUIMiniMetaEventViewModel(MiniMetaEvent trackedEvent,
                                                     std::shared_ptr<EventLeaderboardTracker> leaderboard,
                                                     float pollInterval, GUIMiniMetaEventViewModelServices services)
    : m_trackedEvent(std::move(trackedEvent)),
      m_leaderboard(std::move(leaderboard)),
      m_services(std::move(services)),
      m_pollInterval(pollInterval) {
    // The checks read the members, since the parameters have already been moved from. They come
    // before the end time is computed, which dereferences the event. Wallet is the one service
    // left unchecked, because DispatchVisualUpdateEvent copes without it.
    if (!m_trackedEvent) throw Runtime::ArgumentNullException("trackedEvent");
    if (!m_leaderboard) throw Runtime::ArgumentNullException("leaderboard");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("ServerTime");
    if (!m_services.Events) throw Runtime::ArgumentNullException("Events");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("EventManager");
    if (!m_services.RewardConverter) throw Runtime::ArgumentNullException("RewardConverter");
    if (!m_services.RewardSystem) throw Runtime::ArgumentNullException("RewardSystem");
    if (!m_services.Storage) throw Runtime::ArgumentNullException("Storage");
    if (!m_services.LocalPlayerId) throw Runtime::ArgumentNullException("LocalPlayerId");
    if (!m_services.LocalUser) throw Runtime::ArgumentNullException("LocalUser");
    if (!m_services.FetchPlayers) throw Runtime::ArgumentNullException("FetchPlayers");
    // The contest closes before the event itself does: with an end at 12:00 and a grace period of
    // two hours, the countdown reaches zero at 10:00.
    m_eventEndTime = m_trackedEvent->EndDate - m_trackedEvent->GracePeriod;
    // Without a configuration the list stays empty, so no rank has a reward, yet the final place
    // is still collected and published.
    if (const auto configuration = m_trackedEvent->Configuration()) m_leaderboardRewards = configuration->Rewards;
}

GUIMiniMetaEventViewModel::~GUIMiniMetaEventViewModel() = default;

std::shared_ptr<GUIMiniMetaEventViewModel> GUIMiniMetaEventViewModel::Create(
    MiniMetaEvent trackedEvent, std::shared_ptr<EventLeaderboardTracker> leaderboard, float pollInterval,
    GUIMiniMetaEventViewModelServices services) {
    auto model = std::make_shared<GUIMiniMetaEventViewModel>(std::move(trackedEvent), std::move(leaderboard),
                                                             pollInterval, std::move(services));
    // Start cannot move into the constructor: weak_from_this is empty until make_shared has
    // finished, and a tick given an empty pointer ends on its first pass.
    model->Start();
    return model;
}

void GUIMiniMetaEventViewModel::Start() {
    // m_started is never reset, so a tick ended by StopTick cannot be started again on the same
    // model.
    if (m_started) return;
    m_started = true;
    m_tickRunning = true;
    Commons::CoroutineHelper::RunCoroutine(ServerTimeTick(weak_from_this(), m_tickGeneration));
}

void GUIMiniMetaEventViewModel::BindLeaderboardEntries(std::function<void(const MiniMetaRows&)> observer) {
    m_leaderboardEntries.AddValueChanged(std::move(observer));
}

void GUIMiniMetaEventViewModel::BindRemainingTime(std::function<void(const Runtime::TimeSpan&)> observer) {
    m_remainingTime.AddValueChanged(std::move(observer));
}

void GUIMiniMetaEventViewModel::BindFinalPosition(std::function<void(const MiniMetaRow&)> observer) {
    m_finalLeaderboardPosition.AddValueChanged(std::move(observer));
}

// Drops the handlers of all observers, not just those of one caller. The tick and the end routine
// go on without them, so a result can still be collected and saved while nobody is watching.
void GUIMiniMetaEventViewModel::Unbind() {
    m_leaderboardEntries.ClearEventHandlers();
    m_finalLeaderboardPosition.ClearEventHandlers();
    m_remainingTime.ClearEventHandlers();
}

Runtime::TimeSpan GUIMiniMetaEventViewModel::TimeLeft() const { return m_eventEndTime - m_services.ServerTime->Now(); }

// Only publishes. Even a negative value here does not trigger the end of the event, because the
// tick judges by the value it read itself.
void GUIMiniMetaEventViewModel::RefreshData() { m_remainingTime.SetValue(TimeLeft()); }

// Raising the generation is what ends the routine: it compares its own number after each wait. If
// this happens before the tick's last wait is over, the end routine is not started. An end routine
// that is already running is not affected.
void GUIMiniMetaEventViewModel::StopTick() {
    if (!m_tickRunning) return;
    m_tickRunning = false;
    ++m_tickGeneration;
}

Engine::Routine GUIMiniMetaEventViewModel::ServerTimeTick(std::weak_ptr<GUIMiniMetaEventViewModel> weak,
                                                          uint64_t generation) {
    // Starts out equal to the loop's bound, so the first pass runs even for an event that is long
    // over, and observers get at least one value.
    Runtime::TimeSpan published;
    float interval = 1.0f;
    // Zero still counts as running. With an interval of 1 second and 0.4 seconds left, the passes
    // publish 0.4 and then -0.6; after one more wait the loop ends, about 1.6 seconds past the
    // contest's end by the clock.
    while (published >= Runtime::TimeSpan()) {
        {
            // The strong pointer lives only in this inner block. Kept across the yield, it would
            // hold the model alive for as long as the tick runs.
            std::shared_ptr<GUIMiniMetaEventViewModel> self = weak.lock();
            if (!self || self->m_tickGeneration != generation) co_return;
            published = self->TimeLeft();
            self->m_remainingTime.SetValue(published);
            interval = self->m_pollInterval;
        }
        // Uses the local copy of the interval, since the model may no longer exist once the block
        // above is left.
        co_yield Engine::WaitForSeconds(interval);
    }
    std::shared_ptr<GUIMiniMetaEventViewModel> self = weak.lock();
    // The model may have been released or stopped during the last wait, so both are checked again
    // before the end routine is launched.
    if (!self || self->m_tickGeneration != generation) co_return;
    self->m_tickRunning = false;
    // Clearing the flag makes a later StopTick a no-op, and the new generation marks this tick as
    // finished.
    ++self->m_tickGeneration;
    if (self->m_endStarted) co_return;
    self->m_endStarted = true;
    self->m_endRunning = true;
    Commons::CoroutineHelper::RunCoroutine(OnEventEnded(weak));
}

Engine::Routine GUIMiniMetaEventViewModel::OnEventEnded(std::weak_ptr<GUIMiniMetaEventViewModel> weak) {
    // Answered: the outer optional is set once the fetch has called back, the inner holds the entry.
    auto answer = std::make_shared<std::optional<std::optional<RankedLeaderboardEntry>>>();
    {
        std::shared_ptr<GUIMiniMetaEventViewModel> self = weak.lock();
        if (!self) co_return;
        std::shared_ptr<MiniMetaEventData> data;
        // Without event data there is nowhere to record the collection, so the routine gives up
        // before asking for the entry.
        try {
            data = self->m_services.Events->GetEventDataComponent<MiniMetaEventData>(*self->m_trackedEvent);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The event " +
                                    self->m_trackedEvent->Id().ToString() + " has no mini-meta data: " + error.what());
            self->m_endRunning = false;
            co_return;
        }
        // A result collected at an earlier opening ends here: no fetch, no second reward, and no
        // final row is published.
        if (data->HasCollectedReward) {
            self->m_endRunning = false;
            co_return;
        }
        self->m_leaderboard->UnregisterEventHandler();
        // The callback captures only the shared answer, neither the model nor the routine's frame,
        // so a reply that arrives after both are gone writes to memory that is still valid. A
        // reply given at once is fine too: the loop below is then skipped.
        self->m_leaderboard->FetchPlayerEntry(
            self->m_services.LocalPlayerId(),
            [answer](const std::optional<RankedLeaderboardEntry>& entry) { *answer = entry; });
    }
    while (!answer->has_value()) {
        co_yield nullptr;
        // Checked on each pass so that the routine does not go on waiting for an answer nobody can
        // use.
        if (weak.expired()) co_return;
    }
    std::shared_ptr<GUIMiniMetaEventViewModel> self = weak.lock();
    if (!self) co_return;
    // Cleared before the result is collected, so IsEndRunning is already false when observers
    // receive the final row.
    self->m_endRunning = false;
    if (!**answer) {
        Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The player's final entry of event " +
                                self->m_trackedEvent->Id().ToString() +
                                " could not be fetched; the result is collected at the next opening.");
        co_return;
    }
    self->CollectResult(***answer);
}

void GUIMiniMetaEventViewModel::CollectResult(const RankedLeaderboardEntry& entry) {
    // The reward is built before anything is marked: a place whose reward cannot be built stays
    // uncollected rather than lost.
    Rewards::RewardPtr reward;
    // Ranks count from zero and index the reward list directly. With three rewards, rank 0 gets
    // the first, rank 2 the last, and rank 3 none. A negative rank gets none as well. A place
    // without a reward is still marked collected below.
    const bool hasReward = entry.Rank() >= 0 && static_cast<size_t>(entry.Rank()) < m_leaderboardRewards.size();
    if (hasReward) {
        try {
            reward = m_services.RewardConverter->Convert(m_leaderboardRewards[static_cast<size_t>(entry.Rank())],
                                                         MiniMetaRewardSource::MiniMeta, {});
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The reward of place " +
                                    std::to_string(entry.Rank()) + " could not be built: " + error.what());
        }
        // Covers both a converter that threw and one that returned null. Returning here leaves
        // HasCollectedReward unset.
        if (!reward) {
            Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The reward of place " +
                                    std::to_string(entry.Rank()) + " of event " + m_trackedEvent->Id().ToString() +
                                    " is not collected: it could not be built.");
            return;
        }
    }
    std::shared_ptr<MiniMetaEventData> data =
        m_services.Events->GetEventDataComponent<MiniMetaEventData>(*m_trackedEvent);

    auto row = std::make_shared<EventLeaderboardElementData>();
    row->SetEntry(entry);
    row->User = m_services.LocalUser();
    row->TrackedField = m_leaderboard->LeaderboardConfiguration().TrackedField;
    row->Reward = reward;
    // Null for a place without a reward, which later turns OnRewardShown into a no-op.
    m_cachedReward = reward;

    if (const auto& notifications = m_services.Events->Notifications())
        notifications->ClearAllNotifications(m_trackedEvent->Id());
    // Marking, registering and saving are one step: after it the result is never collected again,
    // and the registered reward survives a restart as an unclaimed reward.
    data->HasCollectedReward = true;
    if (reward)
        m_services.RewardSystem->RegisterReward(
            reward, std::make_shared<Rewards::DefaultRewardSource>(MiniMetaRewardSource::MiniMeta), true);
    m_services.Storage->SaveToLocalStorage();

    // Published last: an observer may react by calling OnRewardShown, which needs the cached
    // reward and its registration in place.
    m_finalLeaderboardPosition.SetValue(row);
}

void GUIMiniMetaEventViewModel::FetchLeaderboardEntries(std::shared_ptr<UI::AsyncOperation> operation) {
    if (!operation) throw Runtime::ArgumentNullException("operation");
    // The callbacks share ownership of the operation but not of the model, so a slow request does
    // not keep a closed model alive and the operation can still be finished.
    std::weak_ptr<GUIMiniMetaEventViewModel> weak = weak_from_this();
    auto onTable = [weak, operation](LeaderboardTableResponsePtr table) {
        std::shared_ptr<GUIMiniMetaEventViewModel> self = weak.lock();
        if (!table || !self) {
            operation->MarkAsFinished();
            return;
        }
        std::vector<std::string> ids;
        ids.reserve(table->LeaderboardEntries.size());
        for (const RankedLeaderboardEntry& entry : table->LeaderboardEntries) ids.push_back(entry.PlayerId());
        // The table is captured as well, because the entries are needed again once the players
        // arrive.
        auto onSuccess = [weak, operation, table](const PublicPlayers& players) {
            operation->MarkAsFinished();
            if (std::shared_ptr<GUIMiniMetaEventViewModel> model = weak.lock())
                model->OnPlayersFetched(*table, players);
        };
        // The observable is not touched on this path, so the rows published last remain.
        auto onError = [operation](const Online::DetailedErrorResponse& error) {
            operation->MarkAsFinished();
            Engine::Debug::LogError(
                "GUIMiniMetaEventViewModel.FetchLeaderboardEntries - " +
                Runtime::Format("{0} - {1}", std::string(Runtime::EnumToString(error.errorCode)), error.message));
        };
        self->m_services.FetchPlayers(std::move(ids), std::move(onSuccess), std::move(onError));
    };
    Runtime::Forget(GUIMiniMetaEventViewModelFetchTable(m_leaderboard, std::move(onTable)));
}

void GUIMiniMetaEventViewModel::OnPlayersFetched(
    const GameServer::Common::Http::Leaderboards::LeaderboardTableResponse& table, const PublicPlayers& players) {
    const std::string localId = m_services.LocalPlayerId();
    MiniMetaRows rows;
    rows.reserve(players.size());
    // Rows follow the order of the player reply, not the rank; sorting is left to the observer. A
    // board entry whose player is not in the reply gets no row.
    for (const GameServer::Common::Models::Players::PublicPlayer& player : players) {
        const std::string playerId = player.PlayerId.value_or(std::string());
        const auto entry = std::find_if(
            table.LeaderboardEntries.begin(), table.LeaderboardEntries.end(),
            [&playerId](const RankedLeaderboardEntry& candidate) { return candidate.PlayerId() == playerId; });
        if (entry == table.LeaderboardEntries.end()) {
            Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The player " + playerId +
                                    " is not on the board; the row is left out.");
            continue;
        }
        std::shared_ptr<Player::TEZRAUser> user;
        // The empty check matters because a player without an id is read as an empty string, which
        // would otherwise match an unknown local id and show the local user in that row.
        if (!localId.empty() && playerId == localId) {
            user = m_services.LocalUser();
        } else {
            user = std::make_shared<Player::TEZRAUser>(playerId);
            user->UpdatePublicProfile(Online::Model::ProfileDataExtensions::ToProfileData(player));
        }
        // LocalUser may return null; the row then gets a bare user with only the id. The next two
        // lines fill in missing progress and cards, so each row's user has both.
        if (!user) user = std::make_shared<Player::TEZRAUser>(playerId);
        if (!user->Progress) user->Progress = std::make_shared<Player::PlayerProgress>();
        if (!user->CardCollection) user->CardCollection.emplace();
        // The player is copied because the reply is only borrowed for this call, while the rows
        // outlive it.
        rows.push_back(
            GetElementData(*entry, user, std::make_shared<GameServer::Common::Models::Players::PublicPlayer>(player)));
    }
    m_leaderboardEntries.SetValue(std::move(rows));
}

// Uses the same bounds as CollectResult but treats failure differently: here a reward that cannot
// be built only leaves the row without one, whereas there it blocks the collection.
Rewards::RewardPtr GUIMiniMetaEventViewModel::GetRewardForRank(int32_t rank) const {
    if (rank < 0 || static_cast<size_t>(rank) >= m_leaderboardRewards.size()) return nullptr;
    try {
        return m_services.RewardConverter->Convert(m_leaderboardRewards[static_cast<size_t>(rank)],
                                                   MiniMetaRewardSource::MiniMeta, {});
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kMiniMetaViewModelTag) + "The reward of place " + std::to_string(rank) +
                                " could not be built; the row shows none: " + error.what());
        return nullptr;
    }
}

MiniMetaRow GUIMiniMetaEventViewModel::GetElementData(
    const RankedLeaderboardEntry& entry, std::shared_ptr<Player::TEZRAUser> user,
    std::shared_ptr<GameServer::Common::Models::Players::PublicPlayer> player) const {
    auto row = std::make_shared<EventLeaderboardElementData>();
    row->SetEntry(entry);
    row->User = std::move(user);
    row->Player = std::move(player);
    row->TrackedField = m_leaderboard->LeaderboardConfiguration().TrackedField;
    row->Reward = GetRewardForRank(entry.Rank());
    return row;
}

void GUIMiniMetaEventViewModel::OnRewardShown() {
    if (!m_cachedReward) return;
    // The routine receives the reward system itself instead of the model, so a handout that has
    // begun can finish after the popup and its model are gone.
    Commons::CoroutineHelper::RunCoroutine(HandoutRewards(m_services.RewardSystem));
    DispatchVisualUpdateEvent(*m_cachedReward);
}

Engine::Routine GUIMiniMetaEventViewModel::HandoutRewards(std::shared_ptr<Rewards::IRewardSystem> rewardSystem) {
    // The order is fixed: the flow is opened, the registered rewards are handed out, and the flow
    // is closed with the same source.
    rewardSystem->BeginHandoutFlow(-1, MiniMetaRewardSource::MiniMeta);
    co_yield rewardSystem->HandoutRegisteredRewards(Rewards::RewardCallbackData{});
    co_yield rewardSystem->EndHandoutFlow(MiniMetaRewardSource::MiniMeta);
}

void GUIMiniMetaEventViewModel::DispatchVisualUpdateEvent(const Rewards::IReward& reward) {
    const int32_t amount = reward.Amount();
    // Pearls are sent as a relative change and need no wallet, so they are dealt with before the
    // wallet lookup.
    if (reward.RewardType() == MiniMetaRewardType::BlackPearl) {
        ::Core::Player::Wallets::UpdatePearlsVisually update;
        update.Mode = ::Core::Player::Wallets::UpdateVisuallyMode::Relative;
        update.Amount = amount;
        m_services.EventManager->Send(update);
        return;
    }
    std::shared_ptr<Player::Wallet> wallet = m_services.Wallet ? m_services.Wallet() : nullptr;
    if (!wallet) return;
    // These events carry a value before and a value after, and the wallet's count is taken as the
    // one after. With 7 tickets in the wallet and a reward of 2, the event carries 5 and 7. Other
    // reward types send nothing.
    switch (reward.RewardType()) {
        case MiniMetaRewardType::TOFEntryTicket:
            m_services.EventManager->Send(
                Profile::UpdateTOFEntryTicketsVisually{wallet->TOFEntryTickets - amount, wallet->TOFEntryTickets});
            break;
        case MiniMetaRewardType::TOFExpressTicket:
            m_services.EventManager->Send(
                Profile::UpdateTOFExpressTicketVisually{wallet->TOFExpressTickets - amount, wallet->TOFExpressTickets});
            break;
        case MiniMetaRewardType::FreeBirdToken:
            m_services.EventManager->Send(
                Profile::UpdateFreeBirdTokenVisually{wallet->FreeBirdTokens - amount, wallet->FreeBirdTokens});
            break;
        default:
            break;
    }
}

}  // namespace Brask::Tezra::Events::MiniMeta
