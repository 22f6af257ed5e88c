/*
 * Stands in for the shop's surroundings so that tests need no server or screen. ShopTestItems ties
 * the parts together: each item it makes gets a fresh reward id, and a maker for that id is
 * registered with the handler behind its mapper, so code given the item and that mapper gets the
 * intended reward. The other fakes answer from public fields that a test sets beforehand, or
 * record calls in fields that it reads afterwards. Tasks returned here are already completed or
 * faulted, so a test can look at their results at once.
 */
#pragma once
// Fakes of the hat-coin shop's tests: a reward mapper over items the test makes (hats, evolutions
// and plain rewards), the player's cards, the chest configuration, balances, the shop client,
// the shop and product views, a reward container factory and a settable server clock.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "costumes/costume_chest/shop/CostumeChestProductAvailability.h"
#include "costumes/costume_chest/shop/ICostumeChestShopView.h"
#include "costumes/costume_chest/tests/CostumeChestTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "player/controller/PlayerController.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "server/client/gateway/ShopClients.h"
#include "store/shop/ShopProductPresenter.h"

namespace Brask::Tezra::CostumeChest::ShopTesting {

using Testing::CostumeEvolutionTier;
using Testing::RewardSource;
using Testing::RewardType;

// Makes each item's reward by the reward id the item carries.
class ShopTestRewardHandler final : public Rewards::Mapping::IRewardHandler {
public:
    using Maker = std::function<Rewards::RewardPtr(int32_t amount)>;

    // An id without a registered maker is refused here. CreateReward relies on that check, because
    // its lookup throws for an unknown id.
    bool CanHandle(Rewards::RewardModels::RewardId rewardId) override { return makers.count(rewardId.ToString()) > 0; }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId rewardId, RewardSource source,
                                    int32_t amount) override {
        sources.push_back(source);
        return makers.at(rewardId.ToString())(amount);
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }

    std::map<std::string, Maker> makers;
    // Gets one entry per CreateReward call, in call order.
    std::vector<RewardSource> sources;
};

// Shop items whose rewards the mapper makes.
class ShopTestItems {
public:
    ShopTestItems()
        : handler(std::make_shared<ShopTestRewardHandler>()),
          mapper(std::make_shared<Rewards::Mapping::RewardMapper>(
              std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{handler},
              std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{})) {}

    // The maker ignores the amount passed to it and fixes the reward at 1. The set appears in the
    // reward name, so "Pirate" gives "SetName-Pirate".
    Shop::ShopItem Hat(const std::string& set, const std::string& bird, int32_t price = 100) {
        return Item(
            [set, bird](int32_t) {
                auto hat = std::make_shared<Rewards::Classes::CostumeReward>(nullptr);
                hat->SetRewardType(RewardType::Costume);
                hat->SetAmount(1);
                hat->SetRewardName("SetName-" + set);
                hat->SetCostumePartId(Costumes::CostumePartId{set, bird});
                return hat;
            },
            1, price);
    }
    // The maker copies its arguments, since it runs only when the mapper asks for the reward,
    // after this call has returned.
    Shop::ShopItem Evolution(const std::string& set, const std::string& bird, CostumeEvolutionTier target) {
        return Item(
            [set, bird, target](int32_t) {
                auto evolution = std::make_shared<Rewards::Classes::CostumeEvolutionReward>(nullptr, nullptr, nullptr);
                evolution->SetCostumePartId(Costumes::CostumePartId{set, bird});
                evolution->SetTargetEvolutionTier(target);
                return evolution;
            },
            1, 200);
    }
    // Unlike the hat, this reward takes its amount from the caller at creation time, so the count
    // stored in the item has to travel through the mapper to show up in the reward.
    Shop::ShopItem Plain(RewardType type, int32_t amount) {
        return Item(
            [type](int32_t count) {
                return std::make_shared<Testing::BuiltReward>(type, count, Rewards::RewardData());
            },
            amount, 50);
    }
    // An item whose reward this client cannot make.
    Shop::ShopItem Unknown() {
        // The item starts out valid, then its reward id is swapped for one with no maker. The
        // maker of the first id stays registered, so the next item's sort rank still goes up by
        // one.
        Shop::ShopItem item = Plain(RewardType::HardCurrency, 1);
        item.ExchangeRewardQuantity.Id = Rewards::RewardModels::RewardId(Runtime::Guid::NewGuid());
        return item;
    }

