#pragma once
// What the run deck uses of the saga map's new-thing intro popup, a title and three illustrated
// steps with an OK button. The saga map builds the popup; until it does nothing serves the views and
// the rule-breaking description popup cannot be made. Declared here in the owner's namespace.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Saga {

class INewThingIntroPopupView {
public:
    virtual ~INewThingIntroPopupView() = default;
    virtual void SetupTitle(const std::string& title) = 0;
    // Moves `visual` into the container of step 1, 2 or 3 and shows `text` beside it.
    virtual void SetStep(int32_t step, Engine::GameObject* visual, const std::string& text) = 0;
    virtual void SetOkButtonClickHandler(std::function<Runtime::Task<void>()> handler) = 0;
    // The close tween, then hidden.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // Enables user input and opens the popup.
    virtual Runtime::Task<void> ShowAsync() = 0;
};

// Creates and initialises a view on the popup stack, without a context; null when it cannot.
class INewThingIntroPopupViewFactory {
public:
    virtual ~INewThingIntroPopupViewFactory() = default;
    virtual INewThingIntroPopupView* CreateAndInit() = 0;
};

// Stand-in until the saga map serves the popup: no view can be made.
class UnavailableNewThingIntroPopupViewFactory final : public INewThingIntroPopupViewFactory {
public:
    using Interfaces = std::tuple<INewThingIntroPopupViewFactory>;
    INewThingIntroPopupView* CreateAndInit() override { return nullptr; }
};

}  // namespace Brask::Tezra::Saga
