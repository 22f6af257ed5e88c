#pragma once
// The event shop's view of one currency event, its configured items, the
// items as listed and sold, and the shop's pictures and texts. A new set is
// built at every opening of the shop; within one opening the configured items
// and their reward dictionaries are kept (a purchase may rewrite an item's
// "RewardType", see EventShopController).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/Event.h"

namespace Engine {
class Sprite;
}

namespace Brask::Tezra::Events {
class IEventAssetProvider;
}

namespace Brask::Tezra::Events::Currency::Shop {

// "#RRGGBB" (opaque) or "#RRGGBBAA" as a colour; any other text all 0.
Engine::Color ParseShopColor(const std::string& text);

// One configured item of the shop.
class IEventShopItemConfiguration {
public:
    virtual ~IEventShopItemConfiguration() = default;
    virtual int32_t Id() const = 0;
    // The item's reward in reward-data form; the same dictionary on every call.
    virtual Rewards::RewardData& RewardConfiguration() = 0;
    // The price of the first purchase, the second and so on; the last repeats.
    virtual const std::vector<int32_t>& Prices() const = 0;
    // 0: unlimited.
    virtual int32_t PurchaseLimit() const = 0;
};

class ShopItemConfigurationAdapter final : public IEventShopItemConfiguration {
public:
    // The reward is converted once, here (an item without a reward has an
    // empty dictionary); absent prices count as none.
    explicit ShopItemConfigurationAdapter(
        const GameServer::Common::Models::Events::CurrencyShopItemConfiguration& item);

    int32_t Id() const override { return m_id; }
    Rewards::RewardData& RewardConfiguration() override { return m_rewardConfiguration; }
    const std::vector<int32_t>& Prices() const override { return m_prices; }
    int32_t PurchaseLimit() const override { return m_purchaseLimit; }

private:
    int32_t m_id = 0;
    Rewards::RewardData m_rewardConfiguration;
    std::vector<int32_t> m_prices;
    int32_t m_purchaseLimit = 0;
};

using ShopItemConfigurationPtr = std::shared_ptr<IEventShopItemConfiguration>;

// The shop's view of one currency event.
class IReadOnlyCurrencyShopEvent {
public:
    virtual ~IReadOnlyCurrencyShopEvent() = default;
    virtual Runtime::Guid EventId() const = 0;
    // The event's end minus its grace period.
    virtual Runtime::DateTime ShopClosingTime() const = 0;
    virtual std::string HeaderLocalizationKey() const = 0;
    virtual std::string DescriptionLocalizationKey() const = 0;
    virtual std::string CurrencyLocalizationKey() const = 0;
    // In configuration order, built once.
    virtual const std::vector<ShopItemConfigurationPtr>& ShopItemConfigurations() const = 0;
    virtual Engine::Color ShopItemBackground() const = 0;
    virtual Engine::Color ShopItemBackgroundPurchased() const = 0;
    virtual Engine::Color ShopLabelBackground() const = 0;
    virtual Engine::Color ShopLabelBackgroundPurchased() const = 0;
};

class CurrencyShopEventAdapter final : public IReadOnlyCurrencyShopEvent {
public:
    // The items and colours are read here. An event without a shop lists no
    // items; an item without prices is left out (logged).
    CurrencyShopEventAdapter(const GameServer::Common::Models::Events::Event& event,
                             const GameServer::Common::Models::Events::CurrencyEventConfiguration& configuration);

    Runtime::Guid EventId() const override { return m_eventId; }
    Runtime::DateTime ShopClosingTime() const override { return m_shopClosingTime; }
    std::string HeaderLocalizationKey() const override { return m_headerKey; }
    std::string DescriptionLocalizationKey() const override { return m_descriptionKey; }
    std::string CurrencyLocalizationKey() const override { return m_currencyKey; }
    const std::vector<ShopItemConfigurationPtr>& ShopItemConfigurations() const override { return m_items; }
    Engine::Color ShopItemBackground() const override { return m_itemBackground; }
    Engine::Color ShopItemBackgroundPurchased() const override { return m_itemBackgroundPurchased; }
    Engine::Color ShopLabelBackground() const override { return m_labelBackground; }
    Engine::Color ShopLabelBackgroundPurchased() const override { return m_labelBackgroundPurchased; }

private:
    Runtime::Guid m_eventId;
    Runtime::DateTime m_shopClosingTime;
    std::string m_headerKey;
    std::string m_descriptionKey;
    std::string m_currencyKey;
    std::vector<ShopItemConfigurationPtr> m_items;
    Engine::Color m_itemBackground;
    Engine::Color m_itemBackgroundPurchased;
    Engine::Color m_labelBackground;
    Engine::Color m_labelBackgroundPurchased;
};

// An item as listed and sold, with a reward built for this listing.
class IEventShopItem {
public:
    virtual ~IEventShopItem() = default;
    virtual int32_t Id() const = 0;
    virtual const std::vector<int32_t>& Prices() const = 0;
    virtual int32_t PurchaseLimit() const = 0;
    // Null when the reward factory built none.
    virtual Rewards::RewardPtr Reward() const = 0;
};

class EventShopItem final : public IEventShopItem {
public:
    EventShopItem(int32_t id, std::vector<int32_t> prices, int32_t purchaseLimit, Rewards::RewardPtr reward)
        : m_id(id), m_prices(std::move(prices)), m_purchaseLimit(purchaseLimit), m_reward(std::move(reward)) {}