    // Must stay declared before the mapper, whose initializer puts this handler in its list.
    std::shared_ptr<ShopTestRewardHandler> handler;
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper;

private:
    // Makes the item and registers its maker under the same reward id; without that entry the
    // handler would refuse the reward.
    Shop::ShopItem Item(ShopTestRewardHandler::Maker maker, int32_t amount, int32_t price) {
        Shop::ShopItem item;
        item.Id = Runtime::Guid::NewGuid();
        // Read before the maker is added below, so ranks follow the order of creation from 0: the
        // first item gets 0, the second 1.
        item.SortRank = static_cast<int32_t>(handler->makers.size());
        item.ExchangeRewardQuantity = {Rewards::RewardModels::RewardId(Runtime::Guid::NewGuid()), amount};
        item.PriceResourceQuantity = Shop::ResourceQuantity{"DuplicateCostumeCoins", price};
        handler->makers[item.ExchangeRewardQuantity.Id.ToString()] = std::move(maker);
        return item;
    }
};

class ShopTestCards final : public Player::IGameCardAvailabilityEvaluator {
public:
    // Matches the whole identifier exactly; with an empty set the player has no cards.
    bool HasCard(const std::string& cardIdentifier) override { return birds.count(cardIdentifier) > 0; }
    std::set<std::string> birds;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The player's balances by resource id.
class ShopTestBalances final : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    using Ptr = Resources::Commons::HttpRepositories::PlayerResourcePtr;

    // Makes a new resource each time and replaces the entry, so a pointer fetched earlier keeps
    // its old amount.
    void Hold(const std::string& resourceId, int64_t amount) {
        auto resource = std::make_shared<Resources::Commons::HttpRepositories::PlayerResource>();
        resource->SetResourceId(resourceId);
        resource->SetAmount(amount);
        held[resourceId] = resource;
    }
    // Gives null for a resource that was not held, which differs from holding an amount of 0.
    Ptr Get(const std::string& resourceId) override {
        auto found = held.find(resourceId);
        return found == held.end() ? nullptr : found->second;
    }
    Runtime::Task<Ptr> GetAsync(std::string resourceId) override { return Runtime::FromResult(Get(resourceId)); }
    // Stays empty even after Hold; balances can be read only by id.
    Resources::Commons::HttpRepositories::PlayerResourceList GetAll() override { return {}; }
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourceList> GetAllAsync() override {
        return Runtime::FromResult(GetAll());
    }

    std::map<std::string, Ptr> held;
};

// Answers each purchase with `response`, or fails it with `failure`.
class ShopTestPurchaseClient final : public Gateway::Clients::IShopPurchaseClient {
public:
    // Says yes to everything, so a refusal seen in a test must come from the code that compares
    // the balance itself.
    Runtime::Task<bool> CanAffordAsync(Shop::ShopItem) override { return Runtime::FromResult(true); }
    Runtime::Task<Shop::ShopPurchaseResponse> PurchaseItemAsync(Shop::ShopItem shopItem) override {
        // Recorded before the failure check, so failed purchases count too: one success followed
        // by two failures leaves three ids.
        purchased.push_back(shopItem.Id);
        // A null pointer means success. Once set, the failure applies to each later purchase until
        // the test clears it.
        if (failure) return Runtime::FromException<Shop::ShopPurchaseResponse>(failure);
        return Runtime::FromResult(response);
    }
    Runtime::Task<std::pair<bool, std::optional<Shop::ShopPurchaseResponse>>> TryPurchaseItemAsync(
        Shop::ShopItem) override {
        // Marks the running test as failed but does not end it, so a result must still be
        // returned.
        ADD_FAILURE() << "the hat-coin shop purchases through PurchaseItemAsync";
        return Runtime::FromResult(std::pair<bool, std::optional<Shop::ShopPurchaseResponse>>{false, std::nullopt});
    }

    Shop::ShopPurchaseResponse response;
    std::exception_ptr failure;
    std::vector<Runtime::Guid> purchased;
};

