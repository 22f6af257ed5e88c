#pragma once
// The asynchronous HTTP client of the commons library: typed calls that read
// the answer's body as a requested type, a raw send, and the default headers
// of every request.
//
// The typed calls (GetAsync<T>, PostAsync<T>, PutAsync<T>, DeleteAsync<T>,
// SendAsync<T>) are templates over one virtual typed send that carries the
// type as a ResponseType; GetAsync<T>(uri) is SendAsync<T> of
// RequestBuilder::Get(uri), and Post, Put and Delete likewise with the
// never-cancelling token. An implementation (or a forwarding adapter)
// overrides the virtual operations only; a class that overrides SendAsync
// brings the templates back into its scope with
// `using IHttpClientAsync::SendAsync;`.
//
// Threads: as the implementation says (JsonClientAsync: any thread, any
// number of requests at once).

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "commons/net/IHealthCheckService.h"
#include "commons/net/RequestBuilder.h"
#include "commons/net/ResponseType.h"
#include "commons/net/WebRequest.h"
#include "runtime/IDisposable.h"
#include "runtime/net/Fwd.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Net::Http {

using HttpResponsePtr = std::shared_ptr<Runtime::Net::HttpResponseMessage>;

class IHttpClientAsync : public virtual Runtime::IDisposable, public virtual Services::IHealthCheckServiceAsync {
public:
    // The platform HTTP client underneath.
    virtual std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const = 0;

    template <class T>
    Runtime::Task<T> GetAsync(std::string uri) {
        return SendAsync<T>(RequestBuilder::Get(std::move(uri)));
    }
    template <class T>
    Runtime::Task<T> PostAsync(std::string uri, RequestContent content) {
        return SendAsync<T>(
            RequestBuilder::Post(std::move(uri), std::move(content), Runtime::CancellationToken::None()));
    }
    template <class T>
    Runtime::Task<T> PutAsync(std::string uri, RequestContent content) {
        return SendAsync<T>(
            RequestBuilder::Put(std::move(uri), std::move(content), Runtime::CancellationToken::None()));
    }
    template <class T>
    Runtime::Task<T> DeleteAsync(std::string uri) {
        return SendAsync<T>(RequestBuilder::Delete(std::move(uri), Runtime::CancellationToken::None()));
    }
    // Sends `request` and reads the answer as a T.
    template <class T>
    Runtime::Task<T> SendAsync(WebRequest request) {
        return TakeValue<T>(SendAsync(std::move(request), ResponseType::Of<T>()));
    }

    // Sends `request`; the response whatever its status, its body unread.
    virtual Runtime::Task<HttpResponsePtr> SendAsync(WebRequest request) = 0;
    // The typed send: the answer read as `responseType`, in a std::any.
    virtual Runtime::Task<std::any> SendAsync(WebRequest request, ResponseType responseType) = 0;

    // Sets the Authorization header of every later request.
    virtual void SetAuthenticationHeader(std::string scheme, std::string credentials) = 0;
    // Replaces the header `name` of every later request by `values`.
    virtual void SetDefaultRequestHeader(std::string name, std::vector<std::string> values) = 0;

private:
    template <class T>
    static Runtime::Task<T> TakeValue(Runtime::Task<std::any> answer) {
        std::any value = co_await answer;
        co_return std::any_cast<T>(std::move(value));
    }
};

}  // namespace Brask::Commons::System::Net::Http
