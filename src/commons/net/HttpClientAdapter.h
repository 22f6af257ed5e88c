#pragma once
// The blocking HTTP client over any asynchronous one: the asynchronous
// operations forward to the wrapped client unchanged (no header, retry or
// log of its own), and the blocking ones run the asynchronous call on the
// worker pool and wait for it through TaskHelper::Sync, so they raise the
// wrapped client's error itself.
//
// Ownership: the adapter owns the wrapped client; Dispose disposes it.
// Threads: the adapter keeps no state besides the wrapped client.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "commons/net/IHttpClient.h"

namespace Brask::Commons::System::Net::Http {

class HttpClientAdapter : public virtual IHttpClient {
public:
    // ArgumentNullException when `asyncClient` is null.
    explicit HttpClientAdapter(std::shared_ptr<IHttpClientAsync> asyncClient);

    using IHttpClient::Send;
    using IHttpClientAsync::SendAsync;

    std::shared_ptr<Runtime::Net::HttpClient> BaseClient() const override;
    Runtime::Task<HttpResponsePtr> SendAsync(WebRequest request) override;
    Runtime::Task<std::any> SendAsync(WebRequest request, ResponseType responseType) override;
    void SetAuthenticationHeader(std::string scheme, std::string credentials) override;
    void SetDefaultRequestHeader(std::string name, std::vector<std::string> values) override;
    Runtime::Task<bool> IsHealthyAsync() override;
    void Dispose() override;

    // The adapter's own SendAsync, run on the pool; blocks until it ends.
    HttpResponsePtr Send(WebRequest request) override;
    std::any Send(WebRequest request, ResponseType responseType) override;
    // The adapter's own IsHealthyAsync, run on the pool; blocks until it
    // ends. A failure is raised as the pool's AggregateException around it.
    bool IsHealthy() override;

protected:
    const std::shared_ptr<IHttpClientAsync>& Client() const noexcept { return m_client; }

private:
    std::shared_ptr<IHttpClientAsync> m_client;
};

}  // namespace Brask::Commons::System::Net::Http
