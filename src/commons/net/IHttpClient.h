#pragma once
// The blocking HTTP client: the typed calls and the sends of IHttpClientAsync
// in forms that block the calling thread until the call has finished (called
// on the main thread, they stall the frame for the whole round trip).
//
// As for the asynchronous form, the typed templates (Get<T>, Post<T>,
// Put<T>, Delete<T>, Send<T>) go through one virtual typed Send; a class that
// overrides Send brings them back with `using IHttpClient::Send;`.

#include <any>
#include <string>

#include "commons/net/IHttpClientAsync.h"

namespace Brask::Commons::System::Net::Http {

class IHttpClient : public virtual IHttpClientAsync, public virtual Services::IHealthCheckService {
public:
    template <class T>
    T Get(std::string uri) {
        return Send<T>(RequestBuilder::Get(std::move(uri)));
    }
    template <class T>
    T Post(std::string uri, RequestContent content) {
        return Send<T>(RequestBuilder::Post(std::move(uri), std::move(content), Runtime::CancellationToken::None()));
    }
    template <class T>
    T Put(std::string uri, RequestContent content) {
        return Send<T>(RequestBuilder::Put(std::move(uri), std::move(content), Runtime::CancellationToken::None()));
    }
    template <class T>
    T Delete(std::string uri) {
        return Send<T>(RequestBuilder::Delete(std::move(uri), Runtime::CancellationToken::None()));
    }
    template <class T>
    T Send(WebRequest request) {
        return std::any_cast<T>(Send(std::move(request), ResponseType::Of<T>()));
    }

    virtual HttpResponsePtr Send(WebRequest request) = 0;
    virtual std::any Send(WebRequest request, ResponseType responseType) = 0;
};

}  // namespace Brask::Commons::System::Net::Http
