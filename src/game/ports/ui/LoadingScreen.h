#pragma once
// The loading screen as the application root shows it. The UI core owns the
// screen; until it offers this the root reaches it through this interface in
// the service locator.

#include <functional>

namespace Brask::Tezra::UI {

class ILoadingScreenPresenter {
public:
    virtual ~ILoadingScreenPresenter() = default;
    // Shows the loading screen without a chapter; `onShown` runs once its show
    // animation has completed (at once when not animated).
    virtual void ShowLoadingScreen(bool arenaVariant, bool animated, std::function<void()> onShown) = 0;
};

}  // namespace Brask::Tezra::UI
