/*
 * Converts 128-bit identifiers between bytes, numeric fields and text, and creates random ones.
 * Parsing picks a form, fills a Fields value and builds the Guid from it once the whole text has
 * been accepted. The parse helpers return null on success or a constant message on failure, so the
 * throwing and the Try functions share the same code and differ in what they do with the message.
 * The first three fields are little-endian in bytes but written highest digit first in text, which
 * is why the two orders differ.
 */
#include "runtime/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

// These messages are string constants, so the helpers can return plain pointers to them without
// anyone owning the memory.
constexpr const char* BadFormatSpecifier =
    "Format String can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or \"x\".";
constexpr const char* Unrecognized = "Unrecognized Guid format.";
constexpr const char* BadLength = "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";
constexpr const char* BadDashes = "Dashes are in the wrong position for GUID parsing.";
constexpr const char* BadChar = "Guid string should only contain hexadecimal characters.";
constexpr const char* BadBrace =
    "Could not find a brace, or the length between the previous token and the brace was zero (i.e., '0x,'etc.).";
// The one message here with a placeholder; ErrorText fills it in.
constexpr const char* BadHexPrefix = "Expected hex 0x in '{0}'.";

constexpr char HexDigits[] = "0123456789abcdef";

// Covers the space and the ASCII codes 9 to 13, independent of the locale.
bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// Returns -1 for a character that is not a hex digit, which callers test with a sign check.
int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Shifts in four bits per digit: "1f" gives 1, then 1 * 16 + 15 = 31. There is no overflow check;
// callers pass at most 8 digits. After a failure, value holds the digits read so far.
bool Hex(std::string_view digits, uint64_t& value) {
    value = 0;
    for (char ch : digits) {
        const int v = HexValue(ch);
        if (v < 0) return false;
        value = value << 4 | static_cast<uint64_t>(v);
    }
    return true;
}

// Writes the highest digit first and keeps leading zeros: 0x1f with 4 digits gives "001f".
void AppendHex(std::string& out, uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += HexDigits[(value >> shift) & 0xF];
}

// Holds the fields while text is being parsed. A failed parse can leave it half filled, so callers
// use it only after a null result.
struct Fields {
    uint32_t a = 0;
    uint16_t b = 0, c = 0;
    uint8_t rest[8] = {};
};

// The 32 digits of the "N" form, or "D" with its dashes.
const char* ParseDigits(std::string_view text, bool dashes, Fields& f) {
    // Must come first: the fixed positions used below exist only when the length is exact.
    if (text.size() != (dashes ? 36u : 32u)) return BadLength;
    std::string digits;
    if (dashes) {
        // Only the four expected positions are checked. A dash elsewhere stays among the digits
        // and is reported as BadChar by the hex conversion.
        if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return BadDashes;
        digits.reserve(32);
        for (size_t i = 0; i < text.size(); ++i)
            if (i != 8 && i != 13 && i != 18 && i != 23) digits += text[i];
    } else {
        digits = text;
    }
    // With the dashes gone both forms share one layout: digits 0-7, 8-11 and 12-15 for the three
    // fields, then eight pairs from 16 on.
    uint64_t v = 0;
    const std::string_view d = digits;
    if (!Hex(d.substr(0, 8), v)) return BadChar;
    f.a = static_cast<uint32_t>(v);
    if (!Hex(d.substr(8, 4), v)) return BadChar;
    f.b = static_cast<uint16_t>(v);
    if (!Hex(d.substr(12, 4), v)) return BadChar;
    f.c = static_cast<uint16_t>(v);
    for (int i = 0; i < 8; ++i) {
        if (!Hex(d.substr(16 + 2 * i, 2), v)) return BadChar;
        f.rest[i] = static_cast<uint8_t>(v);
    }
    return nullptr;
}

