#pragma once
// What the give-up confirmation of a saga level uses of the saga: its speech bubble, which may
// show the heart the level costs. Declared here in the owner's namespace; the saga implements it
// and the composition root binds it. Without one the confirmation shows the plain bubble.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::RunScreens {
class ISpeechBubblePresenter;
class ISpeechBubbleView;
class IHeartIconView;
}  // namespace Brask::Tezra::RunScreens

namespace Brask::Tezra::Saga {

class ISagaSpeechBubblePresenterFactory {
public:
    virtual ~ISagaSpeechBubblePresenterFactory() = default;
    // The presenter over the confirmation's bubble, `bubble` and `heart` being the same view; both
    // outlive the presenter.
    virtual std::shared_ptr<RunScreens::ISpeechBubblePresenter> Create(RunScreens::ISpeechBubbleView& bubble,
                                                                       RunScreens::IHeartIconView& heart) = 0;
};

}  // namespace Brask::Tezra::Saga
