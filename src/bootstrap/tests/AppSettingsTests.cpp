/*
 * Runs the initializers that set frame rate, loading priority and screen sleep, and reads the
 * outcome back from the engine. The early ones take no configuration; the late one gets its
 * time-out from a fake provider and may replace what the early one set. Because the settings are
 * global, a test first moves a value away from the one it expects where a change has to be seen.
 */
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/engine/ScreenSleep.h"
#include "bootstrap/settings/ApplicationSettingsInitializer.h"
#include "bootstrap/settings/InitialScreenTimeoutInitializer.h"
#include "bootstrap/settings/ScreenTimeoutInitializer.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/Application.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Brask::Tezra::Bootstrap {
namespace {

using Configuration::ApplicationConfiguration;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The settings are engine-wide: each test starts from and restores the
// engine's defaults.
class AppSettingsTests : public ::testing::Test {
protected:
    // Restoring before the test as well as after it keeps a value left by other tests in the
    // process from reaching this one.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore() {
        Engine::Application::SetTargetFrameRate(-1);
        Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal);
        Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    }

    // Runs the late initializer with one configured value. It must finish within the call, since
    // nothing here steps frames; the result stays in the engine for the caller to read.
    static void RunScreenTimeout(int32_t configured) {
        ApplicationConfiguration configuration;
        configuration.ScreenTimeout = configured;
        ScreenTimeoutInitializer initializer(
            std::make_shared<FakeConfigurationDataProvider<ApplicationConfiguration>>(configuration));
        EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    }

    // Counts the errors of this test only, as the fixture is built anew for each one. Errors are
    // still passed on, so an expected one must also be declared.
    ClientCommonsTests::LogCapture log;
};

TEST_F(AppSettingsTests, EarlySettingsSetSixtyFramesLowLoadingAndTheDeviceSleepSetting) {
    // The fixture starts at the device setting, so the value is moved away first; otherwise the -2
    // below would hold without the initializer.
    Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    ApplicationSettingsInitializer settings;
    InitialScreenTimeoutInitializer initialTimeout;
    EXPECT_TRUE(settings.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(initialTimeout.InitializeAsync().IsCompletedSuccessfully());

    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::BackgroundLoadingPriority(), Engine::ThreadPriority::Low);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), -2);
    // The group is looked up by type, so the declaration is checked apart from the instances run
    // above.
    EXPECT_EQ(DeclarationOf(Runtime::TypeOf<ApplicationSettingsInitializer>()).Group,
              InitializationGroup::EarlyInitialization);
    EXPECT_EQ(DeclarationOf(Runtime::TypeOf<InitialScreenTimeoutInitializer>()).Group,
              InitializationGroup::EarlyInitialization);
}

TEST_F(AppSettingsTests, LateTimeoutAppliesTheConfiguredTimeout) {
    EXPECT_EQ(DeclarationOf(Runtime::TypeOf<ScreenTimeoutInitializer>()).Group,
              InitializationGroup::LateInitialization);

    // A default configuration carries the device setting, -2. The other accepted values, -1 and a
    // positive 30, reach the engine unchanged and log no error.
    RunScreenTimeout(ApplicationConfiguration{}.ScreenTimeout);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), -2);
    RunScreenTimeout(-1);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), -1);
    RunScreenTimeout(30);
    EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), 30);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(AppSettingsTests, LateTimeoutThatIsNoTimeoutFallsBackToTheDeviceSettingWithAnError) {
    // Each refused time-out is logged.
    TestSupport::ExpectLoggedErrors expected("is no sleep timeout");
    // The values lie around the accepted ones: 0 between -1 and the positive times, -3 just below
    // -2, and the smallest integer as the extreme.
    for (int32_t unusable : {0, -3, INT32_MIN}) {
        // Set again in each round, so that every fallback to -2 is a visible change and not left
        // over from the round before.
        Engine::ScreenSleep::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
        RunScreenTimeout(unusable);
        EXPECT_EQ(Engine::ScreenSleep::SleepTimeout(), -2) << unusable;
    }
    // One error for each of the three rounds, and the message names the refused number.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ScreenTimeout -3"));
}

// A null provider is refused in the constructor, before any initialization runs.
TEST_F(AppSettingsTests, LateTimeoutNeedsAProvider) {
    EXPECT_THROW(ScreenTimeoutInitializer(nullptr), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
