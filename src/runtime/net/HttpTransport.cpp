#include "runtime/net/HttpTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <memory>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/net/HttpMessage.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/StringUtil.h"

namespace Runtime::Net {

namespace {

constexpr long kMaxRedirects = 50;
// How long the network thread sleeps when nothing happens; new work and
// cancellations wake it at once.
constexpr int kIdlePollMilliseconds = 1000;

std::once_flag g_curlInitialized;

void InitializeCurl() {
    std::call_once(g_curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Headers that describe the body rather than the message.
bool IsContentHeader(std::string_view name) {
    static constexpr std::string_view names[] = {
        "Allow",
        "Content-Disposition",
        "Content-Encoding",
        "Content-Language",
        "Content-Length",
        "Content-Location",
        "Content-MD5",
        "Content-Range",
        "Content-Type",
        "Expires",
        "Last-Modified",
    };
    for (std::string_view candidate : names) {
        if (EqualsOrdinalIgnoreCase(candidate, name)) return true;
    }
    return false;
}

std::string_view HttpTransportTrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::atomic<uint64_t> g_nextTransferId{1};

}  // namespace

// One request in flight, owned by whoever holds it: the sender while it is
// being prepared, then the network thread.
struct Transfer {
    uint64_t id = g_nextTransferId.fetch_add(1);
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    char error[CURL_ERROR_SIZE] = {};
    CancellationToken token;
    TaskCompletionSource<ResponsePtr> completion;

    // The answer as received so far; each status line (an interim answer, a
    // redirect) starts it afresh.
    int32_t status = 0;
    std::string version;
    std::string reason;
    bool malformed = false;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::vector<uint8_t> responseBody;

    // The request's limits (HttpTransferLimits); `tooLong` once the body passed its bound.
    bool followRedirects = true;
    size_t maxBody = 0;
    bool tooLong = false;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

namespace {

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);

    if (line.rfind("HTTP/", 0) == 0) {
        transfer.responseHeaders.clear();
        transfer.reason.clear();
        transfer.status = 0;
        const size_t space = line.find(' ');
        transfer.version =
            std::string(line.substr(5, space == std::string_view::npos ? std::string_view::npos : space - 5));
        if (space == std::string_view::npos) {
            transfer.malformed = true;
            return length;
        }
        std::string_view rest = line.substr(space + 1);
        int32_t code = 0;
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 3) {
            code = code * 10 + (rest[digits] - '0');
            ++digits;
        }
        if (digits != 3) transfer.malformed = true;
        transfer.status = code;
        if (digits < rest.size()) transfer.reason = std::string(HttpTransportTrimSpaces(rest.substr(digits)));
        return length;
    }
    if (line.empty()) return length;
    if (line.front() == ' ' || line.front() == '\t') {
        // An obsolete folded continuation of the previous header.
        if (transfer.responseHeaders.empty()) {
            transfer.malformed = true;
        } else {
            transfer.responseHeaders.back().second += " ";
            transfer.responseHeaders.back().second += HttpTransportTrimSpaces(line);
        }
        return length;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        transfer.malformed = true;
        return length;
    }
    transfer.responseHeaders.emplace_back(std::string(line.substr(0, colon)),
                                          std::string(HttpTransportTrimSpaces(line.substr(colon + 1))));
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (transfer.maxBody > 0 && length > transfer.maxBody - transfer.responseBody.size()) {
        // Less than asked for ends the transfer: nothing more is read.
        transfer.tooLong = true;
        return 0;
    }
    transfer.responseBody.insert(transfer.responseBody.end(), reinterpret_cast<uint8_t*>(data),
                                 reinterpret_cast<uint8_t*>(data) + length);
    return length;
}

void AppendHeaderLine(curl_slist*& list, const std::string& line) {
    curl_slist* extended = curl_slist_append(list, line.c_str());
    if (extended == nullptr) throw InvalidOperationException("Out of memory while preparing the request headers.");
    list = extended;
}

void HttpTransportAppendHeaders(curl_slist*& list, const HttpHeaders& headers) {
    for (const HttpHeaders::Entry& entry : headers) {
        // The transport states the length of what it sends itself.
        if (EqualsOrdinalIgnoreCase(entry.Name, "Content-Length")) continue;
        const std::string value = Join(", ", entry.Values);
        // "Name:" would tell libcurl to drop the header; "Name;" sends it empty.
        AppendHeaderLine(list, value.empty() ? entry.Name + ";" : entry.Name + ": " + value);
    }
}

void SetOption(CURL* easy, CURLoption option, long value) {
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw InvalidOperationException("The HTTP transport could not be configured.");
}
void SetOption(CURL* easy, CURLoption option, const char* value) {
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw InvalidOperationException("The HTTP transport could not be configured.");
}
void SetOption(CURL* easy, CURLoption option, void* value) {
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw InvalidOperationException("The HTTP transport could not be configured.");
}
// curl_off_t may be the same type as long, hence its own name.
void SetSizeOption(CURL* easy, CURLoption option, curl_off_t value) {
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw InvalidOperationException("The HTTP transport could not be configured.");
}

using CurlCallback = size_t (*)(char*, size_t, size_t, void*);
void SetCallback(CURL* easy, CURLoption option, CurlCallback callback) {
    if (curl_easy_setopt(easy, option, callback) != CURLE_OK)
        throw InvalidOperationException("The HTTP transport could not be configured.");
}

std::unique_ptr<Transfer> Prepare(const HttpRequestMessage& request) {
    const std::optional<Uri>& uri = request.RequestUri();
    if (!uri || !uri->IsAbsoluteUri())
        throw InvalidOperationException(
            "An invalid request URI was provided. The request URI must be an absolute URI.");
    const std::string& scheme = uri->Scheme();
    if (scheme != "http" && scheme != "https")
        throw NotSupportedException("The '" + scheme + "' scheme is not supported.");

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) throw InvalidOperationException("The HTTP transport could not be configured.");
    CURL* easy = transfer->easy;

