#pragma once
// The force-update check of start-up: the app configuration's switch "TweakData" /
// "IsCurrentVersionDisabled" true shows the force-update popup, and start-up then goes no
// further (the popup does not close). No version numbers are compared.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Player {
class IAppConfigSource;
}
namespace Brask::Tezra::UI {
class IForceUpdatePopup;
}

namespace Brask::Tezra::Commons::Vantor {

class ForceUpdateController {
public:
    using Dependencies = std::tuple<std::shared_ptr<Player::IAppConfigSource>, std::shared_ptr<UI::IForceUpdatePopup>>;

    ForceUpdateController(std::shared_ptr<Player::IAppConfigSource> appConfigSource,
                          std::shared_ptr<UI::IForceUpdatePopup> popup);

    // Completes when the check is over; never while the popup stands. A configuration text that
    // is not JSON faults the task.
    Runtime::Task<void> ForceUpdateCheckAsync();

    // The app configuration's switch: false when "TweakData" or its member is absent or not a
    // boolean; throws on a text that is not JSON.
    static bool IsCurrentVersionDisabled(const std::string& configuration);

private:
    std::shared_ptr<Player::IAppConfigSource> m_appConfigSource;
    std::shared_ptr<UI::IForceUpdatePopup> m_popup;
};

}  // namespace Brask::Tezra::Commons::Vantor
