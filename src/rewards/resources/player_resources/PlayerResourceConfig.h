#pragma once
// The resource identifiers the client names and the starting balances of a
// new player, stored as configuration under "PlayerResourcesConfig". Of a
// default balance only ResourceId and Amount matter.

#include <string>
#include <vector>

#include "commons/blueprints/IConfig.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/resources/PlayerResource.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

class PlayerResourceConfig : public ::Brask::Commons::Blueprints::Configuration::IConfig {
public:
    PlayerResourceConfig();

    std::string ConfigKey() const override { return "PlayerResourcesConfig"; }

    std::string SoftCurrencyResourceId = "SoftCurrency";
    std::string PlayerExperienceResourceId = "PlayerExperience";
    std::string XpPotionResourceId = "XpPotion";
    // CampaignEnergy 1000, XpPotion 10, SoftCurrency 500 in a new record.
    std::vector<PlayerResource> DefaultResources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SoftCurrencyResourceId", s.SoftCurrencyResourceId);
        v("PlayerExperienceResourceId", s.PlayerExperienceResourceId);
        v("XpPotionResourceId", s.XpPotionResourceId);
        v("DefaultResources", s.DefaultResources);
    }
};
TEZRA_JSON_RECORD(PlayerResourceConfig);

}  // namespace Brask::Game::Commons::Resources::PlayerResources
