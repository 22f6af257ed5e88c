#pragma once
// The configuration validator of the currency event: its shop, localisation
// keys, conversion rate and reward replacement.

#include <memory>
#include <string>
#include <string_view>

#include "events/core/validation/EventValidation.h"
#include "events/core/validation/SharedConfigValidators.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

class CurrencyEventConfigValidator final : public BaseEventConfigValidator<Models::Events::CurrencyEventConfiguration> {
public:
    CurrencyEventConfigValidator(std::shared_ptr<ValidationHelpers::IEventCloudAssetValidator> cloudAssetValidator,
                                 IValidationContext& context,
                                 std::shared_ptr<RewardReplacementConfigValidator> rewardReplacementConfigValidator)
        : BaseEventConfigValidator(std::move(cloudAssetValidator)),
          _context(context),
          _rewardReplacementConfigValidator(std::move(rewardReplacementConfigValidator)) {}

    Runtime::TimeSpan MinimumGracePeriod() const override { return Runtime::TimeSpan::FromDays(1); }
    std::vector<std::string> RequiredCloudAssets() const override {
        return {"PopupBackground", "PopupLeftDecoration", "PopupRightDecoration", "CurrencyIcon",
                "button_values_CurrencyIcon"};
    }

    // "#" and exactly six or eight hexadecimal digits of either case; one
    // trailing line break is accepted, as the end anchor of the shared
    // pattern does.
    static bool IsHexColor(std::string_view text);

protected:
    ValidationResult& Validate(const Models::Events::Event& event,
                               const Models::Events::CurrencyEventConfiguration& configuration,
                               ValidationResult& result) override;

private:
    void ValidateShop(const std::optional<Models::Events::CurrencyShopConfiguration>& shop, ValidationResult& result);
    void ValidateItem(const Models::Events::CurrencyShopItemConfiguration& item, const std::string& prefix,
                      ValidationResult& result);

    IValidationContext& _context;
    std::shared_ptr<RewardReplacementConfigValidator> _rewardReplacementConfigValidator;
};

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
