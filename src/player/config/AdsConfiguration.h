#pragma once
// The video-ads section of the master configuration (key "VideoAdsConfiguration"). Video ads are
// off in this client: AllowVideoAds reads false whatever the document says, so it is not a key.

namespace Brask::Tezra::Configuration {

struct AdsConfiguration {
    bool AllowVideoNews = true;
    bool CheckConnectionBeforeAds = true;  // carried

    bool AllowVideoAds() const { return false; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllowVideoNews", s.AllowVideoNews);
        v("CheckConnectionBeforeAds", s.CheckConnectionBeforeAds);
    }
};

}  // namespace Brask::Tezra::Configuration
