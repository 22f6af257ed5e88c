/*
 * Reads the offline-mode configuration from the source available at the time of the call, repairs
 * unusable time-outs, and shows the two forms of the offline popup. Get reads afresh on each call
 * and keeps nothing, so its answer can change once the game data are initialized. Reading and
 * validating are separate steps, which puts both sources through the same checks.
 */
#include "backend/config/OfflineMode.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "backend/config/AppConfigProvider.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Vantor {

namespace {

// Infinity would pass the comparison with 0, hence the finite test. Refused names gather in one
// list: two bad login values give "VantorLoginTimeout.LongTimeout,
// VantorLoginTimeout.ShortTimeout".
void Check(float& value, float fallback, const std::string& name, std::string& refused) {
    if (std::isfinite(value) && value > 0.0f) return;
    refused += (refused.empty() ? "" : ", ") + name;
    value = fallback;
}

void CheckPair(TimeoutConfiguration& pair, const std::string& name, std::string& refused) {
    Check(pair.LongTimeout, TimeoutConfiguration::DefaultLongTimeout, name + ".LongTimeout", refused);
    Check(pair.ShortTimeout, TimeoutConfiguration::DefaultShortTimeout, name + ".ShortTimeout", refused);
}

template <class T>
std::shared_ptr<T> OfflineModeOptional(Runtime::DI::IObjectResolver& resolver) {
    // The pointer starts out null, and Read takes a null service as not available.
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

OfflineModeConfigurationProvider::OfflineModeConfigurationProvider(Runtime::DI::IObjectResolver& resolver)
    : OfflineModeConfigurationProvider(
          resolver.Resolve<IAppConfigProvider>(),
          OfflineModeOptional<Stagebind::IGameDataProviderInitializationStateProvider>(resolver),
          OfflineModeOptional<Configuration::IConfigurationDataProvider<OfflineModeConfiguration>>(resolver)) {}

OfflineModeConfigurationProvider::OfflineModeConfigurationProvider(
    std::shared_ptr<IAppConfigProvider> appConfigProvider,
    std::shared_ptr<Stagebind::IGameDataProviderInitializationStateProvider> gameDataState,
    std::shared_ptr<Configuration::IConfigurationDataProvider<OfflineModeConfiguration>> masterConfiguration)
    : m_appConfigProvider(std::move(appConfigProvider)),
      m_gameDataState(std::move(gameDataState)),
      m_masterConfiguration(std::move(masterConfiguration)) {
    if (!m_appConfigProvider) throw Runtime::ArgumentNullException("appConfigProvider");
}

OfflineModeConfiguration OfflineModeConfigurationProvider::Get() { return Validated(Read()); }

OfflineModeConfiguration OfflineModeConfigurationProvider::Read() {
    // Both services must be present and the game data initialized; otherwise the app configuration
    // is used. This branch stands outside the try block, so an exception from the master
    // configuration reaches the caller of Get.
    if (m_gameDataState && m_masterConfiguration && m_gameDataState->IsInitialized()) {
        return m_masterConfiguration->GetConfiguration();
    }
    try {
        std::string text = m_appConfigProvider->GetCachedAppConfiguration();
        if (text.empty()) {
            // The local copy is loaded only when nothing is cached. The text is a copy, so it has
            // to be fetched again after the load.
            m_appConfigProvider->LoadLocalConfig();
            text = m_appConfigProvider->GetCachedAppConfiguration();
        }
        if (text.empty()) return OfflineModeConfiguration();
        const auto json = nlohmann::ordered_json::parse(text);
        // Starts from the defaults, which stay as they are when the member is missing or null. A
        // document that is just null also gives the defaults, without a log entry.
        OfflineModeConfiguration configuration;
        if (json.is_object()) {
            const auto member = json.find(AppConfigMember);
            if (member != json.end() && !member->is_null()) Runtime::Json::ReadInto(*member, configuration);
        } else if (!json.is_null()) {
            // Thrown for an array, number or string at the top level; the handler below logs it
            // and returns the defaults.
            throw Runtime::FormatException("The app configuration is not a JSON object.");
        }
        return configuration;
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
        return OfflineModeConfiguration();
    }
}

// Each value is judged on its own: a pair of 0 s long and 8 s short becomes 30 s and 8 s. The
// argument is a copy, so the caller's configuration stays unchanged.
OfflineModeConfiguration OfflineModeConfigurationProvider::Validated(OfflineModeConfiguration configuration) {
    std::string refused;
    CheckPair(configuration.VantorLoginTimeout, "VantorLoginTimeout", refused);
    CheckPair(configuration.VantorAssetsTimeout, "VantorAssetsTimeout", refused);
    CheckPair(configuration.GameServerTimeout, "GameServerTimeout", refused);
    if (!refused.empty()) {
        Engine::Debug::LogError("[OfflineModeConfigurationProvider] Time-outs must be above 0 s; defaults used for " +
                                refused);
    }
    return configuration;
}

GUIOfflinePopupFactory::GUIOfflinePopupFactory(std::shared_ptr<IOfflinePopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {
    if (!m_popupStack) throw Runtime::ArgumentNullException("popupStack");
}

Runtime::Task<void> GUIOfflinePopupFactory::ShowUnrecoverableOfflinePopupAsync() {
    auto stack = m_popupStack;
    co_await stack->ShowOfflinePopup(OfflinePopupContext{true, true});
    // Reached only if the popup closes after all. The throw faults the task, so an awaiting caller
    // cannot carry on as if the connection were back.
    throw Runtime::InvalidOperationException("Should not be able to close the Unrecoverable Offline Popup");
}

Runtime::Task<void> GUIOfflinePopupFactory::ShowOfflinePopupWithRetryAsync() {
    auto stack = m_popupStack;
    co_await stack->ShowOfflinePopup(OfflinePopupContext{true, false});
}

}  // namespace Brask::Tezra::Commons::Vantor
