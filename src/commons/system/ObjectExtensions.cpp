#include "commons/system/ObjectExtensions.h"

#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"

#include <bit>
#include <cmath>
#include <functional>
#include <optional>

namespace Brask::Commons::System::ObjectDetail {
namespace {

using Runtime::CultureInfo;
using Runtime::NumberStyles;

// The converters' own error for a text they cannot read, with the parse
// error inside.
[[noreturn]] void ThrowInvalidText(std::string_view text, const char* typeName) {
    throw Runtime::ArgumentException(std::string(text) + " is not a valid value for " + typeName + ".", "value",
                                     std::current_exception());
}

// Integer converters also read hexadecimal written "#1F" or "0x1F": the
// digits after the prefix, or nullopt for other texts.
std::optional<std::string_view> HexDigits(std::string_view trimmed) {
    if (trimmed.starts_with('#')) return trimmed.substr(1);
    if (trimmed.starts_with("0x") || trimmed.starts_with("0X")) return trimmed.substr(2);
    return std::nullopt;
}

template <class T>
void ParseInteger(std::string_view text, const CultureInfo& culture, T& out, const char* typeName) {
    try {
        const std::string_view trimmed = Runtime::Trim(text);
        if (const std::optional<std::string_view> hex = HexDigits(trimmed)) {
            // Hexadecimal is the two's complement of the type's width: "FF" is
            // -1 as a signed byte.
            using Unsigned = std::make_unsigned_t<T>;
            const uint64_t bits =
                Runtime::ParseUInt64(*hex, CultureInfo::InvariantCulture(), NumberStyles::AllowHexSpecifier);
            if (bits > std::numeric_limits<Unsigned>::max()) ThrowOverflow(TypeExtensions::GetSafeName<T>());
            out = static_cast<T>(static_cast<Unsigned>(bits));
            return;
        }
        if constexpr (std::is_signed_v<T>) {
            const int64_t wide = Runtime::ParseInt64(trimmed, culture, NumberStyles::Integer);
            if (!std::in_range<T>(wide)) ThrowOverflow(TypeExtensions::GetSafeName<T>());
            out = static_cast<T>(wide);
        } else {
            const uint64_t wide = Runtime::ParseUInt64(trimmed, culture, NumberStyles::Integer);
            if (!std::in_range<T>(wide)) ThrowOverflow(TypeExtensions::GetSafeName<T>());
            out = static_cast<T>(wide);
        }
    } catch (const std::exception&) {
        ThrowInvalidText(text, typeName);
    }
}

}  // namespace

int32_t TextHash(std::string_view text) noexcept {
    const uint64_t hash = std::hash<std::string_view>{}(text);
    return static_cast<int32_t>(hash ^ (hash >> 32));
}

int32_t PointerHash(const void* pointer) noexcept {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
    return static_cast<int32_t>(bits ^ (bits >> 32));
}

int32_t DoubleHash(double value) noexcept {
    auto bits = std::bit_cast<int64_t>(value);
    // 0 and -0 hash alike, and so do all NaNs.
    if (value == 0.0 || std::isnan(value)) bits &= 0x7FF0000000000000;
    return Int64Hash(bits);
}

int32_t FloatHash(float value) noexcept {
    auto bits = std::bit_cast<int32_t>(value);
    if (value == 0.0f || std::isnan(value)) bits &= 0x7F800000;
    return bits;
}

void ThrowOverflow(const std::string& typeName) {
    const char* article = "an ";
    std::string name = typeName.substr(typeName.rfind('.') + 1);
    if (name == "SByte") {
        name = "signed byte";
        article = "a ";
    } else if (name == "Byte") {
        name = "unsigned byte";
    } else if (name.starts_with('U')) {
        article = "a ";
    }
    throw Runtime::OverflowException("Value was either too large or too small for " + std::string(article) + name +
                                     ".");
}

void ThrowInvalidCast(const std::string& from, const std::string& to) {
    throw Runtime::InvalidCastException("Invalid cast from '" + from + "' to '" + to + "'.");
}

void ParseText(std::string_view text, const CultureInfo& culture, int8_t& out) {
    ParseInteger(text, culture, out, "SByte");
}
void ParseText(std::string_view text, const CultureInfo& culture, uint8_t& out) {
    ParseInteger(text, culture, out, "Byte");
}
void ParseText(std::string_view text, const CultureInfo& culture, int16_t& out) {
    ParseInteger(text, culture, out, "Int16");
}
void ParseText(std::string_view text, const CultureInfo& culture, uint16_t& out) {
    ParseInteger(text, culture, out, "UInt16");
}
void ParseText(std::string_view text, const CultureInfo& culture, int32_t& out) {
    ParseInteger(text, culture, out, "Int32");
}
void ParseText(std::string_view text, const CultureInfo& culture, uint32_t& out) {
    ParseInteger(text, culture, out, "UInt32");
}
void ParseText(std::string_view text, const CultureInfo& culture, int64_t& out) {
    ParseInteger(text, culture, out, "Int64");
}
void ParseText(std::string_view text, const CultureInfo& culture, uint64_t& out) {
    ParseInteger(text, culture, out, "UInt64");
}

void ParseText(std::string_view text, const CultureInfo& culture, float& out) {
    try {
        out = Runtime::ParseFloat(Runtime::Trim(text), culture, NumberStyles::Float);
    } catch (const std::exception&) {
        ThrowInvalidText(text, "Single");
    }
}

void ParseText(std::string_view text, const CultureInfo& culture, double& out) {
    try {
        out = Runtime::ParseDouble(Runtime::Trim(text), culture, NumberStyles::Float);
    } catch (const std::exception&) {
        ThrowInvalidText(text, "Double");
    }
}

void ParseText(std::string_view text, const CultureInfo&, bool& out) {
    const std::string_view trimmed = Runtime::Trim(text);
    if (Runtime::EqualsOrdinalIgnoreCase(trimmed, "True")) {
        out = true;
    } else if (Runtime::EqualsOrdinalIgnoreCase(trimmed, "False")) {
        out = false;
    } else {
        const auto inner = std::make_exception_ptr(
            Runtime::FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean."));
        throw Runtime::FormatException(std::string(text) + " is not a valid value for Boolean.", inner);
    }
}

void ParseText(std::string_view text, const CultureInfo&, Runtime::Guid& out) {
    out = Runtime::Guid::Parse(Runtime::Trim(text));
}

std::string ToText(int64_t value, const CultureInfo& culture) { return Runtime::ToString(value, {}, culture); }
std::string ToText(uint64_t value, const CultureInfo& culture) { return Runtime::ToString(value, {}, culture); }
std::string ToText(double value, const CultureInfo& culture) { return Runtime::ToString(value, {}, culture); }
std::string ToText(float value, const CultureInfo& culture) { return Runtime::ToString(value, {}, culture); }
std::string ToText(bool value, const CultureInfo&) { return value ? "True" : "False"; }

const CultureInfo& CurrentCulture() { return CultureInfo::CurrentCulture(); }

}  // namespace Brask::Commons::System::ObjectDetail
