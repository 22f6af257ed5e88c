// An offer walked online: the master configuration names one offer (kept on the device as the
// backend platform's app configuration after a fetch), the game server profiles the player in its
// launch answer, the start screen starts the offer and shows its button in the lower-left grid, a
// press opens the offer's screen, and a purchase through the store (the fake payment service a
// device without a store has) is granted exactly once through the purchase ledger.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "saga/ports/store/Offers.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/Voucher.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "testing/server/TestGameServerOffers.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;

const std::string kWalkOffer = "walk-gem-offer";
const std::string kWalkOfferProduct = "com.brask.quon.offerpack.s";

// The store is the fake payment service, as on a device without a store.
class OfferWalkScope final : public ClientTests::OnlineStartScreenScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<PlatformScreens::Payment::FakePaymentService>(Runtime::DI::Lifetime::Singleton)
            .As<Payment::IPaymentService>();
    }
};

int32_t OfferWalkWalletGems() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->Gems : -1;
}

int32_t OfferWalkWalletPearls() {
    auto player = ServiceLocator<Player::PlayerController>::Service();
    auto wallet = player ? player->GetWallet() : nullptr;
    return wallet ? wallet->SecondaryCurrency : -1;
}

class OfferWalkTests : public ClientTests::OnlineWalkTest {
protected:
    OfferWalkTests() : OnlineWalkTest("tezra-offer-walk") {}

    static Engine::GameObject* OfferButton() {
        Engine::GameObject* button = Engine::GameObject::Find("OfferButton");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static Offers::OfferScreenView* OfferScreen() {
        auto* view = Engine::Object::FindObjectOfType<Offers::OfferScreenView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
};

TEST_F(OfferWalkTests, TheOffersButtonOpensItsScreenAndItsPurchaseIsGrantedOnce) {
    Testing::Server::ServePrivateProfile(server);
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(
        ClientTests::ShippedAppConfigurationWith(Testing::Server::OfferMasterConfiguration())));
    ASSERT_TRUE(StartOnStartScreen<OfferWalkScope>());
    Step("start screen");
    auto offers =
        std::dynamic_pointer_cast<Offers::OfferController>(ServiceLocator<Offers::IOfferController>::Service());
    ASSERT_TRUE(offers);
    // The offers start only for a player the server has profiled, and the launch answer that
    // profiles the player comes after the landing's visit began: the offer starts at the next
    // visit, here the one the season pass's back button makes.
    auto player = ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(player);
    ASSERT_TRUE(FramesUntil([&player] { return player->HasReceivedPrivateProfile(); }))
        << "the launch answer profiles the player";
    EXPECT_TRUE(offers->ActiveOffers().empty()) << "no offer before the player is profiled";
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("SeasonPassButton");
        return button != nullptr && button->ActiveInHierarchy();
    }));
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("SeasonPassButton"));
    ASSERT_TRUE(FramesUntil([] {
        auto* view = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
        return view != nullptr && view->m_backButton.Get() != nullptr && InState(Code::System::GameState::SeasonPass);
    }));
    Step("season pass");
    auto* pass = Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    FramesUntil([] { return false; }, 30);
    ASSERT_TRUE(Press(pass->m_backButton->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::StartScreen); }));
    Step("start screen, again");
    ASSERT_TRUE(FramesUntil([&offers] { return !offers->ActiveOffers().empty(); }))
        << "the start screen starts the configured offer";
    ASSERT_EQ(offers->ActiveOffers().size(), 1u);
    EXPECT_EQ(offers->ActiveOffers().front()->Id(), kWalkOffer);
    ASSERT_TRUE(FramesUntil([] { return OfferButton() != nullptr; })) << "the offer's button shows";
    Engine::GameObject* button = OfferButton();
    ASSERT_NE(button->Transform()->Parent(), nullptr);
    EXPECT_EQ(button->Transform()->Parent()->GameObject()->Name(), "LowerLeftButtons")
        << "the offer button sits in the start screen's lower-left grid";
    // The grid lays the button out in its next frame.
    FramesUntil([] { return false; }, 2);
    Step("start screen, offer button");

    ASSERT_TRUE(Press(button)) << "the offer's button can be pressed";
    ASSERT_TRUE(FramesUntil([] { return OfferScreen() != nullptr; })) << "the offer's screen opens";
    Step("offer screen");
    Offers::OfferScreenView* screen = OfferScreen();
    Offers::OfferShopItemView* item = screen->m_offerShopItemView.Get();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Product());
    EXPECT_EQ(item->Product()->Id(), kWalkOfferProduct);
    ASSERT_NE(item->Button(), nullptr);

    // The screen's opening tween.
    FramesUntil([] { return false; }, 30);
    const std::string account = server.Players().front();
    const int32_t gemsBefore = OfferWalkWalletGems();
    const int32_t pearlsBefore = OfferWalkWalletPearls();
    ASSERT_TRUE(Press(item->Button()->GameObject())) << "the offer's buy button can be pressed";
    Step("offer screen, offer bought");
    ASSERT_TRUE(FramesUntil([&] { return !server.Billings(account).empty(); }))
        << "the purchase is recorded on the server";
    ASSERT_TRUE(TakeRewardHandout()) << "the bought offer's rewards are handed out";
    Step("offer rewards taken");
    ASSERT_TRUE(FramesUntil([] { return Engine::Object::FindObjectOfType<Offers::OfferScreenView>() == nullptr; }))
        << "the offer's reward screen closes";
    Step("start screen, offer granted");
    // Later voucher runs and visits grant nothing more.
    FramesUntil([] { return false; }, 120);

    EXPECT_EQ(OfferWalkWalletGems(), gemsBefore + 150) << "the offer's gems, once";
    EXPECT_EQ(OfferWalkWalletPearls(), pearlsBefore + 250) << "the offer's black pearls, once";
    const auto billings = server.Billings(account);
    ASSERT_EQ(billings.size(), 1u) << "one record for the purchase";
    EXPECT_EQ(billings.front().second, kWalkOfferProduct);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/2/billing/insertbilling"), 1u);
    auto ledger = container->Resolve<Core::BillingSystem::DelayedPurchase::PurchaseLedger>();
    const auto record = ledger->Find(billings.front().first);
    ASSERT_TRUE(record.has_value()) << "the server's billing id is the ledger's receipt";
    EXPECT_EQ(record->ProductId, kWalkOfferProduct);
    EXPECT_TRUE(record->Consumed);
    EXPECT_TRUE(record->Presented);
    auto store = std::dynamic_pointer_cast<PlatformScreens::Payment::FakePaymentService>(
        container->Resolve<Payment::IPaymentService>());
    ASSERT_TRUE(store);
    size_t vouchers = 99;
    store->FetchUnconsumedVouchers([&vouchers](const std::vector<Payment::Voucher>& left) { vouchers = left.size(); },
                                   nullptr);
    EXPECT_EQ(vouchers, 0u) << "the store's voucher is consumed";
    EXPECT_TRUE(offers->ActiveOffers().empty()) << "the bought offer is claimed";
    EXPECT_EQ(OfferButton(), nullptr) << "the offer's button goes with its offer";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
