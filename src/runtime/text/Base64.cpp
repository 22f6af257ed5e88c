#include "runtime/text/Base64.h"

#include <openssl/crypto.h>

#include "runtime/Exception.h"

namespace Runtime {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64White(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string ToBase64(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t block = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[block >> 18]);
        out.push_back(kAlphabet[(block >> 12) & 63]);
        out.push_back(kAlphabet[(block >> 6) & 63]);
        out.push_back(kAlphabet[block & 63]);
    }
    if (size - i == 1) {
        const uint32_t block = uint32_t{data[i]} << 16;
        out.push_back(kAlphabet[block >> 18]);
        out.push_back(kAlphabet[(block >> 12) & 63]);
        out += "==";
    } else if (size - i == 2) {
        const uint32_t block = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        out.push_back(kAlphabet[block >> 18]);
        out.push_back(kAlphabet[(block >> 12) & 63]);
        out.push_back(kAlphabet[(block >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string ToBase64(const std::vector<uint8_t>& data) { return ToBase64(data.data(), data.size()); }

std::string ToBase64(std::string_view bytes) {
    return ToBase64(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

namespace {

// Decodes into `out`; false at the first fault, with `out` holding what was
// decoded before it.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.reserve(text.size() / 4 * 3);
    uint32_t block = 0;
    int filled = 0;   // sextets in the current quartet
    int padding = 0;  // '=' seen; only white space and more '=' may follow
    for (char c : text) {
        if (IsBase64White(c)) continue;
        if (c == '=') {
            // Padding may only fill the last one or two places of a quartet.
            if (filled + padding < 2 || ++padding > 2) return false;
            if (filled + padding == 4) {
                if (filled == 2) {
                    out.push_back(static_cast<uint8_t>(block >> 4));
                } else {
                    out.push_back(static_cast<uint8_t>(block >> 10));
                    out.push_back(static_cast<uint8_t>(block >> 2));
                }
            }
            continue;
        }
        if (padding > 0) return false;
        const int sextet = SextetOf(c);
        if (sextet < 0) return false;
        block = (block << 6) | static_cast<uint32_t>(sextet);
        if (++filled == 4) {
            out.push_back(static_cast<uint8_t>(block >> 16));
            out.push_back(static_cast<uint8_t>(block >> 8));
            out.push_back(static_cast<uint8_t>(block));
            block = 0;
            filled = 0;
        }
    }
    return padding > 0 ? filled + padding == 4 : filled == 0;
}

}  // namespace

bool TryFromBase64(std::string_view text, std::vector<uint8_t>& result) {
    std::vector<uint8_t> out;
    if (!DecodeBase64(text, out)) {
        // The text may be key material: leave no part of it behind.
        if (!out.empty()) OPENSSL_cleanse(out.data(), out.size());
        return false;
    }
    result = std::move(out);
    return true;
}

std::vector<uint8_t> FromBase64(std::string_view text) {
    std::vector<uint8_t> result;
    if (!TryFromBase64(text, result)) {
        throw FormatException(
            "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
            "characters, or an illegal character among the padding characters.");
    }
    return result;
}

}  // namespace Runtime
