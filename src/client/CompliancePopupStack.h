#pragma once
// The popup stack the compliance views are made through: for each view type it knows, its
// dialog is built hidden on the UI's full-screen popup stack from the template the UI
// configuration maps to it, the template's named widgets are wrapped in the widget ports, and
// the view is constructed over them and initialised with the dialog's popup side.
//
// The view handed out keeps the popup side alive with it and never reaches a destroyed dialog.
// A dialog destroyed before its view has gone tells the view (for the spending confirmation
// that is a decline); a view that goes while its dialog was never shown takes the dialog
// with it, an open dialog closes itself.
//
// The UI's stack is read at each call (the UI core of the service locator unless another
// source is given), so this can be made before the UI core has started.
//
// Errors: an unknown view type is an ArgumentException naming it; no UI core, a template that
// cannot be built or a widget missing from it an InvalidOperationException naming the view
// type (a dialog already built is destroyed again).
//
// Main thread only.

#include <functional>
#include <memory>

#include "backend/compliance/ports/UIPorts.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct {
class PaymentServiceActNoticeProvider;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}
namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Bootstrap {

class CompliancePopupStack final : public UI::Ports::IPopupStack {
public:
    struct Services {
        // The texts of the age confirmation.
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
        // The spending confirmation's notice link.
        std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActNoticeProvider> noticeProvider;
        // Where the dialogs are built; empty: the UI core's stack.
        std::function<UI::IFullScreenPopupStack*()> fullScreenPopupStack;
    };

    explicit CompliancePopupStack(Services services);

protected:
    std::shared_ptr<void> CreateAndInitView(const Runtime::TypeInfo& viewType) override;

private:
    UI::IFullScreenPopupStack& Stack(const Runtime::TypeInfo& viewType) const;
    template <class TPopup>
    TPopup& CreatePopup(const Runtime::TypeInfo& viewType) const;
    template <class TView, class TPopup, class Make>
    std::shared_ptr<void> Bind(const Runtime::TypeInfo& viewType, Make make) const;

    std::shared_ptr<void> SpendingConfirmation(const Runtime::TypeInfo& viewType) const;
    std::shared_ptr<void> GemInfo(const Runtime::TypeInfo& viewType) const;
    std::shared_ptr<void> AgeConfirmation(const Runtime::TypeInfo& viewType) const;
    std::shared_ptr<void> AgeSlider(const Runtime::TypeInfo& viewType) const;
    std::shared_ptr<void> AgeList(const Runtime::TypeInfo& viewType) const;
    std::shared_ptr<void> PersonalisedAds(const Runtime::TypeInfo& viewType) const;

    Services m_services;
};

// The stack as the container's UI::Ports::IPopupStack, one for the application, over the
// container's localization adapter and notice provider when it has them.
void RegisterCompliancePopupStack(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Bootstrap
