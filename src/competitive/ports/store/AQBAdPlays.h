#pragma once
// The bootcamp's plays funded by watching an ad: the store's ad usage of the bootcamp play. The
// store's billing implements it; the bootcamp's free-play controller reads it from the service
// locator.
//
// Main thread only.

namespace Brask::Tezra::Competitive {

class IAQBAdPlays {
public:
    virtual ~IAQBAdPlays() = default;
    // Enabled in the bootcamp configuration, the server time synced and the cooldown passed since
    // the last ad play.
    virtual bool IsAdPlayConsumable() = 0;
    // Stamps server now as the last ad play and saves the player document locally.
    virtual void ConsumeAdPlay() = 0;
};

}  // namespace Brask::Tezra::Competitive
