// The season's premium pass bought online through the gem shop, against the tests' game server: the
// store sells the pass's product (the fake store, its catalogue widened by the test server's store
// content), the season names its sparkle pack, so the pass is on sale, and a bought pass is granted
// through the product's ticket reward, which the game server consumes once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Button.h"
#include "platform_screens/payment/FakePaymentService.h"
#include "season_pass/main_screen/MainScreenView.h"
#include "store/billing/IPaymentService.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTabView.h"
#include "store/shop/GUIShopItem.h"
#include "store/shop/GUIShopScreen.h"
#include "ui/core/Button.h"

namespace {

using namespace Brask::Tezra;
namespace Purchase = Payment::InAppPurchaseProduct;

// The fake store with the products of the test server's store content added to its catalogue.
class ContentStore final : public Payment::IPaymentService {
public:
    void Init(InitCallback onDone) override {
        m_store.Init([this, onDone = std::move(onDone)](bool success, const std::string& error) {
            m_products = m_store.Products();
            std::ifstream file(std::filesystem::path(Testing::Server::TestGameServer::DefaultContentFolder()) /
                               "store" / "products.json");
            const nlohmann::json content = nlohmann::json::parse(file);
            for (const auto& entry : content.at("Products")) {
                Purchase::Product product;
                product.ProductId = entry.at("ProductId").get<std::string>();
                product.ReferencePrice = entry.at("ReferencePrice").get<float>();
                product.Price = entry.at("Price").get<std::string>();
                product.CurrencyCode = entry.at("CurrencyCode").get<std::string>();
                m_products.push_back(product);
            }
            if (onDone) onDone(success, error);
        });
    }
    void PurchaseProduct(const std::string& id, PurchaseCallback onDone,
                         std::optional<Payment::PurchaseProperties> properties) override {
        m_store.PurchaseProduct(id, std::move(onDone), std::move(properties));
    }
    bool IsInitialized() const override { return m_store.IsInitialized(); }
    const std::vector<Purchase::Product>& Products() const override { return m_products; }
    void FetchUnconsumedVouchers(VouchersCallback onSuccess, ErrorCallback onError) override {
        m_store.FetchUnconsumedVouchers(std::move(onSuccess), std::move(onError));
    }
    void ConsumeVoucher(const Payment::Voucher& voucher, ConsumedCallback onSuccess, ErrorCallback onError) override {
        m_store.ConsumeVoucher(voucher, std::move(onSuccess), std::move(onError));
    }

private:
    PlatformScreens::Payment::FakePaymentService m_store;
    std::vector<Purchase::Product> m_products;
};

class ContentStoreScope final : public ClientTests::OnlineStartScreenScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        OnlineStartScreenScope::Configure(builder);
        builder.Register<ContentStore>(Runtime::DI::Lifetime::Singleton).As<Payment::IPaymentService>();
    }
};

const std::string kPassSeason = "5e1d0a7c-3a8f-4c1e-9b2d-000000000001";

class SeasonPassPurchaseWalkTests : public ClientTests::OnlineWalkTest {
protected:
    SeasonPassPurchaseWalkTests() : OnlineWalkTest("tezra-season-pass-purchase-walk") {}

    static SeasonPass::MainScreen::MainScreenView* Screen() {
        return Engine::Object::FindObjectOfType<SeasonPass::MainScreen::MainScreenView>();
    }
    static Shop::GUIShopScreen* GemShop() {
        auto* shop = Engine::Object::FindObjectOfType<Shop::GUIShopScreen>();
        return shop != nullptr && shop->IsOpen() ? shop : nullptr;
    }
};

const std::string kPassLetterQuest = "5e1d0a7c-3a8f-4c1e-9b2d-000000000202";
const char* kPassProduct = "com.brask.quon.seasonpass";

