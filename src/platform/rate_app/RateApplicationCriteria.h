#pragma once
// The tuning records of the criteria-based rate prompt: the significant events it considers, each
// with an optional criterion over the event's value, and the player criteria over player data.

#include <optional>
#include <string>

#include "platform/rate_app/SimpleExpressionLanguage.h"

namespace Brask::Tezra::Platform {

struct RateApplicationSignificantEvent {
    std::string EventId;
    // None: the event counts without a condition.
    std::optional<SimpleExpressionLanguage::Operation> Criteria;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Criteria", s.Criteria);
    }
};

// `Id` is a player-data identifier (see PlayerDataEvaluater).
struct RateApplicationIdWithCriteria {
    std::string Id;
    std::optional<SimpleExpressionLanguage::Operation> Criteria;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Criteria", s.Criteria);
    }
};

}  // namespace Brask::Tezra::Platform
