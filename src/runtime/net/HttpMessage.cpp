/*
 * Implements the checks on methods, reason phrases and response content, and writes messages out
 * as text for diagnostics. Both ToString methods write their own first part and leave the content
 * and headers to DescribeWithHeaders, which masks values by header name. Bodies appear only as a
 * length.
 */
#include "runtime/net/HttpMessage.h"

#include <algorithm>

#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Runtime::Net {

namespace {

// The two authorization headers are masked whatever the caller passes; the list can only add
// names.
bool IsHidden(const std::string& name, const std::vector<std::string>& hiddenHeaders) {
    if (EqualsOrdinalIgnoreCase(name, "Authorization") || EqualsOrdinalIgnoreCase(name, "Proxy-Authorization"))
        return true;
    return std::any_of(hiddenHeaders.begin(), hiddenHeaders.end(),
                       [&name](const std::string& hidden) { return EqualsOrdinalIgnoreCase(name, hidden); });
}

void AppendHeaders(std::string& text, const HttpHeaders& headers, const std::vector<std::string>& hiddenHeaders) {
    for (const HttpHeaders::Entry& entry : headers) {
        text += "  " + entry.Name + ": ";
        // The mask replaces the joined list as a whole, so it doesn't show how many values there
        // were.
        text += IsHidden(entry.Name, hiddenHeaders) ? std::string("***") : Join(", ", entry.Values);
        text += "\n";
    }
}

std::string DescribeWithHeaders(const std::shared_ptr<HttpContent>& content, const HttpHeaders& headers,
                                const std::vector<std::string>& hiddenHeaders) {
    std::string text = ", Content: ";
    text += content ? "HttpContent(" + std::to_string(content->ContentLength()) + " bytes)" : "<null>";
    text += ", Headers:\n{\n";
    AppendHeaders(text, headers, hiddenHeaders);
    // The body's own headers follow the message's inside the same braces and are masked alike.
    if (content) AppendHeaders(text, content->Headers(), hiddenHeaders);
    text += "}";
    return text;
}

}  // namespace

HttpMethod::HttpMethod(std::string_view method) {
    try {
        // A method obeys the same token rule as a header name; the exception is replaced so that
        // its message speaks of the method.
        HttpHeaders::CheckName(method);
    } catch (const FormatException&) {
        throw FormatException("The format of the HTTP method is invalid.");
    }
    // Storing upper case lets operator== compare exactly: "get" and "GET" are equal.
    m_method = ToUpperInvariant(method);
}

std::string HttpRequestMessage::ToString(const std::vector<std::string>& hiddenHeaders) const {
    std::string text = "Method: " + m_method.Method() + ", RequestUri: '";
    text += m_requestUri ? m_requestUri->ToString() : std::string("<null>");
    text += "', Version: 1.1";
    text += DescribeWithHeaders(m_content, m_headers, hiddenHeaders);
    return text;
}

std::string HttpResponseMessage::ReasonPhrase() const {
    if (m_reasonPhrase) return *m_reasonPhrase;
    return GetReasonPhrase(m_statusCode);
}

void HttpResponseMessage::SetReasonPhrase(std::optional<std::string> reasonPhrase) {
    // Checked before the assignment, so a phrase with a line break throws and the old one stays.
    // Passing nullopt brings back the standard phrase.
    if (reasonPhrase) HttpHeaders::CheckValue(*reasonPhrase);
    m_reasonPhrase = std::move(reasonPhrase);
}

void HttpResponseMessage::SetContent(std::shared_ptr<HttpContent> content) {
    // Null becomes empty content, which keeps the promise that Content() is never null.
    m_content = content ? std::move(content) : std::make_shared<HttpContent>();
}

std::string HttpResponseMessage::ToString(const std::vector<std::string>& hiddenHeaders) const {
    std::string text = "StatusCode: " + std::to_string(StatusCodeValue()) + ", ReasonPhrase: '" + ReasonPhrase() +
                       "', Version: " + m_version;
    text += DescribeWithHeaders(m_content, m_headers, hiddenHeaders);
    return text;
}

}  // namespace Runtime::Net
