/*
 * Checks a finished run, sends its score through the controller while the connecting popup is up,
 * and maps the answer to popup data. An empty result means that there is no submission to show:
 * the run counts as ended, or the response was an error and its popup has already been shown.
 * Broken preconditions and exceptions from the request reach the caller as exceptions instead.
 */
#include "competitive/bootcamp/ScoreSubmissionHandler.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "runtime/Exception.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::ScoreTournament {

AQBScoreSubmissionHandler::AQBScoreSubmissionHandler(Services services) : m_services(std::move(services)) {
    if (!m_services.ConnectingPopups) throw Runtime::ArgumentNullException("ConnectingPopups");
    if (!m_services.ErrorResponseHandler) throw Runtime::ArgumentNullException("ErrorResponseHandler");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("ServerTime");
    if (!m_services.Controller) throw Runtime::ArgumentNullException("Controller");
}

Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>> AQBScoreSubmissionHandler::HandleScoreSubmission(
    std::shared_ptr<GameStates::StartEventRunInfo> startEventRunInfo) {
    if (!startEventRunInfo) throw Runtime::ArgumentNullException("startEventRunInfo");
    const auto now = m_services.ServerTime->Now();
    // The end date comes from the run's metadata, where PlayTournamentRun stores it under the same
    // key and type; a change on one side needs the same change on the other.
    const auto* endDate = GameStates::TryGetMetadata<Runtime::DateTime>(startEventRunInfo->Metadata, "EndDate");
    // Without an end date the run counts as ended now.
    if (!endDate || now >= *endDate) co_return std::nullopt;

    auto outcome = std::dynamic_pointer_cast<GameStates::IScoreRunOutcome>(startEventRunInfo->RunOutcome);
    if (!outcome) throw Runtime::InvalidOperationException("The run outcome is not a score run outcome.");
    const auto& validator = startEventRunInfo->RunValidator;
    if (!validator) throw Runtime::InvalidOperationException("The run has no run validator.");
    if (auto validation = validator->GetContext()) validation->RunOutcomeSuccessfulClaimed = true;

    GameServer::Common::Http::Clans::RunCompletionContext context;
    context.RunData = validator->GetEncodedData();
    context.Success = true;
    context.Score = outcome->Score();
    context.Ticket = Runtime::Guid{};

    // Created only after the checks above, so a run that is rejected or too late never gets a
    // connecting popup.
    Commons::UI::ConnectingPopupHandler connecting(true, m_services.ConnectingPopups);
    std::optional<HttpResponse<TournamentHttp::ScoreTournamentScoreResponse>> response;
    std::exception_ptr failure;
    try {
        auto request = m_services.Controller->SetTournamentScoreAsync(outcome->RoomsCleared(), std::move(context));
        response = co_await std::move(request);
    } catch (...) {
        // co_await is not allowed inside a catch block, so the exception is kept here and rethrown
        // once the popup has been hidden.
        failure = std::current_exception();
    }
    // The popup has closed before any error popup shows.
    auto hide = connecting.HidePopupAsync();
    co_await std::move(hide);
    if (failure) std::rethrow_exception(failure);

    // Without a failure the request has assigned the response, so the optional holds a value from
    // here on.
    if (!response->IsSuccessful()) {
        auto shown = m_services.ErrorResponseHandler->ShowErrorAsync(*response->Error, false);
        co_await std::move(shown);
        co_return std::nullopt;
    }
    const auto& answer = response->Response;
    Competitive::AQBScoreSubmissionData data;
    data.NewPlayerCoinsAmount = answer.PlayerEagleCoins;
    data.CoinsRewarded = answer.RewardedEagleCoins;
    data.RewardMultiplier = answer.RewardMultiplier;
    data.RoomsClearedDelta = answer.RoomsClearedDelta;
    co_return data;
}

}  // namespace Brask::Tezra::ScoreTournament
