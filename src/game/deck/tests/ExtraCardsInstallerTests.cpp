/*
 * Installs the extra cards into a container and checks that the service locator holds the
 * rule-breaking effect exactly as long as the built scope: nothing before, the service inside the
 * block, and nothing again once the block's end destroys the scope.
 */
#include <gtest/gtest.h>

#include "commons/system/ServiceLocator.h"
#include "game/deck/DeckInstallers.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Cards::Wirework {
namespace {

TEST(ExtraCardsInstallerTests, TheRuleBreakingEffectReplacementIsInTheServiceLocatorWhileTheScopeLives) {
    ASSERT_EQ(::ServiceLocator<Run::VisualEffectRuleBreaking>::Service(), nullptr);
    {
        Runtime::DI::ContainerBuilder builder;
        ExtraCardsInstaller().Install(builder);
        auto scope = builder.Build();
        EXPECT_NE(::ServiceLocator<Run::VisualEffectRuleBreaking>::Service(), nullptr);
    }
    EXPECT_EQ(::ServiceLocator<Run::VisualEffectRuleBreaking>::Service(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Wirework
