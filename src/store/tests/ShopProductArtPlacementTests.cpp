/*
 * Shows a shop product whose reward container wraps a transform the test already holds, then reads
 * that transform to see where the art was put. The product runs against a real ShopProductView and
 * a real RewardMapper, while the purchase adapter, evaluator and reward handler are stubs with
 * fixed answers. Their tasks are completed on return, so the result of Show can be checked
 * straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/IReward.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductView.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Shop {
namespace {

using ShopProductArtPlacementTestsRewardType = Rewards::RewardModels::RewardType;

// Hands back the container it was built with instead of making one from the mapped reward, so Show
// works on a transform the test can inspect.
class ArtPlacementProduct final : public ShopProductPresenter {
public:
    ArtPlacementProduct(ShopProductPresenterArgs args, std::shared_ptr<Rewards::UI::IRewardContainer> container)
        : ShopProductPresenter(std::move(args)), m_container(std::move(container)) {}
    Rewards::RewardModels::RewardSource ShopRewardSource() const override {
        return Rewards::RewardModels::RewardSource::CostumeChest;
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> CreateRewardContainer() override { return m_container; }

private:
    std::shared_ptr<Rewards::UI::IRewardContainer> m_container;
};

class ArtPlacementContainer final : public Rewards::UI::IRewardContainer {
public:
    explicit ArtPlacementContainer(Engine::Transform* transform) : m_transform(transform) {}
    Engine::Transform* Transform() override { return m_transform; }

private:
    // Borrowed, not owned: the object behind it has to outlive the container.
    Engine::Transform* m_transform;
};

class ArtPlacementEvaluator final : public IShopProductAvailabilityEvaluator {
public:
    ShopProductAvailability Evaluate(const ShopItem&) override { return ShopProductAvailability::Available; }
};

class ArtPlacementAdapter final : public IShopPurchaseAdapter {
public:
    Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(TryPurchaseResult{false, std::nullopt});
    }
    Runtime::Task<bool> CanAffordAsync(ShopItem) override { return Runtime::FromResult(true); }
    Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(ShopPurchaseResponse{});
    }
};

// Maps every id to a reward of one type; Undefined knows no id.
class ArtPlacementHandler final : public Rewards::Mapping::IRewardHandler {
public:
    explicit ArtPlacementHandler(ShopProductArtPlacementTestsRewardType type) : m_type(type) {}
    bool CanHandle(Rewards::RewardModels::RewardId) override {
        // The mapper below gets this one handler and no replacers, so a false here leaves the item
        // without any reward.
        return m_type != ShopProductArtPlacementTestsRewardType::Undefined;
    }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId, Rewards::RewardModels::RewardSource,
                                    int32_t amount) override {
        return std::make_shared<Rewards::BaseReward>(m_type, amount, "reward", "", "art");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }

private:
    ShopProductArtPlacementTestsRewardType m_type;
};

class ShopProductArtPlacementTest : public EngineTests::EngineTest {};

TEST_F(ShopProductArtPlacementTest, TheArtTakesTheSlotsScaleAndAnAvatarIsLiftedInIt) {
    struct Case {
        const char* name;
        ShopProductArtPlacementTestsRewardType type;  // Undefined: the item maps to no reward
        // Added to the y the art already had: the avatar ends at 7 + 23.2 = 30.2, the other two
        // stay at 7.
        float lift;
    };
    const Case cases[] = {
        {"avatar", ShopProductArtPlacementTestsRewardType::Avatar, 23.2f},
        {"feathers", ShopProductArtPlacementTestsRewardType::Feathers, 0.0f},
        {"unmapped", ShopProductArtPlacementTestsRewardType::Undefined, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeWith<ShopProductView>("Product");
        Engine::Transform* slot = Make("Slot")->Transform();
        slot->SetParent(view->Transform(), false);
        // The test sets no scale on the art itself, so finding 0.8 there afterwards means Show
        // applied it.
        slot->SetLocalScale({0.8f, 0.8f, 1.0f});
        view->m_rewardSlot = slot;
        Engine::Transform* art = Make("Art")->Transform();
        // Both values are non-zero so that a placement which reset the position to the slot's
        // origin would be caught.
        art->SetLocalPosition({5.0f, 7.0f, 0.0f});

        ShopProductPresenterArgs args;
        args.View = std::make_shared<ShopProductViewRef>(view);
        // The handler decides by its type and ignores the id, so a fresh one serves for all three
        // cases.
        args.Item.ExchangeRewardQuantity.Id = Rewards::RewardModels::RewardId(Runtime::Guid::NewGuid());
        args.Item.ExchangeRewardQuantity.Quantity = 1;
        args.PurchaseAdapter = std::make_shared<ArtPlacementAdapter>();
        args.AvailabilityEvaluator = std::make_shared<ArtPlacementEvaluator>();
        args.RewardMapper = std::make_shared<Rewards::Mapping::RewardMapper>(
            std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{
                std::make_shared<ArtPlacementHandler>(c.type)},
            std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
        // The arguments are moved into the product, which is why each pass builds a new set.
        ArtPlacementProduct product(std::move(args), std::make_shared<ArtPlacementContainer>(art));

        Runtime::Task<void> shown = product.Show();
        // Holds for the unmapped item too: it must finish normally, and its art is still parented
        // and scaled like the others.
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_EQ(art->Parent(), slot);
        EXPECT_FLOAT_EQ(art->LocalScale().x, 0.8f);
        EXPECT_FLOAT_EQ(art->LocalScale().y, 0.8f);
        EXPECT_FLOAT_EQ(art->LocalPosition().x, 5.0f);
        EXPECT_FLOAT_EQ(art->LocalPosition().y, 7.0f + c.lift);
    }
    // Checked once after the loop, so it proves that the warning was logged during the three cases
    // but not by which of them.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "maps to no reward"))
        << "an unmapped item is logged, not raised";
}

}  // namespace
}  // namespace Brask::Tezra::Shop
