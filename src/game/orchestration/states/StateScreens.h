#pragma once
// The UI core's screens as the game states use them. Screens() answers the
// one in the service locator (the composition root binds OverUICore; a test
// puts its own there), else one over the UI core in the service locator, else
// null: without a UI there is no screen to show, and the states go on at once.
//
// Main thread only.

#include <functional>
#include <memory>

#include "bootstrap/ports/level/LevelFwd.h"

#include <cstdint>

namespace Brask::Tezra::UI {
class UICore;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Profile {
enum class GUIPlayerInfoState : int32_t;
}

namespace Brask::Tezra::GameStates {

class IStateScreens {
public:
    virtual ~IStateScreens() = default;
    // Without a chapter, not the arena's, with the progress animated;
    // `onShown` once it is in.
    virtual void ShowLoadingScreen(std::function<void()> onShown) = 0;
    // A run's loading screen: the chapter's (none for the plain one), the arena's variant when asked.
    virtual void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapter, bool isArena,
                                      std::function<void()> onShown) = 0;
    virtual void HideLoadingScreen(std::function<void()> onHidden) = 0;
    virtual bool IsLoadingScreenShowing() const = 0;
    virtual void DestroyPlayerInfo() = 0;
    virtual void DestroyPreLevelPopup() = 0;
    // Nothing when the layer is not on the coordinator's stack.
    virtual void PopLayer(const UI::UIInteractionLayer* layer) = 0;
    virtual void GarbageCollectLowEndDevice() = 0;

    static std::shared_ptr<IStateScreens> Screens();
    // The screens of the UI core; ArgumentNullException without one.
    static std::shared_ptr<IStateScreens> OverUICore(std::shared_ptr<UI::UICore> core);
};

// A lobby state's player info bar: creating shows the located UI core's bar in `state` over the
// given layer, destroying goes through Screens(); each does nothing when there is no UI.
std::function<void(std::shared_ptr<UI::UIInteractionLayer>)> PlayerInfoCreator(Profile::GUIPlayerInfoState state);
std::function<void()> PlayerInfoDestroyer();

}  // namespace Brask::Tezra::GameStates
