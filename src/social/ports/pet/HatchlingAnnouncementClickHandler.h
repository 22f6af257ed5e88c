#pragma once
// What the pet's announcement popup calls, when its OK button is pressed, on every scene component
// that implements it (inactive ones too): the flock views that can open the pet popup. Declared
// here so that the home screen's flock, below the pet, can implement it.
//
// Main thread only.

namespace Brask::Tezra::Hatchling::Announcement {

class IHatchlingAnnouncementClickHandler {
public:
    virtual ~IHatchlingAnnouncementClickHandler() = default;
    virtual void HandleHatchlingAnnouncementClick() = 0;
};

}  // namespace Brask::Tezra::Hatchling::Announcement
