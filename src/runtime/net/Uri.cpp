/*
 * Splits URI text into components, resolves a relative reference against an absolute base, and
 * puts the parts back together as text. Both the throwing constructor and TryCreate go through
 * Parse, which escapes the whole text first and then cuts it from left to right: scheme,
 * authority, path, query, fragment. Only http and https get a default port, a mandatory host and a
 * path that is never empty; DefaultPort returning a positive number is the test for them. Dot
 * segments in a relative reference stay until it is resolved, since they mean nothing without a
 * base.
 */
#include "runtime/net/Uri.h"

#include <cstdint>

namespace Runtime::Net {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

// These tests compare plain ASCII ranges, so unlike the <cctype> functions they don't depend on
// the locale and accept a negative char.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

// Characters that may stand in a URI as they are (RFC 3986: unreserved,
// gen-delims, sub-delims), besides '%' which starts an escape.
bool IsUriCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case ':':
        case '/':
        case '?':
        case '#':
        case '[':
        case ']':
        case '@':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Writes one byte as '%' and two upper-case hex digits: 0xE9 has the high half 14 and the low half
// 9, giving "%E9".
void AppendEscaped(std::string& out, uint8_t byte) {
    out.push_back('%');
    out.push_back(kHexUpper[byte >> 4]);
    out.push_back(kHexUpper[byte & 15]);
}

// Escapes what may not stand in a URI; false on a control character.
bool EscapeText(std::string_view text, std::string& out) {
    // A lower bound only: each escaped byte grows from one character to three.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The unsigned value is needed because char may be signed, which would make bytes from
        // 0x80 up negative and let them pass for control characters.
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        const char c = text[i];
        if (c == '%') {
            // An escape that is already complete is kept as written, so it isn't escaped twice. A
            // stray '%' becomes "%25": "a b%2" comes out as "a%20b%252".
            if (i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
                out.push_back(c);
            } else {
                AppendEscaped(out, byte);
            }
        } else if (byte < 0x80 && IsUriCharacter(c)) {
            out.push_back(c);
        } else {
            AppendEscaped(out, byte);
        }
    }
    return true;
}

// A letter first, then letters, digits, '+', '-' or '.'; "1a" is therefore no scheme, and text
// starting "1a:" is read as relative.
bool IsSchemeText(std::string_view text) {
    if (text.empty() || !IsAlpha(text[0])) return false;
    for (char c : text) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Expects the scheme in lower case, as Parse stores it. The result -1 means that no default is
// known.
int32_t DefaultPort(std::string_view scheme) {
    if (scheme == "http") return 80;
    if (scheme == "https") return 443;
    return -1;
}

// RFC 3986, 5.2.4.
std::string RemoveDotSegments(std::string_view input) {
    // Each pass takes something off the front of `in`, or shortens it, until it is empty; `out`
    // collects the finished segments. "/a/b/../d" first moves "/a" and "/b" across, then "/../"
    // drops "/b" again, and "/d" follows, giving "/a/d".
    std::string in(input);
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) {
            in.erase(0, 3);
        } else if (in.rfind("./", 0) == 0) {
            in.erase(0, 2);
        } else if (in.rfind("/./", 0) == 0) {
            in.replace(0, 3, "/");
        } else if (in == "/.") {
            in = "/";
        } else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in.size() == 3 ? std::string("/") : in.substr(3);
            // Takes the last segment back off along with its slash. With nothing left to remove,
            // the step up is simply dropped, so "/../a" becomes "/a".
            const size_t slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // The search starts at 1 so that a leading '/' moves together with its segment; from 0
            // it would find that slash, move nothing and loop forever.
            const size_t next = in.find('/', 1);
            const size_t length = next == std::string::npos ? in.size() : next;
            out.append(in, 0, length);
            in.erase(0, length);
        }
    }
    return out;
}

}  // namespace

