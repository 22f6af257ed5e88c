/*
 * Fills in WebRequest records for the common methods through one shared helper. Nothing is sent or
 * checked here: an empty address is stored as given and refused only when a client sends the
 * request.
 */
#include "commons/net/RequestBuilder.h"

namespace Brask::Commons::System::Net::Http {

namespace {

// The arguments are taken by value and moved into the record. Headers is left empty for the caller
// to fill before sending.
WebRequest RequestBuilderMake(std::string uri, Runtime::Net::HttpMethod method, RequestContent content,
                              Runtime::CancellationToken cancellationToken) {
    WebRequest request;
    request.Uri = std::move(uri);
    request.Method = std::move(method);
    request.Content = std::move(content);
    request.CancellationToken = std::move(cancellationToken);
    return request;
}

}  // namespace

WebRequest RequestBuilder::Get(std::string uri, Runtime::CancellationToken cancellationToken) {
    // The empty braces make a RequestContent without a value, so the client attaches no body;
    // Delete does the same.
    return RequestBuilderMake(std::move(uri), Runtime::Net::HttpMethod::Get(), {}, std::move(cancellationToken));
}

// The never-cancelling token is spelled out, which selects the two-argument overload above.
WebRequest RequestBuilder::Get(std::string uri) { return Get(std::move(uri), Runtime::CancellationToken::None()); }

WebRequest RequestBuilder::Post(std::string uri, RequestContent content, Runtime::CancellationToken cancellationToken) {
    return RequestBuilderMake(std::move(uri), Runtime::Net::HttpMethod::Post(), std::move(content),
                              std::move(cancellationToken));
}

WebRequest RequestBuilder::Put(std::string uri, RequestContent content, Runtime::CancellationToken cancellationToken) {
    return RequestBuilderMake(std::move(uri), Runtime::Net::HttpMethod::Put(), std::move(content),
                              std::move(cancellationToken));
}

WebRequest RequestBuilder::Delete(std::string uri, Runtime::CancellationToken cancellationToken) {
    return RequestBuilderMake(std::move(uri), Runtime::Net::HttpMethod::Delete(), {}, std::move(cancellationToken));
}

}  // namespace Brask::Commons::System::Net::Http
