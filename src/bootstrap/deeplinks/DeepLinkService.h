#pragma once
// DeepLinkService: the query parameters of the last live-operations link the
// application was opened or activated through. The start screen's actions
// read them to open the named event popup or feature, and set IsUsed once
// they have acted, so that one link is acted on once.
//
// A link counts when it contains "liveopscard?" and its first '?' is not its
// last character; its parameters are the query between its first and second
// '?' (names and values form-decoded). A link that does not count leaves the
// previous parameters in place. Names match ignoring ASCII case, and a name
// given several times reads as its values joined by ",". The link only
// supplies texts: nothing it says is run or opened here.
//
// One instance for the application (a container singleton). Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Event.h"

namespace Brask::Tezra::Bootstrap {

class DeepLinkService {
public:
    static constexpr std::string_view HOST = "liveopscard?";

    // Listens for links that activate the application and, when it was
    // launched through one, takes that link at once. A second call replaces
    // the first one's subscription.
    void Initialize();

    void OnDeepLinkActivated(const std::string& url);
    // True when the URL holds a '?' that is not its last character.
    static bool HasEventParameters(std::string_view url);
    // Before any link was taken: the empty text. After: the key's value, or
    // none when the link did not name the key.
    std::optional<std::string> GetKeyValue(std::string_view key) const;

    bool IsUsed() const noexcept { return m_isUsed; }
    void SetIsUsed(bool value) noexcept { m_isUsed = value; }

private:
    struct Parameter {
        std::string name;
        std::vector<std::string> values;
    };
    using NameValueCollection = std::vector<Parameter>;

    static NameValueCollection ParseQuery(std::string_view query);

    std::optional<NameValueCollection> m_uriNameValueCollection;
    bool m_isUsed = false;
    Runtime::Connection m_deepLinkActivated;
};

}  // namespace Brask::Tezra::Bootstrap
