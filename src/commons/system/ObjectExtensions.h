#pragma once
// Argument checks, hash codes and loose conversions used across the commons
// library. Thread-safe, no state.
//
// "Absent" is a null pointer (raw, shared or unique), an empty function or an
// empty optional.
//
// Hash codes follow the platform's rules for the built-in kinds (a 32-bit
// integer is its own hash, a 64-bit one folds its halves, a float or double
// folds its bits with 0 and -0 alike, an enumeration hashes as its number); a
// type with a member GetHashCode() gives that; a text hashes
// deterministically by its bytes; an object reached through a pointer whose
// type has no GetHashCode hashes by identity.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "commons/system/TypeExtensions.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/Numeric.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {
class CultureInfo;
}

namespace Brask::Commons::System {

namespace ObjectDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

// Things that can be absent by being null (optionals are handled apart).
template <class T>
concept Nullable =
    !IsOptional<T>::value && (std::is_pointer_v<T> || IsSmartPointer<T>::value || requires(const T& value) {
        { value == nullptr } -> std::convertible_to<bool>;
    });

template <class T>
concept HasGetHashCode = requires(const T& value) {
    { value.GetHashCode() } -> std::convertible_to<int32_t>;
};

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

int32_t TextHash(std::string_view text) noexcept;
int32_t PointerHash(const void* pointer) noexcept;
int32_t DoubleHash(double value) noexcept;
int32_t FloatHash(float value) noexcept;

constexpr int32_t Int64Hash(int64_t value) noexcept {
    return static_cast<int32_t>(value) ^ static_cast<int32_t>(value >> 32);
}

// The converters' errors, thrown from one place so their texts stay one.
[[noreturn]] void ThrowOverflow(const std::string& typeName);
[[noreturn]] void ThrowInvalidCast(const std::string& from, const std::string& to);

// Text to a value with a culture, as the target's converter reads text;
// a text it cannot read raises ArgumentException (FormatException for bool,
// as the platform's converters do), the parse error inside.
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, int8_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, uint8_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, int16_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, uint16_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, int32_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, uint32_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, int64_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, uint64_t& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, float& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, double& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, bool& out);
void ParseText(std::string_view text, const Runtime::CultureInfo& culture, Runtime::Guid& out);

// A number's or a Boolean's text with a culture ("G" form).
std::string ToText(int64_t value, const Runtime::CultureInfo& culture);
std::string ToText(uint64_t value, const Runtime::CultureInfo& culture);
std::string ToText(double value, const Runtime::CultureInfo& culture);
std::string ToText(float value, const Runtime::CultureInfo& culture);
std::string ToText(bool value, const Runtime::CultureInfo& culture);

const Runtime::CultureInfo& CurrentCulture();

template <class T>
concept Arithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> &&
                     !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

// Number to number as the platform's general conversion: a floating-point
// source is rounded half to even into an integer target, an out-of-range
// value raises OverflowException, a Boolean is 1 or 0 and a number is true
// when not zero.
template <class Target, class Source>
Target ConvertNumber(Source value) {
    if constexpr (std::is_same_v<Target, bool>) {
        return value != Source{};
    } else if constexpr (std::is_same_v<Source, bool>) {
        return static_cast<Target>(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<Target>) {
        return static_cast<Target>(value);
    } else if constexpr (std::is_floating_point_v<Source>) {
        const double rounded = Runtime::RoundToEven(static_cast<double>(value));
        // Both limits are exact in double: the lowest is a power of two (or
        // zero) and the other one past the highest is too.
        constexpr double lowest = static_cast<double>(std::numeric_limits<Target>::min());
        constexpr double beyond = static_cast<double>(std::numeric_limits<Target>::max() / 2 + 1) * 2.0;
        // NaN fails both tests.
        if (!(rounded >= lowest && rounded < beyond)) ThrowOverflow(TypeExtensions::GetSafeName<Target>());
        return static_cast<Target>(rounded);
    } else {
        if (!std::in_range<Target>(value)) ThrowOverflow(TypeExtensions::GetSafeName<Target>());
        return static_cast<Target>(value);
    }
}

}  // namespace ObjectDetail

class ObjectExtensions {
public:
    // Answers `value`; an absent one raises ArgumentNullException(paramName).
    template <ObjectDetail::Nullable T>
    static T VerifyNotNull(T value, const std::string& paramName) {
        if (value == nullptr) throw Runtime::ArgumentNullException(paramName);
        return value;
    }
    // The contained value; an empty optional raises
    // ArgumentNullException(paramName).
    template <class T>
    static T VerifyNotNull(std::optional<T> value, const std::string& paramName) {
        if (!value) throw Runtime::ArgumentNullException(paramName);
        return std::move(*value);
    }

