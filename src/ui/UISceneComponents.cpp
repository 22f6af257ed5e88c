#include "ui/UISceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Root.h"
#include "ui/core/Button.h"
#include "ui/core/FontController.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/core/IpadCanvasScalerHandler.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GeneralLabel.h"
#include "ui/popups/GenericOptionSelection.h"
#include "ui/popups/SystemPopups.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/popups/GUISplashOverlay.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/game/VisualLoaders.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"
#include "ui/ports/saga/PreLevelPopup.h"
#include "ui/widgets/GUICharacterVisuals.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/ScreenHelper.h"
#include "ui/widgets/ScreenSafeArea.h"

namespace Brask::Tezra::UI {

namespace {

template <class T>
void RegisterMapped(const char* name) {
    Engine::ComponentRegistry::Register<T>(name);
    (void)TypeRef::Of<T>();
}

// The shared popups, the advisor, the character visuals and the neighbours'
// pieces their templates carry.
void RegisterPopupComponents() {
    RegisterMapped<GUIErrorPopup>("GUIErrorPopup");
    RegisterMapped<GUIOfflinePopup>("GUIOfflinePopup");
    RegisterMapped<GUIExitApplicationPopup>("GUIExitApplicationPopup");
    RegisterMapped<GUIGenericYesNoPopup>("GUIGenericYesNoPopup");
    RegisterMapped<GUIGenericYesNoLargePopup>("GUIGenericYesNoLargePopup");
    RegisterMapped<GUIGenericHeaderBodyPopup>("GUIGenericHeaderBodyPopup");
    RegisterMapped<GUISimCardErrorPopup>("GUISimCardErrorPopup");
    RegisterMapped<GUIServerNotificationPopup>("GUIServerNotificationPopup");
    RegisterMapped<GUIForceUpdate>("GUIForceUpdate");
    RegisterMapped<GUIGenericOptionSelectionPopup>("GUIGenericOptionSelectionPopup");
    RegisterMapped<AssetDownloadPermissionPopup>("AssetDownloadPermissionPopup");
    RegisterMapped<AssetDownloadPermissionPopupAlt>("AssetDownloadPermissionPopupAlt");
    RegisterMapped<GUIAssetDownloadPopup>("GUIAssetDownloadPopup");
    RegisterMapped<MissingAssets>("MissingAssets");
    Engine::ComponentRegistry::Register<GUIMissingAssetsPopup>("GUIMissingAssetsPopup");
    RegisterMapped<GUILoadingScreen>("GUILoadingScreen");
    RegisterMapped<GUISplashOverlay>("GUISplashOverlay");
    Engine::ComponentRegistry::Register<GeneralLabel>("GeneralLabel");
    Engine::ComponentRegistry::Register<GUITabController>("GUITabController");
    RegisterMapped<GUIConnectingPopup>("GUIConnectingPopup");
    RegisterMapped<GUIConnectingProgressPopup>("GUIConnectingProgressPopup");
    RegisterMapped<GUIAdvisorCharacter>("GUIAdvisorCharacter");
    Engine::ComponentRegistry::Register<GUIAdvisorAnimator>("GUIAdvisorAnimator");
    Engine::ComponentRegistry::Register<GUICharacterVisuals>("GUICharacterVisuals");
    Engine::ComponentRegistry::Register<GUICharactersOnPanel>("GUICharactersOnPanel");
    Engine::ComponentRegistry::Register<GUICustomRenderQueue>("GUICustomRenderQueue");
    Engine::ComponentRegistry::Register<ShootableVisuals>("ShootableVisuals");
    Engine::ComponentRegistry::Register<Visuals::VisualVariantLoader>("VisualVariantLoader");
    Engine::ComponentRegistry::Register<Visuals::VisualTemplateLoader>("VisualTemplateLoader");
    Engine::ComponentRegistry::Register<Costumes::CostumeParticleSystem>("CostumeParticleSystem");
    Engine::ComponentRegistry::Register<Saga::GUIChapterScreenNameLabel>("GUIChapterScreenNameLabel");
    RegisterMapped<Saga::GUIPreLevelPopup>("GUIPreLevelPopup");
    RegisterMapped<Profile::GUIPlayerInfo>("GUIPlayerInfo");
    RegisterMapped<Profile::PlayerProfilePopup>("PlayerProfilePopup");
    RegisterMapped<Rewards::GUIRewardVisualizationScreen>("GUIRewardVisualizationScreen");
    Engine::ComponentRegistry::Register<Profile::GUIEnergyBar>("GUIEnergyBar");
    Engine::ComponentRegistry::Register<Profile::SagaEnergyBar>("SagaEnergyBar");
    Engine::ComponentRegistry::Register<Profile::GUIGemsBar>("GUIGemsBar");
}

}  // namespace

void RegisterUISceneComponents() {
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<GUI::Button>("Button");
    Engine::ComponentRegistry::Register<GUI::AnimatedButton>("AnimatedButton");
    Engine::ComponentRegistry::Register<GUI::UrlButton>("UrlButton");
    Engine::ComponentRegistry::Register<GUI::GUIButtonScale>("GUIButtonScale");
    Engine::ComponentRegistry::Register<GUIFullscreenPopup>("GUIFullscreenPopup");
    Engine::ComponentRegistry::Register<GUIPopup>("GUIPopup");
    Engine::ComponentRegistry::Register<GUIPopupContainer>("GUIPopupContainer");
    Engine::ComponentRegistry::Register<GUIPopupBackground>("GUIPopupBackground");
    Engine::ComponentRegistry::Register<GUIButtonLayout>("GUIButtonLayout");
    Engine::ComponentRegistry::Register<GUITextLayout>("GUITextLayout");
    Engine::ComponentRegistry::Register<FontController>("FontController");
    Engine::ComponentRegistry::Register<FontSetting>("FontSetting");
    // The types the UI configuration maps, so that it reads back.
    (void)TypeRef::Of<Engine::Widgets::Root>();
    Engine::ComponentRegistry::Register<IpadCanvasScalerHandler>("IpadCanvasScalerHandler");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTransform>("GUIPatchIphoneXTransform");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTweenPosition>("GUIPatchIphoneXTweenPosition");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXUIWidget>("GUIPatchIphoneXUIWidget");
    Engine::ComponentRegistry::Register<SafeAreaComponent>("SafeAreaComponent");
    Engine::ComponentRegistry::Register<ScreenSafeArea>("ScreenSafeArea");
    RegisterPopupComponents();
}

}  // namespace Brask::Tezra::UI
