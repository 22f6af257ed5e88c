#pragma once
// A tournament controller over local data that sends nothing, for trying the bootcamp's screens
// without a server: every answer is built anew on each call and comes back already successful
// (the score post fails on request). What it shows is set by the "MockAQBData" asset. No installer
// registers it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::ScoreTournament {

enum class MockAQBState : int32_t { Normal = 0, TopPlayers = 1, DailyRewards = 2, SeasonRewards = 3 };
TEZRA_ENUM(MockAQBState, Normal, TopPlayers, DailyRewards, SeasonRewards)

struct MockAQBData {
    MockAQBState state = MockAQBState::Normal;
    bool useCoinRushMultiplier = false;
    int32_t coinRushMultiplier = 0;
    bool simulateErrorResponse = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("state", s.state);
        v("useCoinRushMultiplier", s.useCoinRushMultiplier);
        v("coinRushMultiplier", s.coinRushMultiplier);
        v("simulateErrorResponse", s.simulateErrorResponse);
    }
};
TEZRA_JSON_RECORD(MockAQBData);

class MockAQBDataProvider {
public:
    static constexpr const char* AssetName = "MockAQBData";
    // The asset's text; the located asset loader's by default. None: no asset.
    using LoadText = std::function<std::optional<std::string>()>;
    explicit MockAQBDataProvider(LoadText load = {});
    // The asset's data, or the defaults when it does not load or does not read (logged).
    MockAQBData GetData() const;
    // Nothing is saved.
    void Save(const MockAQBData&) const {}

private:
    LoadText m_load;
};

class MockScoreTournamentController final : public IScoreTournamentController {
public:
    // `runServices` are the run start's (the player id and the run entry as the real controller's).
    MockScoreTournamentController(MockAQBDataProvider data, ScoreTournamentController::Services runServices,
                                  std::function<Runtime::DateTime()> today);
    // A run's leave handler refers to the controller weakly.
    MockScoreTournamentController(const MockScoreTournamentController&) = delete;
    MockScoreTournamentController& operator=(const MockScoreTournamentController&) = delete;

    const std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse>& ClanLeaderboard() const override;
    const std::optional<TournamentModels::ScoreTournamentSeason>& CurrentSeason() const override;
    void SetCurrentSeason(std::optional<TournamentModels::ScoreTournamentSeason> season) override {
        m_season = std::move(season);
    }
    bool HasSeasonReward() const override;
    bool IsScoreTournamentActionable() const override { return m_actionable; }
    void SetIsScoreTournamentActionable(bool value) override { m_actionable = value; }
    const std::optional<TournamentHttp::ScoreTournamentResponse>& ScoreTournamentResponse() const override;

    Runtime::Task<HttpResponse<TournamentModels::ScoreTournamentSeasonReward>> ClaimSeasonRewardsAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentRewardResponse>> ClaimTournamentRewardsAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentResponse>> GetTournamentLeaderboardsAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentStartRunResponse>> StartTournamentRunAsync() override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> SetTournamentScoreAsync(
        int32_t roomsCleared, GameServer::Common::Http::Clans::RunCompletionContext context) override;
    Runtime::Task<HttpResponse<TournamentHttp::ScoreTournamentClanLeaderboardResponse>> GetClanLeaderboardsAsync(
        std::optional<Runtime::Guid> clanId) override;
    // The real run start's steps with tournament 1; leaving the run submits its score to this
    // controller (MockScoreTournamentLeaveHandler, with the event bus, UI core and server time of
    // the service locator) before the lobby opens.
    void StartTournamentRun(GameServer::Common::Models::Shared::RunSettings runSettings, int32_t highScore,
                            int32_t roomsCleared, std::optional<int32_t> coinRushMultiplier,
                            const std::vector<int32_t>& roomRewards, Runtime::DateTime endDateTime) override;

    // The answers, as built for each call.
    TournamentHttp::ScoreTournamentResponse BuildResponse() const;
    TournamentModels::ScoreTournamentSeason BuildSeason() const;
    TournamentHttp::ScoreTournamentClanLeaderboardResponse BuildClanLeaderboard() const;
    GameServer::Common::Models::Shared::RunSettings BuildRunSettings() const;

private:
    std::optional<int32_t> Multiplier() const;

    MockAQBDataProvider m_data;
    ScoreTournamentController::Services m_runServices;
    std::function<Runtime::DateTime()> m_today;
    // Owns nothing: the leave handlers' weak hold on this controller, gone with it.
    std::shared_ptr<IScoreTournamentController> m_handle;
    bool m_actionable = false;
    std::optional<TournamentModels::ScoreTournamentSeason> m_season;
    // The last built answers, so that the accessors can hand out references.
    mutable std::optional<TournamentHttp::ScoreTournamentResponse> m_response;
    mutable std::optional<TournamentHttp::ScoreTournamentClanLeaderboardResponse> m_clans;
    mutable std::optional<TournamentModels::ScoreTournamentSeason> m_builtSeason;
};

}  // namespace Brask::Tezra::ScoreTournament
