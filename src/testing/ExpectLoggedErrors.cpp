/*
 * Keeps one process-wide table of live expectations and a list of errors that matched none, all
 * behind a single mutex. A constructor registers an entry under a fresh id and the destructor
 * erases it. Each reported error is either counted on one entry or appended to the list, which
 * callers copy or empty.
 */
#include "testing/ExpectLoggedErrors.h"

#include <map>
#include <mutex>
#include <utility>

namespace TestSupport {
namespace {

struct Expectation {
    std::string part;
    std::size_t count = 0;
};

struct State {
    std::mutex mutex;
    int nextId = 1;
    std::map<int, Expectation> expectations;  // in creation order
    std::vector<std::string> unexpected;
};

State& Instance() {
    // Never destroyed: a pool worker may still log during static teardown.
    static auto* state = new State();
    return *state;
}

}  // namespace

ExpectLoggedErrors::ExpectLoggedErrors() : ExpectLoggedErrors(std::string()) {}

ExpectLoggedErrors::ExpectLoggedErrors(std::string part) {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    m_id = state.nextId++;
    state.expectations.emplace(m_id, Expectation{std::move(part), 0});
}

ExpectLoggedErrors::~ExpectLoggedErrors() {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    state.expectations.erase(m_id);
}

std::size_t ExpectLoggedErrors::Count() const {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    auto found = state.expectations.find(m_id);
    return found == state.expectations.end() ? 0 : found->second.count;
}

void ReportLoggedError(const std::string& kind, const std::string& text) {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    // The oldest match takes the error and ends the search, so overlapping expectations never both
    // count it: with a catch-all created before one for "not found", the text "x not found" raises
    // only the catch-all's count.
    for (auto& [id, expectation] : state.expectations) {
        if (expectation.part.empty() || text.find(expectation.part) != std::string::npos) {
            ++expectation.count;
            return;
        }
    }
    state.unexpected.push_back(kind + ": " + text);
}

std::vector<std::string> UnexpectedLoggedErrors() {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    return state.unexpected;
}

std::vector<std::string> TakeUnexpectedLoggedErrors() {
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    // Reading and emptying happen under one lock, so an error reported meanwhile lands in the next
    // list instead of being lost.
    return std::exchange(state.unexpected, {});
}

}  // namespace TestSupport
