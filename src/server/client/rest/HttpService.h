#pragma once
// The two engine HTTP services of the older REST stack, their listeners, and
// OnlineService, the base of the REST service classes.
//
// IHttpService (StagebindHttpService, a component of the application's root
// object) answers BraskTask<HttpResponse<T>> and tells its listeners when
// each request starts and ends (once each, retries included; the flags
// reach them unchanged). IHttpServiceV2 (StagebindHttpServiceV2, a plain
// object) answers standard tasks, also takes an Engine::WebForm as content
// ("application/x-www-form-urlencoded"), and has no listeners.
//
// Bodies: the content of Post and Put written by JsonHelper::SerializeObjectRaw
// (so the empty text is sent as the two characters ""), none when the
// content is a null pointer or an empty optional; Get, Delete and the
// content-less Post and Put send no body.
//
// Maintenance: a failed response whose error is ServerMaintenance (17)
// starts the shared error handling (ShowErrorAsync with the return to the
// start screen) while UseMaintenanceMode is on, whatever the flags: on V1
// only for Post and Put with content, after the caller's task has completed;
// on V2 for every request, started without being awaited.
//
// A V1 request that cannot be built (the header provider fails) completes
// with ServerUnreachable and the error's message, and its listeners hear the
// end. On V2 that error faults the returned task.
//
// OnlineService: URLs are an endpoint of the URL configuration followed by
// path parts; RestPart writes a GUID in its hyphenated lower-case form, an
// integer in decimal, an enumeration value by its name, and percent-encodes
// text that comes from outside (fixed path texts are passed as they are).
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/BraskTask.h"
#include "bootstrap/commons/async/BraskTaskCompletionSource.h"
#include "bootstrap/commons/async/BraskTaskCompletionSourceAdapter.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "engine/net/WebForm.h"
#include "engine/scene/Behaviour.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/rest/WebRequestSender.h"

namespace Brask::Tezra::Configuration {
class IRestUrlConfiguration;
}

namespace Brask::Tezra::Online {

template <class T>
using RestTask = std::shared_ptr<BraskTask<HttpResponse<T>>>;

// One request as the services hand it over: the method, the URL, the body
// (none without) and whether the body is a form.
struct RestRequest {
    std::string Url;
    std::string Method;
    HttpRequestHandleFlags Flags = HttpRequestHandleFlags::Default;
    std::optional<std::vector<uint8_t>> Body;
    bool BodyIsForm = false;
    // Post and Put with content: the V1 service checks for maintenance afterwards.
    bool WithContent = false;

    static RestRequest Of(std::string url, std::string method, HttpRequestHandleFlags flags) {
        RestRequest request;
        request.Url = std::move(url);
        request.Method = std::move(method);
        request.Flags = flags;
        return request;
    }
};

namespace Detail {

template <class C>
struct IsNullable : std::false_type {};
template <class C>
struct IsNullable<std::optional<C>> : std::true_type {};
template <class C>
struct IsNullable<std::shared_ptr<C>> : std::true_type {};

template <class C>
void SetContent(RestRequest& request, const C& content) {
    request.WithContent = true;
    if constexpr (std::is_same_v<C, Engine::WebForm>) {
        request.Body = content.Data();
        request.BodyIsForm = true;
    } else if constexpr (IsNullable<C>::value) {
        if (content) SetContent(request, *content);
        request.WithContent = true;
    } else {
        request.Body = ::Online::Json::JsonHelper::SerializeObjectRaw(content);
    }
}

}  // namespace Detail

class IHttpServiceListener {
public:
    virtual ~IHttpServiceListener() = default;
    virtual void OnRequestStarted(const std::string& url, HttpRequestHandleFlags flags) = 0;
    virtual void OnRequestEnded(const std::string& url, const std::optional<DetailedErrorResponse>& error,
                                HttpRequestHandleFlags flags) = 0;
};

class IHttpService {
public:
    virtual ~IHttpService() = default;

