#pragma once
// Unexpected errors fail tests.
//
// Every test program's main (TestMain.cpp) collects, for the test that runs,
// each error line and each exception that is logged: the engine log's errors,
// asserts and exceptions (Engine::Debug, so what the frame loop catches from a
// component, a routine or an event handler), and what reaches the runtime's
// unhandled-task logger (a faulted fire-and-forget task, an exception escaping
// work on the pool or the main-thread dispatcher, an unobserved faulted task).
// Each is still written to standard error as before. At the end of the test,
// every one that no ExpectLoggedErrors covered fails the test, and the failure
// lists them.
//
// A test that means to cause an error logs it inside the scope of an
// ExpectLoggedErrors:
//
//     TestSupport::ExpectLoggedErrors expected;              // any error
//     TestSupport::ExpectLoggedErrors expected("not found"); // errors containing "not found"
//
// While one exists (on any thread's behalf), an error it covers is expected;
// the others still count. A test's own capture of the engine log (a sink it
// installs) sees what it captures instead of this collector, except the
// engine fixture's LogCapture, which passes errors on.
//
// Threads: everything here may be used from any thread.

#include <cstddef>
#include <string>
#include <vector>

namespace TestSupport {

class ExpectLoggedErrors {
public:
    // Covers every error logged while it exists.
    ExpectLoggedErrors();
    // Covers errors whose text contains `part`.
    explicit ExpectLoggedErrors(std::string part);
    ~ExpectLoggedErrors();
    ExpectLoggedErrors(const ExpectLoggedErrors&) = delete;
    ExpectLoggedErrors& operator=(const ExpectLoggedErrors&) = delete;

    // How many errors it covered so far.
    std::size_t Count() const;

private:
    int m_id;
};

// Records one logged error of the running test: expected when an
// ExpectLoggedErrors covers it, else unexpected. `kind` names its source
// ("Error", "Exception", "Unhandled task exception", ...).
void ReportLoggedError(const std::string& kind, const std::string& text);

// The unexpected errors of the running test so far, as "kind: text".
std::vector<std::string> UnexpectedLoggedErrors();

// Forgets the running test's unexpected errors and answers them (for a test of
// this collector).
std::vector<std::string> TakeUnexpectedLoggedErrors();

}  // namespace TestSupport
