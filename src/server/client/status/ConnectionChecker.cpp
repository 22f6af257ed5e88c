#include "server/client/status/ConnectionChecker.h"

#include <exception>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Online {

Runtime::Task<bool> ConnectionChecker::CheckConnectionAsync(bool, bool, bool) {
    return Runtime::FromException<bool>(
        std::make_exception_ptr(Runtime::NotSupportedException("The connection check is not available yet.")));
}

}  // namespace Brask::Tezra::Online
