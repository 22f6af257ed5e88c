#pragma once
// The hat switch of a bird's evolution animation: the clip's "HatSwitch" event reaches
// HatSwitchAnimationListener on the animator's object, which tells its listener. A listener that
// has been destroyed since Init is not called.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Costumes::Visualizations {

class IHatSwitchListener {
public:
    virtual ~IHatSwitchListener() = default;
    virtual void OnHatSwitch() = 0;
};

class HatSwitchAnimationListener final : public KXBehaviour {
public:
    HatSwitchAnimationListener();

    // `listener` is a component (the evolution visualization).
    void Init(IHatSwitchListener* listener);
    // Called by the animation event "HatSwitch".
    void HatSwitch();

private:
    Engine::Ref<IHatSwitchListener> m_listener;
};

}  // namespace Brask::Tezra::Costumes::Visualizations
