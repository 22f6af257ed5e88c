#pragma once
// A section of the master configuration (key "AQBConfiguration"). Its feature adds its other
// members and built-in defaults; until then only the ad usage's record is read and every other
// key of the document is ignored.

#include <memory>

#include "player/sections/store/billing/config/AdUsageConfiguration.h"

namespace Brask::Tezra::Competitive {

struct AQBConfiguration {
    // Null when the document sets it to null.
    std::shared_ptr<AdUsage::AdUsageConfiguration> AdUsageConfiguration =
        std::make_shared<AdUsage::AdUsageConfiguration>();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AdUsageConfiguration", s.AdUsageConfiguration);
    }
};

}  // namespace Brask::Tezra::Competitive
