#pragma once
// What the run tells the saga map about advertisements (the saga map builds on the game module):
// declared here, implemented by the saga map's free-gacha service and found in the service locator;
// while nobody is there the run's reports are dropped.

namespace Brask::Tezra::Saga {

class IRewardedAdGacha {
public:
    virtual ~IRewardedAdGacha() = default;
    // A rewarded video ended with its reward earned.
    virtual void SetGachaRewardInstantiation() = 0;
    // An interstitial advertisement came on screen (true) or went (false).
    virtual void SetAdBeingShown(bool shown) = 0;
};

}  // namespace Brask::Tezra::Saga
