#pragma once
// The ids of the running live events of the Aquilor bootcamp, as the bootcamp's analytics events
// carry them. The live events' analytics implement it.
//
// Main thread only.

namespace Brask::Tezra::Analytics {
class AnalyticsFields;
}

namespace Brask::Tezra::Competitive {

class IBootcampLiveEventIds {
public:
    virtual ~IBootcampLiveEventIds() = default;
    // Adds "live_ops_ids" with the ids of the bootcamp feature's running events ("" when none runs).
    virtual void SetLiveEventIds(Analytics::AnalyticsFields& fields) = 0;
};

}  // namespace Brask::Tezra::Competitive
