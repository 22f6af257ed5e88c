#pragma once
// The bodies of the session calls: the launch request and its answer, which
// hands the client everything it needs from the game server at start-up, and
// the refresh request and its answer with what may have changed while the
// game runs. Both answers share SessionResponseBase.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/common/ConfigResponse.h"
#include "server/model/common/Notification.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/costumes/Costume.h"
#include "server/model/events/Event.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"
#include "server/model/mailbox/Message.h"
#include "server/model/players/PrivatePlayerProfile.h"
#include "server/model/products/InAppProduct.h"
#include "server/model/tournaments/ScoreTournament.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"

namespace Brask::Tezra::GameServer::Common::Http::Sessions {

struct SessionResponseBase {
    // Live events scheduled for the player.
    std::vector<Models::Events::Event> ScheduledEvents;
    std::vector<Models::Costumes::Costume> Costumes;
    std::vector<Models::Costumes::BirdId> Birds;
    // The server asks the client to restart (new content or configuration).
    bool RestartRequired = false;
    // Lets cached blueprints that did not change skip their refresh.
    std::optional<Common::Blueprints::BlueprintLastUpdateTimes> BlueprintLastUpdateTimes;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ScheduledEvents", s.ScheduledEvents);
        v("Costumes", s.Costumes);
        v("Birds", s.Birds);
        v("RestartRequired", s.RestartRequired);
        v("BlueprintLastUpdateTimes", s.BlueprintLastUpdateTimes);
    }
};
TEZRA_JSON_RECORD(SessionResponseBase);

struct LaunchSessionRequest {
    // Which in-app product list to return.
    std::optional<Products::GetProductsRequest> ProductRequest;
    // The player's test group for clan-chest products.
    int32_t ClanChestAbGroup = 0;
    // The player's daily-food configuration group.
    std::optional<std::string> HatchlingDailyFoodConfig;
    bool HasPlayerProfile = false;
    // The server leaves Config out; the client reads configuration from
    // blueprints.
    bool DisableConfigs = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ProductRequest", s.ProductRequest);
        v("ClanChestAbGroup", s.ClanChestAbGroup);
        v("HatchlingDailyFoodConfig", s.HatchlingDailyFoodConfig);
        v("HasPlayerProfile", s.HasPlayerProfile);
        v("DisableConfigs", s.DisableConfigs);
    }
};
TEZRA_JSON_RECORD(LaunchSessionRequest);

struct LaunchSessionResponseV6 : SessionResponseBase {
    std::optional<Configs::ConfigResponse> Config;
    std::vector<Models::Clans::ClanChestProduct> ClanChests;
    // The in-app products of the requested group.
    std::vector<Models::Products::InAppProduct> Products;
    int32_t HatchlingFood = 0;
    std::optional<Hatchlings::HatchlingDailyFoodResponse> DailyFood;
    std::optional<Models::Players::PrivatePlayerProfile> PlayerProfile;
    // The server's list of ServerLocalNotification records in the platform's
    // binary object form (Base64 in JSON); the local-notification feature
    // decodes it.
    std::optional<std::vector<uint8_t>> LocalNotifications;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        SessionResponseBase::JsonFields(v, s);
        v("Config", s.Config);
        v("ClanChests", s.ClanChests);
        v("Products", s.Products);
        v("HatchlingFood", s.HatchlingFood);
        v("DailyFood", s.DailyFood);
        v("PlayerProfile", s.PlayerProfile);
        v("LocalNotifications", s.LocalNotifications);
    }
};
TEZRA_JSON_RECORD(LaunchSessionResponseV6);

struct RefreshSessionRequestV2 {
    // The player's clan, so that clan notifications are included.
    std::optional<Runtime::Guid> ClanId;
    // The player's mailbox segment groups.
    std::vector<std::string> SegmentGroups;
    bool DisableConfigs = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanId", s.ClanId);
        v("SegmentGroups", s.SegmentGroups);
        v("DisableConfigs", s.DisableConfigs);
    }
};
TEZRA_JSON_RECORD(RefreshSessionRequestV2);

struct RefreshSessionResponseV5 : SessionResponseBase {
    std::optional<Models::Hatchlings::PlayerHatchlingResponse> PlayerHatchling;
    std::vector<Models::Configs::Notification> Notifications;
    // The current score-tournament attempt.
    std::optional<Models::Tournaments::ScoreTournamentAttempt> TournamentAttempt;
    // Something in the clan events needs attention.
    bool HasClanEventNotification = false;
    // Season-shop purchases not yet claimed.
    std::vector<Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem> SeasonShopPurchases;
    bool HasTournamentNotification = false;
    // Mailbox messages.
    std::vector<Models::Mailbox::Message> Messages;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        SessionResponseBase::JsonFields(v, s);
        v("PlayerHatchling", s.PlayerHatchling);
        v("Notifications", s.Notifications);
        v("TournamentAttempt", s.TournamentAttempt);
        v("HasClanEventNotification", s.HasClanEventNotification);
        v("SeasonShopPurchases", s.SeasonShopPurchases);
        v("HasTournamentNotification", s.HasTournamentNotification);
        v("Messages", s.Messages);
    }
};
TEZRA_JSON_RECORD(RefreshSessionResponseV5);

}  // namespace Brask::Tezra::GameServer::Common::Http::Sessions
