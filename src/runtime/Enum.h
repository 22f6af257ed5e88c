#pragma once
// Name tables for enumerations, giving them the platform's text forms.
//
// An enumeration gets its table from one declaration placed after it, in the
// same namespace, listing its members by name:
//
//     enum class Fruit { Apple = 1, Pear = 2 };
//     TEZRA_ENUM(Fruit, Apple, Pear)
//
//     enum class Access { None = 0, Read = 1, Write = 2, All = 3 };
//     TEZRA_FLAGS(Access, None, Read, Write, All)   // flag set, with | & ^ ~
//
// An enumeration nested in a class is declared inside that class with
// TEZRA_NESTED_ENUM / TEZRA_NESTED_FLAGS. TEZRA_ENUM_WITH(E, options, ...)
// takes EnumOptions explicitly (EnumOptions::JsonAsName: the JSON mapping
// writes names even under settings that write numbers).
//
// The declaration also gives a free ToString(E) found by argument-dependent
// lookup, so composite formatting prints member names.
//
// Text rules: a value with a member prints as the member's name (for two
// members of one value, the first declared); a value without one prints as its
// number. A flag set prints the names of the members that make it up joined by
// ", " in ascending value order, the zero member's name for 0 when there is
// one, and its number when bits remain that no member covers. Parsing takes a
// name, a comma list of names (combined with |) or a decimal number with an
// optional sign, white space around each part ignored.
//
// Tables are built on first use and immutable afterwards; every function here
// is safe from any thread.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Runtime {

enum class EnumOptions : uint32_t { None = 0, Flags = 1, JsonAsName = 2 };
constexpr EnumOptions operator|(EnumOptions a, EnumOptions b) {
    return static_cast<EnumOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasOption(EnumOptions set, EnumOptions option) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(option)) != 0;
}

// A value widened to 64 bits: the bits of the underlying type, sign-extended
// for signed types. Members are ordered by this value read as unsigned.
template <class E>
constexpr uint64_t EnumRaw(E value) {
    return static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(value));
}
template <class E>
constexpr E EnumFromRaw(uint64_t raw) {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(raw));
}

// The members of one enumeration. Works on raw values so that its code is
// compiled once for every enumeration.
class EnumTable {
public:
    struct Member {
        uint64_t Value;
        std::string_view Name;
    };
    enum class ParseStatus { Ok, Empty, NotFound, Overflow };

    // names: the member names separated by commas, as the declaration wrote
    // them; values: their values in the same order. The texts must outlive the
    // table (the declaration passes literals).
    EnumTable(std::string_view typeName, std::string_view names, const uint64_t* values, size_t count, size_t valueSize,
              bool isSigned, EnumOptions options);

    template <class E>
    static EnumTable Make(std::string_view typeName, std::string_view names, std::initializer_list<E> values,
                          EnumOptions options) {
        std::vector<uint64_t> raw;
        raw.reserve(values.size());
        for (E value : values) raw.push_back(EnumRaw(value));
        return EnumTable(typeName, names, raw.data(), raw.size(), sizeof(E),
                         std::is_signed_v<std::underlying_type_t<E>>, options);
    }

    std::string_view TypeName() const { return m_typeName; }
    bool IsFlags() const { return HasOption(m_options, EnumOptions::Flags); }
    bool IsSigned() const { return m_signed; }
    EnumOptions Options() const { return m_options; }
    // Ascending by unsigned value; members of one value in declaration order.
    const std::vector<Member>& Members() const { return m_members; }

    // The first declared member of this value, or null.
    const Member* Find(uint64_t raw) const;
    std::string ToString(uint64_t raw) const;
    // The member text (a name or a flag list) as ToString gives it; false when
    // ToString would print a number.
    bool TryGetName(uint64_t raw, std::string& name) const;
    // The number as the underlying type prints it.
    std::string NumberText(uint64_t raw) const;

