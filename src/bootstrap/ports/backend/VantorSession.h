#pragma once
// What the crash diagnostics use of the backend session: the logged-in player's id. The backend
// subsystem's session manager implements it; until it is registered, crash reports carry no
// user id.

#include <optional>
#include <string>

namespace Brask::Tezra::Backend {

class IVantorSession {
public:
    virtual ~IVantorSession() = default;
    // Nothing, or the empty text, before a login.
    virtual std::optional<std::string> PlayerId() const = 0;
};

}  // namespace Brask::Tezra::Backend
