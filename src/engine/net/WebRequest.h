#pragma once
// WebRequest: the engine's own HTTP request, sent over the runtime's HTTP
// transport and followed frame by frame. A request is built (address,
// method, header fields, a time-out in whole seconds, an optional body),
// sent once with SendWebRequest, and read when it is done: its result kind,
// status code, downloaded bytes, response header fields and error text.
//
//     auto request = Engine::WebRequest::Head(url);
//     request->SetTimeout(5);
//     auto operation = request->SendWebRequest();
//     co_yield operation;                         // in a frame routine
//     if (request->Result() == Engine::WebRequestResult::Success) { ... }
//
// Result kinds: InProgress until the request ends; Success for any answer
// with a status below 400; ProtocolError for an answer of 400 or more (its
// status and body are kept); ConnectionError when no answer came (the
// address is not an http or https address, the network failed, the time-out
// ran out, or Abort was called); DataProcessingError when an answer came but
// could not be taken in.
//
// Threads: build, send and read a request on the main thread. The transfer
// runs on the transport's thread; the request takes in its outcome on the
// main thread (through the main-thread dispatcher, drained once a frame), so
// a request is never done in the middle of a frame's code. The time-out runs
// on the wall clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/Fwd.h"

namespace Runtime::Net {
class HttpMessageHandler;
}

namespace Engine {

enum class WebRequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4,
};

class WebRequest;

// What SendWebRequest gives: a wait condition that holds until the request
// is done, so a frame routine can yield it.
class WebRequestAsyncOperation final : public CustomYieldInstruction {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : m_request(std::move(request)) {}
    bool KeepWaiting() override;
    bool IsDone() const;
    const std::shared_ptr<WebRequest>& Request() const noexcept { return m_request; }

private:
    std::shared_ptr<WebRequest> m_request;
};

class WebRequest final : public std::enable_shared_from_this<WebRequest> {
public:
    struct Header {
        std::string Name;
        std::string Value;
    };

    static std::shared_ptr<WebRequest> Create(std::string url, std::string method);
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);

    const std::string& Url() const noexcept { return m_url; }
    const std::string& Method() const noexcept { return m_method; }

    // Replaces an earlier value of the same name (names compared ignoring
    // case). InvalidOperationException once the request was sent.
    void SetRequestHeader(const std::string& name, std::string value);
    std::optional<std::string> GetRequestHeader(const std::string& name) const;
    const std::vector<Header>& RequestHeaders() const noexcept { return m_requestHeaders; }

    // Whole seconds; 0 (the default) or less: no time-out.
    int32_t Timeout() const noexcept { return m_timeoutSeconds; }
    void SetTimeout(int32_t seconds);

    // The body sent with the request; none unless set.
    void SetUploadData(std::vector<uint8_t> bytes);
    const std::optional<std::vector<uint8_t>>& UploadData() const noexcept { return m_uploadData; }

    // What the transport takes in (Runtime::Net::HttpTransferLimits): by default redirects are
    // followed and a body of any length is taken. A redirect not followed or a body past the
    // bound ends the request as a connection error. InvalidOperationException once sent.
    const Runtime::Net::HttpTransferLimits& TransferLimits() const noexcept { return m_transferLimits; }
    void SetTransferLimits(Runtime::Net::HttpTransferLimits limits);

    // Starts the request. InvalidOperationException when it was sent before.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Ends a request in flight as a connection error; nothing once it is done.
    void Abort();

    bool IsDone() const noexcept { return m_result != WebRequestResult::InProgress; }
    // Completes when the request is done (at once when it is); never faults.
    Runtime::Task<void> Completion() const;

    WebRequestResult Result() const noexcept { return m_result; }
    // The answer's status; 0 when no answer came.
    int64_t ResponseCode() const noexcept { return m_responseCode; }
    const std::vector<uint8_t>& DownloadedBytes() const noexcept { return m_downloaded; }
    std::string DownloadedText() const { return std::string(m_downloaded.begin(), m_downloaded.end()); }
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    // Empty unless the result is an error.
    const std::string& Error() const noexcept { return m_error; }

    // The handler every request is sent through: the runtime's HTTP
    // transport unless set; setting null restores it.
    static void SetTransport(std::shared_ptr<Runtime::Net::HttpMessageHandler> transport);

    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    struct State;

    void Finish(WebRequestResult result, int64_t code, std::string error);

    std::string m_url;
    std::string m_method;
    std::vector<Header> m_requestHeaders;
    int32_t m_timeoutSeconds = 0;
    std::optional<std::vector<uint8_t>> m_uploadData;
    Runtime::Net::HttpTransferLimits m_transferLimits;

    bool m_sent = false;
    WebRequestResult m_result = WebRequestResult::InProgress;
    int64_t m_responseCode = 0;
    std::vector<uint8_t> m_downloaded;
    std::vector<Header> m_responseHeaders;
    std::string m_error;
    std::shared_ptr<State> m_state;
};

}  // namespace Engine
