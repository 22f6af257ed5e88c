#pragma once
// The start screen's news launcher: each launch reads its services from the service locator (the
// tuning, the connectivity check, the advisor) and shows the news popup from its template on the
// UI core's popup stack. Put in the service locator by the game's lifetime scope.
//
// Main thread only.

#include <functional>

#include "platform/news/GUIBraskNewsButton.h"

namespace Brask::Tezra::Bootstrap {

// Shows the news popup from its template; `onExited` runs once when it has exited, or at once
// (with an error logged) when it cannot be shown.
void ShowBraskNewsPopup(News::NewsEntryPoint entryPoint, bool mainMenuPromo, std::function<void()> onExited);

class LocatedBraskNewsLauncher final : public News::IBraskNewsPopupLauncher {
public:
    void Launch(std::shared_ptr<UI::AsyncOperation> operation, News::NewsEntryPoint entryPoint,
                Engine::Transform* transform) override;
};

}  // namespace Brask::Tezra::Bootstrap
