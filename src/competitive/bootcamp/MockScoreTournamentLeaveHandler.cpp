/*
 * Ends a mock tournament run: Leave shows the loading screen, has Submit hand the score to the
 * controller, and then asks the event manager for the lobby. Submit reports problems by throwing,
 * and Leave turns those into a log line, so a failed submission does not stop the return. The
 * services, the end date and the weak controller reference are set in the constructor; after that
 * no method changes them.
 */
#include "competitive/bootcamp/MockScoreTournamentLeaveHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/run/RunServices.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "engine/Debug.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::ScoreTournament {

namespace {
constexpr const char* kLogTag = "[MockScoreTournamentLeaveHandler] ";
}

MockScoreTournamentLeaveHandler::MockScoreTournamentLeaveHandler(std::weak_ptr<IScoreTournamentController> controller,
                                                                 Runtime::DateTime endDate, Services services)
    : m_controller(std::move(controller)), m_endDate(endDate), m_services(std::move(services)) {
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    // Filled in once here and reused for each leave, so Leave can pass it on without a null check.
    if (!m_services.LobbyStateInfo) {
        m_services.LobbyStateInfo = std::make_shared<Competitive::DailyScoreChallengeStateInfo>(
            std::make_shared<Competitive::DailyScoreChallengeStateEventData>(std::nullopt),
            Competitive::ScoreTournamentStartScreenType::Lobby);
    }
}

std::optional<Runtime::Task<void>> MockScoreTournamentLeaveHandler::OnLeaveAsync(
    std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    return Leave(std::move(startRunInfo));
}

Runtime::Task<void> MockScoreTournamentLeaveHandler::Leave(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    // A null run info is tolerated here: the loading screen gets a null chapter, and Submit then
    // throws inside the try.
    std::shared_ptr<const Saga::ChapterDefinition> chapter =
        startRunInfo != nullptr ? startRunInfo->ChapterSettings : nullptr;
    if (m_services.UICore != nullptr) co_await m_services.UICore->ShowLoadingScreenAsync(chapter, false);
    try {
        co_await Submit(startRunInfo);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The score was not submitted: " + error.what());
    }
    m_services.EventManager->Send(
        GameStateChangeEventArgs(Code::System::GameState::DailyScoreChallengeLobby, m_services.LobbyStateInfo));
}

Runtime::Task<void> MockScoreTournamentLeaveHandler::Submit(std::shared_ptr<Run::StartRunInfo> startRunInfo) {
    auto run = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(startRunInfo);
    auto outcome = run ? std::dynamic_pointer_cast<GameStates::IScoreRunOutcome>(run->RunOutcome) : nullptr;
    // One check covers three cases: no run info, a run of another type, and an outcome that is not
    // a score outcome. Past it, run is known to be non-null.
    if (!outcome) throw Runtime::InvalidOperationException("The run outcome is not a score run outcome.");
    const auto& validator = run->RunValidator;
    if (!validator) throw Runtime::InvalidOperationException("The run has no run validator.");
    if (auto validation = validator->GetContext()) validation->RunOutcomeSuccessfulClaimed = true;

    GameServer::Common::Http::Clans::RunCompletionContext context;
    context.RunData = validator->GetEncodedData();
    context.Score = outcome->Score();
    context.Success = true;
    context.Ticket = Runtime::Guid{};
    // Strictly later, so a run left at the exact end date still submits; AQBScoreSubmissionHandler
    // compares with >= and sends nothing at that moment. The claimed flag above is set even when
    // this returns early.
    if (m_services.ServerTime->Now() > m_endDate) co_return;

    // Locked only after the date check, so a controller that has gone is no error once the
    // tournament has ended.
    std::shared_ptr<IScoreTournamentController> controller = m_controller.lock();
    if (!controller) throw Runtime::InvalidOperationException("The mock tournament controller has gone.");
    HttpResponse<TournamentHttp::ScoreTournamentScoreResponse> response =
        co_await controller->SetTournamentScoreAsync(outcome->RoomsCleared(), std::move(context));
    if (!response.IsSuccessful())
        Engine::Debug::LogWarning(std::string(kLogTag) + "The mock controller answered the score with an error.");
}

}  // namespace Brask::Tezra::ScoreTournament