    template <class T>
    RestTask<T> Get(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "GET", flags));
    }
    template <class T, class C>
    RestTask<T> Post(std::string url, const C& content, HttpRequestHandleFlags flags) {
        RestRequest request = RestRequest::Of(std::move(url), "POST", flags);
        Detail::SetContent(request, content);
        return Run<T>(std::move(request));
    }
    template <class T, class C>
    RestTask<T> Put(std::string url, const C& content, HttpRequestHandleFlags flags) {
        RestRequest request = RestRequest::Of(std::move(url), "PUT", flags);
        Detail::SetContent(request, content);
        return Run<T>(std::move(request));
    }
    template <class T>
    RestTask<T> Post(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "POST", flags));
    }
    template <class T>
    RestTask<T> Put(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "PUT", flags));
    }
    template <class T>
    RestTask<T> Delete(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "DELETE", flags));
    }

    // Appends; a listener may be added twice.
    virtual void AddHttpListener(std::shared_ptr<IHttpServiceListener> listener) = 0;
    // Removes the first registration; nothing when absent.
    virtual void RemoveHttpListener(const std::shared_ptr<IHttpServiceListener>& listener) = 0;

    // Sends `request`; `sink` completes the caller's result.
    virtual void Send(RestRequest request, std::shared_ptr<IWebResponseSink> sink) = 0;

private:
    template <class T>
    RestTask<T> Run(RestRequest request) {
        auto source = std::make_shared<BraskTaskCompletionSource<HttpResponse<T>>>();
        RestTask<T> task = source->Task();
        Send(std::move(request), std::make_shared<WebResponseSink<T>>(std::move(source)));
        return task;
    }
};

class IHttpServiceV2 {
public:
    virtual ~IHttpServiceV2() = default;

    template <class T>
    Runtime::Task<HttpResponse<T>> Get(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "GET", flags));
    }
    template <class T, class C>
    Runtime::Task<HttpResponse<T>> Post(std::string url, const C& content, HttpRequestHandleFlags flags) {
        RestRequest request = RestRequest::Of(std::move(url), "POST", flags);
        Detail::SetContent(request, content);
        return Run<T>(std::move(request));
    }
    template <class T, class C>
    Runtime::Task<HttpResponse<T>> Put(std::string url, const C& content, HttpRequestHandleFlags flags) {
        RestRequest request = RestRequest::Of(std::move(url), "PUT", flags);
        Detail::SetContent(request, content);
        return Run<T>(std::move(request));
    }
    template <class T>
    Runtime::Task<HttpResponse<T>> Post(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "POST", flags));
    }
    template <class T>
    Runtime::Task<HttpResponse<T>> Put(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "PUT", flags));
    }
    template <class T>
    Runtime::Task<HttpResponse<T>> Delete(std::string url, HttpRequestHandleFlags flags) {
        return Run<T>(RestRequest::Of(std::move(url), "DELETE", flags));
    }

    // Completes once `sink` has completed the caller's result; fails with an
    // error raised while the request was built.
    virtual Runtime::Task<void> SendAsync(RestRequest request, std::shared_ptr<IWebResponseSink> sink) = 0;

private:
    template <class T>
    Runtime::Task<HttpResponse<T>> Run(RestRequest request) {
        Runtime::TaskCompletionSource<HttpResponse<T>> source;
        auto sink = std::make_shared<WebResponseSink<T>>(
            std::make_shared<Commons::Async::BraskTaskCompletionSourceAdapter<HttpResponse<T>>>(source));
        co_await SendAsync(std::move(request), std::move(sink));
        co_return co_await source.Task();
    }
};

// What both services need besides the sender.
struct HttpServiceCollaborators {
    std::shared_ptr<StagebindWebRequestFactory> RequestFactory;
    std::shared_ptr<WebRequestSender> RequestSender;
    std::shared_ptr<IDetailedErrorResponseHandler> ErrorHandler;
    std::shared_ptr<WebRequestSender::HttpConfigurationProvider> ConfigurationProvider;
};

