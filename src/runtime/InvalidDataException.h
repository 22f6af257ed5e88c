#pragma once
// The error of data that does not decode: a stream, a file or a text whose content is not in the
// form it must have. Apart from Exception.h so that the few readers that raise it include it alone.

#include "runtime/Exception.h"

namespace Runtime {

TEZRA_RUNTIME_EXCEPTION(InvalidDataException, SystemException, "Found invalid data while decoding.");

}  // namespace Runtime
