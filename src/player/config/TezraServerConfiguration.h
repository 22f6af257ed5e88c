#pragma once
// Limits, costs and intervals of the server-backed features (master-configuration key
// "TezraServerConfiguration"). Members marked "carried" are read by no client feature.

#include <cstdint>

namespace Brask::Tezra::Configuration {

struct TezraServerConfiguration {
    int32_t WaitingForClanAnswer = 5;               // carried
    int32_t HubNewsfeedPollIntervalInSeconds = 10;  // carried
    int32_t ClanChatPollIntervalInSeconds = 10;
    // Seconds since the last login check after which the backend player login check runs again.
    int32_t LoginRefreshTime = 900;
    // Gems taken for a profile change after the first setup.
    int32_t ProfileChangeCost = 100;
    int32_t ClanDescriptionMaxSize = 90;
    int32_t ClanNameMaxSize = 15;  // carried
    int32_t ClanMaxRequesters = 20;
    int32_t ClanCreationCost = 350;           // carried
    int32_t ClanChatMessagesCooldown = 1;     // carried
    int32_t ClanChatMessagesCharLimit = 140;  // carried
    // Years: a player whose known age is lower is treated as a protected minor.
    int32_t ClanAgeRestriction = 13;
    int32_t ClanChatMinMembersToEnable = 3;  // carried
    // The blueprint client loads every configuration blueprint during start-up.
    bool PreloadBlueprints = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("WaitingForClanAnswer", s.WaitingForClanAnswer);
        v("HubNewsfeedPollIntervalInSeconds", s.HubNewsfeedPollIntervalInSeconds);
        v("ClanChatPollIntervalInSeconds", s.ClanChatPollIntervalInSeconds);
        v("LoginRefreshTime", s.LoginRefreshTime);
        v("ProfileChangeCost", s.ProfileChangeCost);
        v("ClanDescriptionMaxSize", s.ClanDescriptionMaxSize);
        v("ClanNameMaxSize", s.ClanNameMaxSize);
        v("ClanMaxRequesters", s.ClanMaxRequesters);
        v("ClanCreationCost", s.ClanCreationCost);
        v("ClanChatMessagesCooldown", s.ClanChatMessagesCooldown);
        v("ClanChatMessagesCharLimit", s.ClanChatMessagesCharLimit);
        v("ClanAgeRestriction", s.ClanAgeRestriction);
        v("ClanChatMinMembersToEnable", s.ClanChatMinMembersToEnable);
        v("PreloadBlueprints", s.PreloadBlueprints);
    }
};

}  // namespace Brask::Tezra::Configuration
