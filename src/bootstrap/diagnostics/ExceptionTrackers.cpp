/*
 * Passes a reported error on to the event bus and the game server, and gives the crash service the
 * context for its reports. Trackers are driven through Initialize and TrackExceptionAsync; the
 * base class makes both do nothing, so each tracker overrides just the one it needs. The analytics
 * tracker finishes its work before it returns, while the game-server tracker is a coroutine that
 * waits for its post. The trackers hold no state in common here.
 */
#include "bootstrap/diagnostics/ExceptionTrackers.h"

#include <map>

#include "bootstrap/diagnostics/AnonymisedPlayerIdProvider.h"
#include "bootstrap/diagnostics/CrashModels.h"
#include "bootstrap/diagnostics/CrashReportedEventArgs.h"
#include "bootstrap/diagnostics/CrashService.h"
#include "bootstrap/ports/backend/VantorSession.h"
#include "bootstrap/ports/server/ServerEnvironmentProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/server/ReportingClient.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

Runtime::Task<void> ExceptionTrackerBase::TrackExceptionAsync(std::shared_ptr<const Models::WrappedException>,
                                                              std::shared_ptr<const Models::ExceptionMetadata>) {
    // Already completed, so a tracker that only sets up context can be awaited like the others.
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics {

namespace {
// The first `limit` characters of UTF-8 text, counted as the platform counts them (UTF-16 code
// units, so a character outside the basic plane counts two), never splitting a character: a cut
// mid-sequence would make text that the analytics' JSON writer refuses.
std::string CutToCharacters(const std::string& text, size_t limit) {
    // With limit 2, "a" followed by a four-byte character gives units 1 and at 1; then 1 + 2
    // exceeds 2 and just "a" comes back. With limit 3 both fit, and five bytes are returned.
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8) length = 4;
        else if (lead >= 0xE0 && lead < 0xF0) length = 3;
        else if (lead >= 0xC0 && lead < 0xE0) length = 2;
        const size_t width = length == 4 ? 2 : 1;
        // Stopping before the advance keeps `at` on the start of a sequence. The second test drops
        // a last sequence that the end of the text cuts short.
        if (units + width > limit || at + length > text.size()) break;
        units += width;
        at += length;
    }
    return text.substr(0, at);
}
}  // namespace

TezraAnalyticsExceptionTracker::TezraAnalyticsExceptionTracker(
    std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> gameStateCollector)
    : m_eventManager(std::move(eventManager)), m_gameStateCollector(std::move(gameStateCollector)) {}

// Not a coroutine: the event is sent before the call returns, and an error thrown on the way
// leaves the call itself, not the returned task.
Runtime::Task<void> TezraAnalyticsExceptionTracker::TrackExceptionAsync(
    std::shared_ptr<const Models::WrappedException> e, std::shared_ptr<const Models::ExceptionMetadata>) {
    CrashReportedEventArgs args;
    args.Message = e->Message();
    args.StackTrace = CutToCharacters(e->StackTrace(), STACKTRACE_LIMIT);
    // The game state is read from the collector at the time of tracking; the metadata argument is
    // not used.
    args.IsInRun = m_gameStateCollector->IsInRun();
    args.CurrentGameState = m_gameStateCollector->CurrentGameState();
    args.CurrentApplicationState = m_gameStateCollector->CurrentApplicationState();
    args.PopupStack = m_gameStateCollector->PopupStack();
    args.EventQueue = m_gameStateCollector->EventQueue();
    m_eventManager->Send(args);
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Analytics

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService {

CrashServiceExceptionTracker::CrashServiceExceptionTracker(
    std::shared_ptr<ICrashService> crashService,
    std::shared_ptr<Online::IServerEnvironmentProvider> serverEnvironmentProvider,
    std::shared_ptr<AnonymisedPlayerIdProvider> anonymisedPlayerIdProvider)
    : m_crashService(std::move(crashService)),
      m_serverEnvironmentProvider(std::move(serverEnvironmentProvider)),
      m_anonymisedPlayerIdProvider(std::move(anonymisedPlayerIdProvider)) {}

void CrashServiceExceptionTracker::Initialize() {
    if (m_serverEnvironmentProvider)
        m_crashService->SetCustomKey(ServerEnvironmentKey, m_serverEnvironmentProvider->Get());
    else
        Engine::Debug::LogWarning(
            "[CrashServiceExceptionTracker] No server environment provider: crash reports "
            "carry no server environment");
    const std::string userId = m_anonymisedPlayerIdProvider->Get();
    // Skipping an empty id leaves the crash service's user id as it was.
    if (!userId.empty()) m_crashService->SetUserId(userId);
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::CrashService

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer {

GameServerExceptionTracker::GameServerExceptionTracker(
    std::shared_ptr<Server::Client::IReportingClientProvider> clientProvider,
    std::shared_ptr<Backend::IOfflineModeState> offlineMode)
    : m_clientProvider(std::move(clientProvider)), m_offlineMode(std::move(offlineMode)) {}

// Both pointers are taken by value, so the coroutine keeps the error and its metadata alive while
// the post is pending.
Runtime::Task<void> GameServerExceptionTracker::TrackExceptionAsync(
    std::shared_ptr<const Models::WrappedException> e, std::shared_ptr<const Models::ExceptionMetadata> metadata) {
    // Tested before the client, so going offline completes quietly even when no reporting client
    // is registered.
    if (m_offlineMode && m_offlineMode->IsOfflineMode()) co_return;
    // Absent analytics data becomes an empty string, so both keys are present in every post.
    std::map<std::string, std::string> data{
        {"AnalyticsData", metadata->AnalyticsData.value_or(std::string())},
        {"GameStateData", metadata->GameStateData},
    };
    if (!m_clientProvider) throw Runtime::InvalidOperationException("No game-server reporting client is registered");
    auto client = m_clientProvider->GetReportingClient();
    co_await client->ReportErrorAsync(e->Message(), e->StackTrace(), std::move(data));
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Trackers::GameServer
