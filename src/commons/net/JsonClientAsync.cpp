/*
 * Carries out HTTP calls through free coroutines, to which the class methods hand copies of their
 * shared pointers. SendRaw builds and sends the platform message and gives back the response
 * whatever its status. SendTyped awaits SendRaw, lets EnsureSuccess turn a failing status into an
 * exception, and only then reads the body as the requested type. The health probe uses SendRaw
 * directly, so a bad status is a result there and not an error. The state the calls share is the
 * platform client, whose default headers the constructor and the two setters change.
 */
#include "commons/net/JsonClientAsync.h"

#include "commons/data_access/DataAccessException.h"
#include "commons/net/ErrorResponse.h"
#include "commons/net/ForbiddenException.h"
#include "commons/net/MimeTypes.h"
#include "commons/net/NotFoundException.h"
#include "commons/net/ServerException.h"
#include "commons/system/StringExtensions.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpMessage.h"

namespace Brask::Commons::System::Net::Http {

TEZRA_JSON_RECORD_IMPL(ErrorResponse)

namespace {

using Runtime::Net::HttpClient;
using Runtime::Net::HttpContent;
using Runtime::Net::HttpRequestMessage;
using Runtime::Net::HttpStatusCode;
using Serialization::Json::IJsonSerializer;

// A ready body object goes out untouched, with no JSON content type added. SendRaw calls this only
// for non-empty content, so when Body() is null there is a value and Serialize does not throw.
std::shared_ptr<HttpContent> MakeBody(IJsonSerializer& serializer, const RequestContent& content) {
    if (content.Body()) return content.Body();
    const std::string json = content.Serialize(serializer);
    auto body = std::make_shared<HttpContent>(std::vector<uint8_t>(json.begin(), json.end()));
    body->Headers().Add("Content-Type", MimeTypes::ApplicationJson);
    return body;
}

// The parameters are taken by value because the coroutine's frame must own them across the await;
// a reference could dangle once the caller returns. The address check runs inside the coroutine,
// before anything is sent.
Runtime::Task<HttpResponsePtr> SendRaw(std::shared_ptr<HttpClient> client, std::shared_ptr<IJsonSerializer> serializer,
                                       WebRequest request) {
    const std::string uri = StringExtensions::VerifyNotNullOrEmpty(request.Uri, "Uri");
    auto message = std::make_shared<HttpRequestMessage>(
        request.Method, Runtime::Net::Uri(uri, Runtime::Net::UriKind::RelativeOrAbsolute));
    for (const auto& [name, value] : request.Headers) message->Headers().Add(name, value);
    // Empty content sets no body at all, so a GET carries no Content-Type from here.
    if (request.Content) message->SetContent(MakeBody(*serializer, request.Content));
    Runtime::Task<HttpResponsePtr> sending = client->SendAsync(std::move(message), request.CancellationToken);
    co_return co_await sending;
}

// The error body, or a record of the status alone when the body is not one.
ErrorResponse ReadErrorBody(IJsonSerializer& serializer, const Runtime::Net::HttpResponseMessage& response) {
    // Two routes lead to the fallback: a reader that throws, which is logged, and a reader that
    // gives an empty optional, which is not. Either way the caller gets a record, so the status
    // still decides which exception is raised.
    try {
        auto record = serializer.Deserialize<std::optional<ErrorResponse>>(response.Content()->ReadAsString());
        if (record) return std::move(*record);
    } catch (const std::exception&) {
        // The reader's message may quote the body, which is the server's to
        // reveal, so only the kind of failure is logged.
        Engine::Debug::LogWarning("[JsonClientAsync] The body of a " + std::to_string(response.StatusCodeValue()) +
                                  " answer is not a JSON error record (" +
                                  Runtime::TypeNameOf(std::current_exception()) +
                                  "); the reason phrase stands for its message.");
    }
    ErrorResponse fallback;
    // For a 404 with an HTML page as its body, this gives StatusCode 404 and the reason phrase,
    // such as "Not Found", as Status.
    fallback.StatusCode = response.StatusCodeValue();
    fallback.Status = response.ReasonPhrase();
    return fallback;
}

// The names are compared exactly, so "System.FormatException" matches none of them and ends as
// InvalidOperationException.
[[noreturn]] void ThrowBadRequest(const ErrorResponse& error) {
    const std::string& message = error.GetMessage();
    // The server's kind only chooses among these; nothing is built from the name.
    if (error.Exception == "ArgumentNullException") throw Runtime::ArgumentNullException(error.Parameter, message);
    // The message comes first here and the parameter second, the reverse of ArgumentNullException
    // above.
    if (error.Exception == "ArgumentException") throw Runtime::ArgumentException(message, error.Parameter);
    if (error.Exception == "FormatException") throw Runtime::FormatException(message);
    throw Runtime::InvalidOperationException(message);
}

// No case needs a break, since each one throws and ThrowBadRequest is [[noreturn]]. 401 and 409
// raise their errors without reading the body. The default also takes redirect statuses that reach
// this point, such as 304.
void EnsureSuccess(IJsonSerializer& serializer, const HttpResponsePtr& response) {
    if (response->IsSuccessStatusCode()) return;
    switch (response->StatusCode()) {
        case HttpStatusCode::BadRequest:
            ThrowBadRequest(ReadErrorBody(serializer, *response));
        case HttpStatusCode::Unauthorized:
            throw Runtime::UnauthorizedAccessException();
        case HttpStatusCode::Forbidden:
            throw Security::ForbiddenException(ReadErrorBody(serializer, *response).GetMessage());
        case HttpStatusCode::NotFound:
            throw NotFoundException(ReadErrorBody(serializer, *response).GetMessage());
        case HttpStatusCode::Conflict:
            throw DataAccess::DataAccessException();
        default:
            throw ServerException(ReadErrorBody(serializer, *response).GetMessage(), response);
    }
}

Runtime::Task<std::any> SendTyped(std::shared_ptr<HttpClient> client, std::shared_ptr<IJsonSerializer> serializer,
                                  WebRequest request, ResponseType responseType) {
    Runtime::Task<HttpResponsePtr> sending = SendRaw(client, serializer, std::move(request));
    HttpResponsePtr response = co_await sending;
    // This must precede the reads below, or an error body would be parsed as the requested type.
    EnsureSuccess(*serializer, response);
    // Only the status 204 counts as no content; a 200 with an empty body still goes to the reader.
    // The default value is returned without Attach, so a record obtained this way holds no
    // response.
    if (response->StatusCode() == HttpStatusCode::NoContent) co_return responseType.DefaultValue();
    // ResponseType::Of sets no read function for a byte array, so this test has to come before
    // Read, which would call a null pointer.
    if (responseType.IsByteArray()) co_return std::any(response->Content()->ReadAsByteArray());
    std::any value = responseType.Read(*serializer, response->Content()->ReadAsString());
    responseType.Attach(value, response);
    co_return value;
}

// A 503 answer gives false, while a refused connection throws out of the await and fails the task.
// An empty path is not noticed until this probe runs, where SendRaw refuses it.
Runtime::Task<bool> ProbeHealth(std::shared_ptr<HttpClient> client, std::shared_ptr<IJsonSerializer> serializer,
                                std::string healthCheckPath) {
    Runtime::Task<HttpResponsePtr> sending = SendRaw(client, serializer, RequestBuilder::Get(healthCheckPath));
    HttpResponsePtr response = co_await sending;
    co_return response->IsSuccessStatusCode();
}

}  // namespace

JsonClientAsync::JsonClientAsync(std::shared_ptr<Runtime::Net::HttpClient> baseHttpClient,
                                 std::shared_ptr<Serialization::Json::IJsonSerializer> serializer,
                                 std::string healthCheckPath)
    : m_baseClient(std::move(baseHttpClient)),
      m_healthCheckPath(std::move(healthCheckPath)),
      m_serializer(std::move(serializer)) {
    // The members are tested, not the parameters, which have been moved from and are null by now.
    if (!m_baseClient) throw Runtime::ArgumentNullException("baseHttpClient");
    if (!m_serializer) throw Runtime::ArgumentNullException("serializer");
    // This changes the caller's own client object, so requests that others send through it carry
    // the header too.
    m_baseClient->AddDefaultRequestHeader("Accept", MimeTypes::ApplicationJson);
}

// The coroutine gets its own references and never uses this object, which may therefore be
// destroyed while a request is under way.
Runtime::Task<HttpResponsePtr> JsonClientAsync::SendAsync(WebRequest request) {
    return SendRaw(m_baseClient, m_serializer, std::move(request));
}

Runtime::Task<std::any> JsonClientAsync::SendAsync(WebRequest request, ResponseType responseType) {
    return SendTyped(m_baseClient, m_serializer, std::move(request), std::move(responseType));
}

void JsonClientAsync::SetAuthenticationHeader(std::string scheme, std::string credentials) {
    StringExtensions::VerifyNotNullOrEmpty(credentials, "credentials");
    StringExtensions::VerifyNotNullOrEmpty(scheme, "scheme");
    // Scheme "Basic" with credentials "abc" gives the value "Basic abc".
    m_baseClient->SetDefaultRequestHeader("Authorization", {scheme + " " + credentials});
}

// Setting "Accept" here replaces the JSON value that the constructor added.
void JsonClientAsync::SetDefaultRequestHeader(std::string name, std::vector<std::string> values) {
    m_baseClient->SetDefaultRequestHeader(name, values);
}

Runtime::Task<bool> JsonClientAsync::IsHealthyAsync() {
    return ProbeHealth(m_baseClient, m_serializer, m_healthCheckPath);
}

// Other holders of the same pointer, callers of BaseClient() included, are left with a disposed
// client.
void JsonClientAsync::Dispose() {
    if (m_baseClient) m_baseClient->Dispose();
}

}  // namespace Brask::Commons::System::Net::Http
