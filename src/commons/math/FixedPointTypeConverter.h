#pragma once
// Converts values known only at run time to and from FixedPoint: text and the
// platform's numbers in, text, enumerations and numbers out. A culture of
// nullptr means the current culture. Thread-safe, no state.

#include <any>
#include <string>
#include <type_traits>

#include "commons/math/FixedPoint.h"
#include "commons/system/TypeExtensions.h"

namespace Brask::Commons::System::Math {

class FixedPointTypeConverter {
public:
    // FixedPoint itself, any enumeration, text, bool, char16_t and the
    // primitive numbers (the integers, float and double; not decimal).
    template <class T>
    bool CanConvertTo() const {
        using U = std::remove_cv_t<T>;
        return std::is_same_v<U, FixedPoint> || std::is_enum_v<U> || std::is_same_v<U, std::string> ||
               std::is_same_v<U, bool> || std::is_same_v<U, char16_t> ||
               (std::is_arithmetic_v<U> && TypeExtensions::IsNumeric<U>());
    }

    // The numeric types (the integers, float, double, decimal) and text.
    template <class T>
    bool CanConvertFrom() const {
        using U = std::remove_cv_t<T>;
        return TypeExtensions::IsNumeric<U>() || std::is_same_v<U, std::string> ||
               std::is_same_v<U, std::string_view> || std::is_same_v<U, const char*>;
    }

    // Text (std::string, std::string_view, const char*) is parsed with
    // NumberStyles::Any in the culture; an empty value, bool, an arithmetic
    // value, a Decimal or a FixedPoint goes through its decimal value (empty
    // gives 0, bool 1 or 0). Any failure, and any other kind of value, raises
    // ArgumentException ("{value} is not a valid value for FixedPoint.") with
    // the cause as its inner exception.
    FixedPoint ConvertFrom(const Runtime::CultureInfo* culture, const std::any& value) const;

    // As FixedPoint::ToType.
    template <class T>
    T ConvertTo(const Runtime::CultureInfo* culture, FixedPoint value) const {
        return value.ToType<T>(culture);
    }
};

}  // namespace Brask::Commons::System::Math
