/*
 * Registers under string names the component types that make up the tutorial overlay, so that a
 * name read from an object template can be turned into the matching C++ type.
 */
#include "shell/tutorials/TutorialSceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"
#include "shell/tutorials/TutorialAimMarker.h"
#include "shell/tutorials/TutorialScreen.h"
#include "shell/tutorials/TutorialWidgets.h"
#include "ui/core/Button.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::StartScreen {

void RegisterTutorialSceneComponents() {
    using Engine::ComponentRegistry;
    // The string is the lookup key and is independent of the C++ name, so renaming a class is
    // harmless here while changing a string breaks the templates that use it.
    ComponentRegistry::Register<TutorialAim>("TutorialAim");
    // The leading :: selects the type declared in the global namespace; without it the lookup
    // would start in the namespaces around this function.
    ComponentRegistry::Register<::TutorialAimMarker>("TutorialAimMarker");
    ComponentRegistry::Register<TutorialZIV>("TutorialZIV");
    ComponentRegistry::Register<TutorialTapArea>("TutorialTapArea");
    ComponentRegistry::Register<Tutorials::GUITutorialScreen>("GUITutorialScreen");
    (void)UI::TypeRef::Of<Tutorials::GUITutorialScreen>();
    ComponentRegistry::Register<Tutorials::GUITutorialScreenMessage>("GUITutorialScreenMessage");
    ComponentRegistry::Register<Tutorials::GUITutorialScreenDarkening>("GUITutorialScreenDarkening");
    ComponentRegistry::Register<Tutorials::GUITutorialScreenHighlightFeature>("GUITutorialScreenHighlightFeature");
    ComponentRegistry::Register<Tutorials::HighlightTextureClip>("HighlightTextureClip");
    ComponentRegistry::Register<::FeatureUnlocked::FTUE::FeatureUnlockedFtueView>("FeatureUnlockedFtueView");
}

}  // namespace Brask::Tezra::StartScreen
