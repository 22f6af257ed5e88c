/*
 * Checks the confirmation shown before a purchase: which strategy factory is chosen for a product
 * type, and in what order the presenter works on its popup. The stub factories only record the
 * product they were asked for, so the first test is about the choice alone. In the second, the
 * view, the analytics and the presenter's callbacks all write into the view's list of steps.
 * Closing the popup there destroys the presenter, and the player's answer must still arrive
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PurchaseConfirmation.h"

namespace {

using namespace Brask::Tezra::Compliance::PaymentServicesAct;
using namespace Brask::Tezra::Compliance::PaymentServicesAct::UI;

// Accepts exactly one product type. The list for recording is optional and not owned, so it has to
// outlive the factory.
class KindFactory final : public Purchasing::ConfirmationStrategyFactoryBase {
public:
    explicit KindFactory(Purchasing::TEZRAIAPType kind, std::vector<std::string>* made = nullptr)
        : m_kind(kind), m_made(made) {}
    bool CanCreate(Purchasing::TEZRAIAPType kind) const override { return kind == m_kind; }
    std::shared_ptr<Purchasing::IConfirmationStrategy> Create(
        const Purchasing::PaymentProduct& product) const override {
        if (m_made) m_made->push_back(product.Id());
        // A null strategy is enough, because the tests never use what Create returns.
        return nullptr;
    }

private:
    Purchasing::TEZRAIAPType m_kind;
    std::vector<std::string>* m_made;
};

// The type is stored in the metadata and the id in the product info, so both parts are needed: the
// type to find a factory, the id to recognise the product in Create.
ShopContent ContentOf(std::string id, Purchasing::TEZRAIAPType type) {
    auto metaData = std::make_shared<Brask::Tezra::Configuration::ProductMetaData>();
    metaData->Type = type;
    Brask::Tezra::Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    return ShopContent{Purchasing::PaymentProduct(metaData, std::move(info))};
}

TEST(PurchaseConfirmationTests, ExactlyOneStrategyFactoryMustMatchTheProductType) {
    using Type = Purchasing::TEZRAIAPType;
    std::vector<std::string> made;
    // Only the gems factory gets the list, so an entry in it proves that this one was asked to
    // create.
    Purchasing::ConfirmationStrategiesFactory factories(
        {std::make_shared<KindFactory>(Type::Subscription), std::make_shared<KindFactory>(Type::GemsPurchase, &made)});
    factories.Create(ContentOf("gems_1", Type::GemsPurchase));
    EXPECT_EQ(made, std::vector<std::string>{"gems_1"});
    try {
        factories.Create(ContentOf("offer", Type::FeatureOffer));
        // Reached only when Create did not throw. A try block is used because the message, which
        // names the type, is compared as well.
        ADD_FAILURE();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(std::string(error.Message()), "There is no IPurchaseStrategyFactory for FeatureOffer");
    }
    // Two factories for one type are an error too: the first match does not silently win.
    Purchasing::ConfirmationStrategiesFactory two(
        {std::make_shared<KindFactory>(Type::GemsPurchase), std::make_shared<KindFactory>(Type::GemsPurchase)});
    EXPECT_THROW(two.Create(ContentOf("gems_1", Type::GemsPurchase)), Runtime::InvalidOperationException);
}

// The purchase popup, recording what the confirmation and its strategy do to it.
class PurchaseView final : public Purchasing::IConfirmationView {
public:
    Engine::Widgets::Label* Title() override { return nullptr; }
    Engine::Transform* ContentAnchor() override { return nullptr; }
    Runtime::Task<void> InitializeAsync() override {
        steps.push_back("view initialised");
        return Runtime::CompletedTask();
    }
    // The step is recorded before onClose runs, since onClose may destroy the presenter that is
    // waiting for this call.
    Runtime::Task<void> BackAfterTweenAsync() override {
        steps.push_back("closed");
        if (onClose) onClose();
        return Runtime::CompletedTask();
    }
    void SetRewardListLayout(int32_t) override {}
    void AddReward(Brask::Tezra::Rewards::RewardPtr, Brask::Tezra::Rewards::Size,
                   Brask::Tezra::Rewards::RewardContainerType) override {}
    void AddRewardInGrid(Brask::Tezra::Rewards::RewardPtr, Brask::Tezra::Rewards::Size,
                         Brask::Tezra::Rewards::RewardContainerType) override {}
    void SetIcon(Purchasing::ProductArtId, int32_t) override {}
    void SetPriceText(const std::string& price) override { steps.push_back("price " + price); }
    void ActivateDiscount(int32_t) override {}
    void SetSubscription(const Purchasing::PaymentProduct&, int32_t, const std::string&) override {}
    void SetClanChestRewards(const std::unordered_map<Purchasing::RewardRarity, int32_t>&, const std::string&,
                             const std::string&) override {}
    void SetClanChest(Purchasing::RewardRarity) override {}
    using Handlers = std::map<int32_t, std::function<Runtime::Task<void>()>>;
    // Both buttons draw their tokens from one counter that starts at 1, so a token is never shared
    // between a purchase handler and a close handler.
    int32_t AddPurchaseButtonClicked(std::function<Runtime::Task<void>()> handler) override {
        purchase[++m_nextToken] = std::move(handler);
        return m_nextToken;
    }
    // Erasing a token that is not in the map does nothing.
    void RemovePurchaseButtonClicked(int32_t token) override { purchase.erase(token); }
    int32_t AddCloseButtonClicked(std::function<Runtime::Task<void>()> handler) override {
        close[++m_nextToken] = std::move(handler);
        return m_nextToken;
    }
    void RemoveCloseButtonClicked(int32_t token) override { close.erase(token); }
    // A press runs every handler the button holds at that moment.
    std::vector<Runtime::Task<void>> Press(bool buy) {
        // Works on a copy, because a handler can lead to its own removal: when the presenter goes,
        // it erases its entries. Looping over the live map would then use an invalid iterator and
        // destroy the function while it runs.
        const Handlers running = buy ? purchase : close;
        std::vector<Runtime::Task<void>> answers;
        for (const auto& [token, handler] : running) answers.push_back(handler());
        return answers;
    }
    std::vector<std::string> steps;
    Handlers purchase;
    Handlers close;
    std::function<void()> onClose;

private:
    int32_t m_nextToken = 0;
};

// The price reaches the list only if the presenter has set View before it runs the strategy.
class PriceStrategy final : public Purchasing::ConfirmationStrategyBase {
public:
    Runtime::Task<void> ExecuteAsync() override {
        if (View) View->SetPriceText("$0.99");
        return Runtime::CompletedTask();
    }
};

class PurchaseConfirmationTestsPopupAnalytics final : public Brask::Tezra::Analytics::IPopupAnalytics {
public:
    // Keeps a reference to the view's list, so the view has to outlive this object.
    explicit PurchaseConfirmationTestsPopupAnalytics(std::vector<std::string>& steps) : m_steps(steps) {}
    void LogPopupShown(const Brask::Tezra::Analytics::PopupShownContext& context) override {
        m_steps.push_back("shown " + context.Context.value_or("?"));
    }
    void LogPopupShown(const std::string&, int32_t) override { m_steps.push_back("shown with cost"); }
    // Uses the same word as the view's closing step, so a closed event logged by the presenter
    // would appear as a second "closed" and fail the comparison.
    void LogPopupClosed(const Brask::Tezra::Analytics::PopupClosedContext&) override { m_steps.push_back("closed"); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override { m_steps.push_back("closed"); }

private:
    std::vector<std::string>& m_steps;
};

TEST(PurchaseConfirmationTests, ThePurchaseConfirmationClosesBeforeItRaisesTheAnswer) {
    // Each answer gets a new view and presenter, because the presenter does not survive the press.
    for (bool buy : {true, false}) {
        auto view = std::make_shared<PurchaseView>();
        // The purchase flow lets go of the presenter once its popup has closed.
        auto presenter = std::make_shared<Purchasing::ConfirmationPresenter>(
            view, std::make_shared<PurchaseConfirmationTestsPopupAnalytics>(view->steps));
        // These callbacks run after the test has dropped the presenter, so they capture the view,
        // which stays alive until the end of the pass.
        presenter->Purchase = [&] { view->steps.push_back("purchase"); };
        presenter->PurchaseClose = [&] { view->steps.push_back("purchase closed"); };
        presenter->InitializeAsync(std::make_shared<PriceStrategy>()).Wait();
        // The strategy fills the popup before the view is initialised, and the popup is reported
        // as shown last.
        EXPECT_EQ(view->steps, (std::vector<std::string>{"price $0.99", "view initialised",
                                                         "shown PaymentServicesActConfirmationPopup"}));
        EXPECT_EQ(view->purchase.size(), 1u);
        EXPECT_EQ(view->close.size(), 1u);
        view->steps.clear();
        // Drops the test's only reference in the middle of closing. Whatever the presenter needs
        // to raise its answer must be kept alive until then.
        view->onClose = [&] { presenter.reset(); };
        auto answered = view->Press(buy);
        ASSERT_EQ(answered.size(), 1u);
        ASSERT_TRUE(answered[0].IsCompleted());
        EXPECT_EQ(view->steps, (std::vector<std::string>{"closed", buy ? "purchase" : "purchase closed"}));
        // The presenter that went took its handlers off the popup's buttons.
        EXPECT_TRUE(view->purchase.empty());
        EXPECT_TRUE(view->close.empty());
    }
}

}  // namespace
