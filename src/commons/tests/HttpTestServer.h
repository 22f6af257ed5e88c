#pragma once
// A loopback HTTP(S) server for the HTTP tests: listens on 127.0.0.1 on a
// port the system picks, answers every request through one handler, records
// what it received, and stops when it goes. Requests to a held path wait
// until the test releases them, so a test can cancel or time out a request
// that is known to be in flight without sleeping.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brask::Commons::Testing {

struct LoopbackRequest {
    std::string Method;
    std::string Path;
    // Path and query as sent.
    std::string Target;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;

    // Every value of the header, in order; names compare ignoring case.
    std::vector<std::string> HeaderValues(std::string_view name) const;
    // The first value, or "".
    std::string Header(std::string_view name) const;
};

struct LoopbackResponse {
    int Status = 200;
    std::string Body;
    // Left out when empty.
    std::string ContentType;
    std::vector<std::pair<std::string, std::string>> Headers;
};

class LoopbackServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;
    enum class Security { Plain, SelfSignedTls };

    explicit LoopbackServer(Handler handler, Security security = Security::Plain);
    // Releases held requests, stops and joins.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" (https for the TLS server).
    std::string BaseUrl() const;

    // Requests to `path` wait, unanswered, until Release().
    void Hold(std::string path);
    void Release();
    // Waits until `count` requests are waiting on a hold; false if they never come.
    bool WaitUntilHeld(size_t count = 1);

    std::vector<LoopbackRequest> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Brask::Commons::Testing
