#pragma once
// Makes the score screen shown after each jetpack run: the scene view from its template on the
// full-screen popup stack (made hidden; the presenter's ShowAsync shows it), its popup as the
// view's popup, the event's analytics logger and the out-of-tickets hint of the first running
// reward-replacement event, and the presenter over them. The services come from the service
// locator; the ticket bar is used when one is registered.
//
// Main thread only.

#include <memory>

#include "events/content/jetpack_run/JetpackRunScoreScreenPresenter.h"
#include "pet/jetpack/JetpackRunStateInfo.h"

namespace Brask::Tezra::Events::JetpackRun {

class JetpackRunScoreScreenView;

class JetpackRunScoreScreenPopupFactory {
public:
    // Runtime::InvalidOperationException naming the first service that cannot be had, or when the
    // popup cannot be made; ArgumentNullException without an event.
    static std::shared_ptr<JetpackRunScoreScreenPresenter> Create(Pet::Jetpack::JetpackRunEventPtr event,
                                                                  JetpackRunScoreScreenViewContext context);
};

// The scene view as the presenter holds it: calls reach the view while it lives and do nothing
// once the engine has destroyed it.
std::shared_ptr<IJetpackRunScoreScreenView> MakeJetpackRunScoreScreenViewHandle(JetpackRunScoreScreenView* view);

}  // namespace Brask::Tezra::Events::JetpackRun
