#pragma once
// Fixed data for laying out the event shop's screens in the editor: an item read from a JSON text
// and a shop event with its assets set field by field. No flow of the running game uses them.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "events/currency/shop/EventShopModel.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Currency::Shop {

// An item configuration read from a JSON text in the server's item form ("Id", "Reward",
// "Prices", "PurchaseLimit"). The default text is one price of 1500 and a reward of 10 rainbow
// feathers.
class MockEventShopItem final : public IEventShopItemConfiguration {
public:
    static constexpr const char* DefaultJson =
        R"({"Id": 1, "Reward": {"Type": "RainbowFeathers", "Quantity": 10, "RewardData": []}, )"
        R"("Prices": [1500], "PurchaseLimit": 0})";

    // Runtime::Json::JsonException for a text that is not an item.
    explicit MockEventShopItem(const std::string& json = DefaultJson);

    int32_t Id() const override { return m_item.Id(); }
    Rewards::RewardData& RewardConfiguration() override { return m_item.RewardConfiguration(); }
    const std::vector<int32_t>& Prices() const override { return m_item.Prices(); }
    int32_t PurchaseLimit() const override { return m_item.PurchaseLimit(); }

private:
    ShopItemConfigurationAdapter m_item;
};

// The shop event and its assets from fixed fields. The shop closes the configured span after the
// moment it is asked, unless a closing time is set.
class EditorEventShopDataModel final : public IReadOnlyCurrencyShopEvent, public IEventShopAssetProvider {
public:
    Runtime::Guid EventIdentifier;
    Runtime::TimeSpan TimeUntilClosing = Runtime::TimeSpan::FromHours(24);
    std::optional<Runtime::DateTime> ClosingTimeOverride;
    std::string HeaderKey;
    std::string DescriptionKey;
    std::string CurrencyKey;
    std::vector<ShopItemConfigurationPtr> Items;
    Engine::Color ItemBackground;
    Engine::Color ItemBackgroundPurchased;
    Engine::Color LabelBackground;
    Engine::Color LabelBackgroundPurchased;
    std::shared_ptr<Engine::Sprite> BackgroundSprite;
    std::shared_ptr<Engine::Sprite> LeftPropSprite;
    std::shared_ptr<Engine::Sprite> RightPropSprite;
    std::shared_ptr<Engine::Sprite> CurrencyIconSprite;
    std::shared_ptr<Engine::Sprite> ButtonCurrencyIconSprite;

    // The shop event's view.
    Runtime::Guid EventId() const override { return EventIdentifier; }
    Runtime::DateTime ShopClosingTime() const override;
    std::string HeaderLocalizationKey() const override { return HeaderKey; }
    std::string DescriptionLocalizationKey() const override { return DescriptionKey; }
    std::string CurrencyLocalizationKey() const override { return CurrencyKey; }
    const std::vector<ShopItemConfigurationPtr>& ShopItemConfigurations() const override { return Items; }
    Engine::Color ShopItemBackground() const override { return ItemBackground; }
    Engine::Color ShopItemBackgroundPurchased() const override { return ItemBackgroundPurchased; }
    Engine::Color ShopLabelBackground() const override { return LabelBackground; }
    Engine::Color ShopLabelBackgroundPurchased() const override { return LabelBackgroundPurchased; }

    // The assets.
    std::shared_ptr<Engine::Sprite> Background() override { return BackgroundSprite; }
    std::shared_ptr<Engine::Sprite> LeftProp() override { return LeftPropSprite; }
    std::shared_ptr<Engine::Sprite> RightProp() override { return RightPropSprite; }
    std::shared_ptr<Engine::Sprite> CurrencyIcon() override { return CurrencyIconSprite; }
    std::shared_ptr<Engine::Sprite> ButtonCurrencyIcon() override { return ButtonCurrencyIconSprite; }
    std::string CurrencyLocalizationKey() override { return CurrencyKey; }
    Engine::Color ShopItemBackground() override { return ItemBackground; }
    Engine::Color ShopLabelBackground() override { return LabelBackground; }
    Engine::Color ShopItemBackgroundPurchased() override { return ItemBackgroundPurchased; }
    Engine::Color ShopLabelBackgroundPurchased() override { return LabelBackgroundPurchased; }
    std::string HeaderLocalizationKey() override { return HeaderKey; }
    std::string DescriptionLocalizationKey() override { return DescriptionKey; }
};

}  // namespace Brask::Tezra::Events::Currency::Shop
