#pragma once
// The player id that crash reports carry: the logged-in player's id turned into a GUID (the id
// itself when it is one, else a GUID made from its MD5 digest), so reports never hold the raw id.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

namespace Brask::Tezra::Backend {
class IVantorSession;
}

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

class AnonymisedPlayerIdProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Backend::IVantorSession>>;

    // `sessionManager` may be null while no backend session service exists.
    explicit AnonymisedPlayerIdProvider(std::shared_ptr<Backend::IVantorSession> sessionManager);

    // The hyphenated GUID text; the empty text when no player is logged in.
    std::string Get() const;

private:
    std::shared_ptr<Backend::IVantorSession> _sessionManager;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
