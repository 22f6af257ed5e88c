#pragma once
// How the client behaves with a poor or missing connection: the offline
// switches and three pairs of time-outs (backend-services login, backend
// asset requests, game-server requests). Of a pair, ShortTimeout applies
// while the last request has failed and LongTimeout otherwise.
//
// A master-configuration section; JSON keys are the member names. Read from
// JSON, a record keeps every default the text leaves out, also inside a pair.

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Backend::Vantor {

struct TimeoutConfiguration {
    static constexpr float DefaultLongTimeout = 30.0f;
    static constexpr float DefaultShortTimeout = 5.0f;

    // Seconds.
    float LongTimeout = DefaultLongTimeout;
    float ShortTimeout = DefaultShortTimeout;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LongTimeout", s.LongTimeout);
        v("ShortTimeout", s.ShortTimeout);
    }
};
TEZRA_JSON_RECORD(TimeoutConfiguration);

struct OfflineModeConfiguration {
    bool OfflineModeEnabled = false;
    bool OfflineDailyChallenge = false;
    TimeoutConfiguration VantorLoginTimeout;
    TimeoutConfiguration VantorAssetsTimeout;
    TimeoutConfiguration GameServerTimeout;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OfflineModeEnabled", s.OfflineModeEnabled);
        v("OfflineDailyChallenge", s.OfflineDailyChallenge);
        v("VantorLoginTimeout", s.VantorLoginTimeout);
        v("VantorAssetsTimeout", s.VantorAssetsTimeout);
        v("GameServerTimeout", s.GameServerTimeout);
    }
};
TEZRA_JSON_RECORD(OfflineModeConfiguration);

// Serves the offline-mode configuration (the backend services implement it).
class IOfflineModeConfigurationProvider {
public:
    virtual ~IOfflineModeConfigurationProvider() = default;
    virtual bool IsOfflineModeEnabled() = 0;
    virtual OfflineModeConfiguration Get() = 0;
};

}  // namespace Brask::Tezra::Backend::Vantor

namespace Brask::Tezra::Commons::Vantor {
using ::Brask::Tezra::Backend::Vantor::IOfflineModeConfigurationProvider;
using ::Brask::Tezra::Backend::Vantor::OfflineModeConfiguration;
using ::Brask::Tezra::Backend::Vantor::TimeoutConfiguration;
}  // namespace Brask::Tezra::Commons::Vantor
