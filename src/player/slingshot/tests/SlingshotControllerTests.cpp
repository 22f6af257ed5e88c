/*
 * Tests the slingshot level arithmetic and the factory that assembles a controller for another
 * player. Hand-written fakes stand in for the costume controller, the upgrade counter and the
 * manifest, with fixed counts chosen so that the resulting level reveals which fake was used. The
 * factory finds the manifest through the service locator, which is shared by the whole process, so
 * the fixture registers it before each of its tests and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "player/controller/SocialManager.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra;
using Player::SlingshotController;
using Player::SlingshotControllerFactory;

// A costume controller over given sets: `qualifying` count for the slingshot, `completed` sets are
// owned whole.
class SetCostumes final : public Costumes::ICostumeSetController {
public:
    std::vector<std::string> GetAllSetIds() override { return available; }
    // Both set lists answer with the same names; the slingshot code asks for this one.
    std::vector<std::string> GetAllAvailableBasicSetIds() override { return available; }
    bool HatSetIsIncludedForSlingshotUpgrades(const std::string& setId) override {
        return std::find(qualifying.begin(), qualifying.end(), setId) != qualifying.end();
    }
    void OnPlayerDataReset() override {}
    bool IsEntireBasicSetOwned(const std::string&) override { return false; }
    int32_t GetCompletedSetsCount() override { return completed; }

    std::vector<std::string> available;
    std::vector<std::string> qualifying;
    int32_t completed = 0;
};

// An upgrade counter with a fixed answer.
class Upgrades final : public Costumes::ICostumeSlingshotUpgradeController {
public:
    explicit Upgrades(int32_t count) : count(count) {}
    int32_t EvolutionUpgradesCount() override { return count; }
    int32_t count;
};

// Records what it is asked to build.
class Manifest final : public Costumes::ICostumeManifestController {
public:
    bool ContainsBirdIdInManifest(const Costumes::CostumePartId&) override { return true; }
    std::vector<std::string> GetBirdIdsInManifest(const std::string&) override { return {}; }
    std::shared_ptr<Costumes::ICostumeSetController> CreateCostumeController(const Player::TEZRAUser& user) override {
        // The id tells the test whom a controller was made for; a user without an id is recorded
        // as an empty string.
        createdFor.push_back(user.PlayerId.value_or(""));
        auto made = std::make_shared<SetCostumes>();
        // Differs from the 2 completed sets of the controller the test passes in, so the level
        // shows which of the two was used.
        made->completed = 4;
        return made;
    }
    std::shared_ptr<Costumes::ICostumeSlingshotUpgradeController> CreateSlingshotUpgradeController(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Costumes::PersistentCostumeData>> costumeData)
        override {
        // Keeps the section the provider serves, so the test can compare it by pointer with the
        // user's own.
        dataGiven.push_back(costumeData->Value());
        return std::make_shared<Upgrades>(1);
    }
    std::vector<std::string> createdFor;
    std::vector<std::shared_ptr<Costumes::PersistentCostumeData>> dataGiven;
};

TEST(SlingshotController, TheLevelAndMultiplierCountCompletedSetsAndClaimedUpgrades) {
    auto costumes = std::make_shared<SetCostumes>();
    costumes->completed = 3;
    costumes->available = {"Royal", "Pirate", "Chef"};
    // "Unreleased" qualifies but is not available, and "Pirate" is available but does not qualify.
    // Neither may count, which leaves Royal and Chef.
    costumes->qualifying = {"Royal", "Chef", "Unreleased"};
    SlingshotController slingshot(costumes, std::make_shared<Upgrades>(2));
    EXPECT_EQ(slingshot.SlingshotLevel(), 5);
    EXPECT_EQ(slingshot.GetScoreMultiplierForCurrentLevel(), 5);
    EXPECT_FLOAT_EQ(slingshot.GetMaxScoreMultiplier(), 2.0f) << "available sets that qualify, owned or not";
    EXPECT_THROW(SlingshotController(nullptr, std::make_shared<Upgrades>(0)), Runtime::ArgumentNullException);
}

class SlingshotFactory : public ::testing::Test {
protected:
    // The member below is initialized before this body runs, so the locator receives a finished
    // manifest.
    SlingshotFactory() { ::ServiceLocator<Costumes::ICostumeManifestController>::SetService(manifest); }
    // Without this the manifest would stay registered after the test, and the case that expects
    // none would no longer throw.
    ~SlingshotFactory() override { ::ServiceLocator<Costumes::ICostumeManifestController>::SetService(nullptr); }
    std::shared_ptr<Manifest> manifest = std::make_shared<Manifest>();
};

TEST_F(SlingshotFactory, AnotherPlayersSlingshotReadsThatPlayersCostumesAndUsesAGivenController) {
    Player::TEZRAUser user("p-2");
    user.CostumeData = std::make_shared<Costumes::PersistentCostumeData>();
    auto given = std::make_shared<SetCostumes>();
    given->completed = 2;

    auto withGiven = SlingshotControllerFactory::CreateSlingshotController(user, given);
    // 2 completed sets of the given controller plus the 1 upgrade of the fake manifest.
    EXPECT_EQ(withGiven->SlingshotLevel(), 3);
    EXPECT_TRUE(manifest->createdFor.empty()) << "a given costume controller is used, no other is made";

    auto made = SlingshotControllerFactory::CreateSlingshotController(user, nullptr);
    // 4 completed sets of the controller the manifest made plus 1 upgrade.
    EXPECT_EQ(made->SlingshotLevel(), 5);
    EXPECT_EQ(manifest->createdFor, (std::vector<std::string>{"p-2"}));
    // The upgrade counter is built on both calls, also on the one that brought its own costume
    // controller.
    ASSERT_EQ(manifest->dataGiven.size(), 2u);
    EXPECT_EQ(manifest->dataGiven[0], user.CostumeData) << "the upgrades count over the player's own costume data";
}

// A plain test under its own suite name: the fixture would register a manifest, and GoogleTest
// does not allow TEST and TEST_F to share one suite.
TEST(SlingshotFactoryWithoutManifest, RaisesInsteadOfGuessing) {
    EXPECT_THROW(SlingshotControllerFactory::CreateSlingshotController(Player::TEZRAUser("p-3"), nullptr),
                 Runtime::InvalidOperationException);
}

}  // namespace
