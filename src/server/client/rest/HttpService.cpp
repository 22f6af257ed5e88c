/*
 * Carries a RestRequest from the typed Get, Post, Put and Delete calls to the request sender,
 * whose outcome completes the caller's result through the sink. Both services build the web
 * request, attach the body, create a context, run the sender's routine and then check for
 * maintenance. StagebindHttpService does this in an engine coroutine and informs its listeners,
 * whereas StagebindHttpServiceV2 does it in an awaitable task. The maintenance check reads the
 * sink's error, so it has to follow the sender's routine.
 */
#include "server/client/rest/HttpService.h"

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Url.h"
#include "server/client/config/HttpConfiguration.h"

namespace Brask::Tezra::Online {

namespace {

// The body of a request: the form's type replaces the JSON one of the factory.
void AttachBody(Engine::WebRequest& request, const RestRequest& rest) {
    // Leaves before the header is touched: a null content has WithContent set but no body.
    if (!rest.Body) return;
    if (rest.BodyIsForm) request.SetRequestHeader("Content-Type", Engine::WebForm::ContentType);
    request.SetUploadData(*rest.Body);
}

// The error of a request whose task failed: its first inner error's message.
DetailedErrorResponse UnbuiltRequestError(const std::exception_ptr& aggregate) {
    // The aggregate itself is the fallback, kept when it has no inner errors or when the exception
    // is of another type.
    std::exception_ptr error = aggregate;
    try {
        std::rethrow_exception(aggregate);
    } catch (const Runtime::AggregateException& all) {
        if (!all.InnerExceptions().empty()) error = all.InnerExceptions().front();
    } catch (...) {
    }
    DetailedErrorResponse response;
    response.errorCode = ErrorCode::ServerUnreachable;
    response.message = IHttpResponseFactory::MessageOf(error);
    return response;
}

}  // namespace

std::string RestPart(std::string_view outsideText) { return Runtime::EscapeDataString(outsideText); }

std::optional<Runtime::Task<void>> VerifyServerMaintenance(const std::optional<DetailedErrorResponse>& error,
                                                           const HttpServiceCollaborators& services) {
    // The handling starts only when all three checks pass; an empty result means nothing was
    // started. The configuration is read on each call, so a switched mode counts from the next
    // failure.
    if (!error) return std::nullopt;
    if (!services.ConfigurationProvider->GetConfiguration().UseMaintenanceMode) return std::nullopt;
    if (!services.ErrorHandler->IsServerMaintenanceError(*error)) return std::nullopt;
    return services.ErrorHandler->ShowErrorAsync(*error, true);
}

void StagebindHttpService::AddHttpListener(std::shared_ptr<IHttpServiceListener> listener) {
    m_listeners.push_back(std::move(listener));
}

void StagebindHttpService::RemoveHttpListener(const std::shared_ptr<IHttpServiceListener>& listener) {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) m_listeners.erase(found);
}

const HttpServiceCollaborators& StagebindHttpService::Collaborators() {
    // Resolved once and kept, so a later SetCollaborators has no effect. If the resolver throws,
    // nothing is stored and the next request tries again.
    if (!m_collaborators) {
        if (!m_resolve) throw Runtime::InvalidOperationException("The HTTP service has no collaborators.");
        m_collaborators = m_resolve();
    }
    return *m_collaborators;
}

void StagebindHttpService::Send(RestRequest request, std::shared_ptr<IWebResponseSink> sink) {
    // A statement of its own, before the call below: the request is moved there, and its URL and
    // method must be read first.
    auto building = Collaborators().RequestFactory->CreateAsync(request.Url, request.Method);
    StartCoroutine(RequestRoutine(std::move(request), std::move(building), std::move(sink)));
}

// The parameters are taken by value because the coroutine outlives the call to Send.
Engine::Routine StagebindHttpService::RequestRoutine(RestRequest request,
                                                     Runtime::Task<std::shared_ptr<Engine::WebRequest>> building,
                                                     std::shared_ptr<IWebResponseSink> sink) {
    auto built = std::make_shared<Engine::WaitUntil>([building] { return building.IsCompleted(); });
    co_yield built;
    // No start was announced on this path, so listeners hear an end without a matching start.
    if (!building.IsCompletedSuccessfully()) {
        DetailedErrorResponse error = UnbuiltRequestError(building.Exception());
        sink->Fail(error);
        FireRequestEnded(request.Url, error, request.Flags);
        co_return;
    }
    std::shared_ptr<Engine::WebRequest> webRequest = building.Result();
    if (request.WithContent) AttachBody(*webRequest, request);

    auto context = m_requestContextFactory.Create(
        webRequest, request.Flags, [this](WebRequestContext& c) { FireRequestStarted(c); },
        [this](WebRequestContext& c, const std::optional<DetailedErrorResponse>& error) {
            FireRequestEnded(c.WebRequest->Url(), error, c.Flags);
        });
    // A copy, so the shared pointers stay held by the coroutine while it is suspended.
    HttpServiceCollaborators services = Collaborators();
    co_yield services.RequestSender->Send(context, sink);

    // The result is only tested: the call has already started the handling, and the routine yields
    // once instead of awaiting it.
    if (request.WithContent && VerifyServerMaintenance(sink->Error(), services)) co_yield nullptr;
    context->WebRequest.reset();
}

void StagebindHttpService::FireRequestStarted(WebRequestContext& context) {
    // A listener may change the list: walk a copy.
    const auto listeners = m_listeners;
    // The copy also keeps each listener alive, so one removed during the walk is still called this
    // time.
    for (const auto& listener : listeners) listener->OnRequestStarted(context.WebRequest->Url(), context.Flags);
}

void StagebindHttpService::FireRequestEnded(const std::string& url, const std::optional<DetailedErrorResponse>& error,
                                            HttpRequestHandleFlags flags) {
    const auto listeners = m_listeners;
    for (const auto& listener : listeners) listener->OnRequestEnded(url, error, flags);
}

StagebindHttpServiceV2::StagebindHttpServiceV2(
    std::shared_ptr<StagebindWebRequestFactory> requestFactory, std::shared_ptr<WebRequestSender> requestSender,
    std::shared_ptr<IDetailedErrorResponseHandler> errorHandler,
    std::shared_ptr<WebRequestSender::HttpConfigurationProvider> configurationProvider)
    : m_services{std::move(requestFactory), std::move(requestSender), std::move(errorHandler),
                 std::move(configurationProvider)} {}

Runtime::Task<void> StagebindHttpServiceV2::SendAsync(RestRequest request, std::shared_ptr<IWebResponseSink> sink) {
    // Copied into the coroutine before the first suspension. An error from the factory leaves
    // through the await below, with the sink untouched.
    HttpServiceCollaborators services = m_services;
    std::shared_ptr<Engine::WebRequest> webRequest =
        co_await services.RequestFactory->CreateAsync(request.Url, request.Method);
    AttachBody(*webRequest, request);
    // No callbacks, as this service has no listeners to inform.
    auto context = m_requestContextFactory.Create(webRequest, request.Flags, nullptr, nullptr);
    auto routine = std::make_shared<Engine::Routine>(services.RequestSender->Send(context, sink));
    co_await RoutineHelper::RunRoutineAsTask(routine);
    if (auto handling = VerifyServerMaintenance(sink->Error(), services)) Runtime::Forget(std::move(*handling));
    context->WebRequest.reset();
}

}  // namespace Brask::Tezra::Online
