#include "client/ProfileSetupWiring.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "profile_screens/profile_setup/GUIPlayerProfileSetupPopup.h"
#include "social/progress/FeatureTracking.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Bootstrap {

Runtime::Task<void> ProfileSetupPopupLauncher::ShowProfileSetupPopupAsync(Engine::Transform* popupOrigin,
                                                                          Engine::GameObject* mainMenu) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError("[ProfileSetup] The profile setup popup has no popup stack to open on.");
        co_return;
    }
    auto context = std::make_shared<Profile::GUIPlayerProfileSetupPopup::InitContext>();
    context->PopupOrigin = popupOrigin;
    context->MainMenu = mainMenu;
    context->PopupServices.TrackSubFeature = [](const std::string& feature) {
        Social::FeatureAccessTrackingHelper::TrackSubFeature(Analytics::FeatureType{feature});
    };
    Profile::GUIPlayerProfileSetupPopup* popup =
        stack->ShowTemplate<Profile::GUIPlayerProfileSetupPopup>(TEMPLATE, context);
    if (popup == nullptr) {
        Engine::Debug::LogError("[ProfileSetup] The profile setup popup could not be shown.");
        co_return;
    }
    co_await popup->WaitUntilClosedAsync();
}

}  // namespace Brask::Tezra::Bootstrap
