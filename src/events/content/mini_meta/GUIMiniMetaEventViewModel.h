#pragma once
// What the mini-meta popup shows and does: the event's board with the public players behind it,
// the time left until the contest ends (end minus grace period), and, once that time has run out,
// the player's own final place with the reward of that place.
//
// The time left is polled every poll interval from construction on. One interval after it was
// first published negative, the tick stops and the end-of-event routine runs once per view model:
// it fetches the player's final entry, registers the place's reward (when the place has one) and
// marks the event's result collected, both in one save, and only then publishes the final row.
// A fetch that fails ends the routine with nothing collected, so the next opening tries again;
// the routine also ends when the view model goes. OnRewardShown hands the registered reward out
// and tells the info bars.
//
// Made with std::make_shared (the routines hold it weakly). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/core/controller/EventController.h"
#include "events/core/leaderboards/EventLeaderboardElementData.h"
#include "player/account/Holders.h"
#include "rewards/core/IReward.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/leaderboards/LeaderboardScoreResponse.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events::Leaderboards {
class EventLeaderboardTracker;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Online {
struct DetailedErrorResponse;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
class TEZRAUser;
class Wallet;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Rewards {
class IBackendRewardConverter;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Events::MiniMeta {

using MiniMetaEvent = TypedEventPtr<GameServer::Common::Models::Events::MiniMetaEventConfiguration>;
using MiniMetaRow = std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardElementData>;
using MiniMetaRows = std::vector<MiniMetaRow>;
using PublicPlayers = std::vector<GameServer::Common::Models::Players::PublicPlayer>;

// The services the view model works with. Every member is required but the wallet (without one
// no info-bar update is sent).
struct GUIMiniMetaEventViewModelServices {
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // The event data and the event's notifications.
    std::shared_ptr<EventController> Events;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    std::shared_ptr<Rewards::IBackendRewardConverter> RewardConverter;
    std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    std::function<std::string()> LocalPlayerId;
    // The local player as a leaderboard user, with the sections of the local save.
    std::function<std::shared_ptr<Player::TEZRAUser>()> LocalUser;
    std::function<std::shared_ptr<Player::Wallet>()> Wallet;
    // The public players of the ids; calls exactly one of the two callbacks.
    std::function<void(std::vector<std::string> playerIds, std::function<void(const PublicPlayers&)> onSuccess,
                       std::function<void(const Online::DetailedErrorResponse&)> onError)>
        FetchPlayers;
};

class GUIMiniMetaEventViewModel final : public std::enable_shared_from_this<GUIMiniMetaEventViewModel> {
public:
    // ArgumentNullException for a missing event, tracker or required service. Call Start once
    // made: the tick runs from then on.
    GUIMiniMetaEventViewModel(
        MiniMetaEvent trackedEvent,
        std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker> leaderboard, float pollInterval,
        GUIMiniMetaEventViewModelServices services);
    ~GUIMiniMetaEventViewModel();
    GUIMiniMetaEventViewModel(const GUIMiniMetaEventViewModel&) = delete;
    GUIMiniMetaEventViewModel& operator=(const GUIMiniMetaEventViewModel&) = delete;

    // Made and started.
    static std::shared_ptr<GUIMiniMetaEventViewModel> Create(
        MiniMetaEvent trackedEvent,
        std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker> leaderboard, float pollInterval,
        GUIMiniMetaEventViewModelServices services);
    // Starts the tick on the shared routine runner; a second call does nothing.
    void Start();

    void BindLeaderboardEntries(std::function<void(const MiniMetaRows&)> observer);
    void BindRemainingTime(std::function<void(const Runtime::TimeSpan&)> observer);
    void BindFinalPosition(std::function<void(const MiniMetaRow&)> observer);
    void Unbind();

    // Fills the board; `operation` is finished on every path (no table, a failed lookup).
    void FetchLeaderboardEntries(std::shared_ptr<UI::AsyncOperation> operation);
    // Publishes the time left once.
    void RefreshData();
    // Hands out the reward of the final place, when there is one.
    void OnRewardShown();
    void StopTick();

    // The place's reward: the reward record at the rank (source MiniMeta, nothing excluded), none
    // past the records. Ties share a rank and so a reward.
    Rewards::RewardPtr GetRewardForRank(int32_t rank) const;
    MiniMetaRow GetElementData(const GameServer::Common::Models::Events::RankedLeaderboardEntry& entry,
                               std::shared_ptr<Player::TEZRAUser> user,
                               std::shared_ptr<GameServer::Common::Models::Players::PublicPlayer> player) const;

    bool IsTicking() const noexcept { return m_tickRunning; }
    bool IsEndRunning() const noexcept { return m_endRunning; }
    const Rewards::RewardPtr& CachedReward() const noexcept { return m_cachedReward; }
    const MiniMetaEvent& TrackedEvent() const noexcept { return m_trackedEvent; }
    const std::shared_ptr<Commons::ServerTime::IServerTime>& ServerTime() const noexcept {
        return m_services.ServerTime;
    }

private:
    static Engine::Routine ServerTimeTick(std::weak_ptr<GUIMiniMetaEventViewModel> self, uint64_t generation);
    static Engine::Routine OnEventEnded(std::weak_ptr<GUIMiniMetaEventViewModel> self);
    static Engine::Routine HandoutRewards(std::shared_ptr<Rewards::IRewardSystem> rewardSystem);
    void OnPlayersFetched(const GameServer::Common::Http::Leaderboards::LeaderboardTableResponse& table,
                          const PublicPlayers& players);
    // Builds the final row, registers its reward and marks the result collected, saved at once.
    void CollectResult(const GameServer::Common::Models::Events::RankedLeaderboardEntry& entry);
    void DispatchVisualUpdateEvent(const Rewards::IReward& reward);
    Runtime::TimeSpan TimeLeft() const;

    MiniMetaEvent m_trackedEvent;
    std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker> m_leaderboard;
    GUIMiniMetaEventViewModelServices m_services;
    float m_pollInterval = 1.0f;
    Runtime::DateTime m_eventEndTime;
    std::vector<GameServer::Common::Models::Rewards::Reward> m_leaderboardRewards;
    UI::Observable<MiniMetaRows> m_leaderboardEntries;
    UI::Observable<MiniMetaRow> m_finalLeaderboardPosition;
    UI::Observable<Runtime::TimeSpan> m_remainingTime;
    Rewards::RewardPtr m_cachedReward;
    // A stopped tick sees a newer generation and ends at its next pass.
    uint64_t m_tickGeneration = 0;
    bool m_tickRunning = false;
    bool m_started = false;
    bool m_endRunning = false;
    bool m_endStarted = false;
};

}  // namespace Brask::Tezra::Events::MiniMeta
