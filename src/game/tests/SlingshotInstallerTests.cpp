#include <gtest/gtest.h>

#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "game/orchestration/GameOrchestrationInstallers.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::GameStates {
namespace {

// The container's costume controller, which the costumes subsystem registers.
class FixedCostumes final : public ::Brask::Tezra::Costumes::ICostumeSetController {
public:
    std::vector<std::string> GetAllSetsCloned() override { return {}; }
    std::vector<std::string> GetAllAvailableBasicSets() override { return {}; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string&) override { return false; }
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string&) override { return false; }
    int32_t GetCompletedSetsCount() override { return 0; }
};

// The player's costume section, which the player state registers.
class CostumeSection final
    : public Commons::Persistence::IPersistentDataProvider<::Brask::Tezra::Costumes::PersistentCostumeData> {
public:
    std::shared_ptr<::Brask::Tezra::Costumes::PersistentCostumeData> Value() const override { return nullptr; }
};

TEST(SlingshotInstallerTests, OneSlingshotControllerServesBothInterfacesAndUpgradesAreMadeAnew) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<FixedCostumes>()).As<::Brask::Tezra::Costumes::ICostumeSetController>();
    builder.RegisterInstance(std::make_shared<CostumeSection>())
        .As<Commons::Persistence::IPersistentDataProvider<::Brask::Tezra::Costumes::PersistentCostumeData>>();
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