// Works on a local Uri and assigns `result` only at the very end, so a failure leaves the caller's
// object as it was and only sets `error`.
bool Uri::Parse(std::string_view text, UriKind kind, Uri& result, std::string& error) {
    std::string escaped;
    if (!EscapeText(text, escaped)) {
        error = "Invalid URI: The URI contains a control character.";
        return false;
    }
    std::string_view rest = escaped;
    Uri uri;

    // scheme ":" before any '/', '?' or '#'.
    const size_t colon = rest.find(':');
    // A colon after one of these belongs to a later part: "a/b:c" is a relative path, not a scheme
    // "a/b".
    const size_t delimiter = rest.find_first_of("/?#");
    if (colon != std::string_view::npos && (delimiter == std::string_view::npos || colon < delimiter) &&
        IsSchemeText(rest.substr(0, colon))) {
        uri.m_absolute = true;
        uri.m_scheme = LowerAscii(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    // Absolute and Relative each rule out the other form; any other kind accepts both.
    if (kind == UriKind::Absolute && !uri.m_absolute) {
        error = text.empty() ? "Invalid URI: The URI is empty."
                             : "Invalid URI: The format of the URI could not be determined.";
        return false;
    }
    if (kind == UriKind::Relative && uri.m_absolute) {
        error = "A relative URI cannot be created because the 'uriString' parameter represents an absolute URI.";
        return false;
    }

    if (rest.rfind("//", 0) == 0) {
        uri.m_hasAuthority = true;
        rest.remove_prefix(2);
        const size_t end = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        // The last '@' ends the user information, so an earlier one stays part of it: "a@b@h"
        // gives "a@b" and the host "h".
        const size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            uri.m_userInfo = std::string(authority.substr(0, at));
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        std::string_view port;
        // A bracketed host holds colons of its own, so the port is looked for only after the ']'.
        // The brackets stay in the host: "[::1]:80" gives "[::1]" and port 80.
        if (!authority.empty() && authority[0] == '[') {
            const size_t close = authority.find(']');
            if (close == std::string_view::npos) {
                error = "Invalid URI: The hostname could not be parsed.";
                return false;
            }
            host = authority.substr(0, close + 1);
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') {
                    error = "Invalid URI: The hostname could not be parsed.";
                    return false;
                }
                port = after.substr(1);
            }
        } else {
            const size_t portColon = authority.rfind(':');
            if (portColon != std::string_view::npos) {
                host = authority.substr(0, portColon);
                port = authority.substr(portColon + 1);
            }
        }
        // Outside brackets a colon only separates the port: "h:8080:" names no host.
        if ((host.find_first_of("[]") != std::string_view::npos && host.front() != '[') ||
            (host.find(':') != std::string_view::npos && host.front() != '[')) {
            error = "Invalid URI: The hostname could not be parsed.";
            return false;
        }
        uri.m_host = LowerAscii(host);
        // An empty port, as in "h:", is accepted and counts as none given.
        if (!port.empty()) {
            int64_t value = 0;
            for (char c : port) {
                // Checking the value before the next digit is added keeps a long run of digits
                // from overflowing: "655360" stops at its last digit, when the value is already
                // 65536.
                if (!IsDigit(c) || value > 65535) {
                    value = -1;
                    break;
                }
                value = value * 10 + (c - '0');
            }
            if (value < 0 || value > 65535) {
                error = "Invalid URI: Invalid port specified.";
                return false;
            }
            uri.m_port = static_cast<int32_t>(value);
        }
    }

    const size_t pathEnd = rest.find_first_of("?#");
    uri.m_path = std::string(rest.substr(0, pathEnd));
    rest.remove_prefix(pathEnd == std::string_view::npos ? rest.size() : pathEnd);
    if (!rest.empty() && rest[0] == '?') {
        // The flag tells an empty query ("a?") from none at all, which matters when a reference is
        // resolved.
        uri.m_hasQuery = true;
        const size_t hash = rest.find('#');
        uri.m_query = std::string(rest.substr(1, hash == std::string_view::npos ? std::string_view::npos : hash - 1));
        rest.remove_prefix(hash == std::string_view::npos ? rest.size() : hash);
    }
    if (!rest.empty() && rest[0] == '#') {
        uri.m_hasFragment = true;
        uri.m_fragment = std::string(rest.substr(1));
    }

    // Other schemes may lack a host, and their path is kept as it stands here, dot segments
    // included.
    if (uri.m_absolute && DefaultPort(uri.m_scheme) > 0) {
        if (uri.m_host.empty()) {
            error = "Invalid URI: The hostname could not be parsed.";
            return false;
        }
        uri.m_path = RemoveDotSegments(uri.m_path);
        if (uri.m_path.empty()) uri.m_path = "/";
    }
    result = std::move(uri);
    return true;
}

