#pragma once
// Makes the jetpack-run lobby with leaderboards: its scene view from the template on the
// full-screen popup stack (made hidden; the presenter's ShowAsync shows it), the level opener, the
// time label, the description and the game server's jetpack-run service, with the services of
// the service locator. The ticket bar, the pet bird's provider and the running reward-replacement
// event are used when there are any.
//
// Main thread only.

#include <memory>

#include "events/content/jetpack_run/JetpackRunEventPresenter.h"

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunEventPopupFactory {
public:
    // Runtime::InvalidOperationException naming the first service that cannot be had, or when the
    // popup cannot be made; ArgumentNullException without an event.
    static std::shared_ptr<JetpackRunEventPresenter> Create(Pet::Jetpack::JetpackRunEventPtr event,
                                                            JetpackRunEventViewContext context);
};

}  // namespace Brask::Tezra::Events::JetpackRun
