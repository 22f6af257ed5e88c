/*
 * Answers the clan climb screens by joining the configuration's phase and rewards, the session's
 * player id, the clan's member list and the stored claims with one progress held in memory.
 * FetchAsync is the only writer of that progress; the queries read it when called, so a screen
 * sees new floors only once a fetch has finished and it asks again. The player's place and the
 * right to a placement reward both derive from the board that GetLeaderboard builds.
 */
#include "events/core/clan_climb/ClanClimbProvider.h"

#include <algorithm>
#include <unordered_map>

#include "backend/vantor/ISessionManager.h"
#include "events/core/clan_climb/ClanClimbPersistentDataController.h"
#include "game/ports/social/FeatureAccess.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::ClanClimb {

ClanClimbProvider::ClanClimbProvider(std::shared_ptr<ClanClimbProgressHandler> progressHandler,
                                     std::shared_ptr<ClanClimbConfigurationProvider> configurationProvider,
                                     std::shared_ptr<Backend::Vantor::IVantorSession> sessionManager,
                                     std::shared_ptr<ClanClimbPersistentDataController> persistentDataController,
                                     std::shared_ptr<Social::IClanController> clanController)
    : m_progressHandler(std::move(progressHandler)),
      m_configurationProvider(std::move(configurationProvider)),
      m_sessionManager(std::move(sessionManager)),
      m_persistentDataController(std::move(persistentDataController)),
      m_clanController(std::move(clanController)) {
    if (!m_progressHandler) throw Runtime::ArgumentNullException("progressHandler");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_sessionManager) throw Runtime::ArgumentNullException("sessionManager");
    if (!m_persistentDataController) throw Runtime::ArgumentNullException("persistentDataController");
    if (!m_clanController) throw Runtime::ArgumentNullException("clanController");
}

Runtime::DateTime ClanClimbProvider::GetGracePeriodBeginDate() {
    return m_configurationProvider->GetGracePeriodBeginDate();
}

Runtime::DateTime ClanClimbProvider::GetEventEndDate() { return m_configurationProvider->GetEventEndDate(); }

Runtime::Guid ClanClimbProvider::GetEventId() { return m_configurationProvider->GetEventId(); }

bool ClanClimbProvider::IsInGrace() { return m_configurationProvider->IsInGrace(); }

Runtime::Task<void> ClanClimbProvider::FetchAsync() {
    // In the grace period the last progress stays; one is fetched there only while none is stored.
    const bool fetch =
        m_configurationProvider->IsRunningNotInGrace() || (!m_eventProgress && m_configurationProvider->IsRunning());
    if (!fetch) co_return;
    // The answer goes into a local first, so an exception from the await leaves before the
    // assignment and m_eventProgress is untouched. The provider must outlive the await, as the
    // coroutine writes to its member afterwards. Of two overlapping fetches, the one that finishes
    // last decides what stays.
    ClanClimbEventProgressResponse progress = co_await m_progressHandler->GetProgressAsync();
    m_eventProgress = std::move(progress);
}

bool ClanClimbProvider::IsRunning() { return m_configurationProvider->IsRunning(); }

bool ClanClimbProvider::IsRunningNotInGrace() { return m_configurationProvider->IsRunningNotInGrace(); }

bool ClanClimbProvider::HasProgress() const { return m_eventProgress.has_value(); }

