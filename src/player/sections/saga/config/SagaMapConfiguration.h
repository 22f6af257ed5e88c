#pragma once
// A section of the master configuration (key "SagaMapConfiguration"). Members not named here are
// ignored.

#include <string>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

struct SagaMapConfiguration {
    // A level's total level number as decimal text -> the bird to deal first in it.
    Runtime::OrderedDictionary<std::string, std::string> StartLevelWithBirdId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StartLevelWithBirdId", s.StartLevelWithBirdId);
    }
};

}  // namespace Brask::Tezra::Saga
