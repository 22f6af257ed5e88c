#pragma once
// The UI core as its users see it: the services of the UI root, the object
// creation under the root, and the input switch of the whole UI.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/level/LevelFwd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
enum class GUIPlayerInfoState : int32_t;
}  // namespace Brask::Tezra::Profile
namespace Brask::Tezra::Rewards {
class IGUIRewardVisualizationScreen;
}

namespace Brask::Tezra::UI {

class FullScreenPopupStack;
class IFullScreenPopupStack;
class UIInteractionLayer;
class GUIAdvisorCharacter;
class InputActivationContext;
class UICoordinator;

class IUICore {
public:
    virtual ~IUICore() = default;
    // The advisor made by Initialize (null before).
    virtual GUIAdvisorCharacter* Advisor() const = 0;
    // The current player info bar, or null.
    virtual Profile::IGUIPlayerInfo* PlayerInfo() const = 0;
    // Null before Initialize.
    virtual IFullScreenPopupStack* GetFullScreenPopupStack() const = 0;
    virtual const std::shared_ptr<UICoordinator>& Coordinator() const = 0;
    virtual Rewards::IGUIRewardVisualizationScreen* GetOrSpawnRewardVisualizationScreen() = 0;
    virtual void CreatePlayerInfo(Profile::GUIPlayerInfoState state, std::shared_ptr<UIInteractionLayer> layer) = 0;
    virtual void ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                   std::function<void()> animationCompleteCallback, bool isArena,
                                   bool animateProgress) = 0;
    virtual Runtime::Task<void> ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                                       bool isArena) = 0;
    virtual bool IsLoadingScreenShowing() const = 0;
    virtual void DestroyPlayerInfo() = 0;
};

class IUIObjectCreator {
public:
    virtual ~IUIObjectCreator() = default;
    // UI::Create of T under the UI root.
    template <class T>
    T* CreateInUiRoot() {
        return UI::Create<T>(RootTransform());
    }

protected:
    virtual Engine::Transform* RootTransform() const = 0;
};

class IUIInteractionProvider {
public:
    virtual ~IUIInteractionProvider() = default;
    // Switches the UI's input off until the context is disposed (by
    // RestoreUserInput, Dispose or its destruction). Contexts nest.
    virtual std::unique_ptr<InputActivationContext> DisableUserInput() = 0;
    virtual void RestoreUserInput(InputActivationContext& context) = 0;
    virtual bool IsGUIInteractionOn() const = 0;
};

}  // namespace Brask::Tezra::UI
