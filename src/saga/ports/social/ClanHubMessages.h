#pragma once
// What the saga screens use of the clan hub, which the clans subsystem (above the saga) serves:
// posting a milestone message of the player to their clan's hub. The composition root binds it;
// with none bound nothing is posted.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Social {

class IClanHubMilestones {
public:
    virtual ~IClanHubMilestones() = default;
    // A StarRankMilestone hub message with the rank in decimal as its one parameter.
    virtual void PostStarRankMilestone(int32_t rank) = 0;
};

}  // namespace Brask::Tezra::Social
