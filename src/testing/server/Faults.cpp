/*
 * Turns a Fault into an interceptor on the loopback server, which either builds an answer itself
 * or runs the endpoint and alters what it returned. The interceptor and the returned FaultHits
 * share one counter: a limited fault reads it to know when to step aside, and a test reads it to
 * see how often the fault struck.
 */
#include "testing/server/Faults.h"

#include <atomic>

namespace Brask::Tezra::Testing::Server {

namespace {

// Held "for ever": the server's stop or GoAway ends it.
constexpr std::chrono::milliseconds HeldOpen = std::chrono::hours(1);

}  // namespace

// Atomic because a test may read the count while a server thread raises it.
struct FaultHits::State {
    std::atomic<int> Hits{0};
};

int FaultHits::Count() const { return m_state ? m_state->Hits.load() : 0; }

std::string Fault::Name() const {
    switch (Kind) {
        case FaultKind::NoAnswer:
            return "no answer";
        case FaultKind::ResetMidAnswer:
            return "reset mid-answer";
        case FaultKind::SlowAnswer:
            return "answer after " + std::to_string(Delay.count()) + " ms";
        case FaultKind::Status:
            return std::to_string(StatusCode) +
                   (RetryAfterSeconds ? " retry-after " + std::to_string(*RetryAfterSeconds) : std::string());
        case FaultKind::TruncatedBody:
            return "truncated body";
        case FaultKind::MalformedBody:
            return "malformed body";
        case FaultKind::OtherBody:
            return "another endpoint's body";
        case FaultKind::Redirect:
            return std::to_string(StatusCode) + " to another host";
        case FaultKind::OversizedBody:
            return "body of " + std::to_string(Size) + " bytes";
    }
    return "fault";
}

FaultHits FaultInjector::Inject(LoopbackHttpServer& server, const std::string& line, Fault fault) {
    FaultHits hits;
    hits.m_state = std::make_shared<FaultHits::State>();
    auto state = hits.m_state;
    // The lambda keeps a bare pointer to the server that stores it, but shares ownership of the
    // counter, so the caller may drop its FaultHits early or keep it after the interceptor is
    // gone.
    LoopbackHttpServer* http = &server;
    server.Intercept(line, [http, state, fault](const HttpRequest& request) -> std::optional<HttpAnswer> {
        // With Times 2, the requests that find 0 and 1 hits are met; the third finds 2 and gets
        // nullopt, which makes Handle try its next key and then the endpoint. Times 0 never
        // strikes.
        if (fault.Times >= 0 && state->Hits.load() >= fault.Times) return std::nullopt;
        ++state->Hits;
        HttpAnswer answer;
        switch (fault.Kind) {
            case FaultKind::NoAnswer:
                answer.Hold = HeldOpen;
                answer.CutAfter = 0;
                return answer;
            case FaultKind::ResetMidAnswer:
                // Handle already holds the server's m_mutex here and EndpointAnswer locks it again
                // on the same thread, so this call depends on that mutex being recursive.
                answer = http->EndpointAnswer(request);
                // The server still announces the full body size: a 101-byte body stops after 50
                // bytes and the client sees a broken transfer.
                answer.CutAfter = answer.Body.size() / 2;
                answer.ResetAtCut = true;
                return answer;
            case FaultKind::SlowAnswer:
                answer = http->EndpointAnswer(request);
                answer.Hold = fault.Delay;
                return answer;
            case FaultKind::Status:
                answer.Status = fault.StatusCode;
                answer.Body = R"({"message":"fault )" + std::to_string(fault.StatusCode) + R"("})";
                if (fault.RetryAfterSeconds)
                    answer.Headers.emplace_back("Retry-After", std::to_string(*fault.RetryAfterSeconds));
                return answer;
            case FaultKind::TruncatedBody:
                answer = http->EndpointAnswer(request);
                // Shortened before the server measures it, unlike a cut: 101 bytes become a
                // complete 50-byte answer, so only reading the content reveals the loss.
                answer.Body.resize(answer.Body.size() / 2);
                return answer;
            case FaultKind::MalformedBody:
                answer = http->EndpointAnswer(request);
                answer.Body = "{\"Items\": [ <html>not a document";
                return answer;
            case FaultKind::OtherBody:
                answer = http->EndpointAnswer(request);
                answer.Body = fault.Body;
                return answer;
            case FaultKind::Redirect:
                answer.Status = fault.StatusCode;
                answer.Body = "{}";
                answer.Headers.emplace_back("Location", fault.Body);
                return answer;
            case FaultKind::OversizedBody:
                answer = http->EndpointAnswer(request);
                // Padding only lengthens: 300 bytes with Size 1000 gain 700 spaces, while a longer
                // body stays as it is. Without the comparison the unsigned subtraction would wrap.
                if (answer.Body.size() < fault.Size) answer.Body.append(fault.Size - answer.Body.size(), ' ');
                return answer;
        }
        return std::nullopt;
    });
    return hits;
}

}  // namespace Brask::Tezra::Testing::Server
