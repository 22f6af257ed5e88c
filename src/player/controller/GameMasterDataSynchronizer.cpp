/*
 * Obtains configuration text through the app configuration provider and installs it as the new
 * master data. Both fetch-and-override methods go through FetchAppConfigData, whose bool answer
 * means that the cached text may be applied, and then through OverrideConfigData, which reads that
 * text from the cache. The minimum interval between fetches is itself part of the master data, so
 * an override can change how soon the next unforced fetch may go.
 */
#include "player/controller/GameMasterDataSynchronizer.h"

#include <utility>

#include "backend/vantor/IAppConfigProvider.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Player {

GameMasterDataSynchronizerConfigurationProvider::GameMasterDataSynchronizerConfigurationProvider(
    std::shared_ptr<IGameDataProvider> gameDataProvider)
    : m_gameDataProvider(std::move(gameDataProvider)) {}

Configuration::GameMasterDataSynchronizerConfiguration
GameMasterDataSynchronizerConfigurationProvider::GetConfiguration() {
    // Before the first set-up GameMasterData would raise, so the defaults are returned. Their
    // minimum of 0 seconds means the interval holds no early fetch back.
    if (!m_gameDataProvider->IsInitialized()) return {};
    return *m_gameDataProvider->GameMasterData()->GameMasterDataSynchronizerConfiguration;
}

GameMasterDataSynchronizer::GameMasterDataSynchronizer(
    std::shared_ptr<IGameDataProvider> gameDataProvider,
    std::shared_ptr<Backend::Vantor::IAppConfigProvider> appConfigProvider,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<IGameMasterDataSynchronizerConfigurationProvider> configurationProvider,
    std::shared_ptr<Backend::Vantor::ISessionManager> sessionManager,
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
    : m_gameDataProvider(std::move(gameDataProvider)),
      m_appConfigProvider(std::move(appConfigProvider)),
      m_serverTime(std::move(serverTime)),
      m_configurationProvider(std::move(configurationProvider)),
      m_sessionManager(std::move(sessionManager)),
      m_analyticsLogger(std::move(analyticsLogger)),
      m_sessionAnalytics(std::move(sessionAnalytics)) {}

bool GameMasterDataSynchronizer::HasCachedAppConfiguration() {
    return m_appConfigProvider->HasCachedAppConfiguration();
}

std::string GameMasterDataSynchronizer::CachedAppConfiguration() {
    return m_appConfigProvider->GetCachedAppConfiguration();
}

void GameMasterDataSynchronizer::FetchAppConfigData(std::function<void(bool)> onResult, bool forceFetchData) {
    // Force skips the login check but not the offline check: a forced call while offline still
    // ends here. This path leaves m_timeOfLastFetch alone, so loading the local copy does not
    // start the interval.
    if (m_sessionManager->IsOfflineModeOrSessionNotConnected() ||
        (!forceFetchData && !m_sessionManager->IsLoggedInToVantor())) {
        m_appConfigProvider->LoadLocalConfig();
        onResult(true);
        return;
    }
    if (!forceFetchData) {
        const int32_t minimumSeconds = m_configurationProvider->GetConfiguration().MinimumSecondsBetweenFetches;
        // With a minimum of 300, an unforced call 299.5 seconds after the last fetch began is
        // refused and one at 300 goes ahead, unless a fetch is still marked as running. The time
        // is stamped before the fetch starts, so its duration counts towards the interval.
        const double sinceLastFetch = (m_serverTime->Now() - m_timeOfLastFetch).TotalSeconds();
        if (m_isFetching || sinceLastFetch < minimumSeconds) {
            onResult(false);
            return;
        }
    }
    m_timeOfLastFetch = m_serverTime->Now();
    // Set before Fetch, because the callback clears it: if the callback ran inside Fetch, setting
    // the flag afterwards would leave it true and block every later unforced fetch.
    m_isFetching = true;
    // The fetch result is not looked at. Whatever the outcome, the caller is told to go on, and
    // OverrideConfigData then uses the text the provider has cached, or does nothing when there is
    // none.
    m_appConfigProvider->Fetch([this, onResult = std::move(onResult)](Backend::Vantor::FetchResult) {
        m_isFetching = false;
        onResult(true);
    });
}

Runtime::Task<bool> GameMasterDataSynchronizer::FetchAppConfigDataAsync(bool forceFetchData) {
    Runtime::TaskCompletionSource<bool> completion;
    // On the local and refused paths this callback runs before FetchAppConfigData returns, so the
    // result can be set before the task is handed out.
    FetchAppConfigData([completion](bool result) mutable { completion.TrySetResult(result); }, forceFetchData);
    return completion.Task();
}

void GameMasterDataSynchronizer::FetchAndOverrideAppConfigData(bool forceFetchData, std::string analyticsContext) {
    FetchAppConfigData(
        [this, analyticsContext = std::move(analyticsContext)](bool canApply) {
            if (canApply) OverrideConfigData(analyticsContext);
        },
        forceFetchData);
}

// The context is taken by value so that it lives in the coroutine frame; a reference could dangle
// by the time the co_await resumes.
Runtime::Task<void> GameMasterDataSynchronizer::FetchAndOverrideAppConfigDataAsync(bool forceFetchData,
                                                                                   std::string analyticsContext) {
    Runtime::Task<bool> fetch = FetchAppConfigDataAsync(forceFetchData);
    const bool canApply = co_await fetch;
    if (canApply) OverrideConfigData(analyticsContext);
}

void GameMasterDataSynchronizer::OverrideConfigData(const std::string& analyticsContext) {
    // With no cached text neither the override nor the analytics event takes place.
    if (!m_appConfigProvider->HasCachedAppConfiguration()) return;
    m_gameDataProvider->OverrideGameMasterDataWithJson(m_appConfigProvider->GetCachedAppConfiguration());
    LogOverrideConfigDataAnalytics(analyticsContext);
}

void GameMasterDataSynchronizer::LogOverrideConfigDataAnalytics(const std::string& analyticsContext) {
    Analytics::AnalyticsFields fields{{"context", analyticsContext}};
    m_sessionAnalytics->SetSessionData(fields);
    m_analyticsLogger->LogEvent("config_loaded", fields);
}

}  // namespace Brask::Tezra::Player
