#pragma once
// The body of an HTTP request or response with its own header fields
// (Content-Type, Content-Length, ...). Bodies are held whole in memory: a
// response's body has been received completely before the response is handed
// out, so reading it never waits on the network.
//
// The bytes never change after construction; the headers belong to whoever
// builds or receives the content. Reading from several threads is safe.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/net/HttpHeaders.h"

namespace Runtime::Net {

class HttpContent {
public:
    // No bytes, no headers.
    HttpContent() = default;
    explicit HttpContent(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    // UTF-8 text with the header "Content-Type: <mediaType>; charset=utf-8".
    static std::shared_ptr<HttpContent> FromText(std::string_view text, std::string_view mediaType);

    HttpHeaders& Headers() noexcept { return m_headers; }
    const HttpHeaders& Headers() const noexcept { return m_headers; }

    const std::vector<uint8_t>& ReadAsByteArray() const noexcept { return m_bytes; }
    // The body as UTF-8 text, decoded from the character set that
    // Content-Type names (utf-8, us-ascii, iso-8859-1, utf-16, utf-16le,
    // utf-16be; UTF-8 when it names none, a byte-order mark deciding
    // between UTF-8 and UTF-16). A byte-order mark is dropped; ill-formed
    // input reads as U+FFFD. InvalidOperationException for any other
    // character set.
    std::string ReadAsString() const;

    // The Content-Length header when it holds a number, else the byte count.
    int64_t ContentLength() const;
    // The media type of Content-Type ("application/json"), lower case.
    std::optional<std::string> MediaType() const;
    // The charset parameter of Content-Type, without quotes.
    std::optional<std::string> CharSet() const;

private:
    std::vector<uint8_t> m_bytes;
    HttpHeaders m_headers;
};

}  // namespace Runtime::Net
