#pragma once
// The consent section of the master configuration (key "ConsentConfiguration"): which consent
// is the personalised-ads one, whether its prompt and the TCF dialog are used, and whether the
// device's app-tracking status takes part in consent decisions.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Backend::Compliance {

struct ConsentConfiguration {
    std::string PersonalisedAdsId = "personalised-ads-and-ua";
    int32_t PersonalisedAdsPopupVersion = 1;
    // Shows the personalised-ads prompt even when app tracking is not accepted.
    bool ForcePersonalisedAdsPopupShow = false;
    bool UsePersonalizedAds = true;
    bool UseTcf = true;
    bool UseAtt = true;
    // Carried for the document; nothing reads it.
    bool IOSAttConsentCheckEnabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PersonalisedAdsId", s.PersonalisedAdsId);
        v("PersonalisedAdsPopupVersion", s.PersonalisedAdsPopupVersion);
        v("ForcePersonalisedAdsPopupShow", s.ForcePersonalisedAdsPopupShow);
        v("UsePersonalizedAds", s.UsePersonalizedAds);
        v("UseTcf", s.UseTcf);
        v("UseAtt", s.UseAtt);
        v("IOSAttConsentCheckEnabled", s.IOSAttConsentCheckEnabled);
    }
};

}  // namespace Brask::Tezra::Backend::Compliance
