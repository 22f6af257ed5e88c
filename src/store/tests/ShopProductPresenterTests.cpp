#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "runtime/tasks/Task.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Shop {
namespace {

class ProductPresenterTestsProduct final : public ShopProductPresenter {
public:
    using ShopProductPresenter::ShopProductPresenter;
    Rewards::RewardModels::RewardSource ShopRewardSource() const override {
        return Rewards::RewardModels::RewardSource::CostumeChest;
    }
};

class ProductPresenterTestsView final : public IShopProductView {
public:
    void SetParent(Engine::Transform*) override {}
    void SetAvailability(ShopProductAvailability) override {}
    void SetPrice(int64_t) override {}
    void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer>) override {}
    void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<UI::UICoordinator>,
                                 ClickHandler) override {}
};

class ProductPresenterTestsEvaluator final : public IShopProductAvailabilityEvaluator {
public:
    ShopProductAvailability Evaluate(const ShopItem&) override { return availability; }
    ShopProductAvailability availability = ShopProductAvailability::Available;
};

class ProductPresenterTestsAdapter final : public IShopPurchaseAdapter {
public:
    Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(TryPurchaseResult{false, std::nullopt});
    }
    Runtime::Task<bool> CanAffordAsync(ShopItem) override { return Runtime::FromResult(canAfford); }
    Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(ShopPurchaseResponse{});
    }
    bool canAfford = true;
};

class ProductPresenterTestsConfirmation final : public IShopConfirmationPopupFactory {
public:
    Runtime::Task<bool> ConfirmAsync(ShopItem, bool canAfford) override {
        asked.push_back(canAfford);
        return Runtime::FromResult(true);
    }
    std::vector<bool> asked;
};

class ProductPresenterTestsProcessor final : public IShopPurchaseProcessor {
public:
    Runtime::Task<void> ProcessPurchase(ShopItem) override {
        ++processed;
        return Runtime::CompletedTask();
    }
    int processed = 0;
};

class ProductPresenterTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    struct Shown {
        std::string key;
        float seconds;
        StartScreen::AdvisorSide side;
        std::string character;
        std::optional<Engine::Vector3> offset;
    };
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        shown.push_back({key, seconds, side, character, offset});
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {
        ADD_FAILURE() << "the shop's advisor lines are localisation keys";
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override {
        ++waited;
        return Runtime::CompletedTask();
    }
    std::vector<Shown> shown;
    int waited = 0;
};

TEST(ShopProductPresenterTest, TheAdvisorSaysWhyAProductIsNotBought) {
    struct Case {
        ShopProductAvailability availability;
        bool canAfford;
        const char* key;  // null: bought, nothing said
        bool confirmed;   // the confirmation popup was shown
    };
    const Case cases[] = {
        {ShopProductAvailability::Unavailable, true, "Arena-Shop-Item-Unavailable", false},
        {ShopProductAvailability::OutOfStock, true, "Event-Shop-Label-SoldOut", false},
        {ShopProductAvailability::Hidden, true, "Generic-Error-Message", false},
        {ShopProductAvailability::Available, false, "Daily-Score-Challenge-Shop-Cant-Afford", true},
        {ShopProductAvailability::Available, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.availability) + (c.canAfford ? " affordable" : " unaffordable"));
        auto evaluator = std::make_shared<ProductPresenterTestsEvaluator>();
        evaluator->availability = c.availability;
        auto adapter = std::make_shared<ProductPresenterTestsAdapter>();
        adapter->canAfford = c.canAfford;
        auto confirmation = std::make_shared<ProductPresenterTestsConfirmation>();
        auto processor = std::make_shared<ProductPresenterTestsProcessor>();
        auto advisor = std::make_shared<ProductPresenterTestsAdvisor>();
        ShopProductPresenterArgs args;
        args.View = std::make_shared<ProductPresenterTestsView>();
        args.PurchaseAdapter = adapter;
        args.PurchaseProcessor = processor;
        args.AvailabilityEvaluator = evaluator;
        args.AdvisoryBird = advisor;
        args.ConfirmationPopupFactory = confirmation;
        ProductPresenterTestsProduct product(std::move(args));

        EXPECT_TRUE(product.OnPurchaseClicked().IsCompletedSuccessfully());
        EXPECT_EQ(confirmation->asked.size(), c.confirmed ? 1u : 0u);
        if (c.key == nullptr) {
            EXPECT_EQ(processor->processed, 1);
            EXPECT_TRUE(advisor->shown.empty());
            continue;
        }
        EXPECT_EQ(processor->processed, 0);
        ASSERT_EQ(advisor->shown.size(), 1u);
        const auto& shown = advisor->shown.front();
        EXPECT_EQ(shown.key, c.key);
        EXPECT_FLOAT_EQ(shown.seconds, 2.0f);
        EXPECT_EQ(shown.side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(shown.character, "DarEzid");
        EXPECT_EQ(shown.offset, std::optional<Engine::Vector3>(Engine::Vector3::Zero()));
        EXPECT_EQ(advisor->waited, 1);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Shop
