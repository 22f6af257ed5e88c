/*
 * Fetches the popup stack and the services through two getters, packs the record and services into
 * a shared context and has the stack build the popup from its template. The context is complete
 * before the stack receives it. A missing stack, missing services or a template that yields no
 * popup are each logged and give the caller null.
 */
#include "pet/hatchling/ui/HatchlingSlingshotPopupOpener.h"

#include <utility>

#include "engine/Debug.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Hatchling {

HatchlingSlingshotPopupOpener::HatchlingSlingshotPopupOpener(std::function<UI::IFullScreenPopupStack*()> stack,
                                                             std::function<HatchlingPopupServicesPtr()> services)
    : m_stack(std::move(stack)), m_services(std::move(services)) {}

UI::GUIFullscreenPopup* HatchlingSlingshotPopupOpener::ShowHatchlingSlingshotPopup(
    std::optional<PlayerHatchlingHttpResponse> response) {
    // Calling an empty std::function throws, so each getter is tested before use and an unset one
    // counts as a missing result.
    UI::IFullScreenPopupStack* stack = m_stack ? m_stack() : nullptr;
    HatchlingPopupServicesPtr services = m_services ? m_services() : nullptr;
    if (stack == nullptr || !services) {
        Engine::Debug::LogError("[HatchlingPopup] The pet popup cannot be shown: no popup stack or services.");
        return nullptr;
    }
    auto context = std::make_shared<GUIHatchlingSlingshotPopup::InitContext>();
    // A failed fetch holds no record: the popup then opens as for a player without a pet.
    if (response && response->IsSuccessful()) context->Response = std::move(response->Response);
    context->Services = std::move(services);
    auto* popup = stack->ShowTemplate<GUIHatchlingSlingshotPopup>(HatchlingSlingshotPopupTemplate, context);
    if (popup == nullptr) Engine::Debug::LogError("[HatchlingPopup] The pet popup template could not be made.");
    return popup;
}

}  // namespace Brask::Tezra::Hatchling
