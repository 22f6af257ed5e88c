#pragma once
// Faults a test puts on the tests' HTTP server, per endpoint line ("POST /game/1/seasonpass/claim/all",
// matched as an interceptor is) or for every request ("*"), the way real servers and networks fail:
//
// - NoAnswer: the connection is taken and held open, nothing is sent; the server's stop or GoAway
//   closes it, still without a byte;
// - ResetMidAnswer: the endpoint's answer is sent in part, then the connection is reset (a TCP reset);
// - SlowAnswer: the endpoint's answer, after `Delay`;
// - Status: an error answer (`StatusCode`: 500, 502, 503, 429...) with a "Retry-After" of
//   `RetryAfterSeconds` when set;
// - TruncatedBody: a whole 200 answer whose body is the first half of the endpoint's;
// - MalformedBody: a 200 answer whose body reads as no document;
// - OtherBody: a 200 answer with `Body` (another endpoint's answer);
// - Redirect: a `StatusCode` (302, or any 3xx) answer whose "Location" is `Body`, the address of
//   another host;
// - OversizedBody: the endpoint's answer with its body padded with spaces to `Size` bytes (still
//   the same document, only longer).
//
// NoAnswer, Status and Redirect answer in the endpoint's place (it never runs); the others answer
// from what the endpoint answered, so its effect on the server's state has happened (the answer is
// lost).
//
// A fault meets the first `Times` requests it matches (all while negative), then lets the endpoint
// answer. Held and slow answers wait outside the server's handler lock: other requests go on.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "testing/server/LoopbackHttpServer.h"

namespace Brask::Tezra::Testing::Server {

enum class FaultKind {
    NoAnswer,
    ResetMidAnswer,
    SlowAnswer,
    Status,
    TruncatedBody,
    MalformedBody,
    OtherBody,
    Redirect,
    OversizedBody
};

struct Fault {
    FaultKind Kind = FaultKind::Status;
    int StatusCode = 500;
    std::optional<int> RetryAfterSeconds{};
    std::chrono::milliseconds Delay{0};
    std::string Body{};
    int Times = -1;
    size_t Size = 0;

    static Fault NoAnswer() { return {FaultKind::NoAnswer}; }
    static Fault ResetMidAnswer() { return {FaultKind::ResetMidAnswer}; }
    static Fault SlowAnswer(std::chrono::milliseconds delay) { return {FaultKind::SlowAnswer, 200, {}, delay}; }
    static Fault Answering(int status, std::optional<int> retryAfterSeconds = std::nullopt) {
        return {FaultKind::Status, status, retryAfterSeconds};
    }
    static Fault TruncatedBody() { return {FaultKind::TruncatedBody}; }
    static Fault MalformedBody() { return {FaultKind::MalformedBody}; }
    static Fault OtherBody(std::string body) { return {FaultKind::OtherBody, 200, {}, {}, std::move(body)}; }
    static Fault Redirect(std::string location, int status = 302) {
        return {FaultKind::Redirect, status, {}, {}, std::move(location)};
    }
    static Fault OversizedBody(size_t size) { return {FaultKind::OversizedBody, 200, {}, {}, {}, -1, size}; }
    Fault& For(int times) {
        Times = times;
        return *this;
    }
    // "500 retry-after 2", "no answer"...: a table row's name.
    std::string Name() const;
};

// How many requests a fault has met.
class FaultHits {
public:
    int Count() const;

private:
    friend class FaultInjector;
    struct State;
    std::shared_ptr<State> m_state;
};

class FaultInjector {
public:
    // Puts `fault` before the endpoints of `line` on `server`, in place of any interceptor there.
    static FaultHits Inject(LoopbackHttpServer& server, const std::string& line, Fault fault);
    static void Clear(LoopbackHttpServer& server, const std::string& line) { server.Intercept(line, nullptr); }
};

}  // namespace Brask::Tezra::Testing::Server
