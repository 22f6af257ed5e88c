#pragma once
// Orders the start-up times, longest first, and sends them as the analytics
// event "initialization_completed" when the master configuration asks for it:
// "context" the total, "description" every group and "details" the slowest
// initializers, each as name ":" whole milliseconds joined with ";".
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class ISessionAnalytics;
class IPlayerStateAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Bootstrap {

struct InitializationReport;

class InitializationReportLogger {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<InitializationConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::ISessionAnalytics>,
                   std::shared_ptr<Analytics::IPlayerStateAnalytics>, std::shared_ptr<Commons::Logging::IDebugLogger>,
                   std::shared_ptr<ConfigurationProvider>>;

    InitializationReportLogger(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                               std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                               std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                               std::shared_ptr<ConfigurationProvider> configurationProvider);
    virtual ~InitializationReportLogger();

    // Orders both maps of `report` in place, then sends the event if asked to.
    virtual void LogInitializationReport(InitializationReport& report);

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::Bootstrap