    // 0 for an absent value, else the value's own hash code (see above).
    template <class T>
    static int32_t GetHash(const T& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t>) {
            return 0;
        } else if constexpr (ObjectDetail::IsOptional<U>::value) {
            // g++ 12 at -O1 with the sanitizers warns that an empty optional's
            // value "may be used uninitialized" here, though *value is only
            // read when it holds one: a known false positive of that compiler.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            return value ? GetHash(*value) : 0;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        } else if constexpr (std::is_pointer_v<U> && ObjectDetail::Text<U>) {
            return value ? ObjectDetail::TextHash(value) : 0;
        } else if constexpr (std::is_pointer_v<U> || ObjectDetail::IsSmartPointer<U>::value) {
            if (value == nullptr) return 0;
            using Pointee = std::remove_cvref_t<decltype(*value)>;
            if constexpr (ObjectDetail::HasGetHashCode<Pointee>) {
                return static_cast<int32_t>(value->GetHashCode());
            } else {
                return ObjectDetail::PointerHash(static_cast<const void*>(&*value));
            }
        } else if constexpr (ObjectDetail::HasGetHashCode<U>) {
            return static_cast<int32_t>(value.GetHashCode());
        } else if constexpr (std::is_enum_v<U>) {
            return GetHash(static_cast<std::underlying_type_t<U>>(value));
        } else if constexpr (std::is_same_v<U, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_same_v<U, double>) {
            return ObjectDetail::DoubleHash(value);
        } else if constexpr (std::is_same_v<U, float>) {
            return ObjectDetail::FloatHash(value);
        } else if constexpr (std::is_same_v<U, int8_t>) {
            return int32_t{value} ^ (int32_t{value} << 8);
        } else if constexpr (std::is_same_v<U, int16_t>) {
            return static_cast<int32_t>(static_cast<uint16_t>(value) | static_cast<uint32_t>(int32_t{value} << 16));
        } else if constexpr (std::is_same_v<U, char16_t>) {
            return static_cast<int32_t>(uint32_t{value} | (uint32_t{value} << 16));
        } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4) {
            return static_cast<int32_t>(value);
        } else if constexpr (std::is_integral_v<U>) {
            return ObjectDetail::Int64Hash(static_cast<int64_t>(value));
        } else if constexpr (std::is_same_v<U, Runtime::DateTime> || std::is_same_v<U, Runtime::TimeSpan>) {
            return ObjectDetail::Int64Hash(value.Ticks());
        } else if constexpr (ObjectDetail::Text<U>) {
            return ObjectDetail::TextHash(value);
        } else {
            static_assert(
                requires { std::hash<U>{}(value); }, "GetHash needs GetHashCode() or std::hash");
            const uint64_t hash = std::hash<U>{}(value);
            return static_cast<int32_t>(hash ^ (hash >> 32));
        }
    }

    // Converts a loosely typed value to T:
    // 1. a value that already is a T is answered as it is;
    // 2. an absent value gives `defaultValue`;
    // 3. otherwise, into T (or the value type of an optional T): a GUID to
    //    its text, a text to a GUID, a number or Boolean to its text with
    //    `culture`, a text to a number or Boolean with `culture`, a number or
    //    Boolean to another one. Any other pair raises InvalidCastException;
    //    a text that does not read, or a number that does not fit, raises the
    //    converter's error.
    template <class T, class S>
    static T ConvertTo(const S& value, const Runtime::CultureInfo& culture, T defaultValue) {
        using U = std::remove_cvref_t<S>;
        if constexpr (std::is_same_v<U, T>) {
            return value;
        } else if constexpr (ObjectDetail::IsOptional<U>::value) {
            if (!value) return defaultValue;
            return ConvertTo<T>(*value, culture, std::move(defaultValue));
        } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
            return defaultValue;
        } else if constexpr (std::is_pointer_v<U> && ObjectDetail::Text<U>) {
            if (value == nullptr) return defaultValue;
            return ConvertTo<T>(std::string_view(value), culture, std::move(defaultValue));
        } else if constexpr (ObjectDetail::IsOptional<T>::value) {
            return T(ConvertPresent<typename ObjectDetail::IsOptional<T>::Value>(value, culture));
        } else {
            return ConvertPresent<T>(value, culture);
        }
    }
    // With the current culture.
    template <class T, class S>
    static T ConvertTo(const S& value, T defaultValue) {
        return ConvertTo<T>(value, ObjectDetail::CurrentCulture(), std::move(defaultValue));
    }

    // ConvertTo with T's default as the default; any error gives false and
    // T's default in `result`. An absent value answers true with the default.
    template <class T, class S>
    static bool TryConvertTo(const S& value, const Runtime::CultureInfo& culture, T& result) {
        try {
            result = ConvertTo<T>(value, culture, T{});
            return true;
        } catch (const std::exception&) {
            result = T{};
            return false;
        }
    }
    template <class T, class S>
    static bool TryConvertTo(const S& value, T& result) {
        return TryConvertTo(value, ObjectDetail::CurrentCulture(), result);
    }

private:
    template <class Target, class Source>
    static Target ConvertPresent(const Source& value, const Runtime::CultureInfo& culture) {
        using namespace ObjectDetail;
        if constexpr (std::is_same_v<Source, Target>) {
            return value;
        } else if constexpr (std::is_same_v<Target, std::string> && std::is_same_v<Source, Runtime::Guid>) {
            return value.ToString();
        } else if constexpr (Text<Source> && std::is_same_v<Target, std::string>) {
            return std::string(std::string_view(value));
        } else if constexpr (Text<Source> && (Arithmetic<Target> || std::is_same_v<Target, Runtime::Guid>)) {
            Target result{};
            ParseText(std::string_view(value), culture, result);
            return result;
        } else if constexpr (Arithmetic<Source> && std::is_same_v<Target, std::string>) {
            if constexpr (std::is_same_v<Source, bool> || std::is_floating_point_v<Source>) {
                return ToText(value, culture);
            } else if constexpr (std::is_signed_v<Source>) {
                return ToText(static_cast<int64_t>(value), culture);
            } else {
                return ToText(static_cast<uint64_t>(value), culture);
            }
        } else if constexpr (Arithmetic<Source> && Arithmetic<Target>) {
            return ConvertNumber<Target>(value);
        } else {
            ThrowInvalidCast(TypeExtensions::GetSafeName<Source>(), TypeExtensions::GetSafeName<Target>());
        }
    }
};

}  // namespace Brask::Commons::System