// "{0xaaaaaaaa,0xbbbb,0xcccc,{0xdd,...}}"; white space anywhere is ignored.
const char* ParseHexStructure(std::string_view text, Fields& f) {
    // Dropping white space up front means the steps below need not allow for it, even within a
    // number.
    std::string s;
    for (char ch : text)
        if (!IsSpace(ch)) s += ch;
    size_t pos = 0;
    // Moves forward only when the character matches, and reports the end of the text as a
    // mismatch.
    auto expect = [&](char ch) {
        if (pos >= s.size() || s[pos] != ch) return false;
        ++pos;
        return true;
    };
    // Reads "0x" and then 1 to maxDigits hex digits. Leading zeros may be left out, so "0xf" is
    // accepted for a 32-bit field and gives 15.
    auto number = [&](size_t maxDigits, uint64_t& value) -> const char* {
        // The length test comes first so that both prefix characters exist before they are read.
        if (pos + 2 > s.size() || s[pos] != '0' || (s[pos + 1] != 'x' && s[pos + 1] != 'X')) return BadHexPrefix;
        pos += 2;
        const size_t start = pos;
        while (pos < s.size() && HexValue(s[pos]) >= 0) ++pos;
        // No digits at all gives BadBrace and too many give BadChar: with a limit of 4, "0x," is
        // the first case and "0x12345" the second.
        if (pos == start || pos - start > maxDigits) return pos == start ? BadBrace : BadChar;
        // The result can be ignored, because the scan above let through hex digits only.
        Hex(std::string_view(s).substr(start, pos - start), value);
        return nullptr;
    };
    uint64_t v = 0;
    if (!expect('{')) return BadBrace;
    if (const char* e = number(8, v)) return e;
    f.a = static_cast<uint32_t>(v);
    if (!expect(',')) return BadBrace;
    if (const char* e = number(4, v)) return e;
    f.b = static_cast<uint16_t>(v);
    if (!expect(',')) return BadBrace;
    if (const char* e = number(4, v)) return e;
    f.c = static_cast<uint16_t>(v);
    if (!expect(',') || !expect('{')) return BadBrace;
    for (int i = 0; i < 8; ++i) {
        if (i > 0 && !expect(',')) return BadBrace;
        if (const char* e = number(2, v)) return e;
        f.rest[i] = static_cast<uint8_t>(v);
    }
    // The position must also be at the end, so text after the closing braces is rejected.
    if (!expect('}') || !expect('}') || pos != s.size()) return BadBrace;
    return nullptr;
}

// Returns a view into the caller's text without copying, so it is valid only as long as that text.
// Text made up of white space gives an empty view.
std::string_view GuidTrim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// Parses one form ('N', 'D', 'B', 'P', 'X'); the text is trimmed already.
const char* ParseForm(std::string_view text, char form, Fields& f) {
    switch (form) {
        case 'N':
            return ParseDigits(text, false, f);
        case 'D':
            return ParseDigits(text, true, f);
        case 'B':
        case 'P': {
            const char open = form == 'B' ? '{' : '(', close = form == 'B' ? '}' : ')';
            // 38 is the 36 characters of the dashed form plus the two brackets. The length test
            // also ensures that front and back exist.
            if (text.size() != 38 || text.front() != open || text.back() != close) return BadLength;
            return ParseDigits(text.substr(1, 36), true, f);
        }
        case 'X':
            return ParseHexStructure(text, f);
        default:
            return BadFormatSpecifier;
    }
}

// The form is guessed from the punctuation. A dash means the dashed form, with the first character
// choosing its brackets; a brace without a dash means the nested hex form; anything else is tried
// as 32 plain digits. Bracketed digits without dashes, such as "(" + 32 digits + ")", therefore
// fail with BadLength.
const char* ParseAny(std::string_view text, Fields& f) {
    text = GuidTrim(text);
    if (text.empty()) return Unrecognized;
    if (text.find('-') != std::string_view::npos) {
        if (text.front() == '{') return ParseForm(text, 'B', f);
        if (text.front() == '(') return ParseForm(text, 'P', f);
        return ParseForm(text, 'D', f);
    }
    if (text.find('{') != std::string_view::npos) return ParseForm(text, 'X', f);
    return ParseForm(text, 'N', f);
}

