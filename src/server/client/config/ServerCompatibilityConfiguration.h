#pragma once
// A section of the master configuration (key "ServerCompatibilityConfiguration"): whether the
// server is asked about this client version (default true). The start-up step does not ask in
// this edition, whatever the section says.

namespace Brask::Tezra::Online {

struct ServerCompatibilityConfiguration {
    bool ShouldPerformServerCheck = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShouldPerformServerCheck", s.ShouldPerformServerCheck);
    }
};

}  // namespace Brask::Tezra::Online
