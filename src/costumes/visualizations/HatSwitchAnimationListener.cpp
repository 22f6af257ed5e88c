/*
 * Forwards a named animation event to the listener given to Init; before Init the event does
 * nothing.
 */
#include "costumes/visualizations/HatSwitchAnimationListener.h"

namespace Brask::Tezra::Costumes::Visualizations {

HatSwitchAnimationListener::HatSwitchAnimationListener() {
    // The text is the lookup key, so it must match the clip's event name.
    RegisterInvokable("HatSwitch", &HatSwitchAnimationListener::HatSwitch);
}

void HatSwitchAnimationListener::Init(IHatSwitchListener* listener) {
    m_listener = Engine::Ref<IHatSwitchListener>(listener);
}

void HatSwitchAnimationListener::HatSwitch() {
    if (IHatSwitchListener* listener = m_listener.Get()) listener->OnHatSwitch();
}

}  // namespace Brask::Tezra::Costumes::Visualizations
