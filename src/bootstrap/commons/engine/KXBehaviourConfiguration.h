#pragma once
// The master-configuration section that tunes KXBehaviour.

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::Commons::Stagebind {

struct KXBehaviourConfiguration {
    // Read the transform afresh on every access instead of caching it.
    bool DisableTransformComponentCaching = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DisableTransformComponentCaching", s.DisableTransformComponentCaching);
    }
};
TEZRA_JSON_RECORD(KXBehaviourConfiguration);

}  // namespace Brask::Tezra::Commons::Stagebind
