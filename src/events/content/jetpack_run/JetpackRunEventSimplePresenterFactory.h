#pragma once
// Makes a jetpack-run lobby per opening: a new view, hidden, from the full-screen popup stack, and
// a presenter over it with a level opener, a description factory, a time-label factory and the
// event's analytics logger of its own. Every other service comes from the service locator at
// each Create: the event controller, the pet, its score multiplier, the slingshot, the advisor,
// the server time, the texts, the storage, the timers and (when one is hosted) the ticket bar.
// The out-of-tickets hint names the sources of the first running reward-replacement event.
//
// Main thread only.

#include <memory>

#include "events/content/jetpack_run/JetpackRunEventSimplePresenter.h"

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventSimplePresenterFactory {
public:
    virtual ~JetpackRunEventSimplePresenterFactory() = default;

    // InvalidOperationException when there is no event controller or the lobby's view cannot be
    // made; without the analytics' services the lobby opens without analytics (logged).
    virtual std::shared_ptr<JetpackRunEventSimplePresenter> Create(Pet::Jetpack::JetpackRunEventPtr event,
                                                                   JetpackRunEventSimpleContext context);
};

}  // namespace Brask::Tezra::Events::JetpackRun