// The message of a parse error; "{0}" stands for the text parsed.
std::string ErrorText(const char* error, std::string_view text) {
    // Uses the trimmed text for the placeholder; messages without one are returned unchanged.
    std::string message = error;
    const auto at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, GuidTrim(text));
    return message;
}

// Returns '\0' for an unknown format. An empty one means 'D' here, which suits ToString; the exact
// parsers rule it out before calling.
char FormLetter(std::string_view format) {
    if (format.empty()) return 'D';
    if (format.size() != 1) return '\0';
    switch (format[0]) {
        case 'D':
        case 'd':
            return 'D';
        case 'N':
        case 'n':
            return 'N';
        case 'B':
        case 'b':
            return 'B';
        case 'P':
        case 'p':
            return 'P';
        case 'X':
        case 'x':
            return 'X';
        default:
            return '\0';
    }
}

Guid FromFields(const Fields& f) {
    return Guid(f.a, f.b, f.c, f.rest[0], f.rest[1], f.rest[2], f.rest[3], f.rest[4], f.rest[5], f.rest[6], f.rest[7]);
}

}  // namespace

// The fields are put together by shifts, so the result does not depend on the host's byte order.
// Bytes 00 to 0f in sequence give the text "03020100-0504-0706-0809-0a0b0c0d0e0f": the first three
// groups are reversed and the last eight bytes keep their order.
Guid::Guid(const std::array<uint8_t, 16>& bytes)
    : m_a(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24),
      m_b(static_cast<uint16_t>(bytes[4] | bytes[5] << 8)),
      m_c(static_cast<uint16_t>(bytes[6] | bytes[7] << 8)) {
    std::memcpy(m_rest.data(), bytes.data() + 8, 8);
}

Guid::Guid(uint32_t a, uint16_t b, uint16_t c, uint8_t d, uint8_t e, uint8_t f, uint8_t g, uint8_t h, uint8_t i,
           uint8_t j, uint8_t k)
    : m_a(a), m_b(b), m_c(c), m_rest{d, e, f, g, h, i, j, k} {}

Guid Guid::FromBytes(const uint8_t* data, size_t size) {
    // Checked before the copy, which reads exactly 16 bytes from data.
    if (size != 16) throw ArgumentException("Byte array for GUID must be exactly 16 bytes long.", "b");
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), data, 16);
    return Guid(bytes);
}

// The exact inverse of the constructor from bytes, lowest byte first, so a round trip gives an
// equal value.
std::array<uint8_t, 16> Guid::ToByteArray() const {
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(m_a >> (8 * i));
    bytes[4] = static_cast<uint8_t>(m_b);
    bytes[5] = static_cast<uint8_t>(m_b >> 8);
    bytes[6] = static_cast<uint8_t>(m_c);
    bytes[7] = static_cast<uint8_t>(m_c >> 8);
    std::memcpy(bytes.data() + 8, m_rest.data(), 8);
    return bytes;
}

std::string Guid::ToString() const { return ToString("D"); }