// Starts the maintenance handling for `error` when it applies (see above);
// the handling's task, or none.
std::optional<Runtime::Task<void>> VerifyServerMaintenance(const std::optional<DetailedErrorResponse>& error,
                                                           const HttpServiceCollaborators& services);

class StagebindHttpService final : public Engine::Behaviour, public IHttpService {
public:
    // The collaborators are resolved on the first request.
    void SetCollaborators(std::function<HttpServiceCollaborators()> resolve) { m_resolve = std::move(resolve); }

    void AddHttpListener(std::shared_ptr<IHttpServiceListener> listener) override;
    void RemoveHttpListener(const std::shared_ptr<IHttpServiceListener>& listener) override;
    void Send(RestRequest request, std::shared_ptr<IWebResponseSink> sink) override;

    size_t ListenerCount() const noexcept { return m_listeners.size(); }

private:
    const HttpServiceCollaborators& Collaborators();
    Engine::Routine RequestRoutine(RestRequest request, Runtime::Task<std::shared_ptr<Engine::WebRequest>> building,
                                   std::shared_ptr<IWebResponseSink> sink);
    void FireRequestStarted(WebRequestContext& context);
    void FireRequestEnded(const std::string& url, const std::optional<DetailedErrorResponse>& error,
                          HttpRequestHandleFlags flags);

    std::vector<std::shared_ptr<IHttpServiceListener>> m_listeners;
    std::function<HttpServiceCollaborators()> m_resolve;
    std::optional<HttpServiceCollaborators> m_collaborators;
    WebRequestContextFactory m_requestContextFactory;
};

class StagebindHttpServiceV2 final : public IHttpServiceV2 {
public:
    using Interfaces = std::tuple<IHttpServiceV2>;
    using Dependencies = std::tuple<std::shared_ptr<StagebindWebRequestFactory>, std::shared_ptr<WebRequestSender>,
                                    std::shared_ptr<IDetailedErrorResponseHandler>,
                                    std::shared_ptr<WebRequestSender::HttpConfigurationProvider>>;

    StagebindHttpServiceV2(std::shared_ptr<StagebindWebRequestFactory> requestFactory,
                           std::shared_ptr<WebRequestSender> requestSender,
                           std::shared_ptr<IDetailedErrorResponseHandler> errorHandler,
                           std::shared_ptr<WebRequestSender::HttpConfigurationProvider> configurationProvider);

    Runtime::Task<void> SendAsync(RestRequest request, std::shared_ptr<IWebResponseSink> sink) override;

private:
    HttpServiceCollaborators m_services;
    WebRequestContextFactory m_requestContextFactory;
};

// A path part of a REST URL (see above).
inline std::string RestPart(const Runtime::Guid& id) { return id.ToString(); }
inline std::string RestPart(int32_t value) { return std::to_string(value); }
inline std::string RestPart(int64_t value) { return std::to_string(value); }
std::string RestPart(std::string_view outsideText);
template <Runtime::NamedEnum E>
std::string RestPart(E value) {
    return Runtime::EnumToString(value);
}

// The base of the REST service classes.
class OnlineService {
public:
    using Dependencies = std::tuple<std::shared_ptr<Configuration::IRestUrlConfiguration>,
                                    std::shared_ptr<IHttpService>, std::shared_ptr<IHttpServiceV2>>;

    OnlineService(std::shared_ptr<Configuration::IRestUrlConfiguration> urlConfig,
                  std::shared_ptr<IHttpService> httpService, std::shared_ptr<IHttpServiceV2> httpServiceV2)
        : _urlConfig(std::move(urlConfig)),
          _httpService(std::move(httpService)),
          _httpServiceV2(std::move(httpServiceV2)) {}
    virtual ~OnlineService() = default;

    virtual std::string _routePrefix() const = 0;

protected:
    std::shared_ptr<Configuration::IRestUrlConfiguration> _urlConfig;
    std::shared_ptr<IHttpService> _httpService;
    std::shared_ptr<IHttpServiceV2> _httpServiceV2;
};

}  // namespace Brask::Tezra::Online
