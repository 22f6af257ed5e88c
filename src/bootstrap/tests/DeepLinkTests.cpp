/*
 * Feeds deep-link URLs to a service and checks which query values it hands back. Links arrive by a
 * direct call, as the stored launch link read in Initialize, or as a live activation raised on the
 * application. A link that counts replaces the whole stored query, and one that does not leaves it
 * as it was. A lookup can thus give a value, nullopt for a key missing from the stored query, or
 * the empty text before any link has counted. The last test reaches the service through its
 * installer and a container.
 */
#include "bootstrap/deeplinks/DeepLinkInitializer.h"
#include "bootstrap/deeplinks/DeepLinkInstaller.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "bootstrap/ports/engine/ApplicationDeepLinks.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Brask::Tezra::Bootstrap {
namespace {

// The launch link is process-wide: every test starts and ends without one.
class DeepLinkServiceTests : public ::testing::Test {
protected:
    void SetUp() override { Engine::ApplicationDeepLinks::SetAbsoluteURL(""); }
    void TearDown() override { Engine::ApplicationDeepLinks::SetAbsoluteURL(""); }

    DeepLinkService service;
};

TEST_F(DeepLinkServiceTests, LiveOpsCardLinkGivesItsQueryValues) {
    service.OnDeepLinkActivated("tezra://liveopscard?eventType=Arena&x=1");
    EXPECT_EQ(service.GetKeyValue("eventType"), std::optional<std::string>("Arena"));
    EXPECT_EQ(service.GetKeyValue("x"), std::optional<std::string>("1"));
    // Keys are matched without regard to case, but a key absent from the query gives nullopt and
    // not the empty text.
    EXPECT_EQ(service.GetKeyValue("EVENTTYPE"), std::optional<std::string>("Arena"));
    EXPECT_EQ(service.GetKeyValue("feature"), std::nullopt);
}

TEST_F(DeepLinkServiceTests, BeforeAnyLinkEveryKeyGivesTheEmptyText) {
    EXPECT_EQ(service.GetKeyValue("eventType"), std::optional<std::string>(""));
    // Nothing follows the question mark, so this link stores no query. Had it stored an empty one,
    // the lookup would give nullopt.
    service.OnDeepLinkActivated("tezra://liveopscard?");
    EXPECT_EQ(service.GetKeyValue("eventType"), std::optional<std::string>(""));
}

TEST_F(DeepLinkServiceTests, LinksThatDoNotCountKeepThePreviousQuery) {
    service.OnDeepLinkActivated("tezra://liveopscard?eventType=Arena");
    // The first and last links have nothing after the question mark, the second has no question
    // mark, and the third has a query but leads to another host.
    for (const char* ignored : {"tezra://liveopscard?", "tezra://liveopscard", "tezra://shop?eventType=Clan",
                                "https://example.test/liveopscard/?"}) {
        service.OnDeepLinkActivated(ignored);
        EXPECT_EQ(service.GetKeyValue("eventType"), std::optional<std::string>("Arena")) << ignored;
    }
    // The new query replaces the old one instead of being merged into it, so eventType is gone.
    service.OnDeepLinkActivated("tezra://liveopscard?feature=Shop");
    EXPECT_EQ(service.GetKeyValue("eventType"), std::nullopt);
    EXPECT_EQ(service.GetKeyValue("feature"), std::optional<std::string>("Shop"));
}

TEST_F(DeepLinkServiceTests, OnlyTheTextBetweenTheFirstTwoQuestionMarksIsReadAndDecoded) {
    // The second question mark ends the query, which cuts off skin. The two eventType values are
    // joined by a comma in order, and both %20 and + decode to a space.
    service.OnDeepLinkActivated("tezra://liveopscard?eventType=Tower%20Climb&name=a+b&eventType=Arena?skin=Gold");
    EXPECT_EQ(service.GetKeyValue("eventType"), std::optional<std::string>("Tower Climb,Arena"));
    EXPECT_EQ(service.GetKeyValue("name"), std::optional<std::string>("a b"));
    EXPECT_EQ(service.GetKeyValue("skin"), std::nullopt);
}

TEST_F(DeepLinkServiceTests, EventParametersNeedAQuestionMarkThatIsNotLast) {
    struct Case {
        const char* url;
        bool expected;
    };
    for (const Case& c : {Case{"a?b", true}, Case{"??", true}, Case{"a?", false}, Case{"?", false}, Case{"abc", false},
                          Case{"", false}}) {
        EXPECT_EQ(DeepLinkService::HasEventParameters(c.url), c.expected) << c.url;
    }
}

TEST_F(DeepLinkServiceTests, InitializeTakesTheLaunchLinkThenFollowsActivationsUntilTheServiceGoes) {
    Engine::ApplicationDeepLinks::SetAbsoluteURL("tezra://liveopscard?eventType=Arena");
    // Held by pointer, apart from the fixture's service, so that the test can destroy it midway.
    auto listening = std::make_unique<DeepLinkService>();
    listening->Initialize();
    EXPECT_EQ(listening->GetKeyValue("eventType"), std::optional<std::string>("Arena"));

    Engine::ApplicationDeepLinks::Activate("tezra://liveopscard?eventType=BigDay");
    EXPECT_EQ(listening->GetKeyValue("eventType"), std::optional<std::string>("BigDay"));

    // Destroying the service must end its subscription; otherwise the activation below would call
    // into a dead object.
    listening.reset();
    EXPECT_FALSE(Engine::ApplicationDeepLinks::DeepLinkActivated().HasSubscribers());
    Engine::ApplicationDeepLinks::Activate("tezra://liveopscard?eventType=Clan");
}

TEST_F(DeepLinkServiceTests, InstallerGivesOneServiceAndAnEarlyInitializerThatInitializesIt) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::DeepLinkInstaller().Install(builder);
    auto scope = builder.Build();

    auto initializers = scope->ResolveAll<IAsyncInitializable>();
    ASSERT_EQ(initializers.size(), 1u);
    ASSERT_NE(dynamic_cast<DeepLinkInitializer*>(initializers[0].get()), nullptr);
    EXPECT_EQ(DeclarationOf(*initializers[0]).Group, InitializationGroup::EarlyInitialization);
    // Both lookups must give one instance, or the query stored by the initializer would be
    // invisible to whoever resolves the service later.
    EXPECT_EQ(scope->Resolve<DeepLinkService>(), scope->Resolve<DeepLinkService>());

    // The link is set after the container is built, so it is found only if it is read during
    // InitializeAsync and not on construction.
    Engine::ApplicationDeepLinks::SetAbsoluteURL("tezra://liveopscard?eventType=Arena");
    auto task = initializers[0]->InitializeAsync();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(scope->Resolve<DeepLinkService>()->GetKeyValue("eventType"), std::optional<std::string>("Arena"));
    scope->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
