#pragma once
// Forward declarations of the HTTP types, for headers that only name them.

namespace Runtime::Net {

class HttpClient;
class HttpContent;
class HttpHeaders;
class HttpMessageHandler;
class DelegatingHandler;
class HttpMethod;
class HttpRequestMessage;
class HttpResponseMessage;
class HttpTransport;
class Uri;

}  // namespace Runtime::Net
