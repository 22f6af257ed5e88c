/*
 * Checks that the slingshot installer puts a single controller behind both the controller and the
 * score multiplier interface. The container gets two costume fakes first, then the installer's
 * registrations, and everything must be in the builder before Build creates the scope that the
 * test resolves from.
 */
#include <gtest/gtest.h>

#include "game/orchestration/GameOrchestrationInstallers.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::GameStates {
namespace {

// The container's costume controller, which the costumes subsystem registers.
class FixedCostumes final : public ::Brask::Tezra::Costumes::ICostumeSetController {
public:
    // Answers are empty, false or 0 throughout, so costumes add nothing to the controller.
    std::vector<std::string> GetAllSetIds() override { return {}; }
    std::vector<std::string> GetAllAvailableBasicSetIds() override { return {}; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string&) override { return false; }
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string&) override { return false; }
    int32_t GetCompletedSetsCount() override { return 0; }
};

// The slingshot upgrades of the costume evolutions, which the costumes subsystem registers.
class NoUpgrades final : public ::Brask::Tezra::Costumes::ICostumeSlingshotUpgradeController {
public:
    int32_t EvolutionUpgradesCount() override { return 0; }
};

TEST(SlingshotInstallerTests, OneSlingshotControllerServesBothInterfaces) {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<FixedCostumes>()).As<::Brask::Tezra::Costumes::ICostumeSetController>();
    builder.RegisterInstance(std::make_shared<NoUpgrades>())
        .As<::Brask::Tezra::Costumes::ICostumeSlingshotUpgradeController>();
    Wirework::SlingshotInstaller().Install(builder);
    auto scope = builder.Build();

    auto controller = scope->Resolve<Player::ISlingshotController>();
    auto multiplier = scope->Resolve<Player::ISlingshotScoreMultiplier>();
    ASSERT_TRUE(controller && multiplier);
    // The pointers have different interface types, and one object may have a different address for
    // each of its bases. Casting both back to the concrete class makes them comparable.
    EXPECT_EQ(dynamic_cast<Player::SlingshotController*>(controller.get()),
              dynamic_cast<Player::SlingshotController*>(multiplier.get()));
    // Asking again must give the same object, so the registration is shared within the scope and
    // not made anew per request.
    EXPECT_EQ(scope->Resolve<Player::ISlingshotController>(), controller);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
