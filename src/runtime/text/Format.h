#pragma once
// Composite formatting: "{index[,alignment][:formatString]}" items in a
// pattern, "{{" and "}}" for literal braces. Alignment pads with spaces to
// the given width in UTF-16 units (negative: left-aligned). The format string
// of an item reaches the argument's own formatting (numbers, or a type's
// ToString(format)); it ends at the first '}' and may not hold '{'.
//
// A malformed pattern raises FormatException ("Input string was not in a
// correct format."); an index with no argument raises FormatException
// ("Index (zero based) must be greater than or equal to zero and less than the
// size of the argument list."). No pattern, however malformed, reads outside
// the pattern or the arguments.
//
// Arguments: integers of every width, float, double, bool ("True"/"False"),
// char and char32_t (a character), texts (const char*, std::string,
// std::string_view), std::optional<T> (empty prints ""), nullptr (""), and any
// type with a member ToString(std::string_view format, const CultureInfo&),
// ToString(std::string_view format) or ToString(), or with a free
// ToString(const T&) found by argument-dependent lookup (enums); an enum with
// none prints its number.
//
// The variadic Format refers to its arguments only for the duration of the
// call and writes numbers and texts straight into the result (a type's own
// ToString makes its temporary). FormatArg owns a copy of its value, for
// callers that gather arguments at run time. Thread-safe.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Runtime {

class CultureInfo;
class FormatArg;

namespace FormatDetail {

using AppendFn = void (*)(const void* object, std::string_view format, const CultureInfo& culture, std::string& out);

enum class ArgKind : uint8_t { Empty, Signed, Unsigned, Double, Float, Bool, Char, Text, Object };

// A non-owning view of one argument: trivially copyable, 24 bytes.
struct ArgRef {
    ArgKind kind = ArgKind::Empty;
    uint8_t byteWidth = 0;  // integers: width of the source type
    union {
        int64_t i;
        uint64_t u;
        double d;
        float f;
        bool b;
        char32_t c;
        struct {
            const char* data;
            size_t size;
        } text;
        struct {
            const void* object;
            AppendFn append;
        } object;
    };
    ArgRef() : i(0) {}
};

void Append(std::string& out, const CultureInfo& culture, std::string_view pattern, const ArgRef* args, size_t count);
void AppendValue(std::string& out, const ArgRef& arg, std::string_view format, const CultureInfo& culture);
const CultureInfo& Current();

template <class T>
concept HasToStringFormatCulture = requires(const T& v, std::string_view f, const CultureInfo& c) {
    { v.ToString(f, c) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFormat = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

namespace Adl {
// Hides Runtime's number overloads from the unqualified call below, so that
// only functions found through the argument's own namespace take part.
void ToString() = delete;
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
std::string CallFreeToString(const T& v) {
    return ToString(v);
}
}  // namespace Adl

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void AppendObject(const void* object, std::string_view format, const CultureInfo& culture, std::string& out) {
    const T& value = *static_cast<const T*>(object);
    if constexpr (HasToStringFormatCulture<T>) {
        out += value.ToString(format, culture);
    } else if constexpr (HasToStringFormat<T>) {
        out += value.ToString(format);
    } else if constexpr (HasToString<T>) {
        out += value.ToString();
    } else {
        out += Adl::CallFreeToString(value);
    }
}

template <class T>
ArgRef MakeArg(const T& value);

template <class T>
concept Formattable = std::is_same_v<T, FormatArg> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, std::nullptr_t> || std::is_convertible_v<const T&, std::string_view> || IsOptional<T>::value ||
    HasToStringFormatCulture<T> || HasToStringFormat<T> || HasToString<T> || Adl::HasFreeToString<T>;

template <class T>
ArgRef MakeArg(const T& value) {
    static_assert(Formattable<T>, "Format argument needs ToString(format), ToString() or a free ToString(const T&)");
    ArgRef arg;
    if constexpr (std::is_same_v<T, FormatArg>) {
        return value.Ref();
    } else if constexpr (std::is_same_v<T, bool>) {
        arg.kind = ArgKind::Bool;
        arg.b = value;
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char32_t> || std::is_same_v<T, char16_t> ||
                         std::is_same_v<T, char8_t> || std::is_same_v<T, wchar_t>) {
        arg.kind = ArgKind::Char;
        if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>) {
            arg.c = static_cast<unsigned char>(value);
        } else {
            arg.c = static_cast<char32_t>(value);
        }
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        arg.kind = ArgKind::Signed;
        arg.byteWidth = sizeof(T);
        arg.i = value;
    } else if constexpr (std::is_integral_v<T>) {
        arg.kind = ArgKind::Unsigned;
        arg.byteWidth = sizeof(T);
        arg.u = value;
    } else if constexpr (std::is_same_v<T, float>) {
        arg.kind = ArgKind::Float;
        arg.f = value;
    } else if constexpr (std::is_floating_point_v<T>) {
        arg.kind = ArgKind::Double;
        arg.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        arg.kind = ArgKind::Empty;
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        if (value != nullptr) {
            arg.kind = ArgKind::Text;
            arg.text = {value, std::char_traits<char>::length(value)};
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        std::string_view text = value;
        arg.kind = ArgKind::Text;
        arg.text = {text.data(), text.size()};
    } else if constexpr (IsOptional<T>::value) {
        if (value.has_value()) return MakeArg(*value);
    } else if constexpr (HasToStringFormatCulture<T> || HasToStringFormat<T> || HasToString<T> ||
                         Adl::HasFreeToString<T>) {
        arg.kind = ArgKind::Object;
        arg.object = {&value, &AppendObject<T>};
    } else if constexpr (std::is_enum_v<T>) {
        return MakeArg(static_cast<std::underlying_type_t<T>>(value));
    }
    return arg;
}

}  // namespace FormatDetail

// One argument that owns its value (a copy), for argument lists built at run
// time: `FormatList(pattern, {FormatArg(count), FormatArg(name)})`.
class FormatArg {
public:
    FormatArg() = default;
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, FormatArg> &&
                 FormatDetail::Formattable<std::remove_cvref_t<std::decay_t<T>>>)
    FormatArg(T&& value) {  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload): by design
        using V = std::remove_cvref_t<std::decay_t<T>>;
        if constexpr (FormatDetail::IsOptional<V>::value) {
            if (value.has_value()) *this = FormatArg(*value);
        } else {
            FormatDetail::ArgRef arg = FormatDetail::MakeArg(static_cast<const V&>(value));
            if (arg.kind == FormatDetail::ArgKind::Text) {
                m_text.assign(arg.text.data, arg.text.size);
            } else if (arg.kind == FormatDetail::ArgKind::Object) {
                auto copy = std::make_shared<V>(std::forward<T>(value));
                arg.object.object = copy.get();
                m_object = std::move(copy);
            }
            m_arg = arg;
        }
    }

