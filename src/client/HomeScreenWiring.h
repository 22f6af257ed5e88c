#pragma once
// The home screen's ports that the composition root binds: its gacha button opens the gacha shop
// popup through the rewards' launcher, made from the container at each opening.
//
// Main thread only.

#include <functional>
#include <memory>

#include "social/ports/platform_screens/GachaPopupLauncher.h"

namespace Brask::Tezra::Gacha::UI {
class GachasPopupLauncher;
}
namespace Runtime::DI {
class IContainerBuilder;
}

namespace Brask::Tezra::Bootstrap {

class HomeGachaPopupLauncher final : public Social::PlatformScreens::IGachaPopupLauncher {
public:
    using LauncherSource = std::function<std::shared_ptr<Gacha::UI::GachasPopupLauncher>()>;
    explicit HomeGachaPopupLauncher(LauncherSource launcher) : m_launcher(std::move(launcher)) {}
    // The launcher's popup has no exit event of its own to hold back, so the flag changes nothing.
    // Without a launcher the error is logged and the task completes.
    Runtime::Task<void> ShowPopupAsync(bool triggerExitEvent) override;

private:
    LauncherSource m_launcher;
};

void InstallHomeScreenPorts(Runtime::DI::IContainerBuilder& builder);

}  // namespace Brask::Tezra::Bootstrap
