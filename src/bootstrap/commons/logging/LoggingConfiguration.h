#pragma once
// The logging section of the master configuration: the server's override of
// the device's choice for the backend SDK's internal logger, absent unless
// the server sends it.

#include <optional>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Logging {

struct LoggingConfiguration {
    std::optional<bool> EnableVantorLoggerOverride;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EnableVantorLoggerOverride", s.EnableVantorLoggerOverride);
    }
};
TEZRA_JSON_RECORD(LoggingConfiguration);

}  // namespace Brask::Tezra::Commons::Logging
