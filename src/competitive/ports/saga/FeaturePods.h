#pragma once
// What the bootcamp lobby tells the saga map's feature pods: a bootcamp run was started, so the
// bootcamp counts as played once. The saga's feature pods own that mark; the composition root
// implements this over them and puts it into the service locator.
//
// Main thread only.

namespace Brask::Tezra::Competitive {

class IBootcampFeaturePods {
public:
    virtual ~IBootcampFeaturePods() = default;
    virtual void SetBootcampPlayedOnce() = 0;
};

}  // namespace Brask::Tezra::Competitive
