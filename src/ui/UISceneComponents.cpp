#include "ui/UISceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "ui/core/IpadCanvasScalerHandler.h"
#include "ui/widgets/ScreenHelper.h"
#include "ui/widgets/ScreenSafeArea.h"

namespace Brask::Tezra::UI {

void RegisterUISceneComponents() {
    Engine::ComponentRegistry::Register<IpadCanvasScalerHandler>("IpadCanvasScalerHandler");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTransform>("GUIPatchIphoneXTransform");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTweenPosition>("GUIPatchIphoneXTweenPosition");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXUIWidget>("GUIPatchIphoneXUIWidget");
    Engine::ComponentRegistry::Register<SafeAreaComponent>("SafeAreaComponent");
    Engine::ComponentRegistry::Register<ScreenSafeArea>("ScreenSafeArea");
}

}  // namespace Brask::Tezra::UI
