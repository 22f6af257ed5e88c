#pragma once
// Checks of the code's own invariants and threading contracts.
//
// TEZRA_CHECK(condition, message): `condition` is an invariant of this code,
// not an outcome that callers or outside input can bring about. A broken one is
// a bug: where checks are on, the program stops with the file, the line, the
// condition and `message` on standard error; where they are off (release
// builds), the first failure of each check is written to standard error once
// and the code goes on. Errors that callers are meant to see are exceptions,
// never checks.
//
// TEZRA_CHECK_MAIN_THREAD(): the calling function is main thread only (the
// thread of Runtime::MainThreadDispatcher). Where checks are on, a call from
// another thread stops the program with a message that names the function and
// says how to post the work to the main thread; where they are off it compiles
// to nothing. TEZRA_CHECK_MAIN_THREAD_FOR(name) names another function: a
// helper that takes its caller's __PRETTY_FUNCTION__ names the entry point.
//
// Checks are on unless NDEBUG is defined, so the everyday build, the test
// programs and the sanitizer builds have them; TEZRA_CHECKS=0 or 1 forces the
// choice.

#include <atomic>
#include <string_view>

#if !defined(TEZRA_CHECKS)
#if defined(NDEBUG)
#define TEZRA_CHECKS 0
#else
#define TEZRA_CHECKS 1
#endif
#endif

namespace Runtime::Detail {

[[noreturn]] void CheckFailed(const char* file, int line, const char* condition, std::string_view message) noexcept;
// Writes the failure once per `reported` flag and returns.
void CheckFailedOnce(std::atomic<bool>& reported, const char* file, int line, const char* condition,
                     std::string_view message) noexcept;
// Stops the program when the calling thread is not the main thread.
void CheckMainThread(const char* function) noexcept;

}  // namespace Runtime::Detail

#if TEZRA_CHECKS
#define TEZRA_CHECK(condition, message)                                                              \
    do {                                                                                             \
        if (!(condition)) ::Runtime::Detail::CheckFailed(__FILE__, __LINE__, #condition, (message)); \
    } while (false)
#define TEZRA_CHECK_MAIN_THREAD_FOR(function) ::Runtime::Detail::CheckMainThread(function)
#else
#define TEZRA_CHECK(condition, message)                                                                        \
    do {                                                                                                       \
        if (!(condition)) {                                                                                    \
            static std::atomic<bool> tezraCheckReported{false};                                                \
            ::Runtime::Detail::CheckFailedOnce(tezraCheckReported, __FILE__, __LINE__, #condition, (message)); \
        }                                                                                                      \
    } while (false)
#define TEZRA_CHECK_MAIN_THREAD_FOR(function) ((void)0)
#endif
#define TEZRA_CHECK_MAIN_THREAD() TEZRA_CHECK_MAIN_THREAD_FOR(__PRETTY_FUNCTION__)
