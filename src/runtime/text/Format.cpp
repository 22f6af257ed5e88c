/*
 * Expands a composite pattern into text by alternating between copying literal stretches and
 * formatting one item at a time. The parser reads an item's index, width and format, then hands
 * the matching argument view to a switch on its kind, which sends numbers to the number formatter
 * and objects to their stored callback. The list versions first turn owning arguments into such
 * views and then run the same parser. Text goes straight into the caller's string, so what was
 * appended before an exception stays there.
 */
#include "runtime/text/Format.h"

#include "runtime/Exception.h"
#include "runtime/text/CultureInfo.h"
#include "runtime/text/NumberFormatting.h"
#include "runtime/text/Utf.h"

namespace Runtime {

namespace FormatDetail {

namespace {

// Indexes and widths stop growing here; a longer run of digits is malformed.
constexpr size_t kIndexLimit = 1'000'000;
constexpr size_t kWidthLimit = 1'000'000;

[[noreturn]] void ThrowBadFormat() { throw FormatException("Input string was not in a correct format."); }

bool FormatIsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Defined out of line because the header's templates see CultureInfo as a forward declaration.
const CultureInfo& Current() { return CultureInfo::CurrentCulture(); }

// The item format matters for numbers and objects; booleans, characters and texts are written the
// same way whatever it says. An Empty argument adds nothing, though the caller still pads it to
// the item's width.
void AppendValue(std::string& out, const ArgRef& arg, std::string_view format, const CultureInfo& culture) {
    switch (arg.kind) {
        case ArgKind::Empty:
            break;
        case ArgKind::Signed:
            NumberFormatting::AppendInteger(out, arg.i, arg.byteWidth, format, culture.NumberFormat());
            break;
        case ArgKind::Unsigned:
            NumberFormatting::AppendUnsigned(out, arg.u, arg.byteWidth, format, culture.NumberFormat());
            break;
        case ArgKind::Double:
            NumberFormatting::AppendDouble(out, arg.d, format, culture.NumberFormat());
            break;
        case ArgKind::Float:
            NumberFormatting::AppendFloat(out, arg.f, format, culture.NumberFormat());
            break;
        case ArgKind::Bool:
            out += arg.b ? "True" : "False";
            break;
        case ArgKind::Char:
            AppendUtf8(out, arg.c);
            break;
        case ArgKind::Text:
            out.append(arg.text.data, arg.text.size);
            break;
        case ArgKind::Object:
            arg.object.append(arg.object.object, format, culture, out);
            break;
    }
}

void Append(std::string& out, const CultureInfo& culture, std::string_view pattern, const ArgRef* args, size_t count) {
    const size_t length = pattern.size();
    size_t pos = 0;
    while (true) {
        // Literal text up to the next item.
        while (pos < length) {
            const char ch = pattern[pos];
            if (ch == '}') {
                if (pos + 1 < length && pattern[pos + 1] == '}') {
                    out.push_back('}');
                    pos += 2;
                    continue;
                }
                ThrowBadFormat();
            }
            if (ch == '{') {
                if (pos + 1 < length && pattern[pos + 1] == '{') {
                    out.push_back('{');
                    pos += 2;
                    continue;
                }
                break;
            }
            // Here pos is on neither brace, so the run found is at least one byte long and the
            // loop must advance.
            size_t next = pattern.find_first_of("{}", pos);
            if (next == std::string_view::npos) next = length;
            out.append(pattern.data() + pos, next - pos);
            pos = next;
        }
        if (pos == length) return;

        // "{index[,alignment][:format]}"
        ++pos;
        if (pos >= length || !FormatIsDigit(pattern[pos])) ThrowBadFormat();
        size_t index = 0;
        do {
            // Reading stops once the value reaches the limit, which keeps the multiplication far
            // from overflow. A digit left over after that is not ',', ':' or '}' and so ends in
            // the bad format error below.
            index = index * 10 + static_cast<size_t>(pattern[pos++] - '0');
        } while (pos < length && FormatIsDigit(pattern[pos]) && index < kIndexLimit);
        while (pos < length && pattern[pos] == ' ') ++pos;

        size_t width = 0;
        bool leftJustify = false;
        if (pos < length && pattern[pos] == ',') {
            ++pos;
            while (pos < length && pattern[pos] == ' ') ++pos;
            if (pos < length && pattern[pos] == '-') {
                // "{0,-5}" gives width 5 with leftJustify set; the sign is kept apart because
                // width is unsigned.
                leftJustify = true;
                ++pos;
            }
            if (pos >= length || !FormatIsDigit(pattern[pos])) ThrowBadFormat();
            do {
                width = width * 10 + static_cast<size_t>(pattern[pos++] - '0');
            } while (pos < length && FormatIsDigit(pattern[pos]) && width < kWidthLimit);
            while (pos < length && pattern[pos] == ' ') ++pos;
        }

        std::string_view itemFormat;
        if (pos >= length) ThrowBadFormat();
        if (pattern[pos] != '}') {
            if (pattern[pos] != ':') ThrowBadFormat();
            const size_t start = ++pos;
            while (true) {
                if (pos >= length) ThrowBadFormat();
                const char ch = pattern[pos];
                // The first '}' closes the item, so in "{0:a}}b" the format is "a" and the second
                // '}' is then a lone brace, which raises the format error.
                if (ch == '}') break;
                if (ch == '{') ThrowBadFormat();
                ++pos;
            }
            itemFormat = pattern.substr(start, pos - start);
        }
        ++pos;  // the closing '}'

        // Checked after the whole item has been parsed, so a malformed item reports the bad format
        // even if its index is also out of range.
        if (index >= count) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }

        const size_t start = out.size();
        AppendValue(out, args[index], itemFormat, culture);
        if (width > 0) {
            // Measured from start, so earlier output does not count. With width 3, "é" takes two
            // bytes but one UTF-16 unit and therefore gets two spaces.
            const size_t written = Utf16Length(std::string_view(out).substr(start));
            if (written < width) {
                const size_t padding = width - written;
                if (leftJustify) {
                    out.append(padding, ' ');
                } else {
                    out.insert(start, padding, ' ');
                }
            }
        }
    }
}

}  // namespace FormatDetail

std::string FormatList(const CultureInfo& culture, std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 8 * args.size());
    constexpr size_t kLocal = 16;
    // Up to 16 views sit on the stack; longer lists use a vector. Either way the views point into
    // args, which must stay unchanged until Append returns.
    if (args.size() <= kLocal) {
        FormatDetail::ArgRef refs[kLocal];
        for (size_t i = 0; i < args.size(); ++i) refs[i] = args[i].Ref();
        FormatDetail::Append(out, culture, pattern, refs, args.size());
    } else {
        std::vector<FormatDetail::ArgRef> refs;
        refs.reserve(args.size());
        for (const FormatArg& arg : args) refs.push_back(arg.Ref());
        FormatDetail::Append(out, culture, pattern, refs.data(), refs.size());
    }
    return out;
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    return FormatList(CultureInfo::CurrentCulture(), pattern, args);
}

}  // namespace Runtime