    // A view valid while this FormatArg lives unchanged.
    FormatDetail::ArgRef Ref() const {
        FormatDetail::ArgRef arg = m_arg;
        if (arg.kind == FormatDetail::ArgKind::Text) arg.text = {m_text.data(), m_text.size()};
        return arg;
    }

private:
    FormatDetail::ArgRef m_arg;
    std::string m_text;
    std::shared_ptr<const void> m_object;
};

template <class... Args>
std::string Format(const CultureInfo& culture, std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 8 * sizeof...(Args));
    if constexpr (sizeof...(Args) == 0) {
        FormatDetail::Append(out, culture, pattern, nullptr, 0);
    } else {
        const FormatDetail::ArgRef refs[] = {FormatDetail::MakeArg(args)...};
        FormatDetail::Append(out, culture, pattern, refs, sizeof...(Args));
    }
    return out;
}

// Formats with the current culture.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return Format(FormatDetail::Current(), pattern, args...);
}

// Appends to `out` instead of returning a new string.
template <class... Args>
void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        FormatDetail::Append(out, culture, pattern, nullptr, 0);
    } else {
        const FormatDetail::ArgRef refs[] = {FormatDetail::MakeArg(args)...};
        FormatDetail::Append(out, culture, pattern, refs, sizeof...(Args));
    }
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);
std::string FormatList(const CultureInfo& culture, std::string_view pattern, const std::vector<FormatArg>& args);

// The text of one value with a format, as a format item "{0:format}" gives it.
template <class T>
std::string FormatValue(const T& value, std::string_view format, const CultureInfo& culture) {
    std::string out;
    FormatDetail::AppendValue(out, FormatDetail::MakeArg(value), format, culture);
    return out;
}

}  // namespace Runtime
