/*
 * Builds a small container around a recording logger and checks that initialising analytics sends
 * a single device report through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/telemetry/DeviceTelemetry.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

namespace {

namespace A = Brask::Tezra::Analytics;

class RecordingLogger final : public A::IAnalyticsLogger {
public:
    std::vector<std::string> events;
    // Holds the size of the latest event alone; the test can rely on it because it also requires
    // that exactly one event was logged.
    size_t fieldCount = 0;
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const A::AnalyticsFields& fields) override {
        events.push_back(eventName);
        fieldCount = fields.size();
    }
};

TEST(AnalyticsInitializer, StartingUpSendsTheDeviceReportOnce) {
    auto logger = std::make_shared<RecordingLogger>();
    Runtime::DI::ContainerBuilder builder;
    // Registered as an instance so that the test and the container share one logger, and the test
    // can read what was sent.
    builder.RegisterInstance(logger).As<A::IAnalyticsLogger>();
    builder.Register<Brask::Tezra::Telemetry::DeviceReporter>(Runtime::DI::Lifetime::Transient).AsSelf();
    builder.Register<A::AnalyticsInitializer>(Runtime::DI::Lifetime::Singleton).AsSelf();
    auto scope = builder.Build();

    Runtime::Task<void> started = scope->Resolve<A::AnalyticsInitializer>()->InitializeAsync();
    // No loop is driven here, so the report has to be sent before InitializeAsync returns.
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(logger->events, std::vector<std::string>{"player_device_status"});
    EXPECT_EQ(logger->fieldCount, 15u);
}

}  // namespace
