#pragma once
// The game's way to show a more-info popup (IMoreInfoPopups): one launcher per opening, over a
// popup made from its template on the full-screen popup stack, initialised for the request's type,
// header and page tracker, shown and awaited until it has tweened out. The analytics follow the
// request: an entry point reports through the shared popup analytics (the analytics name is its
// context); an analytics name alone is the first-time event of that name; neither logs nothing.
// A feature that keeps a has-seen flag sets it itself when the popup shows.
//
// Main thread only.

#include <functional>
#include <memory>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Social {

class MoreInfoPopups final : public IMoreInfoPopups {
public:
    struct Services {
        // Left empty: the stack of the service locator's UI core.
        std::function<UI::IFullScreenPopupStack*()> PopupStack;
        // Each may be null; a request whose analytics need a missing one logs nothing.
        std::function<std::shared_ptr<Analytics::IPopupAnalytics>()> PopupAnalytics;
        std::function<std::shared_ptr<Analytics::IAnalyticsLogger>()> AnalyticsLogger;
        std::function<std::shared_ptr<Analytics::IPlayerStateAnalytics>()> PlayerStateAnalytics;
        std::function<std::shared_ptr<Analytics::ISessionAnalytics>()> SessionAnalytics;
    };

    explicit MoreInfoPopups(Services services = {});

    Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request) override;
    // Faults with InvalidOperationException when there is no popup stack or no popup could be made,
    // and with ArgumentOutOfRangeException for a type the popup has no content for.
    Runtime::Task<void> ShowAsync(MoreInfoPopupRequest request, std::shared_ptr<InfoPopupPageTracker> tracker) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Social
