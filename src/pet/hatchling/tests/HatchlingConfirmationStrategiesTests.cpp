/*
 * Checks which purchase types get the food strategy and what that strategy puts into the purchase
 * popup. A recording view turns the strategy's calls into a list of texts, and a fake reward
 * factory notes the reward asked for without building one. The strategy takes the product and the
 * factory when made and the view through Initialize, and ExecuteAsync then fills the popup. The
 * view's tasks are complete from the start, so the whole run ends within that call and no frame
 * has to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "pet/hatchling/HatchlingConfirmationStrategies.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Hatchling::Testing {
namespace {

using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// The purchase popup, recording what the strategy puts into it.
class HatchlingConfirmationStrategiesTestsRecordingView final : public Purchasing::IConfirmationView {
public:
    // The title is a real label and not a step, so its text is read back directly and its place in
    // the order of calls is not checked.
    Engine::Widgets::Label* title = Engine::GameObject::Create("Title")->AddComponent<Engine::Widgets::Label>();
    // The recorded calls in the order they came, with enum values written as their numbers.
    std::vector<std::string> steps;

    Engine::Widgets::Label* Title() override { return title; }
    Engine::Transform* ContentAnchor() override { return nullptr; }
    // Already complete, so a strategy that awaits it goes straight on.
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void SetRewardListLayout(int32_t index) override { steps.push_back("layout " + std::to_string(index)); }
    void AddReward(Rewards::RewardPtr, Rewards::Size, Rewards::RewardContainerType) override {
        // Differs from the grid's text, so a reward sent to the list instead of the grid fails the
        // comparison.
        steps.push_back("reward in list");
    }
    // The reward itself is not looked at, since the test's factory hands out null; the size and
    // the container are what is recorded.
    void AddRewardInGrid(Rewards::RewardPtr, Rewards::Size size, Rewards::RewardContainerType container) override {
        steps.push_back("grid size " + std::to_string(static_cast<int>(size)) + " container " +
                        std::to_string(static_cast<int>(container)));
    }
    void SetIcon(Purchasing::ProductArtId artId, int32_t indexAnchor) override {
        steps.push_back("icon " + std::to_string(static_cast<int>(artId)) + " at " + std::to_string(indexAnchor));
    }
    void SetPriceText(const std::string& price) override { steps.push_back("price " + price); }
    // Recorded without its value: the food popup expects no discount, so one such call is enough
    // to fail the comparison.
    void ActivateDiscount(int32_t) override { steps.push_back("discount"); }
    // This call and the clan chest and button calls below leave no trace, so the test does not
    // notice whether they are made.
    void SetSubscription(const Purchasing::PaymentProduct&, int32_t, const std::string&) override {}
    void SetClanChestRewards(const std::unordered_map<Purchasing::RewardRarity, int32_t>&, const std::string&,
                             const std::string&) override {}
    void SetClanChest(Purchasing::RewardRarity) override {}
    int32_t AddPurchaseButtonClicked(std::function<Runtime::Task<void>()>) override { return 0; }
    void RemovePurchaseButtonClicked(int32_t) override {}
    int32_t AddCloseButtonClicked(std::function<Runtime::Task<void>()>) override { return 0; }
    void RemoveCloseButtonClicked(int32_t) override {}
};

TEST(HatchlingConfirmationStrategyTests, OnlyFoodPurchasesGetTheFoodStrategy) {
    using Type = Purchasing::TEZRAIAPType;
    ConfirmationFoodStrategyFactory factory;
    // The types are listed by hand, so a type added to the enum is covered only once it is added
    // here. Each is expected to be refused except FoodPurchase.
    for (Type type : {Type::GemsPurchase, Type::Subscription, Type::FeatureOffer, Type::SecondaryCurrencyPurchase,
                      Type::FoodPurchase, Type::PiggyBankPurchase, Type::LegacyBundle, Type::SeasonPass, Type::Unknown})
        EXPECT_EQ(factory.CanCreate(type), type == Type::FoodPurchase) << static_cast<int>(type);
    // The cast gives null for any other strategy, so this checks the concrete type as well as that
    // something was made.
    EXPECT_NE(std::dynamic_pointer_cast<FoodStrategy>(factory.Create(Purchasing::PaymentProduct())), nullptr);
}

TEST(HatchlingConfirmationStrategyTests, AFoodProductShowsItsApplesArtAndPrice) {
    Engine::EngineLoop loop;
    auto metaData = std::make_shared<Configuration::ProductMetaData>();
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = "food_1";
    // Expected in the popup exactly as written, with its comma and currency sign; the strategy
    // does not format the price.
    info.Price = "1,99 €";
    Purchasing::PaymentProduct product(metaData, info);
    product.Food = 40;
    product.ArtId = static_cast<Purchasing::ProductArtId>(28);
    // Records the rewards asked for; builds none.
    auto rewards = std::make_shared<Rewards::Testing::FakeRewardFactory>();
    // Only a request by type and amount is accepted. Another way of asking throws, and so do
    // merging and subtracting below, so a strategy that begins to use them fails here at once.
    rewards->build = [](const Rewards::Testing::FakeRewardFactory::Call& call) -> Rewards::RewardPtr {
        if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Typed) throw Runtime::NotImplementedException();
        return nullptr;
    };
    rewards->merge = [](const Rewards::RewardPtr&, const Rewards::RewardPtr&) -> Rewards::RewardPtr {
        throw Runtime::NotImplementedException();
    };
    rewards->subtract = [](const Rewards::RewardPtr&, int32_t) -> Rewards::RewardPtr {
        throw Runtime::NotImplementedException();
    };
    auto view = std::make_shared<HatchlingConfirmationStrategiesTestsRecordingView>();
    // The strategy has to cope with null as its last argument and with the null reward from the
    // factory.
    FoodStrategy strategy(product, rewards, nullptr);
    strategy.Initialize(view);

    auto done = strategy.ExecuteAsync();

    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(view->title->Text(), "Hatchling-Food");
    // Stops the test unless there is exactly one call, because calls[0] is read below.
    ASSERT_EQ(rewards->calls.size(), 1u);
    EXPECT_TRUE(rewards->batches.empty());
    // Joined into one text, so a failure shows type, amount and source together. The 40 is the
    // product's Food; the two 27s belong to different enums, the first to the reward type and the
    // second to its source.
    EXPECT_EQ(std::to_string(static_cast<int>(rewards->calls[0].type)) + " x" +
                  std::to_string(rewards->calls[0].amount) + " from " +
                  std::to_string(static_cast<int>(rewards->calls[0].source)),
              "27 x40 from 27");
    // The whole list is compared, so an extra, missing or reordered call fails. 28 is the
    // product's ArtId passed through, and 2 is the icon anchor the strategy picks.
    EXPECT_EQ(view->steps,
              (std::vector<std::string>{"layout 0", "icon 28 at 2", "grid size 1 container 15", "price 1,99 €"}));
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling::Testing
