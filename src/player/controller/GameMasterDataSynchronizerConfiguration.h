#pragma once
// How often the remote application configuration may be fetched (master-configuration key
// "GameMasterDataSynchronizerConfiguration").

#include <cstdint>

namespace Brask::Tezra::Configuration {

struct GameMasterDataSynchronizerConfiguration {
    // Seconds on the server clock between two unforced fetches; 0: no minimum.
    int32_t MinimumSecondsBetweenFetches = 0;
    bool FireAndForgetConfigOverride = false;  // carried

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MinimumSecondsBetweenFetches", s.MinimumSecondsBetweenFetches);
        v("FireAndForgetConfigOverride", s.FireAndForgetConfigOverride);
    }
};

}  // namespace Brask::Tezra::Configuration
