#pragma once
// Collects the metadata of a crash report: the game-state report and, when configured, the names
// of the latest analytics events. Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/diagnostics/CrashReportingConfig.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Analytics {
class IGameStateMetadataCollector;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

namespace Models {
struct ExceptionMetadata;
}
namespace Analytics {
class AnalyticsMetadataCollector;
}

class ICrashReportingMetadataProvider {
public:
    virtual ~ICrashReportingMetadataProvider() = default;
    virtual void SetConfig(const Config::CrashReportingConfig& config) = 0;
    virtual Runtime::Task<std::shared_ptr<Models::ExceptionMetadata>> GetExceptionMetadata() = 0;
};

class CrashReportingMetadataProvider final : public ICrashReportingMetadataProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Analytics::AnalyticsMetadataCollector>,
                                    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector>>;

    CrashReportingMetadataProvider(std::shared_ptr<Analytics::AnalyticsMetadataCollector> analyticsLogger,
                                   std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> gameStateCollector);

    // Also (re)creates the analytics queue when CollectAnalytics is set.
    void SetConfig(const Config::CrashReportingConfig& config) override;
    Runtime::Task<std::shared_ptr<Models::ExceptionMetadata>> GetExceptionMetadata() override;

private:
    std::shared_ptr<Analytics::AnalyticsMetadataCollector> m_analyticsLogger;
    std::shared_ptr<Tezra::Analytics::IGameStateMetadataCollector> m_gameStateCollector;
    Config::CrashReportingConfig m_config;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
