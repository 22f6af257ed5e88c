#pragma once
// An online walk that begins with the player's profile set-up: the start screen's profile, the
// set-up popup, a drawn name and done. Include after OnlineWalk.h's game-server model headers.

#include <string>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"

namespace ClientTests {

class ProfileSetUpWalk : public OnlineWalkTest {
protected:
    explicit ProfileSetUpWalk(const std::string& folder) : OnlineWalkTest(folder) {}

    // The profile set-up popup when it is shown, else null.
    static Brask::Tezra::Profile::GUIPlayerProfileSetupPopup* OpenProfileSetUp() {
        auto* popup = Engine::Object::FindObjectOfType<Brask::Tezra::Profile::GUIPlayerProfileSetupPopup>();
        return popup != nullptr && popup->GameObject()->ActiveInHierarchy() ? popup : nullptr;
    }

    // From the start screen: the profile's change-name button, the set-up popup, a drawn name and
    // done; true once the popup has closed.
    bool SetUpProfileWithDrawnName() {
        Brask::Tezra::Profile::GUIPlayerProfile* profile = nullptr;
        if (!FramesUntil([&profile] {
                profile = Engine::Object::FindObjectOfType<Brask::Tezra::Profile::GUIPlayerProfile>();
                return profile != nullptr && profile->m_changeNameButton.Get() != nullptr &&
                       profile->m_changeNameButton->GameObject()->ActiveInHierarchy();
            }) ||
            !Press(profile->m_changeNameButton->GameObject()) ||
            !FramesUntil([] { return OpenProfileSetUp() != nullptr; }))
            return false;
        FramesUntil([] { return false; }, 120);
        Brask::Tezra::Profile::GUIPlayerProfileSetupPopup* setUp = OpenProfileSetUp();
        return Press(setUp->m_randomNameButton->GameObject()) && Press(setUp->m_doneButton->GameObject()) &&
               FramesUntil([] { return OpenProfileSetUp() == nullptr; });
    }
};

}  // namespace ClientTests
