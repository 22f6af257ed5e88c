#pragma once
// The blocking JSON client: an HttpClientAdapter over a JsonClientAsync
// (see both headers for the contract).

#include <memory>
#include <string>

#include "commons/net/HttpClientAdapter.h"

namespace Brask::Commons::System::Net::Http {

class JsonClient : public HttpClientAdapter {
public:
    // Over a new JsonClientAsync(httpClient, serializer, healthCheckUrl).
    JsonClient(std::shared_ptr<Runtime::Net::HttpClient> httpClient,
               std::shared_ptr<Serialization::Json::IJsonSerializer> serializer, std::string healthCheckUrl);
    explicit JsonClient(std::shared_ptr<IHttpClientAsync> asyncClient);
};

}  // namespace Brask::Commons::System::Net::Http
