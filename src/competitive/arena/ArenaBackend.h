#pragma once
// The arena's client-side backend layer: the game-server API as the client sees it (no
// implementation is registered), the lobby's backend controller (every operation raises
// not-implemented until the arena lobby exists), its time cache, and the lookup of another
// player's arena record through the application's player cache.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/arena/ArenaBackendResponse.h"
#include "competitive/arena/ArenaClientModel.h"
#include "competitive/arena/ArenaMatchmakingRecords.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/runs/RunSettings.h"
#include "server/ports/competitive/ArenaLeague.h"
#include "server/ports/competitive/ArenaPlayerBackendCache.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace Brask::Tezra::Competitive::Arena {

template <class T>
using ArenaHttpResponse = Online::HttpResponse<T>;

class IArenaApiService {
public:
    virtual ~IArenaApiService() = default;
    virtual Runtime::Task<ArenaHttpResponse<ArenaStartupAction>> GetArenaStartupActionAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<ArenaStartupData>> GetArenaStartupDataAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<GetMatchResult>> GetMatchAsync(GetMatchRequest request) = 0;
    virtual Runtime::Task<ArenaHttpResponse<std::vector<GetMatchResult>>> GetMultipleMatchesAsync(
        GetMatchRequest request) = 0;
    virtual Runtime::Task<ArenaHttpResponse<GetMatchTicketResult>> GetMatchTicketAsync(
        GetMatchTicketRequest request) = 0;
    virtual Runtime::Task<ArenaHttpResponse<std::vector<ArenaLeagueResponse>>> GetLeagueInfoAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<MatchResult>> SubmitScoreAsync(SetMatchScoreRequest request) = 0;
    // The answer's record is absent when the server sends none.
    virtual Runtime::Task<ArenaHttpResponse<std::optional<ArenaPlayer>>> GetPlayerAsync(std::string playerId) = 0;
    virtual Runtime::Task<ArenaHttpResponse<SeasonInfoResponse>> GetSeasonInfoAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<PlayerSeasonResult>> GetEndSeasonResultAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<ClaimSeasonResponse>> ClaimEndSeasonAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<WeeklyTrainingInfoResponse>> GetWeeklyChallengeDataAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<PlayerWeeklyTrainingResult>> GetEndWeeklyChallengeResultAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<std::string>> ClaimEndWeeklyChallengeAsync() = 0;
    virtual Runtime::Task<ArenaHttpResponse<std::string>> RequestCalibrationAsync(ArenaCalibrationRequest request) = 0;
    virtual Runtime::Task<ArenaHttpResponse<GameServer::Common::Models::Shared::RunSettings>>
    GetArenaRunSettingsAsync() = 0;
};

class IArenaTimeCache {
public:
    virtual ~IArenaTimeCache() = default;
    std::optional<Runtime::DateTime> DayEndTime;
    std::optional<Runtime::DateTime> WeeklyChallengeEndTime;
    std::optional<Runtime::DateTime> SeasonEndTime;
};

class IArenaBackendCache : public IArenaTimeCache {};

// Carried by the lobby's events; it holds nothing yet.
class ArenaBackendCache {};

class IArenaBackendController {
public:
    virtual ~IArenaBackendController() = default;
    virtual Runtime::Task<ArenaBackendResponse<ArenaWeeklyChallengeInfo>> FetchWeeklyChallengeData() = 0;
    virtual Runtime::Task<std::vector<ArenaPlayerAvatarData>> GetSeasonLeaderboard() = 0;
    virtual Runtime::DateTime GetDailyEndTime() = 0;
    virtual Runtime::Task<ArenaBackendResponse<bool>> UploadFlockPower() = 0;
    virtual std::vector<std::string> GetDailyFlock() = 0;
    virtual AggregatedArenaPlayerInfo GetLocalArenaPlayer() = 0;
    virtual Runtime::Task<ArenaBackendResponse<bool>> ClaimWeeklyChallengeRewards() = 0;
    virtual Runtime::Task<ArenaBackendResponse<ArenaSeasonData>> FetchSeasonInformation() = 0;
    virtual Runtime::Task<ArenaBackendResponse<ArenaStartupData>> FetchStartupData() = 0;
    virtual Runtime::Task<ArenaBackendResponse<bool>> RequestCalibration(bool isLegacyArenaUser) = 0;
    virtual Runtime::Task<ArenaBackendResponse<Events::EventDefinition>> FetchArenaRunSettings() = 0;
    virtual Runtime::Task<void> UpdateShopProducts() = 0;
};

// The test lobby's controller; nothing implements it.
class IMockArenaBackendController : public IArenaBackendController {
public:
    virtual void SetStreakData(int32_t currentIndex, int32_t claimedRewards) = 0;
    virtual void IncreaseStreakIndex() = 0;
    virtual void DecreaseStreakIndex() = 0;
    virtual void IncreaseStreakRewardIndex() = 0;
    virtual void DecreaseStreakRewardIndex() = 0;
    virtual std::shared_ptr<IArenaBackendCache> GetCache() = 0;
};

// Every operation raises not-implemented: the arena lobby that would call it does not exist.
class ArenaBackendController final : public IArenaBackendController {
public:
    Runtime::Task<ArenaBackendResponse<ArenaWeeklyChallengeInfo>> FetchWeeklyChallengeData() override;
    Runtime::Task<std::vector<ArenaPlayerAvatarData>> GetSeasonLeaderboard() override;
    Runtime::DateTime GetDailyEndTime() override;
    Runtime::Task<ArenaBackendResponse<bool>> UploadFlockPower() override;
    std::vector<std::string> GetDailyFlock() override;
    AggregatedArenaPlayerInfo GetLocalArenaPlayer() override;
    Runtime::Task<ArenaBackendResponse<bool>> ClaimWeeklyChallengeRewards() override;
    Runtime::Task<ArenaBackendResponse<ArenaSeasonData>> FetchSeasonInformation() override;
    Runtime::Task<ArenaBackendResponse<ArenaStartupData>> FetchStartupData() override;
    Runtime::Task<ArenaBackendResponse<bool>> RequestCalibration(bool isLegacyArenaUser) override;
    Runtime::Task<ArenaBackendResponse<Events::EventDefinition>> FetchArenaRunSettings() override;
    Runtime::Task<void> UpdateShopProducts() override;
};

class IArenaPlayerBackendController {
public:
    virtual ~IArenaPlayerBackendController() = default;
};

class ArenaPlayerBackendController final : public IArenaPlayerBackendController {
public:
    ArenaPlayerBackendController(std::shared_ptr<IArenaPlayerBackendCache> cache,
                                 std::shared_ptr<IArenaApiService> apiService);

    // The cached record when asked to use the cache and one is there; else the server's answer,
    // which is cached when the answer is successful and carries a record. A failed request fails
    // the task.
    Runtime::Task<std::optional<ArenaPlayer>> GetArenaPlayer(std::string playerId, bool useCache);

private:
    std::shared_ptr<IArenaPlayerBackendCache> m_cache;
    std::shared_ptr<IArenaApiService> m_apiService;
};

}  // namespace Brask::Tezra::Competitive::Arena