    ParseStatus TryParse(std::string_view text, bool ignoreCase, uint64_t& raw) const;
    // ArgumentException for empty text or an unknown name, OverflowException for
    // a number outside the underlying type.
    uint64_t Parse(std::string_view text, bool ignoreCase) const;
    // Whether the raw value fits the underlying type.
    bool InRange(int64_t value) const;
    bool InRangeUnsigned(uint64_t value) const;

private:
    std::string_view m_typeName;
    std::vector<Member> m_members;
    size_t m_valueSize;
    bool m_signed;
    EnumOptions m_options;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { TezraEnumTable(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& EnumTableOf() {
    return TezraEnumTable(E{});
}

template <NamedEnum E>
std::string EnumToString(E value) {
    return EnumTableOf<E>().ToString(EnumRaw(value));
}

template <NamedEnum E>
E EnumParse(std::string_view text, bool ignoreCase = false) {
    return EnumFromRaw<E>(EnumTableOf<E>().Parse(text, ignoreCase));
}

// False on every failure (empty text, unknown name, out of range); result is
// then the zero value.
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& result, bool ignoreCase = false) {
    uint64_t raw = 0;
    bool ok = EnumTableOf<E>().TryParse(text, ignoreCase, raw) == EnumTable::ParseStatus::Ok;
    result = EnumFromRaw<E>(ok ? raw : 0);
    return ok;
}

// True only for a value that is a member (a combination of flags is not).
template <NamedEnum E>
bool EnumIsDefined(E value) {
    return EnumTableOf<E>().Find(EnumRaw(value)) != nullptr;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTableOf<E>().Members()) values.push_back(EnumFromRaw<E>(member.Value));
    return values;
}

template <NamedEnum E>
std::vector<std::string> EnumNames() {
    std::vector<std::string> names;
    for (const auto& member : EnumTableOf<E>().Members()) names.emplace_back(member.Name);
    return names;
}

template <class E>
    requires std::is_enum_v<E>
constexpr bool EnumHasFlag(E value, E flag) { return (EnumRaw(value) & EnumRaw(flag)) == EnumRaw(flag); }

}  // namespace Runtime

// `using enum` lets the member list be written once as plain names: the same
// tokens give the values ({Apple, Pear}) and, stringised, the names.
#define TEZRA_ENUM_TABLE_BODY_(E, options, ...)                                      \
    {                                                                                \
        using enum E;                                                                \
        static const ::Runtime::EnumTable tezraEnumTable_ =                          \
            ::Runtime::EnumTable::Make<E>(#E, #__VA_ARGS__, {__VA_ARGS__}, options); \
        return tezraEnumTable_;                                                      \
    }

#define TEZRA_FLAG_OPERATORS_(prefix, E)                                                                              \
    prefix constexpr E operator|(E a, E b) {                                                                          \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) | static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                                 \
    prefix constexpr E operator&(E a, E b) {                                                                          \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) & static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                                 \
    prefix constexpr E operator^(E a, E b) {                                                                          \
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) ^ static_cast<std::underlying_type_t<E>>(b)); \
    }                                                                                                                 \
    prefix constexpr E operator~(E a) { return static_cast<E>(~static_cast<std::underlying_type_t<E>>(a)); }          \
    prefix constexpr E& operator|=(E& a, E b) { return a = a | b; }                                                   \
    prefix constexpr E& operator&=(E& a, E b) { return a = a & b; }                                                   \
    prefix constexpr E& operator^=(E& a, E b) { return a = a ^ b; }

#define TEZRA_ENUM_WITH(E, options, ...)                                                    \
    [[maybe_unused]] inline const ::Runtime::EnumTable& TezraEnumTable(E)                   \
        TEZRA_ENUM_TABLE_BODY_(E, options, __VA_ARGS__) [[maybe_unused]] inline std::string \
        ToString(E value) {                                                                 \
        return ::Runtime::EnumToString(value);                                              \
    }

#define TEZRA_ENUM(E, ...) TEZRA_ENUM_WITH(E, ::Runtime::EnumOptions::None, __VA_ARGS__)
#define TEZRA_FLAGS(E, ...)                                        \
    TEZRA_ENUM_WITH(E, ::Runtime::EnumOptions::Flags, __VA_ARGS__) \
    TEZRA_FLAG_OPERATORS_([[maybe_unused]] inline, E)

// Inside the class that declares the enumeration (hidden friends).
#define TEZRA_NESTED_ENUM_WITH(E, options, ...)                            \
    friend const ::Runtime::EnumTable& TezraEnumTable(E)                   \
        TEZRA_ENUM_TABLE_BODY_(E, options, __VA_ARGS__) friend std::string \
        ToString(E value) {                                                \
        return ::Runtime::EnumToString(value);                             \
    }

#define TEZRA_NESTED_ENUM(E, ...) TEZRA_NESTED_ENUM_WITH(E, ::Runtime::EnumOptions::None, __VA_ARGS__)
#define TEZRA_NESTED_FLAGS(E, ...)                                        \
    TEZRA_NESTED_ENUM_WITH(E, ::Runtime::EnumOptions::Flags, __VA_ARGS__) \
    TEZRA_FLAG_OPERATORS_(friend, E)
