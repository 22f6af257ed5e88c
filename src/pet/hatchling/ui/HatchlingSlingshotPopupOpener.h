#pragma once
// Shows the pet popup for the saga's hatchling launcher: the fetched pet record (when the fetch
// succeeded) and the popup's services go into the popup's context, and the popup opens from its
// template on the full-screen popup stack.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "pet/hatchling/ui/GUIHatchlingSlingshotPopup.h"
#include "saga/ports/pet/HatchlingScreen.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Hatchling {

inline constexpr const char* HatchlingSlingshotPopupTemplate = "UI/Pet/GUIHatchlingSlingshotPopup";

class HatchlingSlingshotPopupOpener final : public IHatchlingSlingshotPopupOpener {
public:
    // Both are read at each opening; a missing stack or services show nothing (logged).
    HatchlingSlingshotPopupOpener(std::function<UI::IFullScreenPopupStack*()> stack,
                                  std::function<HatchlingPopupServicesPtr()> services);

    UI::GUIFullscreenPopup* ShowHatchlingSlingshotPopup(std::optional<PlayerHatchlingHttpResponse> response) override;

private:
    std::function<UI::IFullScreenPopupStack*()> m_stack;
    std::function<HatchlingPopupServicesPtr()> m_services;
};

}  // namespace Brask::Tezra::Hatchling