    // Credentials in the address are not used; fragments are never sent.
    const std::string url = scheme + "://" + uri->Authority() + uri->PathAndQuery();
    SetOption(easy, CURLOPT_URL, url.c_str());
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    const HttpTransferLimits& limits = request.TransferLimits();
    transfer->followRedirects = limits.FollowRedirects;
    transfer->maxBody = limits.MaxResponseContentBytes;
    SetOption(easy, CURLOPT_FOLLOWLOCATION, limits.FollowRedirects ? 1L : 0L);
    SetOption(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A declared length past the bound is refused before its body is read.
    if (limits.MaxResponseContentBytes > 0)
        SetSizeOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxResponseContentBytes));
    SetOption(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_ERRORBUFFER, static_cast<void*>(transfer->error));
    SetCallback(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));
    SetCallback(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));

    const std::string& method = request.Method().Method();
    const std::shared_ptr<HttpContent>& content = request.Content();
    if (content) transfer->body = content->ReadAsByteArray();
    // Methods that carry a body send one (an empty one states its length as 0).
    const bool sendsBody = content || method == "POST" || method == "PUT" || method == "PATCH";
    if (method == "GET" && !sendsBody) {
        SetOption(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD" && !sendsBody) {
        SetOption(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (sendsBody) {
            SetSizeOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
            SetOption(easy, CURLOPT_POSTFIELDS,
                      transfer->body.empty() ? "" : reinterpret_cast<const char*>(transfer->body.data()));
        }
        // POST stays libcurl's own so that redirects change it as the standard says.
        if (method != "POST") SetOption(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    HttpTransportAppendHeaders(transfer->headers, request.Headers());
    if (content) HttpTransportAppendHeaders(transfer->headers, content->Headers());
    // Leave out what libcurl would add on its own.
    if (!request.Headers().Contains("Accept")) AppendHeaderLine(transfer->headers, "Accept:");
    if (sendsBody && !(content && content->Headers().Contains("Content-Type")) &&
        !request.Headers().Contains("Content-Type"))
        AppendHeaderLine(transfer->headers, "Content-Type:");
    if (!request.Headers().Contains("Expect")) AppendHeaderLine(transfer->headers, "Expect:");
    SetOption(easy, CURLOPT_HTTPHEADER, static_cast<void*>(transfer->headers));
    return transfer;
}

std::string TooLongMessage(const Transfer& transfer) {
    return "The answer's body is longer than the " + std::to_string(transfer.maxBody) + " bytes this request takes in.";
}

std::exception_ptr TransferError(const Transfer& transfer, CURLcode code) {
    if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED)
        return std::make_exception_ptr(HttpRequestException(TooLongMessage(transfer)));
    std::string message = curl_easy_strerror(code);
    if (transfer.error[0] != '\0' && message != transfer.error) message += ": " + std::string(transfer.error);
    return std::make_exception_ptr(HttpRequestException(message));
}

ResponsePtr BuildResponse(Transfer& transfer) {
    if (transfer.malformed || transfer.status < 100 || transfer.status > 999)
        throw HttpRequestException("The server returned an invalid or unrecognized response.");
    if (!transfer.followRedirects && transfer.status >= 300 && transfer.status <= 399)
        throw HttpRequestException("The server answered " + std::to_string(transfer.status) +
                                   ", a redirect, which this request does not follow.");
    auto response = std::make_shared<HttpResponseMessage>(static_cast<HttpStatusCode>(transfer.status));
    response->SetVersion(transfer.version);
    if (!transfer.reason.empty()) response->SetReasonPhrase(transfer.reason);
    auto content = std::make_shared<HttpContent>(std::move(transfer.responseBody));
    try {
        for (auto& [name, value] : transfer.responseHeaders)
            (IsContentHeader(name) ? content->Headers() : response->Headers()).Add(name, value);
    } catch (const FormatException&) {
        throw HttpRequestException("The server returned an invalid or unrecognized response.",
                                   std::current_exception());
    }
    response->SetContent(std::move(content));
    return response;
}

}  // namespace

// The engines whose network thread has started, halted when the process exits: a thread left
// running then (a TLS handshake loading the trusted authorities) meets the crypto library's own
// exit clean-up, which frees what the handshake uses. The halt is registered after libcurl has
// initialised the crypto library, so it runs before that clean-up. An engine is kept before its
// thread starts; false once the exit's halt has begun (no thread may start then).
static bool KeepUntilExit(std::weak_ptr<HttpTransport::Engine> engine);

// The network thread and its libcurl multi handle. Other threads only queue
// work and cancellations and wake it.
//
// The network thread holds the engine while it runs, so the last transport
// handle may go on that thread (from a completion that runs there).
class HttpTransport::Engine : public std::enable_shared_from_this<Engine> {
public:
    Engine() {
        InitializeCurl();
        m_multi = curl_multi_init();  // NOLINT(cppcoreguidelines-prefer-member-initializer): after InitializeCurl
        if (m_multi == nullptr) throw InvalidOperationException("The HTTP transport could not be started.");
    }
    ~Engine() {
        Stop();
        curl_multi_cleanup(m_multi);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Any thread. False once the engine has stopped.
    bool Start(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return false;
            if (!m_thread.joinable()) {
                if (!KeepUntilExit(weak_from_this())) return false;
                m_thread = std::thread([self = shared_from_this()] { self->Run(); });
            }
            m_toAdd.push_back(std::move(transfer));
        }
        curl_multi_wakeup(m_multi);
        return true;
    }

    // At the process's exit: ends the network thread and completes nothing, there or later (no
    // continuation runs during the exit: a thread pool's workers would still run one while static
    // objects are destroyed). The transfers still held or queued are left unfinished, and their
    // memory to the exit.
    void Halt() {
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_halted = true;
            thread = std::move(m_thread);
        }
        curl_multi_wakeup(m_multi);
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();
        else thread.join();
    }

    // Any thread.
    void Cancel(uint64_t id) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            m_toCancel.push_back(id);
        }
        curl_multi_wakeup(m_multi);
    }

    // Any thread, any number of callers at once; idempotent. The transfers
    // left end cancelled. The first caller takes the network thread and
    // waits for it, unless it is that thread, which ends once it returns to
    // its loop (it holds the engine until then).
    void Stop() {
        std::vector<std::unique_ptr<Transfer>> queued;
        std::thread thread;
        bool halted = false;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            halted = m_halted;
            queued.swap(m_toAdd);
            thread = std::move(m_thread);
        }
        curl_multi_wakeup(m_multi);
        if (thread.joinable()) {
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach();
            } else {
                thread.join();
            }
        }
        if (halted) {
            LeaveUnfinished(queued);
            return;
        }
        for (auto& transfer : queued) transfer->completion.TrySetCanceled(transfer->token);
    }

