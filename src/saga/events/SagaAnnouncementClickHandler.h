#pragma once
// What the saga announcement popup calls on its handlers when its OK button is pressed.
//
// Main thread only.

namespace Brask::Tezra::Saga {

class ISagaAnnouncementClickHandler {
public:
    virtual ~ISagaAnnouncementClickHandler() = default;
    virtual void HandleSagaAnnouncementClick() = 0;
};

}  // namespace Brask::Tezra::Saga
