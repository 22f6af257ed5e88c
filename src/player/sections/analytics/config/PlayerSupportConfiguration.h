#pragma once
// The player support's section of the master configuration (key "PlayerSupportConfiguration"):
// whether support is on and what the support service's install is given. Every member is unset
// by default.

#include <optional>
#include <string>

namespace Brask::Tezra::Analytics {

struct PlayerSupportConfiguration {
    // Support is enabled only when true.
    bool ActivateHelpShift = false;
    std::optional<std::string> DomainName;
    // The install's app id.
    std::optional<std::string> AndroidAppId;
    std::optional<std::string> IosAppId;
    std::optional<std::string> ReportArticleId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActivateHelpShift", s.ActivateHelpShift);
        v("DomainName", s.DomainName);
        v("AndroidAppId", s.AndroidAppId);
        v("IosAppId", s.IosAppId);
        v("ReportArticleId", s.ReportArticleId);
    }
};

}  // namespace Brask::Tezra::Analytics
