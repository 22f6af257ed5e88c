#include "bootstrap/commons/system/StringExtensions.h"

#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::Commons::System {

std::string StringExtensions::Capitalize(std::string_view str) {
    if (str.empty()) throw Runtime::ArgumentException("str cannot be empty.", "str");
    size_t end = 0;
    const char32_t first = Runtime::DecodeUtf8(str, end);
    std::string result;
    result.reserve(str.size());
    if (first > 0xFFFF) {
        result.append(str.substr(0, end));
    } else {
        // ToUpper of one character keeps its length in UTF-16 units, so the
        // rest of the text is never touched.
        result.append(Runtime::ToUpper(str.substr(0, end)));
    }
    result.append(str.substr(end));
    return result;
}

}  // namespace Brask::Tezra::Commons::System
