#pragma once
// The master configuration's section "PaymentServiceActConfiguration": the
// switch of the whole Payment Services Act feature.

namespace Brask::Tezra::Backend::Compliance {

struct PaymentServiceActConfiguration {
    bool IsEnable = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnable", s.IsEnable);
    }
};

}  // namespace Brask::Tezra::Backend::Compliance
