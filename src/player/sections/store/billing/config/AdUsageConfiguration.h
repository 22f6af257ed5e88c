#pragma once
// Free use of a feature after a video ad: whether it is on and the hours between two such uses.
// Read from the bootcamp record of the master configuration; every feature shares it.

namespace Brask::Tezra::AdUsage {

struct AdUsageConfiguration {
    bool Enabled = false;
    double CooldownInHours = 1.0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
        v("CooldownInHours", s.CooldownInHours);
    }
};

}  // namespace Brask::Tezra::AdUsage
