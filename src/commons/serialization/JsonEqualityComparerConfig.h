#pragma once
// How JsonEqualityComparer compares: whether values of different run-time
// types may be equal, and how their JSON texts are compared (by default
// culture-sensitively under the current culture, not ordinally).

#include "runtime/text/StringUtil.h"

namespace Brask::Commons::System::Serialization::Json {

struct JsonEqualityComparerConfig {
    bool IgnoreObjectTypes = true;
    ::Runtime::StringComparison StringComparison = ::Runtime::StringComparison::CurrentCulture;
};

}  // namespace Brask::Commons::System::Serialization::Json
