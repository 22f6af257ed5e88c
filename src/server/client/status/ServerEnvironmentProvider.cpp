/*
 * Reads the environment name from the URL settings at each call and turns to the stored name when
 * that read throws; no result is kept, so the answer can change once the settings become readable.
 */
#include "server/client/status/ServerEnvironmentProvider.h"

#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "runtime/Exception.h"
#include "server/ports/player/UrlEnvironment.h"

namespace Brask::Tezra::Online {

ServerEnvironmentProvider::ServerEnvironmentProvider(
    std::shared_ptr<Player::IUrlEnvironmentSource> urlEnvironment,
    std::shared_ptr<Bootstrap::Environments::IEnvironmentDataStorage> environmentDataStorage)
    : m_urlEnvironment(std::move(urlEnvironment)), m_environmentDataStorage(std::move(environmentDataStorage)) {
    // Both sources are required here, so Get uses them without a null test.
    if (!m_urlEnvironment) throw Runtime::ArgumentNullException("urlEnvironment");
    if (!m_environmentDataStorage) throw Runtime::ArgumentNullException("environmentDataStorage");
}

std::string ServerEnvironmentProvider::Get() {
    try {
        return m_urlEnvironment->GetUrlEnvironment();
    } catch (...) {
        return m_environmentDataStorage->GetEnvironment();
    }
}

}  // namespace Brask::Tezra::Online
