#pragma once
// Whether the player has seen the notice that invites them to join a clan: the join-clan badge
// reads it and the clan screens set it. Kept in memory only; false at each launch.
//
// Main thread only.

namespace Brask::Tezra::Social {

class IClanNotification {
public:
    virtual ~IClanNotification() = default;
    virtual bool HasSeenJoinClanNotification() const = 0;
    virtual void SetHasSeenJoinClanNotification(bool seen) = 0;
};

}  // namespace Brask::Tezra::Social
