#pragma once
// Addresses of HTTP requests: an absolute URI (scheme, authority, path,
// query, fragment) or a relative reference, with the reference resolution of
// RFC 3986 (section 5.2) that a client applies against its base address.
//
// Parsing keeps the text's own escapes, lower-cases the scheme and the host,
// gives an absolute http or https address without a path the path "/", and
// escapes as %XX (UTF-8, upper-case digits) the bytes that may not appear in
// a URI (spaces, non-ASCII, `"<>\^{|}`). Control characters (CR, LF, NUL and
// the rest below U+0020, and DEL) are refused: they would change what a
// request line or a header says. Immutable once built; thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Exception.h"

namespace Runtime::Net {

class UriFormatException : public FormatException {
public:
    UriFormatException()
        : FormatException(std::string(), nullptr, "Invalid URI: The format of the URI could not be determined.") {}
    explicit UriFormatException(std::string message, std::exception_ptr inner = nullptr)
        : FormatException(std::move(message), std::move(inner),
                          "Invalid URI: The format of the URI could not be determined.") {}
    const char* TypeName() const noexcept override { return "UriFormatException"; }
};

enum class UriKind : int32_t { RelativeOrAbsolute = 0, Absolute = 1, Relative = 2 };

class Uri {
public:
    // An absolute URI; UriFormatException otherwise.
    explicit Uri(std::string_view text) : Uri(text, UriKind::Absolute) {}
    // RelativeOrAbsolute: absolute when the text starts with a scheme
    // ("name:"), else relative. UriFormatException when the text is not of
    // the kind asked for or is malformed.
    Uri(std::string_view text, UriKind kind);
    // `relative` (relative or absolute) resolved against the absolute
    // `baseUri`; InvalidOperationException when `baseUri` is relative,
    // UriFormatException when the result names no host where its scheme needs one.
    Uri(const Uri& baseUri, const Uri& relative);

    static bool TryCreate(std::string_view text, UriKind kind, Uri& result);

    bool IsAbsoluteUri() const noexcept { return m_absolute; }
    // Lower case, without ':' ("" for a relative reference).
    const std::string& Scheme() const noexcept { return m_scheme; }
    // Whether the text had an authority ("//host..."), even an empty one.
    bool HasAuthority() const noexcept { return m_hasAuthority; }
    const std::string& UserInfo() const noexcept { return m_userInfo; }
    // Lower case; IPv6 literals keep their brackets.
    const std::string& Host() const noexcept { return m_host; }
    // The explicit port, else 80 for http and 443 for https, else -1.
    int32_t Port() const noexcept;
    bool IsDefaultPort() const noexcept;
    // Escaped as in the text.
    const std::string& AbsolutePath() const noexcept { return m_path; }
    // "" or "?..." / "#...".
    std::string Query() const { return m_hasQuery ? "?" + m_query : std::string(); }
    std::string Fragment() const { return m_hasFragment ? "#" + m_fragment : std::string(); }
    std::string PathAndQuery() const { return m_path + Query(); }
    // Host and, when not the default one, ":" and the port.
    std::string Authority() const;

    // The recomposed reference (what a request sends).
    std::string ToString() const;

    friend bool operator==(const Uri& a, const Uri& b) { return a.ToString() == b.ToString(); }

private:
    Uri() = default;
    static bool Parse(std::string_view text, UriKind kind, Uri& result, std::string& error);

    bool m_absolute = false;
    std::string m_scheme;
    bool m_hasAuthority = false;
    std::string m_userInfo;
    std::string m_host;
    int32_t m_port = -1;  // as written; -1 when absent
    std::string m_path;
    bool m_hasQuery = false;
    std::string m_query;
    bool m_hasFragment = false;
    std::string m_fragment;
};

}  // namespace Runtime::Net
