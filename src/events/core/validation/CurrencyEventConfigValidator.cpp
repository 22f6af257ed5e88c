/*
 * Checks a currency event's configuration, gathering findings in one ValidationResult instead of
 * stopping at the first. Validate runs the shop checks, then the localization keys and conversion
 * rate, and ends by handing the same result to the reward replacement validator. ValidateShop
 * returns early only when the shop or its items are missing; otherwise each item goes through
 * ValidateItem before the colours are tested with IsHexColor.
 */
#include "events/core/validation/CurrencyEventConfigValidator.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "rewards/IRewardsValidator.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

bool CurrencyEventConfigValidator::IsHexColor(std::string_view text) {
    // "#A1B2C3\n" has eight characters and is cut to seven, which passes; a second line break
    // would leave eight, which the length test rejects.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // Empty text stops here too, which is what makes front() and begin() + 1 below valid.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    // isxdigit is undefined for negative values other than EOF, so the cast is needed where char
    // is signed.
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

ValidationResult& CurrencyEventConfigValidator::Validate(
    const Models::Events::Event& /*event*/, const Models::Events::CurrencyEventConfiguration& configuration,
    ValidationResult& result) {
    ValidateShop(configuration.Shop, result);
    const std::string localization = "CurrencyEventConfiguration";
    const std::pair<std::string_view, const std::string*> keys[] = {
        {"CurrencyNameLocalization", &configuration.CurrencyNameLocalization},
        {"HeaderLocalizationKey", &configuration.HeaderLocalizationKey()},
        {"ShopDescriptionLocalizationKey", &configuration.ShopDescriptionLocalizationKey}};
    for (const auto& [name, value] : keys) {
        if (value->empty())
            result.AddError(localization + "." + std::string(name), std::string(name) + " can't be empty.");
    }
    // The negated form also catches NaN, for which a plain test for <= 0 would be false and add no
    // error.
    if (!(configuration.CurrencyToFallbackConversionRate > 0.0f)) {
        result.AddError("CurrencyEventConfigValidator", "CurrencyToFallbackConversionRate must be greater than zero.");
    }
    return _rewardReplacementConfigValidator->Validate(configuration, result);
}

void CurrencyEventConfigValidator::ValidateShop(const std::optional<Models::Events::CurrencyShopConfiguration>& shop,
                                                ValidationResult& result) {
    const std::string prefix = "Shop";
    if (!shop) {
        result.AddError(prefix, "Field can't be null.");
        return;
    }
    if (shop->Items.empty()) {
        result.AddError(prefix + ".Items", "Items can't be null or empty.");
        return;
    }
    std::set<int32_t> ids;
    for (const auto& item : shop->Items) ids.insert(item.Id);
    // The set drops repeats: Ids 1, 2, 2 leave two entries for three items. That adds one error
    // however many Ids repeat, and the item checks still run.
    if (ids.size() < shop->Items.size()) {
        result.AddError(prefix + ".Items.Id", "All the Items must have a unique Items.Id.");
    }
    for (size_t i = 0; i < shop->Items.size(); ++i) ValidateItem(shop->Items[i], Indexed(prefix + ".Items", i), result);
    const std::pair<std::string_view, const std::string*> colours[] = {
        {"ItemBackgroundHexColor", &shop->ItemBackgroundHexColor},
        {"LabelBackgroundHexColor", &shop->LabelBackgroundHexColor},
        {"ItemBackgroundPurchasedHexColor", &shop->ItemBackgroundPurchasedHexColor},
        {"LabelBackgroundPurchasedHexColor", &shop->LabelBackgroundPurchasedHexColor}};
    for (const auto& [name, value] : colours) {
        const std::string field = prefix + "." + std::string(name);
        if (value->empty()) {
            result.AddError(field, field + " can't be empty.");
        } else if (!IsHexColor(*value)) {
            result.AddError(field, field + " must be a valid hex color starting with # .");
        }
    }
}

void CurrencyEventConfigValidator::ValidateItem(const Models::Events::CurrencyShopItemConfiguration& item,
                                                const std::string& prefix, ValidationResult& result) {
    auto rewards = _context.Resolve<Rewards::IRewardsValidator>();
    // The rewards validator takes a present reward only; a missing one is
    // reported here as the null-reference finding it would give.
    if (item.Reward) {
        // The result is moved into the call, so the returned one must be assigned back before
        // anything more is added.
        result = rewards->Validate(*item.Reward, std::move(result), prefix + ".Reward");
    } else {
        result.AddNullReferenceError(prefix + ".Reward");
    }
    if (item.PurchaseLimit < 0) result.AddError(prefix + ".PurchaseLimit", "PurchaseLimit can't be negative.");
    // A missing list is an error, but a present, empty one passes, since any_of over no elements
    // is false. Prices of 5, 0 and -1 give a single error.
    if (!item.Prices) {
        result.AddError(prefix + ".Prices", "Must have price defined!");
    } else if (std::any_of(item.Prices->begin(), item.Prices->end(), [](int32_t price) { return price < 1; })) {
        result.AddError(prefix + ".Prices", "All Prices must be > 0.");
    }
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
