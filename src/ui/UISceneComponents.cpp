#include "ui/UISceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Root.h"
#include "ui/core/Button.h"
#include "ui/core/FontController.h"
#include "ui/core/GUIBackgroundVignette.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/core/IpadCanvasScalerHandler.h"
#include "ui/widgets/ScreenHelper.h"
#include "ui/widgets/ScreenSafeArea.h"

namespace Brask::Tezra::UI {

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
    Engine::ComponentRegistry::Register<GUIBackgroundVignette>("GUIBackgroundVignette");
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
}

}  // namespace Brask::Tezra::UI
