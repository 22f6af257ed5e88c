#pragma once
// What the saga announcement popup calls, when its OK button is pressed, on every scene component
// that implements it (inactive ones too): the components that can take the player to the saga map.
//
// Main thread only.

namespace Brask::Tezra::Saga {

class ISagaAnnouncementClickHandler {
public:
    virtual ~ISagaAnnouncementClickHandler() = default;
    virtual void HandleSagaAnnouncementClick() = 0;
};

}  // namespace Brask::Tezra::Saga
