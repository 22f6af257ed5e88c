/*
 * Gives a jetpack run its analytics logger and its score screen, and turns exceptions from making
 * either into a log entry, so that the run can go on or end.
 */
#include "events/content/jetpack_run/JetpackRunEventScreens.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run/JetpackRunScoreScreenPopupFactory.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"

namespace Brask::Tezra::Events::JetpackRun {

// Null means that there is no event or that the logger could not be made, so the caller has to
// accept a run without analytics.
std::shared_ptr<Pet::Jetpack::IJetpackRunRunAnalytics> JetpackRunEventScreens::CreateAnalyticsLogger(
    const Pet::Jetpack::JetpackRunEventPtr& event) {
    if (!event) return nullptr;
    try {
        return ::Brask::Tezra::JetpackRun::Analytics::JetpackRunAnalyticsLoggerFactory::Create(
            *event, ::ServiceLocator<::Brask::Tezra::Analytics::IPopupAnalytics>::Service());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack run's analytics cannot be made: ") + error.what());
        return nullptr;
    }
}

Engine::Routine JetpackRunEventScreens::ShowScoreScreen(const Pet::Jetpack::JetpackRunEventPtr& event,
                                                        Pet::Jetpack::JetpackRunScoreScreenViewContext context) {
    // Copied before the context is moved into the factory, because the fallback below still needs
    // it when the factory throws.
    const std::function<void()> endRun = context.EndRun;
    std::shared_ptr<JetpackRunScoreScreenPresenter> presenter;
    try {
        presenter = JetpackRunScoreScreenPopupFactory::Create(event, std::move(context));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack run's score screen cannot be shown: ") + error.what());
    }
    // Without a screen nobody could press anything to end the run, so it is ended here.
    if (!presenter) {
        if (endRun) endRun();
        co_return;
    }
    // The presenter stays in the routine's frame while the screen is open, and the task is polled
    // once per resumption.
    Runtime::Task<bool> shown = presenter->ShowAsync();
    while (!shown.IsCompleted()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Events::JetpackRun
