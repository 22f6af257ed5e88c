#pragma once
// What the run deck and the run's start use of the saga map's new-thing intro popup, a title and
// three illustrated steps with an OK button: its view, for the description popups that fill it
// themselves, and its presenter, which shows the intro configured for a level before a run.
// Declared here in the owner's namespace; the saga map serves both.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

// One check of a run's start for an intro.
class INewThingIntroPopupPresenter {
public:
    virtual ~INewThingIntroPopupPresenter() = default;
    // True once the intro configured for the level is filled and on screen; false at once, with no
    // view made, when the level has none.
    virtual Runtime::Task<bool> TryInitializeViewAsync(int32_t totalLevelNumber) = 0;
    // After a true answer: completes when the OK button has closed the popup or the popup is gone.
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
};

class INewThingIntroPresenterFactory {
public:
    virtual ~INewThingIntroPresenterFactory() = default;
    virtual std::shared_ptr<INewThingIntroPopupPresenter> Create() = 0;
};

}  // namespace Brask::Tezra::Saga
