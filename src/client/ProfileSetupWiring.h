#pragma once
// The start-up action's profile setup popup: opened from its template on the popup stack of the
// service locator's UI core, its tab changes reported to the service locator's feature tracking.
// Put in the service locator by the game's lifetime scope.
//
// Main thread only.

#include "profile/profile_popup/ProfileSetupPopupLauncher.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"

namespace Brask::Tezra::Bootstrap {

// The popup's services as the application has them: the done button's checks and save over the
// player and game-server controllers, the wallet, the gem shop, the spending confirmation, the
// backend cache and the shared error handler; the tab changes go to the feature tracking; the
// picture button opens the avatar selection from its template.
Profile::GUIPlayerProfileSetupPopup::Services ProfileSetupServicesFromApp();

// The avatar selection popup from its template on the UI core's popup stack; the operation
// finishes when it has closed, or at once (logged) when it cannot be shown.
inline constexpr const char* AVATAR_SELECTION_TEMPLATE = "UI/Profile/GUIAvatarSelectionPopup";
std::shared_ptr<UI::UIOperation> OpenAvatarSelectionFromApp();

class ProfileSetupPopupLauncher final : public Profile::IProfileSetupPopupLauncher {
public:
    static constexpr const char* TEMPLATE = "UI/Profile/GUIPlayerProfileSetupPopup";

    // Completes when the popup has closed; a popup that cannot be shown (no popup stack, its
    // template missing) is logged and the task completes at once.
    Runtime::Task<void> ShowProfileSetupPopupAsync(Engine::Transform* popupOrigin,
                                                   Engine::GameObject* mainMenu) override;
};

}  // namespace Brask::Tezra::Bootstrap