Uri::Uri(std::string_view text, UriKind kind) {
    std::string error;
    if (!Parse(text, kind, *this, error)) throw UriFormatException(error);
}

bool Uri::TryCreate(std::string_view text, UriKind kind, Uri& result) {
    std::string error;
    return Parse(text, kind, result, error);
}

// Follows the resolution order of RFC 3986, 5.2.2: the first component the reference has of its
// own replaces the base's, and everything after it comes from the reference too.
Uri::Uri(const Uri& baseUri, const Uri& relative) {
    if (!baseUri.IsAbsoluteUri())
        throw InvalidOperationException("This operation is not supported for a relative URI.");
    if (relative.IsAbsoluteUri()) {
        *this = relative;
        // Parse has done this for http and https already; here it covers the other schemes.
        m_path = RemoveDotSegments(m_path);
    } else {
        m_absolute = true;
        m_scheme = baseUri.m_scheme;
        if (relative.m_hasAuthority) {
            m_hasAuthority = true;
            m_userInfo = relative.m_userInfo;
            m_host = relative.m_host;
            m_port = relative.m_port;
            m_path = RemoveDotSegments(relative.m_path);
            m_hasQuery = relative.m_hasQuery;
            m_query = relative.m_query;
        } else {
            m_hasAuthority = baseUri.m_hasAuthority;
            m_userInfo = baseUri.m_userInfo;
            m_host = baseUri.m_host;
            m_port = baseUri.m_port;
            if (relative.m_path.empty()) {
                m_path = baseUri.m_path;
                m_hasQuery = relative.m_hasQuery || baseUri.m_hasQuery;
                m_query = relative.m_hasQuery ? relative.m_query : baseUri.m_query;
            } else {
                if (relative.m_path[0] == '/') {
                    m_path = RemoveDotSegments(relative.m_path);
                } else {
                    std::string merged;
                    if (baseUri.m_hasAuthority && baseUri.m_path.empty()) {
                        merged = "/" + relative.m_path;
                    } else {
                        // The reference replaces what follows the base's last slash: "/a/b/c" with
                        // "../d" merges to "/a/b/../d" and ends as "/a/d".
                        const size_t slash = baseUri.m_path.rfind('/');
                        merged = (slash == std::string::npos ? std::string() : baseUri.m_path.substr(0, slash + 1)) +
                                 relative.m_path;
                    }
                    m_path = RemoveDotSegments(merged);
                }
                m_hasQuery = relative.m_hasQuery;
                m_query = relative.m_query;
            }
        }
        // The base's fragment is never inherited, even when its path and query are.
        m_hasFragment = relative.m_hasFragment;
        m_fragment = relative.m_fragment;
    }
    if (DefaultPort(m_scheme) > 0) {
        // What the parser refuses cannot come out of a resolution either ("//" names no host).
        if (m_host.empty()) throw UriFormatException("Invalid URI: The hostname could not be parsed.");
        if (m_path.empty()) m_path.push_back('/');
    }
}

// Gives -1 when no port was written and the scheme has no known default.
int32_t Uri::Port() const noexcept { return m_port >= 0 ? m_port : DefaultPort(m_scheme); }

bool Uri::IsDefaultPort() const noexcept { return m_port < 0 || m_port == DefaultPort(m_scheme); }

// Leaves out the user information; HttpTransport builds its request address from this, while
// ToString adds it back.
std::string Uri::Authority() const {
    if (IsDefaultPort()) return m_host;
    return m_host + ":" + std::to_string(m_port);
}

std::string Uri::ToString() const {
    std::string text;
    if (m_absolute) text = m_scheme + ":";
    if (m_hasAuthority) {
        text += "//";
        if (!m_userInfo.empty()) text += m_userInfo + "@";
        text += Authority();
    }
    text += m_path;
    text += Query();
    text += Fragment();
    return text;
}

}  // namespace Runtime::Net
