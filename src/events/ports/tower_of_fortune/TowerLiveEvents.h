#pragma once
// The Tower of Fortune as the live events use it: the live-event hooks the tower collects from the
// container (its intro content, its data-driven configuration, its exit rewards) and the opener of
// the tower. Owned by the Tower of Fortune, which takes these declarations over.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Fwd.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::RezidEdUrereru {

class ILiveEvent {
public:
    virtual ~ILiveEvent() = default;
    // The id of the tower configuration the event brings; empty for none.
    virtual std::string GetDataDrivenToFConfig() = 0;
    virtual bool IsRunningNotInGrace() = 0;
    virtual bool IsRunning() = 0;
    // Fills the event's part of the tower's intro popup.
    virtual void ShowIntroContent(Engine::GameObject& introPopup,
                                  std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) = 0;
};

class ILiveEventRewardsProvider {
public:
    virtual ~ILiveEventRewardsProvider() = default;
    // What the event gives for the floors climbed in one visit.
    virtual Rewards::RewardList GetRewardsOnExit(int32_t floorsClimbed) = 0;
};

class ITowerOpenableFeature {
public:
    virtual ~ITowerOpenableFeature() = default;
    virtual Runtime::Task<void> OpenAsync() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
