/*
 * Implements start-up steps that set up the backend services, their logging, the version check and
 * performance telemetry. Each step has two halves: DescribeType annotates the type with its place
 * in the start-up order, and InitializeAsync does the work on services handed to the constructor.
 * The work is done synchronously and an already completed task is returned, except for telemetry,
 * which passes on its manager's task. Services that may be absent are resolved to null, and the
 * code that uses them handles that case.
 */
#include "backend/BackendInitializers.h"

#include <algorithm>

#include "backend/config/VersionInformation.h"
#include "backend/session/TEZRACloud.h"
#include "backend/telemetry/PerformanceTelemetry.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/LoggingConfiguration.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Backend::Initializers {

namespace {

// Turns an unregistered service into a null pointer: the local starts out null and the result of
// TryResolve is not needed. Use it only where the receiver accepts null.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

CloudInitializer::CloudInitializer(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud,
                                   std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation)
    : m_cloud(std::move(cloud)), m_versionInformation(std::move(versionInformation)) {
    // The check reads the member, because the parameter has already been moved from.
    if (!m_cloud) throw Runtime::ArgumentNullException("cloud");
    if (!m_versionInformation) throw Runtime::ArgumentNullException("versionInformation");
}

void CloudInitializer::DescribeType(Runtime::TypeDescription<CloudInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> CloudInitializer::InitializeAsync() {
    // Comes before Init, so the payment mode is already chosen when the SDK starts.
    m_cloud->SetPaymentMode(Commons::Vantor::PaymentMode::Real);
    m_cloud->Init(m_versionInformation->AppVersion());
    return Runtime::CompletedTask();
}

// Delegates to the constructor below. A missing configuration provider is allowed and becomes
// null, while the enabler goes through Resolve and is checked there.
VantorLoggingOverrideInitializer::VantorLoggingOverrideInitializer(Runtime::DI::IObjectResolver& resolver)
    : VantorLoggingOverrideInitializer(
          Optional<Commons::Configuration::IConfigurationDataProvider<Commons::Logging::LoggingConfiguration>>(
              resolver),
          resolver.Resolve<Commons::Logging::Vantor::VantorLoggerEnabler>()) {}

VantorLoggingOverrideInitializer::VantorLoggingOverrideInitializer(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Commons::Logging::LoggingConfiguration>>
        configurationProvider,
    std::shared_ptr<Commons::Logging::Vantor::VantorLoggerEnabler> vantorLoggerEnabler)
    : m_configurationProvider(std::move(configurationProvider)), m_vantorLoggerEnabler(std::move(vantorLoggerEnabler)) {
    if (!m_vantorLoggerEnabler) throw Runtime::ArgumentNullException("vantorLoggerEnabler");
}

void VantorLoggingOverrideInitializer::DescribeType(Runtime::TypeDescription<VantorLoggingOverrideInitializer>& type) {
    // The order matters because InitializeAsync reads the configuration once; a value that arrives
    // later would not be applied.
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> VantorLoggingOverrideInitializer::InitializeAsync() {
    if (m_configurationProvider) {
        const auto configuration = m_configurationProvider->GetConfiguration();
        // Tests whether a value is present, not whether it is true. A configured false therefore
        // reaches SetEnabled and turns the logger off, while no value leaves it as it was.
        if (configuration.EnableVantorLoggerOverride) {
            m_vantorLoggerEnabler->SetEnabled(*configuration.EnableVantorLoggerOverride);
        }
    }
    return Runtime::CompletedTask();
}

// Only the asset loader may be missing; the version information is required and checked in the
// constructor below.
VersionInformationInitializer::VersionInformationInitializer(Runtime::DI::IObjectResolver& resolver)
    : VersionInformationInitializer(resolver.Resolve<Commons::Vantor::VersionInformation>(),
                                    Optional<Platform::ICloudAssetLoader>(resolver)) {}

VersionInformationInitializer::VersionInformationInitializer(
    std::shared_ptr<Commons::Vantor::VersionInformation> versionInformation,
    std::shared_ptr<Platform::ICloudAssetLoader> cloudAssetLoader)
    : m_versionInformation(std::move(versionInformation)), m_cloudAssetLoader(std::move(cloudAssetLoader)) {
    if (!m_versionInformation) throw Runtime::ArgumentNullException("versionInformation");
}

void VersionInformationInitializer::DescribeType(Runtime::TypeDescription<VersionInformationInitializer>& type) {
    // The check reads the server's record from the asset cache, so it waits for the required
    // downloads. Both annotations apply: the step also runs after the login.
    type.Annotate(Bootstrap::InitializeAfter<StartScreen::Initializers::RequiredAssetsDownloadInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> VersionInformationInitializer::InitializeAsync() {
    // Passes a borrowed pointer, null when no loader is registered; this object keeps the
    // ownership.
    m_versionInformation->Initialize(m_cloudAssetLoader.get());
    VerifyAssetVersion();
    return Runtime::CompletedTask();
}

// Compares the application version with the versions the server data was made for. Every outcome
// returns normally, so start-up goes on after a mismatch too.
void VersionInformationInitializer::VerifyAssetVersion() {
    static constexpr const char* Failed = "VersionInformation verification failed. ";
    // Anything derived from std::exception, such as a failing load, becomes a log line with the
    // same prefix as a mismatch.
    try {
        // Without a loader, a default-constructed record goes through the same checks as a loaded
        // one.
        const auto information = m_cloudAssetLoader
                                     ? m_cloudAssetLoader->LoadFromCache<Commons::Vantor::ServerVersionInformation>(
                                           Commons::Vantor::ServerVersionInformation::AssetName)
                                     : Commons::Vantor::ServerVersionInformation();
        // No list means there is nothing to compare, so this is not an error. A list that is
        // present but empty differs: it matches no version and is logged as a mismatch.
        if (!information.TargetAppVersions) return;
        const auto& targets = *information.TargetAppVersions;
        const std::string app = m_versionInformation->AppVersion();
        // The match is on the exact text: "1.2" does not match an entry "1.2.0".
        if (std::find(targets.begin(), targets.end(), app) != targets.end()) return;
        std::string joined;
        // The separator goes in front of each entry but the first, so "1.2" and "1.3" become "1.2,
        // 1.3".
        for (const std::string& target : targets) joined += (joined.empty() ? "" : ", ") + target;
        Engine::Debug::LogError(std::string(Failed) + "Mismatching version numbers! App: " + app +
                                "  Server: " + joined);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(Failed) + error.what());
    }
}

void GamePerformanceInitializer::DescribeType(Runtime::TypeDescription<GamePerformanceInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

GamePerformanceInitializer::GamePerformanceInitializer(
    std::shared_ptr<::Brask::Performance::Telemetry::IGamePerformanceManager> gamePerformanceManager)
    : m_gamePerformanceManager(std::move(gamePerformanceManager)) {}

Runtime::Task<void> GamePerformanceInitializer::InitializeAsync() {
    // Hands back the manager's own task, so this step is complete only when the manager is.
    return m_gamePerformanceManager->InitializeAsync();
}

void BackendSessionInitializer::DescribeType(Runtime::TypeDescription<BackendSessionInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

// Holds no services and does no work, yet still takes its place in the late group.
Runtime::Task<void> BackendSessionInitializer::InitializeAsync() { return Runtime::CompletedTask(); }

void VantorCustomCriteriaInitializer::DescribeType(Runtime::TypeDescription<VantorCustomCriteriaInitializer>& type) {
    // Puts the report in the group for player authentication, not in the early group where the SDK
    // is initialised.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

VantorCustomCriteriaInitializer::VantorCustomCriteriaInitializer(
    std::shared_ptr<Commons::Vantor::TEZRACloud> cloud,
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environment)
    : m_cloud(std::move(cloud)), m_environment(std::move(environment)) {
    if (!m_cloud) throw Runtime::ArgumentNullException("cloud");
    if (!m_environment) throw Runtime::ArgumentNullException("environment");
}

Runtime::Task<void> VantorCustomCriteriaInitializer::InitializeAsync() {
    const std::string environment = m_environment->GetEnvironment();
    // An empty name leaves the profile field untouched instead of overwriting it with an empty
    // string.
    if (!environment.empty()) {
        // The name is wrapped as a JSON string, since profile fields are passed as JSON values.
        m_cloud->SetProfileField(EnvironmentCriterion, Runtime::Json::JsonValue(nlohmann::ordered_json(environment)));
    }
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Backend::Initializers
