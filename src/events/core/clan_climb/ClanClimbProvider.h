#pragma once
// What every clan-climb screen reads: the running clan climb's dates and phase, its rewards, the
// clan's progress last fetched (in memory only) and the player's claims.
//
// Before any fetch has stored a progress, the progress reads as empty: total 0, claimable minimum
// index 0, not scored, an empty board and place -1 (`HasProgress` tells it apart).
//
// The board pairs the clan's members with their floors: members with an entry first, by floors
// (most first; ties in the progress's order), then the members without one (floors 0, shown as
// not submitted), in the clan's order. Entries of players who are not members are left out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "events/core/clan_climb/ClanClimbConfigurationProvider.h"
#include "events/core/clan_climb/ClanClimbProgressHandler.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/clans/Clan.h"

namespace Brask::Tezra::Backend::Vantor {
class IVantorSession;
}

namespace Brask::Tezra::Social {
class IClanController;
}

namespace Brask::Tezra::Events::ClanClimb {

class ClanClimbPersistentDataController;

using ClanPlayer = GameServer::Common::Models::Clans::ClanPlayer;

// One row of the clan board as the screens show it.
class ClanClimbLeaderboardPlayer {
public:
    ClanClimbLeaderboardPlayer() = default;

    ClanPlayer Player;
    int32_t FloorsClimbed = 0;
};

class ClanClimbProvider {
public:
    // ArgumentNullException for a missing service.
    ClanClimbProvider(std::shared_ptr<ClanClimbProgressHandler> progressHandler,
                      std::shared_ptr<ClanClimbConfigurationProvider> configurationProvider,
                      std::shared_ptr<Backend::Vantor::IVantorSession> sessionManager,
                      std::shared_ptr<ClanClimbPersistentDataController> persistentDataController,
                      std::shared_ptr<Social::IClanController> clanController);
    virtual ~ClanClimbProvider() = default;

    virtual Runtime::DateTime GetGracePeriodBeginDate();
    // The end of the grace period.
    virtual Runtime::DateTime GetEventEndDate();
    virtual Runtime::Guid GetEventId();
    virtual bool IsInGrace();

    // Replaces the stored progress with the server's while the clan climb runs outside its grace
    // period, and also in it while none is stored; otherwise changes nothing. A failed fetch
    // faults the task and keeps the stored progress.
    virtual Runtime::Task<void> FetchAsync();
    virtual bool IsRunning();
    virtual bool IsRunningNotInGrace();

    // Whether a fetch has stored a progress.
    virtual bool HasProgress() const;
    virtual std::vector<ClanClimbLeaderboardPlayer> GetLeaderboard();
    // The player's 0-based place on the board, -1 when not on it.
    virtual int32_t GetPlayerLeaderboardIndex();
    // Whether the progress's board holds the player.
    virtual bool HasPlayerScored();
    virtual int32_t GetTotalFloorsClimbed();
    // Milestones below this index count as claimed for the player.
    virtual int32_t GetClaimableMilestoneMinIndex();
    virtual PlacementRewardList GetPlacementRewards();
    virtual MilestoneRewardList GetMilestoneRewards();
    // The player's member record; one with the session's id and name when the clan does not list
    // the player.
    virtual ClanPlayer GetClanPlayer();
    virtual bool HasClaimedMilestone(int32_t milestoneIndex);
    // In the grace period, not yet claimed, and the player's place has a placement reward.
    virtual bool CanClaimPlacementRewards();
    // The screens treat the player as a member.
    virtual bool HasClan();

protected:
    // For test doubles that answer every query themselves.
    ClanClimbProvider() = default;

private:
    std::string PlayerId() const;

    std::shared_ptr<ClanClimbProgressHandler> m_progressHandler;
    std::shared_ptr<ClanClimbConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Backend::Vantor::IVantorSession> m_sessionManager;
    std::shared_ptr<ClanClimbPersistentDataController> m_persistentDataController;
    std::shared_ptr<Social::IClanController> m_clanController;
    std::optional<ClanClimbEventProgressResponse> m_eventProgress;
};

}  // namespace Brask::Tezra::Events::ClanClimb
