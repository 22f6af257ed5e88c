#pragma once
// What the reload-room and shuffle-deck popups use of the shell's in-game
// action tutorial: the first use of each action ever is free and guided (the
// advisor explains, a pointer shows the button). The shell builds on the game
// module; it implements the builder and puts it into the service locator.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Tutorials {

enum class InGameAction : int32_t { ShuffleDeck = 0, ReloadRoom = 1 };

// The popup the tutorial points into.
class IInGameActionTutorialListener {
public:
    virtual ~IInGameActionTutorialListener() = default;
    virtual void EnableButton(bool enable) = 0;
    virtual Engine::Transform* GetButtonTransform() = 0;
};

class IInGameActionTutorialPresenter {
public:
    virtual ~IInGameActionTutorialPresenter() = default;
    // The player has been through the tutorial (a saved flag per action).
    virtual bool HasShownTutorial() const = 0;
    virtual void StartTutorial() = 0;
    // Closes the tutorial screen when it is showing.
    virtual void FinishTutorial() = 0;
    virtual bool IsShowingTutorial() const = 0;
    virtual void SetTutorialShown() = 0;
};

class IInGameActionTutorialPresenterBuilder {
public:
    virtual ~IInGameActionTutorialPresenterBuilder() = default;
    // The listener outlives the presenter.
    virtual std::shared_ptr<IInGameActionTutorialPresenter> BuildPresenter(IInGameActionTutorialListener* listener,
                                                                           std::string advisorTextKey,
                                                                           InGameAction action) = 0;
};

}  // namespace Brask::Tezra::Tutorials
