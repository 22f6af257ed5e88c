#pragma once
// What the commons library asks of a type, answered at compile time.

#include <cstdint>
#include <string>
#include <type_traits>

#include "runtime/TypeRegistry.h"

namespace Runtime {
class Decimal;
class Guid;
}

namespace Brask::Commons::System {

class TypeExtensions {
public:
    // True for the signed and unsigned 8-, 16-, 32- and 64-bit integers, the
    // 32- and 64-bit floating-point types and Runtime::Decimal, and for an
    // enumeration over one of those integers; false for bool, the character
    // types (char included: it holds text), optional numbers and everything
    // else.
    template <class T>
    static constexpr bool IsNumeric() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_enum_v<U>) {
            return IsNumeric<std::underlying_type_t<U>>();
        } else {
            return std::is_same_v<U, int8_t> || std::is_same_v<U, uint8_t> || std::is_same_v<U, int16_t> ||
                   std::is_same_v<U, uint16_t> || std::is_same_v<U, int32_t> || std::is_same_v<U, uint32_t> ||
                   std::is_same_v<U, int64_t> || std::is_same_v<U, uint64_t> || std::is_same_v<U, long long> ||
                   std::is_same_v<U, unsigned long long> || std::is_same_v<U, float> || std::is_same_v<U, double> ||
                   std::is_same_v<U, Runtime::Decimal>;
        }
    }

    // The type's full name in the system's dotted form: the platform's names
    // for the built-in kinds ("System.Int32", "System.String", "System.Guid"),
    // else the full name the type registry knows ("Runtime.DateTime", or the
    // one a type describes for itself).
    template <class T>
    static std::string GetSafeName() {
        using U = std::remove_cvref_t<T>;
        if (const char* name = BuiltInName<U>()) return name;
        return Runtime::TypeOf<U>().FullName();
    }

private:
    template <class U>
    static constexpr const char* BuiltInName() {
        if constexpr (std::is_same_v<U, bool>) return "System.Boolean";
        else if constexpr (std::is_same_v<U, int8_t>) return "System.SByte";
        else if constexpr (std::is_same_v<U, uint8_t>) return "System.Byte";
        else if constexpr (std::is_same_v<U, int16_t>) return "System.Int16";
        else if constexpr (std::is_same_v<U, uint16_t>) return "System.UInt16";
        else if constexpr (std::is_same_v<U, int32_t>) return "System.Int32";
        else if constexpr (std::is_same_v<U, uint32_t>) return "System.UInt32";
        else if constexpr (std::is_same_v<U, int64_t> || std::is_same_v<U, long long>) return "System.Int64";
        else if constexpr (std::is_same_v<U, uint64_t> || std::is_same_v<U, unsigned long long>) return "System.UInt64";
        else if constexpr (std::is_same_v<U, float>) return "System.Single";
        else if constexpr (std::is_same_v<U, double>) return "System.Double";
        else if constexpr (std::is_same_v<U, char16_t>) return "System.Char";
        else if constexpr (std::is_same_v<U, std::string>) return "System.String";
        else if constexpr (std::is_same_v<U, Runtime::Guid>) return "System.Guid";
        else return nullptr;
    }
};

}  // namespace Brask::Commons::System
