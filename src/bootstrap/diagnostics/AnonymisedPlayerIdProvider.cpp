#include "bootstrap/diagnostics/AnonymisedPlayerIdProvider.h"

#include "bootstrap/ports/backend/VantorSession.h"
#include "commons/system/StringExtensions.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes {

AnonymisedPlayerIdProvider::AnonymisedPlayerIdProvider(std::shared_ptr<Backend::IVantorSession> sessionManager)
    : _sessionManager(std::move(sessionManager)) {}

std::string AnonymisedPlayerIdProvider::Get() const {
    if (!_sessionManager) return {};
    const auto playerId = _sessionManager->PlayerId();
    // The empty id would hash to the empty GUID, which names no one.
    if (!playerId || playerId->empty()) return {};
    return Brask::Commons::System::StringExtensions::AsGuid(*playerId).ToString();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes
