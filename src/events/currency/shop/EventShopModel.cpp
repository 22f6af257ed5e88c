/*
 * Turns a currency event's server configuration into what the shop shows: hex texts become
 * colours, configured items become adapters with their own values, and downloaded textures become
 * engine sprites. CurrencyShopEventAdapter converts once in its constructor and then returns
 * stored values, while EventShopAssetProvider looks a sprite up at each request.
 */
#include "events/currency/shop/EventShopModel.h"

#include <optional>

#include "bootstrap/commons/helpers/TextureSprite.h"
#include "engine/Debug.h"
#include "engine/rendering/TextureSprite.h"
#include "events/core/controller/EventAssetDownloader.h"
#include "rewards/core/RewardExtensions.h"

namespace Brask::Tezra::Events::Currency::Shop {

namespace {

// Returns -1 for a character that is not a hex digit, which ParseShopColor takes as a sign to give
// up.
int EventShopModelHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "#FF8000" gives red 1, green 128 / 255 or about 0.5, blue 0 and alpha 1.
Engine::Color ParseShopColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Engine::Color();
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Runs three times for 7 characters and four times for 9, so alpha keeps its preset 1 when the
    // text has none.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = EventShopModelHexDigit(text[1 + i * 2]);
        const int low = EventShopModelHexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return Engine::Color();
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

ShopItemConfigurationAdapter::ShopItemConfigurationAdapter(
    const GameServer::Common::Models::Events::CurrencyShopItemConfiguration& item)
    : m_id(item.Id), m_purchaseLimit(item.PurchaseLimit) {
    if (item.Prices) m_prices = *item.Prices;
    if (item.Reward) {
        std::optional<Rewards::RewardData> data = Rewards::RewardExtensions::ToRewardData(*item.Reward, {});
        // A reward that cannot be converted leaves the dictionary empty, just like a missing one.
        if (data) m_rewardConfiguration = std::move(*data);
    }
}

CurrencyShopEventAdapter::CurrencyShopEventAdapter(
    const GameServer::Common::Models::Events::Event& event,
    const GameServer::Common::Models::Events::CurrencyEventConfiguration& configuration)
    : m_eventId(event.Id()),
      m_shopClosingTime(event.EndDate - event.GracePeriod),
      m_headerKey(configuration.HeaderLocalizationKey()),
      m_descriptionKey(configuration.ShopDescriptionLocalizationKey),
      m_currencyKey(configuration.CurrencyNameLocalization) {
    // The id, closing time and text keys are already set at this point; only the items and colours
    // keep their defaults.
    if (!configuration.Shop) {
        Engine::Debug::LogError("[EventShop] The currency event " + m_eventId.ToString() + " has no shop.");
        return;
    }
    const auto& shop = *configuration.Shop;
    for (const auto& item : shop.Items) {
        // Skips only this item; the others keep their configured order.
        if (!item.Prices || item.Prices->empty()) {
            Engine::Debug::LogError("[EventShop] The item " + std::to_string(item.Id) + " of the currency event " +
                                    m_eventId.ToString() + " has no prices; it is not listed.");
            continue;
        }
        m_items.push_back(std::make_shared<ShopItemConfigurationAdapter>(item));
    }
    m_itemBackground = ParseShopColor(shop.ItemBackgroundHexColor);
    m_itemBackgroundPurchased = ParseShopColor(shop.ItemBackgroundPurchasedHexColor);
    m_labelBackground = ParseShopColor(shop.LabelBackgroundHexColor);
    m_labelBackgroundPurchased = ParseShopColor(shop.LabelBackgroundPurchasedHexColor);
}

EventShopAssetProvider::EventShopAssetProvider(std::shared_ptr<IEventAssetProvider> assets,
                                               std::shared_ptr<IReadOnlyCurrencyShopEvent> currencyEvent)
    : m_assets(std::move(assets)), m_event(std::move(currencyEvent)) {}

std::shared_ptr<Engine::Sprite> EventShopAssetProvider::EventSprite(IEventAssetProvider& assets,
                                                                    const Runtime::Guid& eventId,
                                                                    const std::string& key) {
    std::shared_ptr<Commons::Assets::TextureSprite> sprite = assets.GetSprite(eventId, key);
    // An entry without a texture counts as missing. Otherwise each call makes a new sprite object
    // around the same texture.
    if (!sprite || !sprite->Texture) return nullptr;
    return std::make_shared<Engine::TextureSprite>(sprite->Texture, sprite->Rect, sprite->Pivot);
}

std::shared_ptr<Engine::Sprite> EventShopAssetProvider::Sprite(const std::string& key) {
    // A missing asset source gives null pictures, but the event is used without a test and must
    // not be null.
    if (!m_assets) return nullptr;
    return EventSprite(*m_assets, m_event->EventId(), key);
}

}  // namespace Brask::Tezra::Events::Currency::Shop
