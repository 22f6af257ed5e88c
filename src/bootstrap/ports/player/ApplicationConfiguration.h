#pragma once
// The master-configuration section of engine-wide application settings.

#include <cstdint>

namespace Brask::Tezra::Configuration {

struct ApplicationConfiguration {
    // The screen sleep timeout once start-up is done: -2 follows the device's
    // setting, -1 never sleeps, a positive value is seconds.
    int32_t ScreenTimeout = -2;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ScreenTimeout", s.ScreenTimeout);
    }
};

}  // namespace Brask::Tezra::Configuration
