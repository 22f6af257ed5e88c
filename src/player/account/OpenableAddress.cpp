/*
 * Decides whether an address may be opened and passes accepted ones to the opener. OpenCheckedUrl
 * logs a refused address and returns false, so the opener never sees it.
 */
#include "player/account/OpenableAddress.h"

#include "runtime/net/Uri.h"

namespace Brask::Tezra::Player::Account {

// Relative or unparsable text and an address without a host fail before the scheme is looked at.
// The loopback host must match exactly, with IPv6 in its bracketed form.
bool IsOpenableAddress(const std::string& address) {
    Runtime::Net::Uri uri("http://localhost/");
    if (!Runtime::Net::Uri::TryCreate(address, Runtime::Net::UriKind::Absolute, uri)) return false;
    if (uri.Host().empty()) return false;
    if (uri.Scheme() == "https") return true;
    if (uri.Scheme() != "http") return false;
    const std::string& host = uri.Host();
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace Brask::Tezra::Player::Account

#include "bootstrap/commons/logging/KXDebug.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::UI::Ports {

bool OpenCheckedUrl(IUrlOpener& opener, const std::string& url, const std::string& tag) {
    if (!Player::Account::IsOpenableAddress(url)) {
        Commons::Logging::KXDebug::LogWarning("{0} Not opening an address that is not https: {1}", {tag, url});
        return false;
    }
    opener.OpenURL(url);
    return true;
}

}  // namespace Brask::Tezra::UI::Ports
