#pragma once
// Start-up sections of the master configuration, with their built-in
// defaults when the server sends none.

#include <cstdint>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Bootstrap {

struct BootstrappingConfiguration {
    // The error handler shows the popup whatever this says.
    bool ShowErrorPopupOnInitializationError = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShowErrorPopupOnInitializationError", s.ShowErrorPopupOnInitializationError);
    }
};
TEZRA_JSON_RECORD(BootstrappingConfiguration);

// What the start-up report sends to analytics.
struct InitializationConfiguration {
    bool SendInitializationReport = false;
    // How many of the slowest initializers the report lists.
    int32_t SendTopXInitializers = 5;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SendInitializationReport", s.SendInitializationReport);
        v("SendTopXInitializers", s.SendTopXInitializers);
    }
};
TEZRA_JSON_RECORD(InitializationConfiguration);

}  // namespace Brask::Tezra::Bootstrap
