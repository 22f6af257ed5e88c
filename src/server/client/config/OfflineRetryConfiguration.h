#pragma once
// A section of the master configuration (key "OfflineRetryConfiguration"); nothing reads it yet.

namespace Brask::Tezra::Online {

struct OfflineRetryConfiguration {
    bool IsEnabled = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
    }
};

}  // namespace Brask::Tezra::Online