// Example: the clan lists ids a, b, c and the progress holds b 5, x 7, c 9. The rows are c 9, b 5,
// a 0, and x is dropped. Without a progress the board is empty even when the clan has members.
std::vector<ClanClimbLeaderboardPlayer> ClanClimbProvider::GetLeaderboard() {
    std::vector<ClanClimbLeaderboardPlayer> rows;
    if (!m_eventProgress) return rows;
    const std::optional<GameServer::Common::Models::Clans::Clan>& clan = m_clanController->Clan();
    if (!clan) return rows;

    // The pointers lead into the controller's member list, so they hold only while that list is
    // unchanged; the function never suspends and copies the members into the rows.
    std::unordered_map<std::string, const ClanPlayer*> members;
    for (const ClanPlayer& member : clan->Members)
        if (member.PlayerId) members.emplace(*member.PlayerId, &member);

    // Pointers are sorted instead of the entries, which leaves the stored progress in its own
    // order.
    std::vector<const GameServer::Common::Models::Clans::ClanClimbLeaderboardEntry*> entries;
    for (const auto& entry : m_eventProgress->Leaderboard) entries.push_back(&entry);
    std::ranges::stable_sort(entries,
                             [](const auto* a, const auto* b) { return a->FloorsClimbed() > b->FloorsClimbed(); });

    std::unordered_map<std::string, bool> placed;
    for (const auto* entry : entries) {
        const std::string id = entry->PlayerId();
        auto member = members.find(id);
        // Of two entries with the same id the first wins, and after the sort that is the one with
        // more floors.
        if (member == members.end() || placed.contains(id)) continue;
        placed.emplace(id, true);
        ClanClimbLeaderboardPlayer row;
        row.Player = *member->second;
        row.FloorsClimbed = entry->FloorsClimbed();
        rows.push_back(std::move(row));
    }
    for (const ClanPlayer& member : clan->Members) {
        // A member without an id can match no entry, so it always ends up here with 0 floors.
        if (member.PlayerId && placed.contains(*member.PlayerId)) continue;
        ClanClimbLeaderboardPlayer row;
        row.Player = member;
        rows.push_back(std::move(row));
    }
    return rows;
}

int32_t ClanClimbProvider::GetPlayerLeaderboardIndex() {
    const std::string playerId = PlayerId();
    const std::vector<ClanClimbLeaderboardPlayer> rows = GetLeaderboard();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Player.PlayerId && *rows[i].Player.PlayerId == playerId) return static_cast<int32_t>(i);
    return -1;
}

// Looks at the raw entries, not the board, so the two can differ: a member without an entry has a
// place but has not scored, and an entry whose player the clan does not list has no place.
bool ClanClimbProvider::HasPlayerScored() {
    if (!m_eventProgress) return false;
    const std::string playerId = PlayerId();
    return std::ranges::any_of(m_eventProgress->Leaderboard,
                               [&](const auto& entry) { return entry.PlayerId() == playerId; });
}

int32_t ClanClimbProvider::GetTotalFloorsClimbed() { return m_eventProgress ? m_eventProgress->TotalFloorsClimbed : 0; }

int32_t ClanClimbProvider::GetClaimableMilestoneMinIndex() {
    return m_eventProgress ? m_eventProgress->ClaimableMilestoneMinIndex : 0;
}

PlacementRewardList ClanClimbProvider::GetPlacementRewards() { return m_configurationProvider->GetPlacementRewards(); }

MilestoneRewardList ClanClimbProvider::GetMilestoneRewards() { return m_configurationProvider->GetMilestoneRewards(); }

ClanPlayer ClanClimbProvider::GetClanPlayer() {
    const std::string playerId = PlayerId();
    if (const auto& clan = m_clanController->Clan())
        for (const ClanPlayer& member : clan->Members)
            if (member.PlayerId && *member.PlayerId == playerId) return member;
    ClanPlayer player;
    player.PlayerId = playerId;
    player.Name = m_sessionManager->Name();
    return player;
}

bool ClanClimbProvider::HasClaimedMilestone(int32_t milestoneIndex) {
    return m_persistentDataController->HasClaimedMilestone(milestoneIndex);
}

bool ClanClimbProvider::CanClaimPlacementRewards() {
    if (!IsInGrace() || m_persistentDataController->HasClaimedPlacementRewards()) return false;
    const int32_t place = GetPlayerLeaderboardIndex();
    // Places are 0-based, so with 3 rewards places 0 to 2 qualify and 3 does not. The sign test
    // comes first because -1 cast to size_t would be a huge number.
    return place >= 0 && static_cast<size_t>(place) < GetPlacementRewards()->size();
}

bool ClanClimbProvider::HasClan() { return true; }

std::string ClanClimbProvider::PlayerId() const { return m_sessionManager->PlayerId(); }

}  // namespace Brask::Tezra::Events::ClanClimb
