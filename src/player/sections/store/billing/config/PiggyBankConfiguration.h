#pragma once
// The piggy bank's section of the master configuration (key "PiggyBankConfiguration").

#include <cstdint>
#include <string>

namespace Brask::Tezra::Payment {

struct PiggyBankConfiguration {
    // The offer id; also the analytics identifier and the inventory change's details.
    std::string Id = "PiggyBankOffer_1";
    bool IsFeatureAvailable = false;
    // The last unlocked saga level minus one must reach it.
    int32_t RequiredLevel = 10;
    int32_t MinimumGems = 400;
    int32_t MaximumGems = 600;
    int32_t GemsGainedPerStar = 6;
    // The rest after a purchase, in whole hours.
    int32_t CooldownHours = 0;
    std::string ProductId = "com.brask.quon.piggybank";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("IsFeatureAvailable", s.IsFeatureAvailable);
        v("RequiredLevel", s.RequiredLevel);
        v("MinimumGems", s.MinimumGems);
        v("MaximumGems", s.MaximumGems);
        v("GemsGainedPerStar", s.GemsGainedPerStar);
        v("CooldownHours", s.CooldownHours);
        v("ProductId", s.ProductId);
    }
};

}  // namespace Brask::Tezra::Payment
