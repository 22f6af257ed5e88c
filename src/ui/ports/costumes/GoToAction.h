#pragma once
// A go-to action: takes the player from a screen to the feature where something can be obtained
// or played. Owned by the costumes' go-to actions (above the UI); declared here because the social
// subsystem's hat-adventure action is one too.
//
// Main thread only.

namespace Brask::Tezra::GoTo::Actions {

class IGoToAction {
public:
    virtual ~IGoToAction() = default;
    // Starts the way there; an asynchronous part runs on without the caller and logs its failure.
    virtual void Execute() = 0;
};

}  // namespace Brask::Tezra::GoTo::Actions
