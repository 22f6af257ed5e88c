#pragma once
// The UI core as its users see it: the services of the UI root, the object
// creation under the root, and the input switch of the whole UI.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::UI {

class FullScreenPopupStack;
class IFullScreenPopupStack;
class InputActivationContext;
class UICoordinator;

class IUICore {
public:
    virtual ~IUICore() = default;
    // Null before Initialize.
    virtual IFullScreenPopupStack* GetFullScreenPopupStack() const = 0;
    virtual const std::shared_ptr<UICoordinator>& Coordinator() const = 0;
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
