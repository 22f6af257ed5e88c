/*
 * Tests the pieces of a store card: discount text, a price label that changes colour, a button
 * that pays in gems, and a bundle that hands out its rewards. Three fixtures build the engine
 * components by hand, wire their fields, and then drive the real code against recording fakes.
 * State is shared through pointers: a test changes the wallet, the published food or the delivery
 * list, and the component reads the new value on its next call or frame. Services go into the
 * global locator, so the tests that set them also clear them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "store/shop/DiscountDisplayModifier.h"
#include "store/shop/GUIPriceLabel.h"
#include "store/shop/BundleShopItem.h"
#include "rewards/screens/HandoutServices.h"
#include "engine/scene/Transform.h"
#include "runtime/Enum.h"
#include "store/billing/PurchaseLedger.h"
#include "store/tests/StoreScreenFakes.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "engine/particles/ParticleSystem.h"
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
        // The division is whole before the subtraction: 100 / 3 gives 33, so a multiplier of 3
        // reads 67%, not 66%. A multiplier of 1 gives 100 - 100 = 0, and 0 must also read "0% OFF"
        // rather than divide by zero.
        EXPECT_EQ(modifier.GetDiscountLabelText(multiplier), text) << multiplier;
    }
}

TEST(DiscountDisplayModifierTest, TheOriginalPriceIsTheSinglePrecisionProductAndTheCode) {
    const DiscountDisplayModifier modifier;
    // The product stays in float, and its rounding shows in the text: 4.99f * 3 prints as
    // 14.969999, not 14.97. A whole result such as 2.5 * 2 prints without decimals.
    EXPECT_EQ(modifier.GetOriginalPrice(4.99f, "EUR", 3), "14.969999 EUR");
    EXPECT_EQ(modifier.GetOriginalPrice(2.5f, "USD", 2), "5 USD");
    // The answer depends on the name passed in: the out-of-birds popup gets no strike-through,
    // while the gem shop does.
    EXPECT_FALSE(modifier.ActivateStrikeThrough("GUIOutOfBirdsPopup"));
    EXPECT_TRUE(modifier.ActivateStrikeThrough("GemShop"));
}

// Puts a price label on one object together with the text and badge it drives. The balances of 100
// gems and 5 secondary currency are the thresholds that the costs below sit on or just above.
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
        // The label's fields and the text's starting colour are set before this call, because the
        // tests expect the label to return to that colour once the cost is affordable.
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
    // 101 is one more than the 100 gems held, the smallest cost that must be tinted.
    label->Init(101, wallet, CurrencyType::Gems, true, true);
    EXPECT_EQ(cost->Text(), "101");
    EXPECT_EQ(badge->SpriteName(), "button_values");
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    // The last argument is false here, and the text keeps "101" from the call before. The colour
    // still follows the new cost: 100 against 100 gems is affordable, so it goes back.
    label->Init(100, wallet, CurrencyType::Gems, true, false);
    EXPECT_EQ(cost->Text(), "101");
    EXPECT_EQ(cost->Color(), original);
    // Refreshed every frame: the wallet drops below the cost.
    wallet->Gems = 99;
    // One frame is enough for the label to read the shared wallet again. 99 gems no longer cover
    // 100, so the tint returns without another Init.
    loop.Step(kFrame);
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
}

TEST_F(PriceLabelTest, BlackPearlsCompareTheSecondaryCurrencyAndOtherCurrenciesAreNeverTinted) {
    // 6 is above the 5 of secondary currency but far below the 100 gems, so a comparison with the
    // wrong balance would leave the text untinted.
    label->Init(6, wallet, CurrencyType::BlackPearl, false, true);
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    EXPECT_EQ(badge->SpriteName(), "black_pearl_cost_label");
    // The colour is still the tint from the pearls, so it is put back by hand; a later tint can
    // then come only from the next calls.
    cost->SetColor(original);
    label->Init(1000, wallet, CurrencyType::Tickets, false, true);
    EXPECT_EQ(cost->Color(), original);
    // Without a wallet there is no balance to compare, so even a cost of 1000 keeps its colour and
    // the call must not fail.
    label->Init(1000, nullptr, CurrencyType::Gems, false, true);
    EXPECT_EQ(cost->Color(), original);
}

// The hatchling's food, as its owner publishes it to the price labels.
struct FoodBalance final : Shops::UI::IPriceLabelBalances {
    std::optional<int32_t> Balance(CurrencyType type) override {
        return type == CurrencyType::Food ? std::optional<int32_t>(food) : std::nullopt;
    }
    int32_t food = 0;
};

TEST_F(PriceLabelTest, AFoodPriceIsTintedAgainstThePublishedFood) {
    auto balance = std::make_shared<FoodBalance>();
    balance->food = 19;
    ::ServiceLocator<Shops::UI::IPriceLabelBalances>::SetService(balance);
    label->m_currencyBadge = nullptr;  // food has no badge
    label->SetFoodPrice(20, true, true);
    EXPECT_EQ(cost->Text(), "20");
    EXPECT_EQ(cost->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    // The label reads the service again on the next frame. 20 food against a price of 20 is
    // enough, so the tint seen at 19 goes away.
    balance->food = 20;
    loop.Step(kFrame);
    EXPECT_EQ(cost->Color(), original);
    ::ServiceLocator<Shops::UI::IPriceLabelBalances>::SetService(nullptr);
}

TEST_F(PriceLabelTest, FoodAndUnknownCurrenciesHaveNoBadge) {
    struct Case {
        CurrencyType type;
        std::string message;
    };
    // The whole message is compared, so these strings must match the label's own text character
    // for character. 42 is cast in to stand for a currency the label does not handle.
    for (const Case& c : {Case{CurrencyType::Food, "Food doesn't have the nevessary icon to support this feature"},
                          Case{static_cast<CurrencyType>(42), "Must be called with a non-default value!"}}) {
        try {
            label->Init(1, wallet, c.type, false, true);
            // Reached only when Init did not throw. The failure is not fatal, so the remaining
            // case still runs.
            ADD_FAILURE() << "no error";
        } catch (const Runtime::NotSupportedException& error) {
            EXPECT_EQ(std::string(error.Message()), c.message);
        }
    }
}

}  // namespace

namespace {

using Shops::UI::PurchaseForGemsButton;

// Stands in for the gem shop screen: it notes where it was opened from and stays open until a test
// completes the closed source.
class GemShop final : public Shop::IGemShopFactory {
public:
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        opened.push_back(entryPoint);
        // The task comes from the one source, so it remains pending, and whatever awaits it is
        // held, until closed gets its result.
        return closed.Task();
    }
    std::vector<Shop::IAPScreenEntryPointType> opened;
    Runtime::TaskCompletionSource<void> closed;
};

// Builds a buy button priced at 1000 gems with its price label, and records the gem bar updates
// and the successful purchases. The event bus and gem shop are registered before the components
// are created.
class PurchaseForGemsButtonTest : public EngineTests::EngineTest {
protected:
    PurchaseForGemsButtonTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<Shop::IGemShopFactory>::SetService(gemShop);
        // Keeps the target value of each visual gem update, so a test can check both how many were
        // sent and what they showed.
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
        // Withdraws from the same wallet the label reads. If there are too few gems it returns
        // Failed before subtracting, so a refused purchase leaves the balance as it was.
        purchase.Withdraw = [this](int32_t amount, Player::InventoryChangeType, const std::string&) {
            if (wallet->Gems < amount) return Player::PurchaseStatus::Failed;
            wallet->Gems -= amount;
            return Player::PurchaseStatus::Success;
        };
        // Counts the purchase and returns an operation that is already finished, so a paid press
        // has nothing left to wait for.
        purchase.OnSuccess = [this]() -> std::shared_ptr<Brask::Tezra::UI::UIOperation> {
            ++successes;
            return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
        };
        // The purchase is moved into the button, so it is filled in completely first and not used
        // afterwards.
        button->Init(std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Hunt"), std::move(purchase));
    }
    ~PurchaseForGemsButtonTest() override {
        // Lets go of a press still waiting on the shop. The Try form is needed because a test may
        // already have completed the source, and setting a result twice would throw.
        gemShop->closed.TrySetResult();
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<Shop::IGemShopFactory>::SetService(nullptr);
    }
    std::shared_ptr<Player::Storage::Testing::TestEventManager> bus =
        std::make_shared<Player::Storage::Testing::TestEventManager>();
    std::shared_ptr<GemShop> gemShop = std::make_shared<GemShop>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    Engine::Widgets::Label* priceText = nullptr;
    Shops::UI::GUIPriceLabel* price = nullptr;
    PurchaseForGemsButton* button = nullptr;
    std::vector<int32_t> bar;
    int successes = 0;
};

TEST_F(PurchaseForGemsButtonTest, APaidPressRunsTheCallbackAndSetsTheBarToWhatIsLeft) {
    wallet->Gems = 1200;
    std::shared_ptr<Brask::Tezra::UI::UIOperation> operation = button->OnButtonPressed();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_EQ(successes, 1);
    // 1200 - 1000 leaves 200, sent to the bar in exactly one update.
    EXPECT_EQ(bar, std::vector<int32_t>{200});
    EXPECT_EQ(priceText->Text(), "1000");
    // The 200 gems left no longer cover the price of 1000, so the label has the colour for an
    // unaffordable cost.
    EXPECT_EQ(priceText->Color(), (Engine::Color{1.0f, 0.19f, 0.0f, 1.0f}));
    EXPECT_TRUE(gemShop->opened.empty());
}

TEST_F(PurchaseForGemsButtonTest, AnUnpaidPressOpensTheGemShopAndEnablesTheButtonWhenItCloses) {
    wallet->Gems = 900;
    // Disabled beforehand so that the check at the end can only pass if closing the shop enables
    // the button.
    button->SetEnabled(false, true);
    std::shared_ptr<Brask::Tezra::UI::UIOperation> operation = button->OnButtonPressed();
    EXPECT_EQ(gemShop->opened,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::OutOfBirdsPopup});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(bar.empty());
    EXPECT_EQ(wallet->Gems, 900);
    // The press lasts as long as the shop is open: its operation is pending and the button stays
    // disabled.
    EXPECT_FALSE(operation->HasFinished());
    EXPECT_FALSE(button->IsEnabled());
    // No frame is stepped after this, so the waiting code must carry on within this call.
    gemShop->closed.SetResult();
    EXPECT_TRUE(operation->HasFinished());
    EXPECT_TRUE(button->IsEnabled());
}

}  // namespace

namespace {

using Brask::Tezra::StoreTesting::PlainReward;
using Brask::Tezra::StoreTesting::RewardType;

// Holds the delayed purchase data in memory. Value hands out the same shared object on each call,
// so a delivery added to data is visible to the ledger that reads it.
class ShopCardPiecesTestsDeliveredSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// Records what each reward was drawn with, and hands back an object scattered off the origin so
// that the art's placement shows.
class DrawingArt final : public Brask::Tezra::Rewards::Screens::IRewardArt {
public:
    struct Drawn {
        Rewards::RewardPtr reward;
        std::string how;
        Engine::GameObject* object;
    };
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType,
                                                       int32_t, const std::string&) override {
        // The bundle must use the longer overload below; a call to this one fails the test.
        ADD_FAILURE() << "the bundle's containers are drawn with their label settings";
        return nullptr;
    }
    Engine::GameObject* CreateContainerWithAmountLabel(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType type, bool prefix,
                                                       int32_t renderQueue, const std::string&,
                                                       const Rewards::RewardDisplayContext& context,
                                                       const std::string& labelText, std::optional<int32_t> amount,
                                                       const std::string& suffix) override {
        Engine::GameObject* object = Engine::GameObject::Create("drawn");
        object->Transform()->SetLocalPosition({3.0f, 4.0f, 5.0f});
        object->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        object->Transform()->SetLocalRotation({0.0f, 0.7071068f, 0.0f, 0.7071068f});
        // Joins the arguments with slashes into one string, so a single comparison covers them. An
        // absent flag or amount becomes "-".
        const std::string how = Runtime::EnumToString(size) + "/" + std::to_string(static_cast<int>(type)) + "/" +
                                (prefix ? "x" : "-") + "/" + std::to_string(renderQueue) + "/" +
                                (context.IsDisplayedOnCard() ? "card" : "-") + "/" + labelText + "/" +
                                (amount ? std::to_string(*amount) : "-") + "/" + suffix;
        drawn.push_back({std::move(reward), how, object});
        return object;
    }
    std::vector<Drawn> drawn;
};

// Sets up a bundle of 250 gems and two items, with one container and one particle system per item,
// and a ledger holding a matching delivery.
class BundleArtTest : public EngineTests::EngineTest {
protected:
    BundleArtTest() {
        Engine::GameObject* root = Make("Bundle");
        art = root->AddComponent<Shop::BundleShopItem>();
        for (int i = 0; i < 2; ++i) {
            containers.push_back(Make("Container" + std::to_string(i)));
            Engine::GameObject* holder = Make("Particles" + std::to_string(i));
            particles.push_back(holder->AddComponent<Engine::ParticleSystem>());
        }
        art->m_firstRewardParent = containers[0];
        art->m_secondRewardParent = containers[1];
        art->m_firstRewardParticles = {particles[0]};
        art->m_secondRewardParticles = {particles[1]};
        rewards->listed = {std::make_shared<PlainReward>(RewardType::BlackPearl, 3),
                           std::make_shared<PlainReward>(RewardType::Feathers, 40)};
        Payment::InAppPurchaseProduct::Product info;
        info.ProductId = "bundle";
        product = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
        product->Gems = 250;
        Store::Billing::DeliveredPurchase delivery;
        delivery.ReceiptId = "R1";
        delivery.ProductId = "bundle";
        delivery.Gems = 250;
        // The delivery names the same product id and gems as the product, giving the bundle one
        // purchase to present.
        section->data->DeliveredPurchases.push_back(delivery);
        ledger = std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            section, std::make_shared<Commons::ServerTime::MockServerTime>(0));
        // Takes a snapshot of both containers after each reward, since the final state alone would
        // not show the order in which they were hidden.
        system->afterVisualize = [this](int32_t) {
            shown.push_back({containers[0]->ActiveSelf(), containers[1]->ActiveSelf()});
        };
        // Called last, when the containers, product and ledger are in place: the items are already
        // drawn by the time a test body starts.
        art->Init(layer, product, {rewards, system, ledger, coordinator, drawing});
    }
    std::shared_ptr<Brask::Tezra::StoreTesting::PresetRewardFactory> rewards =
        std::make_shared<Brask::Tezra::StoreTesting::PresetRewardFactory>();
    std::shared_ptr<Brask::Tezra::StoreTesting::RecordingRewardSystem> system =
        std::make_shared<Brask::Tezra::StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<ShopCardPiecesTestsDeliveredSection> section =
        std::make_shared<ShopCardPiecesTestsDeliveredSection>();
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger;
    std::shared_ptr<DrawingArt> drawing = std::make_shared<DrawingArt>();
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("GemShop");
    std::shared_ptr<Store::PaymentProduct> product;
    Shop::BundleShopItem* art = nullptr;
    std::vector<Engine::GameObject*> containers;
    std::vector<Engine::ParticleSystem*> particles;
    // Which containers were still shown after each reward of the hand-out.
    std::vector<std::vector<bool>> shown;
};

TEST_F(BundleArtTest, GemsComeFirstWithoutAContainerAndEachItemHidesItsOwnContainer) {
    EXPECT_TRUE(containers[0]->ActiveSelf());
    EXPECT_TRUE(containers[1]->ActiveSelf());
    int done = 0;
    Runtime::Task<void> handing = art->PlayRewardEvent([&done] { ++done; });
    // The hand-out finishes without a frame being stepped. This is an assertion because the checks
    // below index into its results.
    ASSERT_TRUE(handing.IsCompletedSuccessfully());
    ASSERT_EQ(system->handouts.size(), 1u);
    const auto& handout = system->handouts[0];
    // The two listed items plus the product's 250 gems, which are put in front of them.
    ASSERT_EQ(handout.rewards.size(), 3u);
    EXPECT_EQ(handout.rewards[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(handout.rewards[0]->Amount(), 250);
    EXPECT_EQ(handout.rewards[1]->RewardType(), RewardType::BlackPearl);
    EXPECT_EQ(handout.renderQueue, 4800);
    EXPECT_TRUE(handout.registers);
    // One entry per reward: the gems leave both containers shown, the pearls hide the first, and
    // the feathers hide the second.
    EXPECT_EQ(shown, (std::vector<std::vector<bool>>{{true, true}, {false, true}, {false, false}}));
    EXPECT_TRUE(particles[0]->IsPlaying());
    EXPECT_TRUE(particles[1]->IsPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());

    // The delivery was shown: a second presentation hands out nothing.
    Runtime::Task<void> again = art->PlayRewardEvent([&done] { ++done; });
    // Still one hand-out, yet the callback ran again: a caller waiting on it is released even when
    // nothing is left to present.
    EXPECT_EQ(system->handouts.size(), 1u);
    EXPECT_EQ(done, 2);
}

TEST_F(BundleArtTest, EachItemIsDrawnIntoItsOwnContainerAsAMediumSideNumberContainerAtItsOrigin) {
    // The gems take no container: the two items are drawn, first into the first container.
    ASSERT_EQ(drawing->drawn.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& drawn = drawing->drawn[i];
        EXPECT_EQ(drawn.reward, rewards->listed[i]) << i;
        // In order: size, container type, no prefix, render queue 0, not on a card, empty label
        // text, no amount, empty suffix.
        EXPECT_EQ(drawn.how, "Medium/15/-/0/-//-/") << i;
        Engine::Transform* placed = drawn.object->Transform();
        EXPECT_EQ(placed->Parent(), containers[i]->Transform()) << i;
        // The fake created the object at (3, 4, 5), scaled by 2 and rotated, so these values hold
        // only if the bundle resets the transform after drawing.
        EXPECT_EQ(placed->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.0f)) << i;
        EXPECT_EQ(placed->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f)) << i;
        EXPECT_EQ(placed->LocalRotation(), Engine::Quaternion::Identity()) << i;
    }
}

TEST_F(BundleArtTest, TheGemsHideNoContainerAndItemsHideTheirsInOrder) {
    // The index counts the items without the gems: 0 hides the first item's container and leaves
    // the second alone.
    art->PreShowPopup(0);
    EXPECT_FALSE(containers[0]->ActiveSelf());
    EXPECT_TRUE(containers[1]->ActiveSelf());
    art->PreShowPopup(1);
    EXPECT_FALSE(containers[1]->ActiveSelf());
    // Out of range: a warning, nothing else.
    art->PreShowPopup(2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Reward container list is null when trying to pre show popup"));
}

}  // namespace
