/*
 * Installs the UI services into a container and checks how they are shared. The container first
 * gets a crash reporter and a ticker of the test's own, then the installer's registrations, and is
 * built once. The test resolves services through their interfaces, compares the instances and
 * reads the breadcrumbs that reached the recording reporter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "ui/UIInstallers.h"
#include "ui/core/NotificationBadges.h"

namespace {

namespace Crumbs = Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs;
using namespace Brask::Tezra::UI;

// Keeps the message texts in call order and drops the category, so the test can compare the whole
// list at once.
class RecordingSdk final : public Crumbs::ICrashReporterSdk {
public:
    void AddBreadcrumb(const std::string& message, Crumbs::CrashReporterBreadcrumbsCategory) override {
        messages.push_back(message);
    }
    void CaptureMessage(const std::string&) override {}
    std::vector<std::string> messages;
};

class IdleTicker final : public Brask::Tezra::Commons::Tick::ITimeTicker {
public:
    Runtime::EventSource<>& OnTick() override { return tick; }
    bool IsTicking() const override { return false; }
    void StopTick() override {}
    void StartTick(float) override {}
    Runtime::Event<> tick;
};

TEST(UIInstallerTest, RegistersOneInstanceOfEachSharedServiceUnderItsInterfaces) {
    // The factory below captures this pointer, so the loggers write to the very object whose
    // messages the test reads at the end.
    auto sdk = std::make_shared<RecordingSdk>();
    Runtime::DI::ContainerBuilder builder;
    builder.Register<Crumbs::ICrashReporterSdk>([sdk](Runtime::DI::IObjectResolver&) { return sdk; },
                                                Runtime::DI::Lifetime::Singleton);
    builder.Register<IdleTicker>(Runtime::DI::Lifetime::Transient).As<Brask::Tezra::Commons::Tick::ITimeTicker>();
    Wirework::UIInstaller().Install(builder);
    auto container = builder.Build();

    auto tracker = container->Resolve<INotificationBadgeVisibilityTracker>();
    auto readOnly = container->Resolve<IReadOnlyNotificationBadgeVisibilityTracker>();
    ASSERT_NE(tracker, nullptr);
    // The two interfaces are different pointer types, so the tracker is converted to its read-only
    // base before the addresses are compared; equal addresses mean one object serves both.
    EXPECT_EQ(static_cast<IReadOnlyNotificationBadgeVisibilityTracker*>(tracker.get()), readOnly.get());
    EXPECT_EQ(container->Resolve<INotificationBadgeAnimationCoordinator>(),
              container->Resolve<INotificationBadgeAnimationCoordinator>());

    container->Resolve<Crumbs::IPopupLifecycleBreadcrumbLogger>()->TrackPopupShown("Shop");
    container->Resolve<Crumbs::IInteractionLayerBreadcrumbLogger>()->TrackInteractionLayerPushed("Map");
    EXPECT_EQ(sdk->messages, (std::vector<std::string>{"Popup show requested: Shop", "Interaction layer pushed: Map"}));
}

}  // namespace
