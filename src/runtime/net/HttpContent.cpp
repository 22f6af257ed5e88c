/*
 * Decodes a body held in memory into UTF-8 text and reads the few header fields that steer this.
 * ReadAsString asks CharSet for the charset parameter of Content-Type, picks a decoder by its
 * lower-cased name, and looks at a leading byte-order mark to choose or correct the byte order.
 * The header readers parse the stored text anew on each call, so a header changed later affects
 * the next read while the bytes stay as they are.
 */
#include "runtime/net/HttpContent.h"

#include <charconv>

#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Utf.h"

namespace Runtime::Net {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// UTF-8 with every ill-formed subsequence as U+FFFD.
std::string FromUtf8(std::string_view bytes) {
    // Well-formed input is copied as it is; other input is rebuilt code point by code point.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char32_t c : CodePoints(bytes)) AppendUtf8(out, c);
    return out;
}

// The bytes 41 00 give U+0041 when bigEndian is false and U+4100 when it is true.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Written as i + 1 < size so that empty input doesn't wrap around and an odd last byte is
    // never read as half of a pair.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The cast to uint8_t comes first because char may be signed: a byte such as 0xE9 would
        // otherwise extend its sign into the other half of the unit.
        const auto first = static_cast<uint8_t>(bytes[i]);
        const auto second = static_cast<uint8_t>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    std::string out = Utf16ToUtf8(units);
    // A trailing odd byte is an incomplete code unit.
    if (bytes.size() % 2 != 0) AppendUtf8(out, ReplacementCharacter);
    return out;
}

std::string FromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Each Latin-1 byte is its own code point, so 0xE9 becomes U+00E9, two bytes in UTF-8.
    for (char c : bytes) AppendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

std::string FromAscii(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        if (static_cast<uint8_t>(c) >= 0x80) c = '?';
    }
    return out;
}

bool StartsWithBytes(std::string_view bytes, std::string_view prefix) {
    // substr clamps to the length, so input shorter than the prefix compares unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

}  // namespace

std::shared_ptr<HttpContent> HttpContent::FromText(std::string_view text, std::string_view mediaType) {
    auto content = std::make_shared<HttpContent>(std::vector<uint8_t>(text.begin(), text.end()));
    content->Headers().Add("Content-Type", std::string(mediaType) + "; charset=utf-8");
    return content;
}

std::string HttpContent::ReadAsString() const {
    std::string_view bytes(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    const std::optional<std::string> charSet = CharSet();
    // Without a charset the mark alone decides, and input with no mark is read as UTF-8.
    if (!charSet) {
        if (StartsWithBytes(bytes, kUtf16LeBom)) return FromUtf16(bytes.substr(2), false);
        if (StartsWithBytes(bytes, kUtf16BeBom)) return FromUtf16(bytes.substr(2), true);
        if (StartsWithBytes(bytes, kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
        return FromUtf8(bytes);
    }
    const std::string name = ToLowerInvariant(*charSet);
    if (name == "utf-8" || name == "utf8") {
        if (StartsWithBytes(bytes, kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
        return FromUtf8(bytes);
    }
    if (name == "utf-16" || name == "utf-16le" || name == "unicode") {
        // A big-endian mark overrides the little-endian reading that these names otherwise get.
        if (StartsWithBytes(bytes, kUtf16BeBom)) return FromUtf16(bytes.substr(2), true);
        if (StartsWithBytes(bytes, kUtf16LeBom)) bytes.remove_prefix(2);
        return FromUtf16(bytes, false);
    }
    if (name == "utf-16be") {
        if (StartsWithBytes(bytes, kUtf16BeBom)) bytes.remove_prefix(2);
        return FromUtf16(bytes, true);
    }
    if (name == "us-ascii" || name == "ascii") return FromAscii(bytes);
    if (name == "iso-8859-1" || name == "latin1" || name == "latin-1") return FromLatin1(bytes);
    throw InvalidOperationException(
        "The character set provided in ContentType is invalid. Cannot read content as string using an invalid "
        "character set.");
}

int64_t HttpContent::ContentLength() const {
    if (const auto header = m_headers.GetValue("Content-Length")) {
        const std::string_view text = TrimSpaces(*header);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "12x", "-5", an overflowing value, or a repeated header
        // joined as "5, 5" falls through to the byte count.
        if (error == std::errc() && end == text.data() + text.size() && value >= 0) return value;
    }
    return static_cast<int64_t>(m_bytes.size());
}

std::optional<std::string> HttpContent::MediaType() const {
    const auto header = m_headers.GetValue("Content-Type");
    if (!header) return std::nullopt;
    const std::string_view text(*header);
    const std::string_view type = TrimSpaces(text.substr(0, text.find(';')));
    if (type.empty()) return std::nullopt;
    return ToLowerInvariant(type);
}

std::optional<std::string> HttpContent::CharSet() const {
    const auto header = m_headers.GetValue("Content-Type");
    if (!header) return std::nullopt;
    std::string_view rest(*header);
    // Each pass drops everything up to the next semicolon, the first one dropping the media type.
    // For `text/html; Charset="UTF-8"` the parameter is `Charset="UTF-8"` and the result is UTF-8,
    // its case kept.
    for (size_t semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
        rest.remove_prefix(semicolon + 1);
        const std::string_view parameter = TrimSpaces(rest.substr(0, rest.find(';')));
        const size_t equals = parameter.find('=');
        if (equals == std::string_view::npos) continue;
        if (!EqualsOrdinalIgnoreCase(TrimSpaces(parameter.substr(0, equals)), "charset")) continue;
        std::string_view value = TrimSpaces(parameter.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // An empty charset counts as none, so ReadAsString falls back to the byte-order mark.
        if (value.empty()) return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

}  // namespace Runtime::Net
