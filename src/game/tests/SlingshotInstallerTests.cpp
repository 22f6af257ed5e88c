#include <gtest/gtest.h>

#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "game/orchestration/GameOrchestrationInstallers.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::GameStates {
namespace {

TEST(SlingshotInstallerTests, OneSlingshotControllerServesBothInterfacesAndUpgradesAreMadeAnew) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::SlingshotInstaller().Install(builder);
    auto scope = builder.Build();

    auto controller = scope->Resolve<Player::ISlingshotController>();
    auto multiplier = scope->Resolve<Player::ISlingshotScoreMultiplier>();
    ASSERT_TRUE(controller && multiplier);
    EXPECT_EQ(dynamic_cast<Player::SlingshotController*>(controller.get()),
              dynamic_cast<Player::SlingshotController*>(multiplier.get()));
    EXPECT_EQ(scope->Resolve<Player::ISlingshotController>(), controller);

    auto upgrades = scope->Resolve<Costumes::ICostumeSlingshotUpgradeController>();
    ASSERT_TRUE(upgrades);
    EXPECT_NE(scope->Resolve<Costumes::ICostumeSlingshotUpgradeController>(), upgrades);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
