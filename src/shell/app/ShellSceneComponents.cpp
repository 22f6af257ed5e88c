/*
 * Pairs component classes with the string names under which the registry knows them. Classes that
 * the popup stack creates also go through TypeRef::Of, so they can be found by type as well as by
 * name. It is one flat list without conditions, run from top to bottom.
 */
#include "shell/app/ShellSceneComponents.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tweener.h"
#include "ui/core/Button.h"
#include "ui/toolkit/WidgetExtensions.h"
#include "shell/app/CardDeckView.h"
#include "shell/app/DailyQuestToast.h"
#include "shell/app/RestartApplicationPopupView.h"
#include "shell/app/ScreenShape.h"
#include "shell/app/SignInConfirmationPopups.h"
#include "shell/app/SignInConfirmationViews.h"
#include "shell/launch/SplashLogoFadeTweener.h"
#include "shell/start_screen/GUIOptions.h"
#include "ui/core/SerializableType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Collider.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "shell/app/AnimatedBars.h"
#include "shell/app/RenderCameraToTexture.h"
#include "shell/start_screen/DailyScoreChallengeButtonTutorial.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "shell/start_screen/StartScreenFeatureButtons.h"
#include "ui/core/NotificationBadges.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::StartScreen {

// The strings are a contract with the template data: renaming a class here is harmless as long as
// its string stays, while a changed string no longer matches the templates that use it.
void RegisterShellSceneComponents() {
    using Engine::ComponentRegistry;
    // The names leave out the C++ namespace, so two classes with the same short name in different
    // namespaces would need different strings.
    ComponentRegistry::Register<Code::iPhoneX::GUISafeRect>("GUISafeRect");
    ComponentRegistry::Register<::TransformByScreenRatio>("TransformByScreenRatio");
    ComponentRegistry::Register<::CardDeckView>("CardDeckView");
    ComponentRegistry::Register<Core::UI::InventoryBar::AnimatedInventoryBarView>("AnimatedInventoryBarView");
    // The leading :: matters: inside Brask::Tezra a plain Commons would find Brask::Tezra::Commons
    // first, where this class does not live.
    ComponentRegistry::Register<::Commons::UI::RenderCameraToTexture>("RenderCameraToTexture");
    ComponentRegistry::Register<RestartApplication::UI::RestartApplicationPopupView>("RestartApplicationPopupView");
    // The popup stack builds it from its template ("UI/RestartApplicationPopup") by this type.
    (void)UI::TypeRef::Of<RestartApplication::UI::RestartApplicationPopupView>();
    // Here the string has a prefix, which sets it apart from other classes called Button.
    ComponentRegistry::Register<UIAutomation::Button>("UIAutomation.Button");
    // Both platforms' views are registered with no platform check, so a template may name either
    // one on any device. They get no TypeRef::Of call, unlike the popup below.
    ComponentRegistry::Register<SingIn::SignInConfirmation::AndroidSignInConfirmationView>(
        "AndroidSignInConfirmationView");
    ComponentRegistry::Register<SingIn::SignInConfirmation::IosSignInConfirmationView>("IosSignInConfirmationView");
    // The call after this one is made for its effect alone, which is why its result is cast to
    // void; the sign-out popup and the toast follow the same pattern.
    ComponentRegistry::Register<SingIn::SignInConfirmation::SignInConfirmationPopup>("SignInConfirmationPopup");
    (void)UI::TypeRef::Of<SingIn::SignInConfirmation::SignInConfirmationPopup>();
    ComponentRegistry::Register<SingIn::SignInConfirmation::GUISignOutOfGoogleAccountPopup>(
        "GUISignOutOfGoogleAccountPopup");
    (void)UI::TypeRef::Of<SingIn::SignInConfirmation::GUISignOutOfGoogleAccountPopup>();
    ComponentRegistry::Register<UIWidgets::ABTest::GUIDailyQuestToast>("GUIDailyQuestToast");
    (void)UI::TypeRef::Of<UIWidgets::ABTest::GUIDailyQuestToast>();
    RegisterOptionsSceneComponents();
    ComponentRegistry::Register<GUIButtonLock>("GUIButtonLock");
    ComponentRegistry::Register<GUIDailyScoreChallengeButton>("GUIDailyScoreChallengeButton");
    ComponentRegistry::Register<GUIDailyScoreChallengeButtonTutorial>("GUIDailyScoreChallengeButtonTutorial");
    ComponentRegistry::Register<GUIUpcomingMaintenanceButton>("GUIUpcomingMaintenanceButton");
    ComponentRegistry::Register<SplashLogoFadeTweener>("SplashLogoFadeTweener");
}

}  // namespace Brask::Tezra::StartScreen