TEST_F(SeasonPassPurchaseWalkTests, ThePremiumPassIsBoughtInTheGemShopAndGrantedOnceByTheServer) {
    ASSERT_TRUE(StartOnStartScreen<ContentStoreScope>());
    Step("start screen");
    ASSERT_TRUE(FramesUntil([] {
        auto* button = Engine::GameObject::Find("SeasonPassButton");
        return button != nullptr && button->ActiveInHierarchy();
    }));
    FramesUntil([] { return false; }, 2);
    ASSERT_TRUE(Press("SeasonPassButton"));
    ASSERT_TRUE(FramesUntil([] { return Screen() != nullptr && InState(Code::System::GameState::SeasonPass); }));
    Step("season pass");
    SeasonPass::MainScreen::MainScreenView* view = Screen();
    ASSERT_TRUE(FramesUntil([view] { return view->m_rewardsTabView->GroupCount() == 3; }));
    if (!view->m_questsTabView->GameObject()->ActiveSelf()) {
        ASSERT_TRUE(Press(view->m_questsTabToggle->GameObject()));
        FramesUntil([view] { return view->m_questsTabView->GameObject()->ActiveSelf(); });
    }
    Step("season pass, quests");
    ASSERT_TRUE(FramesUntil([view] { return view->m_questsTabView->Widgets().size() == 3; }));
    SeasonPass::Screens::QuestElementWidget* letterQuest = nullptr;
    for (auto* widget : view->m_questsTabView->Widgets())
        if (widget->QuestId().ToString() == kPassLetterQuest) letterQuest = widget;
    ASSERT_NE(letterQuest, nullptr);
    ASSERT_TRUE(FramesUntil([letterQuest] { return letterQuest->ButtonInstance() != nullptr; }));
    if (!letterQuest->ButtonInstance()->ActiveInHierarchy()) {
        ASSERT_TRUE(Press(view->m_questsTabView->m_epicQuestTabButton->GameObject()));
    }
    ASSERT_TRUE(FramesUntil([letterQuest] { return letterQuest->ButtonInstance()->ActiveInHierarchy(); }));
    ASSERT_TRUE(Press(letterQuest->ButtonInstance()));
    ASSERT_TRUE(FramesUntil([] { return GemShop() != nullptr; }));
    Step("gem shop");
    // The season is on sale (it names its sparkle pack, and the player's premium resource is 0) and
    // the store sells the pass: the gem shop lists it.
    Shop::GUIShopItem* pass = nullptr;
    for (const auto& shown : GemShop()->ShopItems()) {
        auto product = shown ? shown->Product() : nullptr;
        if (product && product->Id() == kPassProduct) pass = dynamic_cast<Shop::GUIShopItem*>(shown.get());
    }
    ASSERT_NE(pass, nullptr) << "the gem shop lists the pass";
    ASSERT_NE(pass->Button(), nullptr);
    const std::string player = server.Players().front();
    const std::string premium = "PremiumSeasonPass-" + kPassSeason;
    EXPECT_EQ(server.Resource(player, premium), 0);

    // Bought, the pass's ticket is handed out, the game server consumes the purchase and grants the
    // premium pass, and the shop moves the game to the season pass.
    ASSERT_TRUE(Press(pass->Button()->GameObject()));
    Step("gem shop, pass bought");
    ASSERT_TRUE(TakeRewardHandout()) << "the pass's ticket is handed out";
    Step("gem shop, ticket taken");
    ASSERT_TRUE(FramesUntil([] { return InState(Code::System::GameState::SeasonPass); }))
        << "the shop moves the game to the season pass";
    Step("season pass, premium");
    FramesUntil([] { return false; }, 120);
    EXPECT_EQ(server.Resource(player, premium), 1);
    EXPECT_EQ(ClientTests::CountLines(server.Lines(), "POST /game/1/seasonpass/purchase"), 1u);
    const auto consumed = server.Consumptions(player);
    ASSERT_EQ(consumed.size(), 1u) << "one purchase consumed";
    EXPECT_EQ(consumed.begin()->second, 1) << "granted once";
    const auto billings = server.Billings(player);
    ASSERT_EQ(billings.size(), 1u);
    EXPECT_EQ(billings.front().second, kPassProduct);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
    for (const auto& request : server.Http().Requests())
        EXPECT_NE(request.Path, "/game/1/report") << "reported to the server: " << request.Body.substr(0, 300);
}

}  // namespace
