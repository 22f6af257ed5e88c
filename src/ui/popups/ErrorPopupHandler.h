#pragma once
// Shows the shared error popup for a failure the player must see: for an error
// no buttons of its own (the dialog's back button stays), the text "Error Code: "
// and the error's id. One wait per handler: the task completes when the popup
// exits and ends cancelled when the popup is destroyed without exiting; a
// second ShowAsync shows nothing and gives the same task.
//
// Main thread only; the UI core must be initialized.

#include <exception>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/ui/IErrorPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Exceptions {
class ExceptionIdProvider;
}

namespace Brask::Tezra::UI {

class IUICore;

class ErrorPopupHandler final : public IErrorPopup {
public:
    using Interfaces = std::tuple<IErrorPopup>;
    using Dependencies =
        std::tuple<std::shared_ptr<IUICore>, std::shared_ptr<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider>>;

    ErrorPopupHandler(std::shared_ptr<IUICore> uiCore,
                      std::shared_ptr<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider> exceptionIdProvider);

    // The popup with its OK button and without an error text.
    Runtime::Task<void> ShowAsync();
    // The unrecoverable layout with "Error Code: " and the error's id.
    Runtime::Task<void> ShowAsync(std::exception_ptr error, std::string sourceName) override;
    Runtime::Task<void> ShowAsync(GUIErrorPopup::ButtonConfiguration buttonConfiguration, std::string errorMessage);

private:
    std::shared_ptr<IUICore> m_uiCore;
    std::shared_ptr<Frameworks::Diagnostics::Exceptions::ExceptionIdProvider> m_exceptionIdProvider;
    Runtime::TaskCompletionSource<void> m_taskCompletionSource;
    bool m_shown = false;
};

}  // namespace Brask::Tezra::UI
