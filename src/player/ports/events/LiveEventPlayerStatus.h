#pragma once
// What the player controller uses of the live events, which use the player state and
// implement this: the live-event player status analytics, which builds the player status of a
// document (the player status factory) and sends it with the analytics service as logger,
// session and player-state sink, the event controller as event fetcher and the feature-unlock
// data. Declared here in the owner's namespace; the owner takes it over.
//
// Main thread only.

class PlayerData;

namespace Brask::Tezra::Events {

class ILiveEventPlayerStatusAnalytics {
public:
    virtual ~ILiveEventPlayerStatusAnalytics() = default;
    virtual void SendPlayerStatus(const ::PlayerData& playerData) = 0;
};

}  // namespace Brask::Tezra::Events
