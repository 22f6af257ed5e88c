// The gem shop walked online: opened from the season pass quest that sends a player to it, it
// lists the store's products that the master configuration's product filter lets it list, and a
// purchase through the store (the fake payment service a device without a store has) is granted
// exactly once through the purchase ledger; the feathers it hands out count for a season quest
// whose counter reaches the game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/SeasonPassWalk.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Button.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTabView.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/Voucher.h"
#include "player/ports/store/PaymentProduct.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUIShopScreen.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;

// The store is the fake payment service, as on a device without a store.
class ShopWalkScope final : public ClientTests::OnlineStartScreenScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<PlatformScreens::Payment::FakePaymentService>(Runtime::DI::Lifetime::Singleton)
            .As<Payment::IPaymentService>();
    }
};

const std::string kShopWalkTestsFeathersQuest = "5e1d0a7c-3a8f-4c1e-9b2d-000000000203";

int32_t WalletGems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

class ShopWalkTests : public ClientTests::SeasonPassWalkTest {
protected:
    ShopWalkTests() : SeasonPassWalkTest("tezra-shop-walk") {}
};

TEST_F(ShopWalkTests, TheGemShopListsTheFilteredProductsAndAGemPurchaseIsGrantedOnce) {
    ASSERT_TRUE(StartOnStartScreen<ShopWalkScope>());
    Step("start screen");
    ASSERT_TRUE(OpenSeasonPassScreen());
    ASSERT_TRUE(PressQuestGoButton(Screen(), ClientTests::kGemLetterQuest))
        << "the gem letter quest sends the player to the gem shop";
    ASSERT_TRUE(FramesUntil([] { return GemShop() != nullptr; })) << "the quest's go button opens the gem shop";
    Step("gem shop");
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "GET /game/2/billing/getbillings/"), 1u)
        << "the shop reads the player's store purchases before it opens";

    // The shop lists the master configuration's shop products that the store sells: the fake
    // store's catalogue has no feather letter and no starter bundle, and the clan chests and food
    // packs it sells belong to other shops.
    std::set<std::string> listed;
    for (const auto& item : GemShop()->ShopItems()) {
        auto product = item ? item->Product() : nullptr;
        if (product) listed.insert(product->Id());
    }
    for (const char* id : {"gems.size.1", "gems.size.7", "gems.size.4", "gems.size.10", "com.brask.quon.gemletter.999"})
        EXPECT_TRUE(listed.count(id)) << id << " is listed";
    for (const char* id : {"com.brask.quon.featherletter.999", "com.brask.quon.shoppack.299", "clanchest.s",
                           "foodpack.s", "com.brask.quon.seasonpass", "bird.pack.2"})
        EXPECT_FALSE(listed.count(id)) << id << " is not listed";

    const std::string player = server.Players().front();
    auto ledger = container->Resolve<Core::BillingSystem::DelayedPurchase::PurchaseLedger>();
    auto store = std::dynamic_pointer_cast<PlatformScreens::Payment::FakePaymentService>(
        container->Resolve<Payment::IPaymentService>());
    ASSERT_TRUE(store);
    // A store voucher left unconsumed would be granted again by the next voucher run (the next
    // purchase or start-up): the fake store's vouchers share one id, so each run takes it for a new
    // receipt.
    const char* productId = "gems.size.1";
    Shop::GUIShopItem* item = nullptr;
    for (const auto& shown : GemShop()->ShopItems()) {
        auto product = shown ? shown->Product() : nullptr;
        if (product && product->Id() == productId) item = dynamic_cast<Shop::GUIShopItem*>(shown.get());
    }
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Button(), nullptr);
    const int32_t gemsBefore = WalletGems();
    ASSERT_TRUE(Press(item->Button()->GameObject()));
    Step("gem shop, gems bought");
    ASSERT_TRUE(FramesUntil([&] { return !server.Billings(player).empty(); }))
        << "the purchase is recorded on the server";
    ASSERT_TRUE(TakeRewardHandout()) << "the first purchase's rewards are handed out";
    Step("gem shop, rewards taken");
    // 80 gems, and 10 more for the product's first purchase.
    EXPECT_EQ(WalletGems(), gemsBefore + 80 + 10);

    const auto billing = server.Billings(player).back();
    EXPECT_EQ(billing.second, productId);
    const auto record = ledger->Find(billing.first);
    ASSERT_TRUE(record.has_value()) << "the server's billing id is the ledger's receipt";
    EXPECT_EQ(record->ProductId, productId);
    EXPECT_EQ(record->Gems, 80);
    EXPECT_TRUE(record->Consumed);
    EXPECT_TRUE(record->Presented);
    size_t vouchers = 99;
    store->FetchUnconsumedVouchers([&vouchers](const std::vector<Payment::Voucher>& left) { vouchers = left.size(); },
                                   nullptr);
    EXPECT_EQ(vouchers, 0u) << "the store's voucher is consumed";

    // The first purchase's 750 feathers for DarEzid count for the season's feathers quest.
    EXPECT_TRUE(FramesUntil([&] { return server.QuestCounter(player, kShopWalkTestsFeathersQuest) == 750; }))
        << "the quest's counter reaches the server: " << server.QuestCounter(player, kShopWalkTestsFeathersQuest);

    FramesUntil([] { return false; }, 120);
    const auto billings = server.Billings(player);
    ASSERT_EQ(billings.size(), 1u) << "one record for the purchase";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/2/billing/insertbilling"), 1u);
    EXPECT_EQ(WalletGems(), gemsBefore + 80 + 10) << "granted once";
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/purchase"), 0u)
        << "only the premium pass is consumed by the game server";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});

    // The application torn down with the loyalty popup still open: its wait ends canceled, and
    // nothing after it rebuilds the shop under the objects being destroyed.
    RestartLoop();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
