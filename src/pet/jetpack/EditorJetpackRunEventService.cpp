/*
 * Wraps ready-made records in tasks that are already complete, so code that waits for a server
 * answer carries on without a server. A call with no offline answer throws from the call itself
 * instead of returning a failed task, so the caller cannot handle it as a server error.
 */
#include "pet/jetpack/EditorJetpackRunEventService.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Pet::Jetpack {

namespace {

namespace Models = GameServer::Common::Models::Events::JetpackRun;

// Fills in the response and leaves the error unset, so callers take their success path.
template <class T>
Online::RestTask<T> Answer(T response) {
    Online::HttpResponse<T> answer;
    answer.Response = std::move(response);
    return BraskTask<Online::HttpResponse<T>>::FromResult(std::move(answer));
}

// Built anew for each call and never counted down: a completed run reports 3 remaining retries
// again.
Models::JetpackRunAttemptState FreshAttempts() {
    Models::JetpackRunAttemptState attempts;
    attempts.RemainingRetries = 3;
    return attempts;
}

// Completes the sentence with the caller's words, such as "has no respawn.". Being noreturn, it
// lets the methods below end without a return statement although they promise a task.
[[noreturn]] void Offline(const char* call) {
    throw Runtime::NotImplementedException(std::string("The offline jetpack run has no ") + call + ".");
}

}  // namespace

// The event id is ignored, so every event shows the same progress.
Online::RestTask<Online::JetpackHttp::JetpackRunProgressResponse> EditorJetpackRunEventService::GetProgress(
    Runtime::Guid) {
    Models::JetpackRunLeaderboardEntry entry;
    entry.SetPlayerId(m_playerId);
    entry.Score = 400;
    entry.HatchlingLevel = 1;
    entry.HatchlingName = "Mock Hatchling";
    Models::JetpackRunProgress progress;
    progress.AttemptState = FreshAttempts();
    // Each leaderboard gets its own copy of the single entry.
    progress.GlobalLeaderboard = {entry};
    progress.LocalLeaderboard = {entry};
    progress.ScoreHighscore = 1;
    progress.DistanceHighscore = 1;
    progress.IsRewardClaimed = false;
    Online::JetpackHttp::JetpackRunProgressResponse response;
    response.Progress = std::move(progress);
    return Answer(std::move(response));
}

Online::RestTask<Online::JetpackHttp::JetpackRunStartResponse> EditorJetpackRunEventService::Start(Runtime::Guid) {
    Models::JetpackRunStartContext context;
    context.HatchlingName = "HatchlingName";
    context.HatchlingLevel = 1;
    Online::JetpackHttp::JetpackRunStartResponse response;
    response.Context = std::move(context);
    return Answer(std::move(response));
}

// The reported result is not kept: a later GetProgress still shows a score of 400 and highscores
// of 1.
Online::RestTask<Online::JetpackHttp::JetpackRunCompleteResponse> EditorJetpackRunEventService::Complete(
    Runtime::Guid, const Online::JetpackHttp::JetpackRunCompleteRequest&) {
    Online::JetpackHttp::JetpackRunCompleteResponse response;
    response.AttemptState = FreshAttempts();
    return Answer(std::move(response));
}

Online::RestTask<std::string> EditorJetpackRunEventService::Claim(Runtime::Guid) { Offline("reward claim"); }

Online::RestTask<std::string> EditorJetpackRunEventService::Clear(Runtime::Guid, Runtime::Guid) {
    Offline("progress reset");
}

Online::RestTask<Online::JetpackHttp::JetpackRunRespawnResponse> EditorJetpackRunEventService::Respawn(
    Runtime::Guid, const Online::JetpackHttp::JetpackRunRespawnRequest&) {
    Offline("respawn");
}

Online::RestTask<Online::JetpackHttp::JetpackRunResetRetriesResponse> EditorJetpackRunEventService::ResetRetries(
    Runtime::Guid) {
    Offline("retry reset");
}

}  // namespace Brask::Tezra::Pet::Jetpack
