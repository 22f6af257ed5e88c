/*
 * Launches the news popup with services taken from the service locator. Launch bundles them, with
 * ShowBraskNewsPopup as the function that opens the popup, and leaves the decisions to
 * BraskNewsPopupLauncher.
 */
#include "client/NewsWiring.h"

#include <functional>
#include <memory>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "platform_screens/news/BraskNews.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Bootstrap {

// Uses up onExited in one of two ways: it is called at once when no popup came up, or handed to
// the popup's Exited event. It is called unchecked on failure, so it must not be empty.
void ShowBraskNewsPopup(News::NewsEntryPoint entryPoint, bool mainMenuPromo, std::function<void()> onExited) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    using Popup = PlatformScreens::News::GUIBraskNewsPopup;
    Popup* popup = stack != nullptr ? stack->ShowTemplate<Popup>(Popup::TEMPLATE, std::make_shared<Popup::InitContext>(
                                                                                      entryPoint, mainMenuPromo))
                                    : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError("[BraskNewsPopupLauncher] The news popup could not be shown.");
        // Without this call, a caller waiting for the popup's exit would wait for one that never
        // opened.
        onExited();
        return;
    }
    popup->Exited.Add(std::move(onExited), true);
}

void LocatedBraskNewsLauncher::Launch(std::shared_ptr<UI::AsyncOperation> operation, News::NewsEntryPoint entryPoint,
                                      Engine::Transform* transform) {
    PlatformScreens::News::BraskNewsLaunchServices services;
    // Located when the launcher asks, not when the bundle is made; the result is null without a
    // game data provider.
    services.TweakData = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        return gameData ? gameData->TweakData() : nullptr;
    };
    services.Internet = ::ServiceLocator<Platform::IInternetRetryPrompt>::Service();
    services.Advisor = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
    services.ShowPopup = ShowBraskNewsPopup;
    // The launcher is a temporary, gone once this statement ends, so work that outlasts Launch
    // must not refer to it.
    PlatformScreens::News::BraskNewsPopupLauncher(std::move(services))
        .Launch(std::move(operation), entryPoint, transform);
}

}  // namespace Brask::Tezra::Bootstrap
