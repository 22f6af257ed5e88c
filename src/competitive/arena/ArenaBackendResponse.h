/*
 * Holds the outcome of a call as a success flag, an answer and an optional error, all set together
 * by whichever constructor is used.
 */
#pragma once
// The result of an arena backend call: the answer, or the server's error.

#include <optional>
#include <utility>

#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Competitive::Arena {

template <class T>
class ArenaBackendResponse {
public:
    explicit ArenaBackendResponse(T response) : m_response(std::move(response)), m_isSuccessful(true) {}
    // Value-initializes the answer, so T needs a default constructor. Response() then reads as
    // false for bool, which makes IsSuccessful() the test to do first.
    explicit ArenaBackendResponse(Online::DetailedErrorResponse error)
        : m_response{}, m_error(std::move(error)), m_isSuccessful(false) {}

    const T& Response() const { return m_response; }
    const std::optional<Online::DetailedErrorResponse>& Error() const { return m_error; }
    bool IsSuccessful() const { return m_isSuccessful; }

private:
    T m_response;
    std::optional<Online::DetailedErrorResponse> m_error;
    bool m_isSuccessful;
};

}  // namespace Brask::Tezra::Competitive::Arena