private:
    // After the exit's halt: nothing completes.
    static void LeaveUnfinished(std::vector<std::unique_ptr<Transfer>>& transfers) {
        for (auto& transfer : transfers) (void)transfer.release();  // NOLINT(bugprone-unused-return-value)
        transfers.clear();
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> toAdd;
            std::vector<uint64_t> toCancel;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) break;
                toAdd.swap(m_toAdd);
                toCancel.swap(m_toCancel);
            }
            for (auto& transfer : toAdd) {
                if (curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
                    transfer->completion.TrySetException(
                        std::make_exception_ptr(HttpRequestException("The request could not be started.")));
                    continue;
                }
                m_ids.emplace(transfer->id, transfer->easy);
                m_active.emplace(transfer->easy, std::move(transfer));
            }
            for (uint64_t id : toCancel) {
                auto found = m_ids.find(id);
                if (found == m_ids.end()) continue;  // already finished
                std::unique_ptr<Transfer> transfer = Remove(found->second);
                transfer->completion.TrySetCanceled(transfer->token);
            }

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const CURLcode code = message->data.result;
                std::unique_ptr<Transfer> transfer = Remove(message->easy_handle);
                Finish(*transfer, code);
            }
            curl_multi_poll(m_multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        std::vector<std::unique_ptr<Transfer>> left;
        while (!m_active.empty()) left.push_back(Remove(m_active.begin()->first));
        bool halted = false;
        {
            std::lock_guard lock(m_mutex);
            halted = m_halted;
        }
        if (halted) {
            LeaveUnfinished(left);
            return;
        }
        for (auto& transfer : left) transfer->completion.TrySetCanceled(transfer->token);
    }

    std::unique_ptr<Transfer> Remove(CURL* easy) {
        curl_multi_remove_handle(m_multi, easy);
        auto found = m_active.find(easy);
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        m_active.erase(found);
        m_ids.erase(transfer->id);
        return transfer;
    }

    // Completes outside every lock: the awaiters are posted to their own contexts.
    static void Finish(Transfer& transfer, CURLcode code) {
        if (code != CURLE_OK) {
            transfer.completion.TrySetException(TransferError(transfer, code));
            return;
        }
        try {
            transfer.completion.TrySetResult(BuildResponse(transfer));
        } catch (...) {
            transfer.completion.TrySetException(std::current_exception());
        }
    }

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_toAdd;  // guarded
    std::vector<uint64_t> m_toCancel;                // guarded
    bool m_stopping = false;                         // guarded
    bool m_halted = false;                           // guarded: by the process's exit
    std::thread m_thread;
    // Network thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_active;
    std::unordered_map<uint64_t, CURL*> m_ids;
};

