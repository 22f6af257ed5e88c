/*
 * Fetches the app configuration during start-up and, when its switch is on, awaits the
 * force-update popup. The initializer is ordered after the login initializer and hands back the
 * controller's own task, so whatever holds up or faults the check does the same to the
 * initializer. Both constructors refuse null dependencies, so the later code uses them unchecked.
 */
#include "backend/config/ForceUpdate.h"

#include <nlohmann/json.hpp>

#include "backend/BackendInitializers.h"
#include "backend/ports/player/AppConfigSource.h"
#include "backend/ports/ui/ForceUpdatePopup.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Vantor {

bool ForceUpdateController::IsCurrentVersionDisabled(const std::string& configuration) {
    const auto json = nlohmann::json::parse(configuration);  // throws on a text that is not JSON
    if (!json.is_object()) return false;
    // Each type is tested before the next step down, so {"TweakData": 5} or a switch written as
    // "true" or 1 gives false instead of a JSON type error.
    const auto tweakData = json.find("TweakData");
    if (tweakData == json.end() || !tweakData->is_object()) return false;
    const auto disabled = tweakData->find("IsCurrentVersionDisabled");
    return disabled != tweakData->end() && disabled->is_boolean() && disabled->get<bool>();
}

ForceUpdateController::ForceUpdateController(std::shared_ptr<Player::IAppConfigSource> appConfigSource,
                                             std::shared_ptr<UI::IForceUpdatePopup> popup)
    : m_appConfigSource(std::move(appConfigSource)), m_popup(std::move(popup)) {
    if (!m_appConfigSource) throw Runtime::ArgumentNullException("appConfigSource");
    if (!m_popup) throw Runtime::ArgumentNullException("popup");
}

Runtime::Task<void> ForceUpdateController::ForceUpdateCheckAsync() {
    // The local copies keep both services alive across the suspensions; after the first co_await
    // no member is touched.
    auto source = m_appConfigSource;
    auto popup = m_popup;
    co_await source->FetchAppConfigDataAsync(true);
    // A fetch that leaves nothing cached ends the check normally, without a popup.
    if (!source->HasCachedAppConfiguration()) co_return;
    if (IsCurrentVersionDisabled(source->CachedAppConfiguration())) co_await popup->ShowAsync();
}

}  // namespace Brask::Tezra::Commons::Vantor

namespace Brask::Tezra::Backend::Initializers {

ForceUpdateInitializer::ForceUpdateInitializer(std::shared_ptr<Commons::Vantor::ForceUpdateController> controller)
    : m_controller(std::move(controller)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

void ForceUpdateInitializer::DescribeType(Runtime::TypeDescription<ForceUpdateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<VantorLoginInitializer>());
}

Runtime::Task<void> ForceUpdateInitializer::InitializeAsync() { return m_controller->ForceUpdateCheckAsync(); }

}  // namespace Brask::Tezra::Backend::Initializers
