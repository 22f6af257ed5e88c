#include "ui/popups/ErrorPopupHandler.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {

Runtime::Task<void> ErrorPopupHandler::ShowAsync(std::exception_ptr, std::string) { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::UI
