#pragma once
// The start-up error popup. The UI framework brings the popup itself (the
// shared error popup with "Error Code: " and the error's id); until then
// nothing is shown and the task completes at once, so that start-up goes on
// with its next initializer. The start-up error handler has already logged
// the error by the time it asks for the popup.
//
// Main thread only.

#include <exception>
#include <string>
#include <tuple>

#include "bootstrap/ports/ui/IErrorPopup.h"

namespace Brask::Tezra::UI {

class ErrorPopupHandler final : public IErrorPopup {
public:
    using Interfaces = std::tuple<IErrorPopup>;

    Runtime::Task<void> ShowAsync(std::exception_ptr error, std::string sourceName) override;
};

}  // namespace Brask::Tezra::UI
