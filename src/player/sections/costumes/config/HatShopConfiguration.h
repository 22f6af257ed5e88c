#pragma once
// A section of the master configuration (key "HatShopConfiguration"): the hat shop's switches.
// Members not named here are ignored.

namespace Brask::Tezra::Costumes {

struct HatShopConfiguration {
    // Whether the one-time start-up popup that says hats can be worn from the hat shop may show.
    bool ShouldShowEquipOnHatShopAnnouncement = false;
    // Whether the hat-shop tutorials (the first visit and more-hats) may run.
    bool FtueEnabled = true;
    // Whether the hat shop saves the player document right after a hat purchase.
    bool SavePlayerDataAfterHatPurchase = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShouldShowEquipOnHatShopAnnouncement", s.ShouldShowEquipOnHatShopAnnouncement);
        v("FtueEnabled", s.FtueEnabled);
        v("SavePlayerDataAfterHatPurchase", s.SavePlayerDataAfterHatPurchase);
    }
};

}  // namespace Brask::Tezra::Costumes
