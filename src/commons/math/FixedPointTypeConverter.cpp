/*
 * Turns a std::any into a FixedPoint along one of two routes: text goes to FixedPoint::Parse with
 * the culture, and anything else goes through Runtime::Decimal. The helpers probe the held type
 * one candidate at a time, because std::any_cast matches only the exact type and performs no
 * conversions. A standard exception on either route ends in the single handler of ConvertFrom,
 * which uses Describe to put the value into the message.
 */
#include "commons/math/FixedPointTypeConverter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::Math {

namespace {

// The view points into the string or buffer behind `value`, so it must not outlive it. A null
// const char* counts as empty text, because building a string_view from a null pointer is
// undefined.
std::optional<std::string_view> TextOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* view = std::any_cast<std::string_view>(&value)) return *view;
    if (const auto* chars = std::any_cast<const char*>(&value)) {
        return *chars ? std::string_view(*chars) : std::string_view();
    }
    return std::nullopt;
}

// Calls `visit` with the held arithmetic value, or returns false.
template <class Visit>
bool VisitNumber(const std::any& value, Visit&& visit) {
    auto tryType = [&]<class T>() {
        if (const auto* number = std::any_cast<T>(&value)) {
            visit(*number);
            return true;
        }
        return false;
    };
    // The || chain stops at the first match, so `visit` runs at most once. long long is listed
    // besides int64_t because they are distinct types where int64_t is long. bool and char are
    // absent, so callers must test for them separately; int8_t and uint8_t count as numbers.
    return tryType.template operator()<int32_t>() || tryType.template operator()<int64_t>() ||
           tryType.template operator()<double>() || tryType.template operator()<float>() ||
           tryType.template operator()<uint32_t>() || tryType.template operator()<uint64_t>() ||
           tryType.template operator()<int16_t>() || tryType.template operator()<uint16_t>() ||
           tryType.template operator()<int8_t>() || tryType.template operator()<uint8_t>() ||
           tryType.template operator()<long long>() || tryType.template operator()<unsigned long long>();
}

bool IsCharacter(const std::any& value) {
    const std::type_info& type = value.type();
    return type == typeid(char) || type == typeid(char16_t) || type == typeid(char32_t) || type == typeid(wchar_t);
}

// Expects that TextOf has already been tried, since text would fall through to the last throw. The
// exceptions raised here reach the caller of ConvertFrom only as the inner exception.
Runtime::Decimal ToDecimal(const std::any& value) {
    if (!value.has_value()) return Runtime::Decimal::Zero;
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? Runtime::Decimal::One : Runtime::Decimal::Zero;
    if (const auto* decimal = std::any_cast<Runtime::Decimal>(&value)) return *decimal;
    if (const auto* fixed = std::any_cast<FixedPoint>(&value)) return fixed->ToDecimal();
    std::optional<Runtime::Decimal> result;
    // `result` is filled only when VisitNumber returns true, which is what makes the dereference
    // valid.
    if (VisitNumber(value, [&](auto number) { result = Runtime::Decimal(number); })) return *result;
    // A character is refused, not read as its code: 'A' does not become 65. This test and the
    // DateTime one choose a more specific message; the outcome is a failure either way.
    if (IsCharacter(value)) throw Runtime::InvalidCastException("Invalid cast from 'Char' to 'Decimal'.");
    if (value.type() == typeid(Runtime::DateTime)) {
        throw Runtime::InvalidCastException("Invalid cast from 'DateTime' to 'Decimal'.");
    }
    throw Runtime::InvalidCastException("Object must implement IConvertible.");
}

std::string Describe(const std::any& value) {
    if (!value.has_value()) return {};
    if (auto text = TextOf(value)) return std::string(*text);
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* decimal = std::any_cast<Runtime::Decimal>(&value)) return decimal->ToString();
    if (const auto* fixed = std::any_cast<FixedPoint>(&value)) return fixed->ToString();
    if (const auto* date = std::any_cast<Runtime::DateTime>(&value)) return date->ToString();
    if (const auto* character = std::any_cast<char>(&value)) return std::string(1, *character);
    std::string text;
    if (VisitNumber(value, [&](auto number) {
            using N = decltype(number);
            // The cast hands ToString a fixed-width type even where long long is distinct from
            // int64_t.
            if constexpr (std::is_same_v<N, long long>) {
                text = Runtime::ToString(static_cast<int64_t>(number));
            } else if constexpr (std::is_same_v<N, unsigned long long>) {
                text = Runtime::ToString(static_cast<uint64_t>(number));
            } else {
                text = Runtime::ToString(number);
            }
        })) {
        return text;
    }
    // An object without a text form of its own prints its type's name.
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the unique_ptr must release it with
    // std::free. On failure it returns null with a nonzero status, and the mangled name is used
    // instead.
    char* demangled = abi::__cxa_demangle(value.type().name(), nullptr, nullptr, &status);
    std::unique_ptr<char, decltype(&std::free)> name(demangled, &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(value.type().name());
}

}  // namespace

// For a char 'A', TextOf finds nothing, ToDecimal throws, and the caller gets "A is not a valid
// value for FixedPoint." with the cast error inside. The culture affects only the text route, and
// it is resolved before the try, so an error from CurrentCulture would not be wrapped.
FixedPoint FixedPointTypeConverter::ConvertFrom(const Runtime::CultureInfo* culture, const std::any& value) const {
    const Runtime::CultureInfo& effective = culture ? *culture : Runtime::CultureInfo::CurrentCulture();
    try {
        if (auto text = TextOf(value)) return FixedPoint::Parse(*text, Runtime::NumberStyles::Any, effective);
        return FixedPoint::FromDecimal(ToDecimal(value));
    } catch (const std::exception&) {
        // std::current_exception must be called inside the handler, because outside it there is no
        // exception to capture as the cause.
        throw Runtime::ArgumentException(Describe(value) + " is not a valid value for FixedPoint.",
                                         std::current_exception());
    }
}

}  // namespace Brask::Commons::System::Math