std::string Guid::ToString(std::string_view format) const {
    const char form = FormLetter(format);
    if (form == '\0') throw FormatException(BadFormatSpecifier);
    std::string out;
    // 68 is the length of the longest form, 'X': 25 characters for the three prefixed fields, 2
    // for ",{", 39 for eight bytes with seven commas, and 2 for "}}".
    out.reserve(68);
    if (form == 'X') {
        out += "{0x";
        AppendHex(out, m_a, 8);
        out += ",0x";
        AppendHex(out, m_b, 4);
        out += ",0x";
        AppendHex(out, m_c, 4);
        out += ",{";
        for (int i = 0; i < 8; ++i) {
            if (i > 0) out += ',';
            out += "0x";
            AppendHex(out, m_rest[i], 2);
        }
        out += "}}";
        return out;
    }
    // From here 'D', 'B' and 'P' differ only in their brackets, and 'N' leaves out the dashes as
    // well.
    const bool dashes = form != 'N';
    if (form == 'B') out += '{';
    if (form == 'P') out += '(';
    AppendHex(out, m_a, 8);
    if (dashes) out += '-';
    AppendHex(out, m_b, 4);
    if (dashes) out += '-';
    AppendHex(out, m_c, 4);
    if (dashes) out += '-';
    // The fourth group is the first two single bytes; the other six form the last group of 12
    // digits.
    AppendHex(out, m_rest[0], 2);
    AppendHex(out, m_rest[1], 2);
    if (dashes) out += '-';
    for (int i = 2; i < 8; ++i) AppendHex(out, m_rest[i], 2);
    if (form == 'B') out += '}';
    if (form == 'P') out += ')';
    return out;
}

Guid Guid::Parse(std::string_view text) {
    Fields f;
    if (const char* error = ParseAny(text, f)) throw FormatException(ErrorText(error, text));
    return FromFields(f);
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    Fields f;
    if (ParseAny(text, f) != nullptr) {
        // On failure the caller's previous value is overwritten with the all-zero one.
        result = Guid();
        return false;
    }
    result = FromFields(f);
    return true;
}

Guid Guid::ParseExact(std::string_view text, std::string_view format) {
    // Unlike ToString, an empty format is an error here and does not mean "D".
    const char form = format.empty() ? '\0' : FormLetter(format);
    if (form == '\0') throw FormatException(BadFormatSpecifier);
    Fields f;
    if (const char* error = ParseForm(GuidTrim(text), form, f)) throw FormatException(ErrorText(error, text));
    return FromFields(f);
}

bool Guid::TryParseExact(std::string_view text, std::string_view format, Guid& result) {
    const char form = format.empty() ? '\0' : FormLetter(format);
    Fields f;
    // An unknown format returns false as bad text does, where ParseExact throws. It is tested
    // first, so ParseForm sees only known letters.
    if (form == '\0' || ParseForm(GuidTrim(text), form, f) != nullptr) {
        result = Guid();
        return false;
    }
    result = FromFields(f);
    return true;
}

Guid Guid::NewGuid() {
    std::array<uint8_t, 16> bytes{};
    size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // continues until all 16 are filled.
    while (filled < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw InvalidOperationException(std::string("The system's secure random source failed: ") +
                                            std::strerror(errno));
        }
        filled += static_cast<size_t>(n);
    }
    // Byte 7 is the high byte of the little-endian third field, so its upper half becomes the
    // first digit of the third text group: 0xF7 turns into 0x47. Byte 8 starts the fourth group,
    // whose first digit becomes 8, 9, a or b. The other 122 bits stay random.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

bool Guid::IsEmpty() const { return *this == Guid(); }

// Compares the fields as numbers, which differs from comparing the byte form: 0x00000001 sorts
// before 0x00000100, although their bytes begin 01 and 00. The first unequal field decides.
std::strong_ordering Guid::operator<=>(const Guid& other) const {
    if (auto c = m_a <=> other.m_a; c != 0) return c;
    if (auto c = m_b <=> other.m_b; c != 0) return c;
    if (auto c = m_c <=> other.m_c; c != 0) return c;
    return m_rest <=> other.m_rest;
}

// Equal values hash alike, since the hash depends on the bytes alone. Different values can
// collide: two identical words cancel out, for example. The final cast can give a negative number.
int32_t Guid::GetHashCode() const {
    const std::array<uint8_t, 16> bytes = ToByteArray();
    uint32_t hash = 0;
    for (int w = 0; w < 4; ++w) {
        const uint8_t* p = bytes.data() + 4 * static_cast<size_t>(w);
        hash ^= static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                static_cast<uint32_t>(p[3]) << 24;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace Runtime
