#pragma once
// A section of the master configuration (key "LoginNetworkConfiguration") of the login chain.

namespace Brask::Tezra::Backend {

struct LoginNetworkConfiguration {
    bool BraskAccountEnable = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BraskAccountEnable", s.BraskAccountEnable);
    }
};

}  // namespace Brask::Tezra::Backend
