/*
 * Assembles the more-info popup for one request and returns a task that ends when the popup's
 * launch does. It finds the popup stack, picks an analytics flavour from the request, then builds
 * the view factory, presenter factory and launcher. One page tracker goes to both the popup and
 * the analytics, which is how the pages turned reach the closing event.
 */
#include "social/info_popup/MoreInfoPopups.h"

#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "social/info_popup/GUIEventMoreInfoPopup.h"
#include "social/info_popup/InfoPopup.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICore.h"

namespace Brask::Tezra::Social {

namespace {

// Treats an unset source and a source that returns null alike, so callers need one null check.
template <class T>
std::shared_ptr<T> Get(const std::function<std::shared_ptr<T>()>& source) {
    return source ? source() : nullptr;
}

}  // namespace

MoreInfoPopups::MoreInfoPopups(Services services) : m_services(std::move(services)) {
    if (!m_services.PopupStack) {
        // Looked up at each show instead of at construction, so this object can be made before the
        // UI core is registered.
        m_services.PopupStack = []() -> UI::IFullScreenPopupStack* {
            auto core = ::ServiceLocator<UI::UICore>::Service();
            return core ? core->GetFullScreenPopupStack() : nullptr;
        };
    }
}

Runtime::Task<void> MoreInfoPopups::ShowAsync(MoreInfoPopupRequest request) {
    return ShowAsync(std::move(request), std::make_shared<InfoPopupPageTracker>());
}

Runtime::Task<void> MoreInfoPopups::ShowAsync(MoreInfoPopupRequest request,
                                              std::shared_ptr<InfoPopupPageTracker> tracker) {
    if (!tracker) tracker = std::make_shared<InfoPopupPageTracker>();
    UI::IFullScreenPopupStack* stack = m_services.PopupStack();
    if (stack == nullptr) {
        // A missing stack is reported through the returned task, not thrown from the call itself.
        return Runtime::FromException<void>(std::make_exception_ptr(
            Runtime::InvalidOperationException("There is no popup stack to show the more-info popup on.")));
    }

    std::shared_ptr<IInfoPopupAnalytics> analytics;
    // An entry point selects the shared popup analytics, otherwise a name alone selects the
    // first-time event. If the chosen service is missing there is no fallback to the other, and
    // the popup runs unlogged.
    if (!request.EntryPoint.empty()) {
        if (auto popupAnalytics = Get(m_services.PopupAnalytics)) {
            analytics = std::make_shared<InfoPopupAnalytics>(request.AnalyticsName, request.EntryPoint, tracker,
                                                             std::move(popupAnalytics));
        }
    } else if (!request.AnalyticsName.empty()) {
        if (auto logger = Get(m_services.AnalyticsLogger)) {
            analytics = std::make_shared<InfoPopupFtueAnalytics>(request.AnalyticsName, std::move(logger),
                                                                 Get(m_services.PlayerStateAnalytics),
                                                                 Get(m_services.SessionAnalytics), tracker);
        }
    }

    auto views = std::make_shared<MoreInfoPopupViewFactory>(
        [stack](std::shared_ptr<GUIEventMoreInfoPopup::InitContext> context) {
            return stack->CreateAndInitButDontShow<GUIEventMoreInfoPopup>(std::move(context));
        },
        tracker, request.Type, request.HeaderKey);
    auto launcher =
        std::make_shared<InfoPopupLauncher>(std::make_shared<InfoPopupFactory>(std::move(views)), std::move(analytics));
    // The lambda captures nothing because its closure is gone once this statement ends. Its
    // parameters are copied into the coroutine frame, which keeps the launcher alive during
    // Launch.
    return [](std::shared_ptr<InfoPopupLauncher> held, bool isFtue) -> Runtime::Task<void> {
        co_await held->Launch(isFtue);
    }(launcher, request.FirstTime);
}

}  // namespace Brask::Tezra::Social
