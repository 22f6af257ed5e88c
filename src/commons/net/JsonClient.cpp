/*
 * Forms the blocking client by handing an asynchronous one to HttpClientAdapter; a null HTTP
 * client or serializer is refused while the JsonClientAsync is built.
 */
#include "commons/net/JsonClient.h"

#include "commons/net/JsonClientAsync.h"

namespace Brask::Commons::System::Net::Http {

JsonClient::JsonClient(std::shared_ptr<Runtime::Net::HttpClient> httpClient,
                       std::shared_ptr<Serialization::Json::IJsonSerializer> serializer, std::string healthCheckUrl)
    : HttpClientAdapter(
          std::make_shared<JsonClientAsync>(std::move(httpClient), std::move(serializer), std::move(healthCheckUrl))) {}

// Any IHttpClientAsync will do, not only a JsonClientAsync.
JsonClient::JsonClient(std::shared_ptr<IHttpClientAsync> asyncClient) : HttpClientAdapter(std::move(asyncClient)) {}

}  // namespace Brask::Commons::System::Net::Http