namespace {

struct RunningEngines {
    std::mutex mutex;
    std::vector<std::weak_ptr<HttpTransport::Engine>> engines;  // guarded
    bool exiting = false;                                       // guarded
};

// Never destroyed: the exit handler reads it after static destruction may have begun.
RunningEngines& Running() {
    static auto* running = new RunningEngines();
    return *running;
}

void HaltRunningEngines() {
    std::vector<std::shared_ptr<HttpTransport::Engine>> engines;
    {
        std::lock_guard lock(Running().mutex);
        Running().exiting = true;
        for (const auto& weak : Running().engines)
            if (auto engine = weak.lock()) engines.push_back(std::move(engine));
        Running().engines.clear();
    }
    for (const auto& engine : engines) engine->Halt();
}

}  // namespace

static bool KeepUntilExit(std::weak_ptr<HttpTransport::Engine> engine) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(&HaltRunningEngines); });
    std::lock_guard lock(Running().mutex);
    if (Running().exiting) return false;
    auto& engines = Running().engines;
    std::erase_if(engines, [](const std::weak_ptr<HttpTransport::Engine>& weak) { return weak.expired(); });
    engines.push_back(std::move(engine));
    return true;
}

HttpTransport::HttpTransport() : m_engine(std::make_shared<Engine>()) {}

HttpTransport::~HttpTransport() { m_engine->Stop(); }

void HttpTransport::Dispose() { m_engine->Stop(); }

Task<ResponsePtr> HttpTransport::SendAsync(std::shared_ptr<HttpRequestMessage> request,
                                           CancellationToken cancellationToken) {
    // The frame keeps the engine: it may outlive this transport.
    std::shared_ptr<Engine> engine = m_engine;
    if (!request) throw ArgumentNullException("request");
    cancellationToken.ThrowIfCancellationRequested();

    std::unique_ptr<Transfer> transfer = Prepare(*request);
    transfer->token = cancellationToken;
    const uint64_t id = transfer->id;
    Task<ResponsePtr> done = transfer->completion.Task();
    if (!engine->Start(std::move(transfer))) throw ObjectDisposedException("Runtime.Net.HttpTransport");

    std::weak_ptr<Engine> weakEngine = engine;
    CancellationTokenRegistration registration = cancellationToken.Register([weakEngine, id] {
        if (auto live = weakEngine.lock()) live->Cancel(id);
    });
    co_return co_await done;
}

}  // namespace Runtime::Net
