/*
 * Runs the action against the controller and bus of the costume test support, with two owned hats
 * of different strength for one bird. A handler on the bus writes down each hat-changed event in
 * order, so the tests check both what is worn and how often it was announced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/hat_shop/purchase/PostEvolutionHatAction.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "ui/ports/costumes/CostumeController.h"

namespace Brask::Tezra::HatShop::CostumePurchase {
namespace {

namespace CostumeTesting = ::Brask::Tezra::Costumes::Testing;
using ::Brask::Tezra::Costumes::CostumeChangedEventArgs;
using ::Brask::Tezra::Costumes::CostumePartId;

struct PostEvolutionHatActionTest : ::testing::Test {
    // Pirate is released at the Magical tier and Royal at the Common one. Both fit the same bird
    // and both are owned, which makes Pirate the bird's best hat and Royal the weaker one.
    PostEvolutionHatActionTest() {
        f.loader->sets["Pirate"] = CostumeTesting::MakeSet("Pirate", {"DarEzid"});
        f.loader->sets["Royal"] = CostumeTesting::MakeSet("Royal", {"DarEzid"});
        f.Library({CostumeTesting::Released("Pirate", CostumeTesting::CostumeTierId::Magical),
                   CostumeTesting::Released("Royal", CostumeTesting::CostumeTierId::Common)});
        f.Own("Pirate", "DarEzid");
        f.Own("Royal", "DarEzid");
        f.keys.push_back(f.bus->RegisterHandler<CostumeChangedEventArgs>([this](const CostumeChangedEventArgs& e) {
            // An event for the Pirate hat is recorded as Pirate/DarEzid, set first and then bird.
            sent.push_back(e.costumePartId.SetId + "/" + e.costumePartId.BirdId);
        }));
    }

    CostumeTesting::Costumes f;
    std::vector<std::string> sent;
};

TEST_F(PostEvolutionHatActionTest, AWornHatIsAnnouncedAgainABestOneIsPutOnAndAWeakerOneIsLeftAlone) {
    PostEvolutionHatAction action(f.controller, f.bus);

    // Royal is tried while it is not worn, since a worn hat would skip the best-hat test.
    action.TryEquip({"Royal", "DarEzid"});
    EXPECT_TRUE(sent.empty()) << "weaker than the bird's best owned hat";
    EXPECT_FALSE(f.controller->IsPartEquipped({"Royal", "DarEzid"}));

    action.TryEquip({"Pirate", "DarEzid"});
    EXPECT_TRUE(f.controller->IsPartEquipped({"Pirate", "DarEzid"}));
    // Putting it on is one change and the announcement another: the bus hears the hat twice.
    EXPECT_EQ(sent, (std::vector<std::string>{"Pirate/DarEzid", "Pirate/DarEzid"}));

    sent.clear();
    f.controller->Equip({"Royal", "DarEzid"});
    // Equip sends an event of its own, so the list is cleared again and the single entry expected
    // below can only come from TryEquip.
    sent.clear();
    action.TryEquip({"Royal", "DarEzid"});
    EXPECT_EQ(sent, (std::vector<std::string>{"Royal/DarEzid"})) << "a worn hat is announced, even a weaker one";
    EXPECT_TRUE(f.controller->IsPartEquipped({"Royal", "DarEzid"}));
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::CostumePurchase
