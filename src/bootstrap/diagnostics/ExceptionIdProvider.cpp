/*
 * Answers every request with an empty id, ignoring both the error and its source.
 */
#include "bootstrap/diagnostics/ExceptionIdProvider.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Exceptions {

std::string ExceptionIdProvider::Get(const std::exception_ptr&, const std::string&) const { return {}; }

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Exceptions
