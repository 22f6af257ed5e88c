/*
 * Turns an accepted link into a list of named parameters that callers query by key. The launch
 * link and later activations take the same path through OnDeepLinkActivated, and each accepted
 * link replaces the whole list.
 */
#include "bootstrap/deeplinks/DeepLinkService.h"

#include "bootstrap/ports/engine/ApplicationDeepLinks.h"
#include "runtime/text/StringUtil.h"
#include "runtime/text/Url.h"

namespace Brask::Tezra::Bootstrap {

void DeepLinkService::Initialize() {
    // The callback captures a bare this pointer, so the subscription must not outlive the service.
    m_deepLinkActivated = Engine::ApplicationDeepLinks::DeepLinkActivated().Subscribe(
        [this](const std::string& url) { OnDeepLinkActivated(url); });
    const std::string launchUrl = Engine::ApplicationDeepLinks::AbsoluteURL();
    if (!launchUrl.empty()) OnDeepLinkActivated(launchUrl);
}

bool DeepLinkService::HasEventParameters(std::string_view url) {
    const size_t question = url.find('?');
    // The subtraction cannot wrap, because a found '?' means the text is not empty.
    return question != std::string_view::npos && question != url.size() - 1;
}

void DeepLinkService::OnDeepLinkActivated(const std::string& url) {
    if (url.find(HOST) == std::string::npos || !HasEventParameters(url)) return;
    const size_t start = url.find('?') + 1;
    const size_t end = url.find('?', start);
    const std::string_view query =
        std::string_view(url).substr(start, end == std::string::npos ? std::string::npos : end - start);
    m_uriNameValueCollection = ParseQuery(query);
}

std::optional<std::string> DeepLinkService::GetKeyValue(std::string_view key) const {
    if (!m_uriNameValueCollection) return std::string();
    for (const Parameter& parameter : *m_uriNameValueCollection) {
        if (Runtime::EqualsOrdinalIgnoreCase(parameter.name, key)) return Runtime::Join(",", parameter.values);
    }
    return std::nullopt;
}

DeepLinkService::NameValueCollection DeepLinkService::ParseQuery(std::string_view query) {
    NameValueCollection collection;
    for (auto& [name, value] : Runtime::ParseQueryString(query)) {
        Parameter* existing = nullptr;
        // Repeated names gather under the first spelling: "a=1&A=2" gives one parameter "a" with
        // the values 1 and 2, which GetKeyValue reads as "1,2".
        for (Parameter& parameter : collection) {
            if (Runtime::EqualsOrdinalIgnoreCase(parameter.name, name)) {
                existing = &parameter;
                break;
            }
        }
        if (existing == nullptr) {
            collection.push_back({std::move(name), {}});
            // The pointer is taken after push_back, since growth may move the elements.
            existing = &collection.back();
        }
        existing->values.push_back(std::move(value));
    }
    return collection;
}

}  // namespace Brask::Tezra::Bootstrap
