#pragma once

#include <string>
#include <string_view>

namespace Brask::Tezra::Commons::System {

class StringExtensions {
public:
    StringExtensions() = delete;

    // The first character upper-cased by the current culture's rules, the
    // rest unchanged. A first character outside the basic multilingual plane
    // stays as it is (it has no single-unit upper case). ArgumentException
    // for the empty text.
    static std::string Capitalize(std::string_view str);
};

}  // namespace Brask::Tezra::Commons::System
