/*
 * Installs the clan climb services into a container and checks what comes out of it: which
 * interfaces lead to the same object, which services are shared and which are made anew. The
 * dependencies come from the fixture's doubles and from providers that hand out nothing; they are
 * registered first, then the installer runs, then the container is built. The container lives in
 * an inner block, so the test can also see that the service locator holds the installed services
 * during that block and is empty after it.
 */
#include "events/core/clan_climb/ClanClimbInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/clan_climb/ClanClimbBanner.h"
#include "events/core/clan_climb/ClanClimbClaimHandler.h"
#include "events/core/clan_climb/ClanClimbEvent.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/ClanClimbInfo.h"
#include "events/core/clan_climb/ClanClimbLeaderboard.h"
#include "events/core/clan_climb/ClanClimbProgressWidget.h"
#include "events/core/clan_climb/tests/ClanClimbTestSupport.h"
#include "events/core/controller/tests/ControllerTestSupport.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Events::ClanClimb::Testing {
namespace {

// Hands out no reward system: the test resolves services that depend on the provider but grants no
// rewards.
class ClanClimbInstallerTestsRewards final : public Rewards::IRewardSystemProvider {
public:
    std::shared_ptr<Rewards::IRewardSystem> Get() override { return nullptr; }
};

// The same for reward factories: the registration has to exist, its product is not needed here.
class ClanClimbInstallerTestsFactories final : public Rewards::IRewardFactoryProvider {
public:
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return nullptr; }
};

using ClanClimbInstallerTest = ClanClimbFixture;

TEST_F(ClanClimbInstallerTest, RegistersTheClanClimbAndPutsItsServicesOnTheLocatorWhileTheContainerLives) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(controller).AsSelf();
    // The cast turns the fixture's double into the interface type before it is registered, so it
    // is resolved by that interface. The session and the clan controller are handled the same way.
    builder.RegisterInstance(std::static_pointer_cast<Commons::ServerTime::IServerTime>(clock))
        .As<Commons::ServerTime::IServerTime>();
    builder.RegisterInstance(std::static_pointer_cast<Backend::Vantor::IVantorSession>(session))
        .As<Backend::Vantor::IVantorSession>();
    builder.RegisterInstance(std::static_pointer_cast<Social::IClanController>(clan)).As<Social::IClanController>();
    builder.RegisterInstance(std::make_shared<::Brask::Tezra::Events::Testing::EventsOnlyGateway>(nullptr))
        .As<Online::IApiGatewayClient>();
    builder.RegisterInstance(std::make_shared<ClanClimbInstallerTestsRewards>()).As<Rewards::IRewardSystemProvider>();
    builder.RegisterInstance(std::make_shared<ClanClimbInstallerTestsFactories>())
        .As<Rewards::IRewardFactoryProvider>();
    // A mapper without handlers and replacers is enough to construct the services, as no reward is
    // mapped in this test.
    builder.RegisterInstance(std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{}));
    builder.RegisterInstance(std::make_shared<Frameworks::Localization::LocalizationAdapter>())
        .As<Frameworks::Localization::ILocalizationAdapter>();
    // Must come before Build(), which turns the registrations collected so far into the container.
    ClanClimbInstaller().Install(builder);

    {
        // This is the test's only handle on the container, so leaving the block releases it and
        // the checks after the block see the locator afterwards.
        std::shared_ptr<Runtime::DI::LifetimeScope> container = builder.Build();
        auto liveEvent = container->Resolve<RezidEdUrereru::LiveEvents::ILiveEvent>();
        // Also guards the next check: two failed casts would both give null and compare equal.
        EXPECT_NE(std::dynamic_pointer_cast<ClanClimbEvent>(liveEvent), nullptr);
        // The two interfaces are different types, so both are cast to the concrete event before
        // their identity is compared.
        EXPECT_EQ(std::dynamic_pointer_cast<ClanClimbEvent>(
                      container->Resolve<RezidEdUrereru::LiveEvents::ILiveEventRewardsProvider>()),
                  std::dynamic_pointer_cast<ClanClimbEvent>(liveEvent));
        // Two resolves give one shared provider, whose progress all users then see, while the
        // widget factory is a new object on each resolve.
        EXPECT_EQ(container->Resolve<ClanClimbProvider>(), container->Resolve<ClanClimbProvider>());
        EXPECT_NE(container->Resolve<ClanClimbWidgetFactory>(), container->Resolve<ClanClimbWidgetFactory>());
        EXPECT_NE(container->Resolve<UI::Banner::ClanClimbBannerLauncher>(), nullptr);
        EXPECT_NE(container->Resolve<UI::LeaderboardPopup::ClanClimbEventPopupFactory>(), nullptr);
        EXPECT_NE(container->Resolve<ClanClimbClaimHandler>(), nullptr);
        EXPECT_NE(container->Resolve<UI::Info::ClanClimbInfoLauncher>(), nullptr);
        // Whether asked for by interface or by class, there must be one handler, or progress
        // reported through one would be missed by users of the other.
        EXPECT_EQ(std::static_pointer_cast<ClanClimbProgressHandler>(
                      container->Resolve<::Brask::Tezra::Events::IClanClimbProgressHandler>()),
                  container->Resolve<ClanClimbProgressHandler>());

        // The locator must hold the container's own instance, not a second one, so code using
        // either way works on the same state.
        EXPECT_EQ(::ServiceLocator<ClanClimbProvider>::Service(), container->Resolve<ClanClimbProvider>());
        EXPECT_EQ(::ServiceLocator<::Brask::Tezra::Events::IClanClimbProgressHandler>::Service(),
                  container->Resolve<::Brask::Tezra::Events::IClanClimbProgressHandler>());
        // Only checked for presence: the container makes a new factory on each resolve, so there
        // is no instance to compare with.
        EXPECT_NE(::ServiceLocator<ClanClimbWidgetFactory>::Service(), nullptr);

        // The gateway's clan climb client has no progress call: a fetch fails and says so.
        Run({MakeClanClimb(Phase::BeforeGrace)});
        TestSupport::ExpectLoggedErrors expected("could not be fetched");
        // The failure is carried by the task instead of being thrown from the call, and it is
        // there at once, without running any frames.
        Runtime::Task<void> fetch = container->Resolve<ClanClimbProvider>()->FetchAsync();
        ASSERT_TRUE(fetch.IsFaulted());
        // Waiting on the faulted task rethrows its error, which is how an awaiting caller would
        // meet it.
        EXPECT_ANY_THROW(fetch.Wait());
    }
    // The container is gone here. A pointer left behind would keep the old services reachable
    // after their scope has ended.
    EXPECT_EQ(::ServiceLocator<ClanClimbProvider>::Service(), nullptr);
    EXPECT_EQ(::ServiceLocator<::Brask::Tezra::Events::IClanClimbProgressHandler>::Service(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Events::ClanClimb::Testing