    int32_t Id() const override { return m_id; }
    const std::vector<int32_t>& Prices() const override { return m_prices; }
    int32_t PurchaseLimit() const override { return m_purchaseLimit; }
    Rewards::RewardPtr Reward() const override { return m_reward; }

private:
    int32_t m_id;
    std::vector<int32_t> m_prices;
    int32_t m_purchaseLimit;
    Rewards::RewardPtr m_reward;
};

using EventShopItemPtr = std::shared_ptr<IEventShopItem>;

struct PurchaseResult {
    bool Success = false;
};

// The shop's pictures (the event's downloaded cloud assets; null where one is
// missing), colours and texts.
class IEventShopAssetProvider {
public:
    virtual ~IEventShopAssetProvider() = default;
    // "PopupBackground".
    virtual std::shared_ptr<Engine::Sprite> Background() = 0;
    // "PopupLeftDecoration".
    virtual std::shared_ptr<Engine::Sprite> LeftProp() = 0;
    // "PopupRightDecoration".
    virtual std::shared_ptr<Engine::Sprite> RightProp() = 0;
    // "CurrencyIcon".
    virtual std::shared_ptr<Engine::Sprite> CurrencyIcon() = 0;
    // "button_values_CurrencyIcon".
    virtual std::shared_ptr<Engine::Sprite> ButtonCurrencyIcon() = 0;
    virtual std::string CurrencyLocalizationKey() = 0;
    virtual Engine::Color ShopItemBackground() = 0;
    virtual Engine::Color ShopLabelBackground() = 0;
    virtual Engine::Color ShopItemBackgroundPurchased() = 0;
    virtual Engine::Color ShopLabelBackgroundPurchased() = 0;
    virtual std::string HeaderLocalizationKey() = 0;
    virtual std::string DescriptionLocalizationKey() = 0;
};

class EventShopAssetProvider final : public IEventShopAssetProvider {
public:
    static constexpr const char* BackgroundKey = "PopupBackground";
    static constexpr const char* LeftPropKey = "PopupLeftDecoration";
    static constexpr const char* RightPropKey = "PopupRightDecoration";
    static constexpr const char* CurrencyIconKey = "CurrencyIcon";
    static constexpr const char* ButtonCurrencyIconKey = "button_values_CurrencyIcon";

    EventShopAssetProvider(std::shared_ptr<IEventAssetProvider> assets,
                           std::shared_ptr<IReadOnlyCurrencyShopEvent> currencyEvent);

    std::shared_ptr<Engine::Sprite> Background() override { return Sprite(BackgroundKey); }
    std::shared_ptr<Engine::Sprite> LeftProp() override { return Sprite(LeftPropKey); }
    std::shared_ptr<Engine::Sprite> RightProp() override { return Sprite(RightPropKey); }
    std::shared_ptr<Engine::Sprite> CurrencyIcon() override { return Sprite(CurrencyIconKey); }
    std::shared_ptr<Engine::Sprite> ButtonCurrencyIcon() override { return Sprite(ButtonCurrencyIconKey); }
    std::string CurrencyLocalizationKey() override { return m_event->CurrencyLocalizationKey(); }
    Engine::Color ShopItemBackground() override { return m_event->ShopItemBackground(); }
    Engine::Color ShopLabelBackground() override { return m_event->ShopLabelBackground(); }
    Engine::Color ShopItemBackgroundPurchased() override { return m_event->ShopItemBackgroundPurchased(); }
    Engine::Color ShopLabelBackgroundPurchased() override { return m_event->ShopLabelBackgroundPurchased(); }
    std::string HeaderLocalizationKey() override { return m_event->HeaderLocalizationKey(); }
    std::string DescriptionLocalizationKey() override { return m_event->DescriptionLocalizationKey(); }

    // The event's downloaded sprite of the key as an engine sprite named after the key; null
    // when there is none.
    static std::shared_ptr<Engine::Sprite> EventSprite(IEventAssetProvider& assets, const Runtime::Guid& eventId,
                                                       const std::string& key);

private:
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& key);

    std::shared_ptr<IEventAssetProvider> m_assets;
    std::shared_ptr<IReadOnlyCurrencyShopEvent> m_event;
};

}  // namespace Brask::Tezra::Events::Currency::Shop