// Keeps the last value of each setting. The optional fields stay empty until their setter is
// called, so a test can tell "set to false" from "not set".
class ShopTestProductView final : public Shop::IShopProductView {
public:
    // Notes only whether a parent was given, one entry per call; the pointer itself is not kept.
    void SetParent(Engine::Transform* parent) override { parented.push_back(parent != nullptr); }
    void SetAvailability(Shop::ShopProductAvailability value) override { availability = value; }
    void SetPrice(int64_t value) override { price = value; }
    void SetStockLabel(const std::string& text) override { stock = text; }
    void SetStockLabelActive(bool isActive) override { stockShown = isActive; }
    void SetDiscountLabel(const std::optional<std::string>& value) override { discount = value; }
    void SetPriceLabelColorBasedOnAffordability(bool canAfford) override { affordable = canAfford; }
    void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer>) override {}
    void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<UI::UICoordinator>,
                                 ClickHandler handler) override {
        // Kept so that a test can call it as if the player had clicked; the layer and coordinator
        // passed along are dropped.
        onPurchase = std::move(handler);
    }

    std::optional<Shop::ShopProductAvailability> availability;
    // Starts below zero so that a price of 0 can be told from one that was not set.
    int64_t price = -1;
    std::string stock;
    std::optional<bool> stockShown;
    std::optional<std::string> discount;
    std::optional<bool> affordable;
    std::vector<bool> parented;
    ClickHandler onPurchase;
};

// A page is a plain object the test keeps; products are counted per page.
class ShopTestView final : public ICostumeChestShopView {
public:
    // The view owns its pages through raw pointers, so those still listed must be destroyed here.
    ~ShopTestView() override {
        for (Engine::GameObject* page : pages) Engine::Object::DestroyImmediate(page);
    }
    Runtime::Task<void> Show() override {
        ++shown;
        return Runtime::CompletedTask();
    }
    // The counter goes up before the hook runs, so the hook already sees the new count. A test can
    // use the hook to act in the middle of the caller's work.
    void RepositionPages() override {
        ++repositioned;
        if (onReposition) onReposition();
    }
    void ClearPages() override {
        for (Engine::GameObject* page : pages) Engine::Object::DestroyImmediate(page);
        // The list must be emptied once its objects are destroyed, or the destructor would destroy
        // them a second time.
        pages.clear();
    }
    // The returned transform belongs to the new page and is good only until ClearPages or the end
    // of the view.
    Engine::Transform* CreatePage() override {
        pages.push_back(Engine::GameObject::Create("Page"));
        return pages.back()->Transform();
    }
    // Small enough to reach a second page with few products: three items need two pages.
    int32_t ItemsPerPage() const override { return 2; }
    void BackAfterTween() override { ++closed; }
    std::shared_ptr<UI::UIInteractionLayer> GetUIInteractionLayer() const override { return nullptr; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return nullptr; }
    // Hands out the view's own event, so a test can raise `destroyed` and reach whoever subscribed
    // here.
    Runtime::EventSource<>& OnDestroyed() override { return destroyed; }
    void SetOnCloseButtonClicked(UI::ClickAsyncDelegate) override {}
    void CreatePageIndicator(int32_t) override {}
    const ClickAsyncHandler& OnInfoButtonClicked() const override { return infoHandler; }
    void SetOnInfoButtonClicked(ClickAsyncHandler handler) override { infoHandler = std::move(handler); }
    void SetTimerText(const std::string& text) override { timerTexts.push_back(text); }
    void ShowShopIsEmptyText(bool show) override { emptyText.push_back(show); }

    int shown = 0;
    int repositioned = 0;
    int closed = 0;
    std::vector<Engine::GameObject*> pages;
    // Keeps every text in order rather than just the latest, so a test can follow how the timer
    // changed.
    std::vector<std::string> timerTexts;
    std::vector<bool> emptyText;
    ClickAsyncHandler infoHandler;
    Runtime::Event<> destroyed;
    std::function<void()> onReposition;
};

// Records the container type and label of each container asked for.
class ShopTestContainers final : public Rewards::UI::IRewardContainerFactory {
public:
    struct Asked {
        Rewards::RewardContainerType type;
        Rewards::Size size;
        bool usePrefix;
        int32_t renderQueue;
        std::string label;
    };
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type, int32_t renderQueue,
                                                          Frameworks::Localization::ILocale&) override {
        // This overload has no prefix or label parameter, so false and a marker are stored in
        // their place. The marker keeps such a call apart from one that passed an empty label.
        asked.push_back({type, size, false, renderQueue, "<plain>"});
        return nullptr;
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool usePrefix,
                                                          int32_t renderQueue, Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string& label) override {
        asked.push_back({type, size, usePrefix, renderQueue, label});
        // No container is built, so code under test gets null here and tests look at `asked`
        // instead.
        return nullptr;
    }
    std::vector<Asked> asked;
};

}  // namespace Brask::Tezra::CostumeChest::ShopTesting
