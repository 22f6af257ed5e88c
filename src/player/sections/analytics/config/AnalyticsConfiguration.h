#pragma once
// A section of the master configuration (key "AnalyticsConfiguration"), created with its defaults
// when the master configuration is built.

namespace Brask::Tezra::Analytics {

struct AnalyticsConfiguration {
    // True: feature-usage tracking builds its events through the analytics event factory; false:
    // straight through the logger, session and player-state analytics.
    bool UseSaferData = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("UseSaferData", s.UseSaferData);
    }
};

}  // namespace Brask::Tezra::Analytics
