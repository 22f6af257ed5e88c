#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "store/shop/DiscountDisplayModifier.h"
#include "store/shop/GUIPriceLabel.h"
#include "store/shop/PurchaseForGemsButton.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "player/account/Wallets.h"
#include "player/storage/tests/StorageTestSupport.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Shops::UI::CurrencyType;
using Shops::UI::DiscountLabel::DiscountDisplayModifier;

TEST(DiscountDisplayModifierTest, ThePercentageIsOneHundredLessTheWholeQuotient) {
    const DiscountDisplayModifier modifier;
    for (auto [multiplier, text] : std::vector<std::pair<int32_t, std::string>>{
             {2, "50% OFF"}, {3, "67% OFF"}, {4, "75% OFF"}, {1, "0% OFF"}, {0, "0% OFF"}}) {
        EXPECT_EQ(modifier.GetDiscountLabelText(multiplier), text) << multiplier;
    }
}

TEST(DiscountDisplayModifierTest, TheOriginalPriceIsTheSinglePrecisionProductAndTheCode) {
    const DiscountDisplayModifier modifier;
    EXPECT_EQ(modifier.GetOriginalPrice(4.99f, "EUR", 3), "14.969999 EUR");
    EXPECT_EQ(modifier.GetOriginalPrice(2.5f, "USD", 2), "5 USD");
    EXPECT_FALSE(modifier.ActivateStrikeThrough("GUIOutOfBirdsPopup"));
    EXPECT_TRUE(modifier.ActivateStrikeThrough("GemShop"));
}

class PriceLabelTest : public EngineTests::EngineTest {
protected:
    PriceLabelTest() {
        Engine::GameObject* root = Make("Price");
        cost = root->AddComponent<Engine::Widgets::Label>();
        cost->SetColor(original);
        badge = root->AddComponent<Engine::Widgets::Sprite>();
        label = root->AddComponent<Shops::UI::GUIPriceLabel>();
        label->m_costLabel = cost;
        label->m_currencyBadge = badge;
        label->Awake();
        wallet->Gems = 100;
        wallet->SecondaryCurrency = 5;
    }
    const Engine::Color original{0.2f, 0.4f, 0.6f, 1.0f};
    Engine::Widgets::Label* cost = nullptr;
    Engine::Widgets::Sprite* badge = nullptr;
    Shops::UI::GUIPriceLabel* label = nullptr;
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

TEST_F(PriceLabelTest, TheCostTurnsTheCantBuyColourAboveTheBalanceAndBackAtIt) {
    label->Init(101, wallet, CurrencyType::Gems, true, true);
    EXPECT_EQ(cost->Text(), "101");
    EXPECT_EQ(badge->SpriteName(), "button_values");
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    label->Init(100, wallet, CurrencyType::Gems, true, false);
    EXPECT_EQ(cost->Text(), "101");
    EXPECT_EQ(cost->Color(), original);
    // Refreshed every frame: the wallet drops below the cost.
    wallet->Gems = 99;
    loop.Step(kFrame);
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
}

TEST_F(PriceLabelTest, BlackPearlsCompareTheSecondaryCurrencyAndOtherCurrenciesAreNeverTinted) {
    label->Init(6, wallet, CurrencyType::BlackPearl, false, true);
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    EXPECT_EQ(badge->SpriteName(), "black_pearl_cost_label");
    cost->SetColor(original);
    label->Init(1000, wallet, CurrencyType::Tickets, false, true);
    EXPECT_EQ(cost->Color(), original);
    label->Init(1000, nullptr, CurrencyType::Gems, false, true);
    EXPECT_EQ(cost->Color(), original);
}

TEST_F(PriceLabelTest, FoodAndUnknownCurrenciesHaveNoBadge) {
    struct Case {
        CurrencyType type;
        std::string message;
    };
    for (const Case& c : {Case{CurrencyType::Food, "Food doesn't have the nevessary icon to support this feature"},
                          Case{static_cast<CurrencyType>(42), "Must be called with a non-default value!"}}) {
        try {
            label->Init(1, wallet, c.type, false, true);
            ADD_FAILURE() << "no error";
        } catch (const Runtime::NotSupportedException& error) {
            EXPECT_EQ(std::string(error.Message()), c.message);
        }
    }
}

}  // namespace

namespace {

using Shops::UI::PurchaseForGemsButton;

class GemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        return closed.Task();
    }
    std::vector<Shop::IAPScreenEntryPointType> opened;
    Runtime::TaskCompletionSource<void> closed;
};

class PurchaseForGemsButtonTest : public EngineTests::EngineTest {
protected:
    PurchaseForGemsButtonTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Shop::IGemShopFactory>::SetService(gemShop);
        bus->RegisterHandler<Core::Player::Wallets::UpdateGemsVisually>(
            [this](const Core::Player::Wallets::UpdateGemsVisually& update) { bar.push_back(update.To); });
        Engine::GameObject* root = Make("Buy");
        priceText = root->AddComponent<Engine::Widgets::Label>();
        price = root->AddComponent<Shops::UI::GUIPriceLabel>();
        price->m_costLabel = priceText;
        price->Awake();
        button = root->AddComponent<PurchaseForGemsButton>();
        button->m_priceLabel = price;
        PurchaseForGemsButton::Purchase purchase;
        purchase.Price = 1000;
        purchase.Wallet = wallet;
        purchase.Coordinator = coordinator;
        purchase.Withdraw = [this](int32_t amount, Player::InventoryChangeType, const std::string&) {
            if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
            wallet->Gems -= amount;
            return Player::PurchaseStatus::Success;
        };
        purchase.OnSuccess = [this]() -> std::shared_ptr<UI::UIOperation> {
            ++successes;
            return std::make_shared<UI::FinishedOperation>();
        };
        button->Init(std::make_shared<UI::UIInteractionLayer>("Hunt"), std::move(purchase));
    }
    ~PurchaseForGemsButtonTest() override {
        gemShop->closed.TrySetResult();
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Shop::IGemShopFactory>::SetService(nullptr);
    }
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<GemShop> gemShop = std::make_shared<GemShop>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    Engine::Widgets::Label* priceText = nullptr;
    Shops::UI::GUIPriceLabel* price = nullptr;
    PurchaseForGemsButton* button = nullptr;
    std::vector<int32_t> bar;
    int successes = 0;
};

TEST_F(PurchaseForGemsButtonTest, APaidPressRunsTheCallbackAndSetsTheBarToWhatIsLeft) {
    wallet->Gems = 1200;
    std::shared_ptr<UI::UIOperation> operation = button->OnButtonPressed();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(bar, std::vector<int32_t>{200});
    EXPECT_EQ(priceText->Text(), "1000");
    EXPECT_EQ(priceText->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    EXPECT_TRUE(gemShop->opened.empty());
}

TEST_F(PurchaseForGemsButtonTest, AnUnpaidPressOpensTheGemShopAndEnablesTheButtonWhenItCloses) {
    wallet->Gems = 900;
    button->SetEnabled(false, true);
    std::shared_ptr<UI::UIOperation> operation = button->OnButtonPressed();
    EXPECT_EQ(gemShop->opened,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::OutOfBirdsPopup});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(bar.empty());
    EXPECT_EQ(wallet->Gems, 900);
    EXPECT_FALSE(operation->HasFinished());
    EXPECT_FALSE(button->IsEnabled());
    gemShop->closed.SetResult();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(button->IsEnabled());
}

}  // namespace
