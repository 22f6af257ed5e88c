/*
 * Escapes and unescapes URL text in the form and component styles, and splits query strings into
 * decoded pairs. Both encoders copy their permitted ASCII characters and write the rest as percent
 * escapes of UTF-8 bytes. The decoders gather neighbouring escapes into bytes before reading them
 * as UTF-8, since one character may span several escapes. They differ on bad bytes: form decoding
 * puts U+FFFD in their place, component unescaping leaves the escapes as written.
 */
#include "runtime/text/Url.h"

#include <cstdint>

#include "runtime/text/Utf.h"

namespace Runtime {

namespace {

constexpr char kUrlHexUpper[] = "0123456789ABCDEF";

// Returns -1 for anything but a hexadecimal digit; callers test for that before shifting the
// value.
int UrlHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsAlphaNumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void UrlAppendEscaped(std::string& out, uint8_t byte) {
    out.push_back('%');
    out.push_back(kUrlHexUpper[byte >> 4]);
    out.push_back(kUrlHexUpper[byte & 15]);
}

// Decoded bytes go through `pending` so that a run of escapes is read as
// UTF-8 as a whole, and never merges with the literal text around it.
void Flush(std::string& out, std::string& pending) {
    // Called before each literal character, so the usual case of nothing pending leaves at once.
    if (pending.empty()) return;
    size_t i = 0;
    while (i < pending.size()) AppendUtf8(out, DecodeUtf8(pending, i));
    pending.clear();
}

// Shared by UrlDecode and ParseQueryString; only the latter turns on the %uXXXX form. A malformed
// escape falls through to the literal branch, which keeps its '%'.
std::string FormDecode(std::string_view text, bool allowUnicodeEscapes) {
    std::string out;
    out.reserve(text.size());
    std::string pending;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && allowUnicodeEscapes && i + 5 < text.size() && text[i + 1] == 'u') {
            const int h1 = UrlHexValue(text[i + 2]), h2 = UrlHexValue(text[i + 3]), h3 = UrlHexValue(text[i + 4]),
                      h4 = UrlHexValue(text[i + 5]);
            if (h1 >= 0 && h2 >= 0 && h3 >= 0 && h4 >= 0) {
                // Bytes already pending come earlier in the text, so they must be written before
                // this character.
                Flush(out, pending);
                // For "%u20AC" the digits 2, 0, 10 and 12 combine to 0x20AC, the euro sign.
                AppendUtf8(out, static_cast<char32_t>((h1 << 12) | (h2 << 8) | (h3 << 4) | h4));
                // Together with the loop's own increment this skips all six characters.
                i += 5;
                continue;
            }
        }
        if (c == '%' && i + 2 < text.size()) {
            const int high = UrlHexValue(text[i + 1]);
            const int low = UrlHexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // The byte waits for its neighbours: "%C3%A9" has to be decoded as one pair to
                // give é, while each byte alone would become U+FFFD.
                pending.push_back(static_cast<char>((high << 4) | low));
                i += 2;
                continue;
            }
        }
        Flush(out, pending);
        // Only a literal plus becomes a space. "%2B" took the branch above and stays a plus.
        out.push_back(c == '+' ? ' ' : c);
    }
    // Text that ends in an escape still has bytes waiting here.
    Flush(out, pending);
    return out;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            out.push_back(c);
            ++i;
        } else if (c == ' ') {
            out.push_back('+');
            ++i;
        } else {
            // Ill-formed UTF-8 is escaped as the U+FFFD that stands for it.
            std::string bytes;
            // Takes one whole code point and moves i past it, so é comes out as "%C3%A9".
            AppendUtf8(bytes, DecodeUtf8(text, i));
            for (char b : bytes) UrlAppendEscaped(out, static_cast<uint8_t>(b));
        }
    }
    return out;
}

std::string UrlDecode(std::string_view text) { return FormDecode(text, false); }

// The kept set differs from UrlEncode's: '~' is kept, while "!*()" are escaped and a space becomes
// "%20".
std::string EscapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
            ++i;
        } else {
            std::string bytes;
            AppendUtf8(bytes, DecodeUtf8(text, i));
            for (char b : bytes) UrlAppendEscaped(out, static_cast<uint8_t>(b));
        }
    }
    return out;
}

// Unescapes in a single pass: "%2541" becomes "%41", which is not decoded again.
std::string UnescapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The length test precedes the digit tests, which read two characters ahead. When a
        // complete escape is present, the run loop below accepts it too, so each round makes
        // progress.
        if (text[i] != '%' || i + 2 >= text.size() || UrlHexValue(text[i + 1]) < 0 || UrlHexValue(text[i + 2]) < 0) {
            out.push_back(text[i++]);
            continue;
        }
        // A run of escapes: its bytes, and where each came from.
        std::string bytes;
        const size_t runStart = i;
        while (i + 2 < text.size() && text[i] == '%' && UrlHexValue(text[i + 1]) >= 0 &&
               UrlHexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>((UrlHexValue(text[i + 1]) << 4) | UrlHexValue(text[i + 2])));
            i += 3;
        }
        // Each byte of the run came from three characters, so byte k was written at runStart + 3 *
        // k. For "%C3%A9%FF" the first two bytes become é, and byte 2 maps back to offset 6, from
        // which "%FF" is copied unchanged, including the case of its digits.
        size_t k = 0;
        while (k < bytes.size()) {
            const size_t start = k;
            const char32_t c = DecodeUtf8(bytes, k);
            // The decoder also returns U+FFFD for bad input. A real one is the three bytes EF BF
            // BD, whereas an ill-formed sequence starting with EF ends after at most two.
            const bool genuine =
                c != ReplacementCharacter || (k - start == 3 && static_cast<uint8_t>(bytes[start]) == 0xEF);
            if (genuine) {
                out.append(bytes, start, k - start);
            } else {
                // Ill-formed bytes stay escaped as written.
                out.append(text.substr(runStart + start * 3, (k - start) * 3));
            }
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an escaped "%26" or "%3D" stays inside its name or
// value.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> result;
    const size_t length = query.size();
    size_t i = length > 0 && query[0] == '?' ? 1 : 0;
    while (i < length) {
        const size_t start = i;
        size_t equals = std::string_view::npos;
        while (i < length) {
            const char c = query[i];
            if (c == '=') {
                // Only the first '=' divides a part: "a=b=c" gives the name "a" and the value
                // "b=c".
                if (equals == std::string_view::npos) equals = i;
            } else if (c == '&') {
                break;
            }
            ++i;
        }
        if (equals != std::string_view::npos) {
            result.emplace_back(FormDecode(query.substr(start, equals - start), true),
                                FormDecode(query.substr(equals + 1, i - equals - 1), true));
        } else {
            result.emplace_back(std::string(), FormDecode(query.substr(start, i - start), true));
        }
        // True only if the part was ended by an '&' in last position, as in "a=1&". When the part
        // ran to the end, i equals length and query[i] is not read.
        if (i == length - 1 && query[i] == '&') result.emplace_back();
        ++i;
    }
    return result;
}

}  // namespace Runtime
