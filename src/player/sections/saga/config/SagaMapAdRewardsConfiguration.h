#pragma once
// A section of the master configuration (key "SagaMapAdRewardsConfiguration"): whether a rewarded
// video watched during a saga run hands out a free gacha at the next entry to the map. Keys it does
// not declare are ignored.

namespace Brask::Tezra::Saga {

struct SagaMapAdRewardsConfiguration {
    bool Enabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
    }
};

}  // namespace Brask::Tezra::Saga
