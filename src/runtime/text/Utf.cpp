/*
 * Converts between UTF-8, UTF-16 and code points and checks UTF-8. DecodeUtf8 holds the rules for
 * well-formed input, and the conversion, length and validity functions that read UTF-8 call it for
 * non-ASCII bytes, so they agree on where each sequence ends. Ill-formed input raises no error: it
 * turns into U+FFFD and reading goes on behind it.
 */
#include "runtime/text/Utf.h"

#include <cstdint>

namespace Runtime {

// Position must be inside the text on entry, as the lead byte is read without a check. It moves on
// by at least one byte, so loops built on this function finish.
char32_t DecodeUtf8(std::string_view text, size_t& position) {
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byteAt(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int trailing;
    char32_t codePoint;
    // Bounds of the first continuation byte; they exclude overlong forms,
    // surrogates and values past U+10FFFF, so an ill-formed sequence stops at
    // its maximal valid prefix.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        // After E0 a byte below A0 would encode a value under U+0800, which has a shorter form.
        // After ED a byte above 9F would give a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        // In the same way, F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence, so one byte is skipped.
        ++position;
        return ReplacementCharacter;
    }
    size_t i = position + 1;
    for (int k = 0; k < trailing; ++k, ++i) {
        if (i >= text.size()) {
            position = i;
            return ReplacementCharacter;
        }
        const uint8_t b = byteAt(i);
        if (b < low || b > high) {
            // The offending byte is not consumed, as it may start the next character: C3 followed
            // by 'A' gives U+FFFD and then 'A'.
            position = i;
            return ReplacementCharacter;
        }
        // The narrowed bounds apply to the first continuation byte only.
        low = 0x80;
        high = 0xBF;
        // Each byte adds six bits: E2 82 AC builds 0x2, 0x82 and then 0x20AC.
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    position = i;
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them here keeps the
    // appended bytes well formed.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = ReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = ReplacementCharacter;
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, because no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<uint8_t>(utf8[i]) < 0x80) {
            out.push_back(static_cast<char16_t>(utf8[i++]));
        } else {
            AppendUtf16(out, DecodeUtf8(utf8, i));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size: a single unit can need three bytes.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Reverses AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            // The low surrogate is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD here
    }
    return out;
}

// Gives the size Utf8ToUtf16 would produce without building the string, so an ill-formed sequence
// counts as one unit. The two must change together.
size_t Utf16Length(std::string_view utf8) {
    size_t length = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<uint8_t>(utf8[i]) < 0x80) {
            ++i;
            ++length;
        } else {
            length += DecodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
        }
    }
    return length;
}

// Accepts exactly what DecodeUtf8 reads without a replacement, and stops at the first bad
// sequence. Empty text is valid.
bool IsValidUtf8(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        if (static_cast<uint8_t>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t start = i;
        const char32_t c = DecodeUtf8(utf8, i);
        // A genuine U+FFFD is three bytes; a replacement for bad input is shorter
        // or starts differently.
        if (c == ReplacementCharacter && !(i - start == 3 && static_cast<uint8_t>(utf8[start]) == 0xEF)) return false;
    }
    return true;
}

}  // namespace Runtime
