/*
 * Stands in for the purchase confirmation screen: what a strategy sets is kept in public fields
 * for a test to read, and click handlers stay registered until they are removed by token. The
 * tasks it returns are already completed, so awaiting code goes on without tweens or frames. A
 * test lets the code under test fill the view and register its handlers, then calls Press to run
 * them as a click would.
 */
#pragma once
// The act's purchase confirmation view for tests: records what the strategies put into it and
// lets a test press its buttons.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "store/billing/PurchaseConfirmation.h"

namespace Brask::Tezra::StoreTesting {

namespace Purchasing = Compliance::PaymentServicesAct::UI::Purchasing;

class RecordingConfirmationView final : public Purchasing::IConfirmationView {
public:
    struct AddedReward {
        Rewards::RewardPtr reward;
        bool inGrid = false;
        Rewards::Size size = Rewards::Size::Medium;
        Rewards::RewardContainerType containerType = Rewards::RewardContainerType::WithArtAndSideNumberThick;
    };

    Engine::Widgets::Label* Title() override { return nullptr; }
    Engine::Transform* ContentAnchor() override { return nullptr; }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return Runtime::CompletedTask(); }
    void SetRewardListLayout(int32_t index) override { layout = index; }
    void AddReward(Rewards::RewardPtr reward, Rewards::Size size, Rewards::RewardContainerType type) override {
        rewards.push_back({std::move(reward), false, size, type});
    }
    void AddRewardInGrid(Rewards::RewardPtr reward, Rewards::Size size, Rewards::RewardContainerType type) override {
        rewards.push_back({std::move(reward), true, size, type});
    }
    void SetIcon(Purchasing::ProductArtId artId, int32_t indexAnchor) override {
        icons.emplace_back(artId, indexAnchor);
    }
    void SetPriceText(const std::string& text) override { price = text; }
    void ActivateDiscount(int32_t valueMultiplier) override { discount = valueMultiplier; }
    void SetSubscription(const Purchasing::PaymentProduct& product, int32_t length, const std::string& text) override {
        subscriptionProduct = product.Id();
        subscriptionLength = length;
        info = text;
    }
    void SetClanChestRewards(const std::unordered_map<Purchasing::RewardRarity, int32_t>&, const std::string&,
                             const std::string&) override {}
    void SetClanChest(Purchasing::RewardRarity) override {}
    int32_t AddPurchaseButtonClicked(std::function<Runtime::Task<void>()> handler) override {
        // The counter is raised before use and shared with the close button, so tokens start at 1
        // and no number serves both maps: a purchase handler may get 1 and the next close handler
        // 2.
        purchase[++m_nextToken] = std::move(handler);
        return m_nextToken;
    }
    void RemovePurchaseButtonClicked(int32_t token) override { purchase.erase(token); }
    int32_t AddCloseButtonClicked(std::function<Runtime::Task<void>()> handler) override {
        close[++m_nextToken] = std::move(handler);
        return m_nextToken;
    }
    void RemoveCloseButtonClicked(int32_t token) override { close.erase(token); }

    // Presses the purchase (true) or the close button (false).
    void Press(bool buy) {
        // The copy lets a handler remove itself, or add another, while it runs; looping over the
        // member map would break when its current entry is erased.
        const auto running = buy ? purchase : close;
        // The map is ordered by token, so handlers start in the order they were added. Their tasks
        // are not awaited here.
        for (const auto& [token, handler] : running) Runtime::Forget(handler());
    }

    int32_t layout = -1;
    std::vector<AddedReward> rewards;
    std::vector<std::pair<Purchasing::ProductArtId, int32_t>> icons;
    std::string price;
    // Empty until a discount is activated, which tells no discount apart from a multiplier of 0.
    std::optional<int32_t> discount;
    std::string subscriptionProduct;
    int32_t subscriptionLength = 0;
    std::string info;
    std::map<int32_t, std::function<Runtime::Task<void>()>> purchase;
    std::map<int32_t, std::function<Runtime::Task<void>()>> close;

private:
    int32_t m_nextToken = 0;
};

}  // namespace Brask::Tezra::StoreTesting
