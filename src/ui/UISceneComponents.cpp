/*
 * Puts the UI framework's component types into the engine's registry under the strings that object
 * templates use. RegisterUISceneComponents is the entry point: it runs the engine's own
 * registration, adds buttons, popup parts and screen helpers, then calls three file-local helpers
 * for scrolling, popups and widgets. Two kinds of entry exist: some types get a name alone, while
 * those that the UI configuration maps also get a TypeRef::Of call. No state is held here, so the
 * effects lie in the registry and the type references.
 */
#include "ui/UISceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/rendering/Shader.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Collider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Root.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/components/AnimatedProgressBar.h"
#include "ui/components/GUIScrollView.h"
#include "ui/components/GUIVerticalLayout.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/components/StickyPlayerLeaderboard.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/FontController.h"
#include "ui/core/GUIBackgroundVignette.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IpadCanvasScalerHandler.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/SerializableType.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/popups/CompliancePopups.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIErrorPopup.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/popups/GUISplashOverlay.h"
#include "ui/popups/GeneralLabel.h"
#include "ui/popups/GenericOptionSelection.h"
#include "ui/popups/SystemPopups.h"
#include "ui/ports/costumes/CostumeController.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/ports/saga/PreLevelPopup.h"
#include "ui/ports/shell/TutorialPointer.h"
#include "ui/toolkit/GUIPageIndicator.h"
#include "ui/toolkit/ScrollPanelRendererClipper.h"
#include "ui/toolkit/ScrollViewHelpers.h"
#include "ui/toolkit/UISettableCenterScrollOnObject.h"
#include "ui/toolkit/WidgetExtensions.h"
#include "ui/toolkit/WidgetGroups.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CardWidgets.h"
#include "ui/widgets/Countdowns.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/GUICharacterVisuals.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/InfiniteListPopulator.h"
#include "ui/widgets/ParticleHelpers.h"
#include "ui/widgets/PunchTween.h"
#include "ui/widgets/RewardIcons.h"
#include "ui/widgets/ScreenHelper.h"
#include "ui/widgets/ScreenSafeArea.h"
#include "ui/widgets/SharedWidgetComponents.h"
#include "ui/widgets/SmallWidgetComponents.h"
#include "ui/widgets/UITEZRAWrapContent.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Brask::Tezra::UI {
namespace {

// Scroll views, layouts, lists and the toolkit extensions.
void RegisterScrollingAndToolkitComponents() {
    using Engine::ComponentRegistry;
    // An entry ties a C++ type to a plain string, and the compiler checks only the type. A
    // misspelt string still builds and shows up when a template's name is not found. Renaming a
    // class leaves templates working as long as its string stays the same, so treat the strings as
    // stored data, not as code.
    ComponentRegistry::Register<Components::AnimatedProgressBar>("AnimatedProgressBar");
    ComponentRegistry::Register<Components::GUIScrollView>("GUIScrollView");
    ComponentRegistry::Register<Components::GUILayoutElement>("GUILayoutElement");
    ComponentRegistry::Register<Components::GUIVerticalLayout>("GUIVerticalLayout");
    ComponentRegistry::Register<Components::FollowGridSize>("FollowGridSize");
    ComponentRegistry::Register<Components::LayoutPiece>("LayoutPiece");
    ComponentRegistry::Register<Components::LayoutSwitcher>("LayoutSwitcher");
    ComponentRegistry::Register<Components::StickyPlayerLeaderboard>("StickyPlayerLeaderboard");
    // Qualifiers such as Widgets:: and Toolkit:: are relative to Brask::Tezra::UI and do not enter
    // the string. Types from different nested namespaces therefore share one set of names; before
    // adding one, check that its string is not taken.
    ComponentRegistry::Register<Widgets::UITEZRAWrapContent>("UITEZRAWrapContent");
    ComponentRegistry::Register<Widgets::InfiniteListPopulator>("InfiniteListPopulator");
    ComponentRegistry::Register<Widgets::InfiniteItemBehavior>("InfiniteItemBehavior");
    ComponentRegistry::Register<Widgets::InfiniteSectionBehavior>("InfiniteSectionBehavior");
    ComponentRegistry::Register<Toolkit::ScrollPanelRendererClipper>("ScrollPanelRendererClipper");
    ComponentRegistry::Register<Toolkit::UISettableCenterScrollOnObject>("UISettableCenterScrollOnObject");
    ComponentRegistry::Register<Toolkit::GUIPageIndicator>("GUIPageIndicator");
    ComponentRegistry::Register<Toolkit::GUIPageIndicatorDot>("GUIPageIndicatorDot");
    ComponentRegistry::Register<Toolkit::UIScrollViewPivotInitializer>("UIScrollViewPivotInitializer");
    ComponentRegistry::Register<Toolkit::UICurvedLabel>("UICurvedLabel");
    ComponentRegistry::Register<Toolkit::UIGridAlignment>("UIGridAlignment");
    ComponentRegistry::Register<Toolkit::UIWidgetsDarkener>("UIWidgetsDarkener");
    ComponentRegistry::Register<Toolkit::UIWidgetRefresher>("UIWidgetRefresher");
    // The one entry in this file whose string differs from its class name: templates say
    // UISpriteAnimation, the class is SpriteAnimation. Making the two match here would leave
    // templates that use the string without their component.
    ComponentRegistry::Register<Toolkit::SpriteAnimation>("UISpriteAnimation");
    ComponentRegistry::Register<Toolkit::GUISwipeUpAction>("GUISwipeUpAction");
    ComponentRegistry::Register<Toolkit::AnimatedAlphaRecursive>("AnimatedAlphaRecursive");
    ComponentRegistry::Register<Toolkit::AnimatedColorRecursive>("AnimatedColorRecursive");
    ComponentRegistry::Register<Toolkit::AnimatedPanelClip>("AnimatedPanelClip");
    ComponentRegistry::Register<Toolkit::TweenPanelSize>("TweenPanelSize");
    ComponentRegistry::Register<NotificationBadgeView>("NotificationBadgeView");
    ComponentRegistry::Register<Components::TimeLabelView>("TimeLabelView");
    ComponentRegistry::Register<Components::TimeTextLabelView>("TimeTextLabelView");
    ComponentRegistry::Register<NumberSelector>("NumberSelector");
    ComponentRegistry::Register<AlphaBasedOnWidget>("AlphaBasedOnWidget");
    ComponentRegistry::Register<KeepRenderQueueOffset>("KeepRenderQueueOffset");
    ComponentRegistry::Register<ScaleColliderWithWidget>("ScaleColliderWithWidget");
    ComponentRegistry::Register<FakeParenter>("FakeParenter");
    ComponentRegistry::Register<GUIWhiteColorWidget>("GUIWhiteColorWidget");
    ComponentRegistry::Register<RotatedWidgetAnchor>("RotatedWidgetAnchor");
    ComponentRegistry::Register<SetRenderQueue>("SetRenderQueue");
    ComponentRegistry::Register<SetRenderQueueSharedMaterial>("SetRenderQueueSharedMaterial");
    ComponentRegistry::Register<CelebrateEffect>("CelebrateEffect");
    ComponentRegistry::Register<LocalizeTextStagebindUI>("LocalizeTextStagebindUI");
    ComponentRegistry::Register<UIButtonAnimated>("UIButtonAnimated");
    // This type needs both a name and a type reference. The two steps are written out because
    // RegisterMapped, which joins them, is declared further down and is not visible yet.
    ComponentRegistry::Register<Tutorial::TutorialToolkit>("TutorialToolkit");
    // Mapped by the UI configuration: tutorials create it by type.
    (void)TypeRef::Of<Tutorial::TutorialToolkit>();
    // Name only, in contrast to the toolkit above: a template can carry this pointer, but this
    // function makes no type reference for it.
    ComponentRegistry::Register<StartScreen::TutorialPointer>("TutorialPointer");
}

// Anchors, counters, countdowns, particles, reward icons, card meters, the
// shared run widgets and the visual bird flock.
void RegisterWidgetComponents() {
    using Engine::ComponentRegistry;
    // The types in this helper get a name and no type reference. If the UI configuration is to map
    // one of them, a plain Register is not enough; RegisterMapped does both, but it is declared
    // below this function and would have to move up first.
    ComponentRegistry::Register<AnimatedAnchor>("AnimatedAnchor");
    ComponentRegistry::Register<PunchTween>("PunchTween");
    ComponentRegistry::Register<WorldToScreenAnchoring>("WorldToScreenAnchoring");
    ComponentRegistry::Register<GUICardProgressBar>("GUICardProgressBar");
    ComponentRegistry::Register<MeterWidget>("MeterWidget");
    ComponentRegistry::Register<GUICenterAfterMomentum>("GUICenterAfterMomentum");
    ComponentRegistry::Register<Countdown>("Countdown");
    ComponentRegistry::Register<GUITimeCountdown>("GUITimeCountdown");
    ComponentRegistry::Register<GUITimedButton>("GUITimedButton");
    ComponentRegistry::Register<AnimatedCounterLabel>("AnimatedCounterLabel");
    ComponentRegistry::Register<LimitedAnimatedCounterLabel>("LimitedAnimatedCounterLabel");
    ComponentRegistry::Register<AnimatedLabelSpacing>("AnimatedLabelSpacing");
    ComponentRegistry::Register<GUILimitedLabel>("GUILimitedLabel");
    ComponentRegistry::Register<SetTextLabel>("SetTextLabel");
    ComponentRegistry::Register<GUISingularPluralCheck>("GUISingularPluralCheck");
    ComponentRegistry::Register<ParticleSystemLerper>("ParticleSystemLerper");
    ComponentRegistry::Register<ParticleSystemLerperCurve>("ParticleSystemLerperCurve");
    ComponentRegistry::Register<DestructionMeterScoreParticle>("DestructionMeterScoreParticle");
    ComponentRegistry::Register<ParticleFollow>("ParticleFollow");
    ComponentRegistry::Register<UpdateParticlesDuringPause>("UpdateParticlesDuringPause");
    ComponentRegistry::Register<BirdTokenSprite>("BirdTokenSprite");
    ComponentRegistry::Register<GUIGiftBox>("GUIGiftBox");
    ComponentRegistry::Register<GUIFastForwardIcon>("GUIFastForwardIcon");
    ComponentRegistry::Register<UpdateWidgetColor>("UpdateWidgetColor");
    ComponentRegistry::Register<GUISpellEffectPanel>("GUISpellEffectPanel");
    ComponentRegistry::Register<StartScreenBackground>("StartScreenBackground");
    ComponentRegistry::Register<VisualBirdFlock>("VisualBirdFlock");
}

}  // namespace

namespace {

// Registers T under name and also makes its type reference, for types that the UI configuration
// maps. The reference is made for its side effect: the result is dropped, and the cast to void
// marks that as intended. The call works on the exact type T, so a derived or related class needs
// a call of its own.
template <class T>
void RegisterMapped(const char* name) {
    Engine::ComponentRegistry::Register<T>(name);
    (void)TypeRef::Of<T>();
}

// The shared popups, the advisor, the character visuals and the neighbours'
// pieces their templates carry.
void RegisterPopupComponents() {
    // The choice between RegisterMapped and plain Register matters on each line. Dropping the
    // mapping leaves the name working in templates, while this function no longer makes the
    // reference that lets the configuration read the type back. A check that only looks up names
    // would not notice the difference.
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
    // The selection popup above is mapped, while the view and its item are parts that templates
    // carry and so get just a name.
    Engine::ComponentRegistry::Register<GUIGenericOptionSelectionView>("GUIGenericOptionSelectionView");
    Engine::ComponentRegistry::Register<GUIGenericOptionSelectionItemView>("GUIGenericOptionSelectionItemView");
    RegisterMapped<AssetDownloadPermissionPopup>("AssetDownloadPermissionPopup");
    // A variant is a type of its own: the mapping of AssetDownloadPermissionPopup does not extend
    // to it, so both lines are needed.
    RegisterMapped<AssetDownloadPermissionPopupAlt>("AssetDownloadPermissionPopupAlt");
    RegisterMapped<GUIAssetDownloadPopup>("GUIAssetDownloadPopup");
    RegisterMapped<MissingAssets>("MissingAssets");
    // Close names on different routes: MissingAssets has a type reference, GUIMissingAssetsPopup
    // has a name only. The two lines are not interchangeable.
    Engine::ComponentRegistry::Register<GUIMissingAssetsPopup>("GUIMissingAssetsPopup");
    RegisterMapped<GUILoadingScreen>("GUILoadingScreen");
    RegisterMapped<GUISplashOverlay>("GUISplashOverlay");
    Engine::ComponentRegistry::Register<GeneralLabel>("GeneralLabel");
    Engine::ComponentRegistry::Register<GUITabController>("GUITabController");
    RegisterMapped<GUIConnectingPopup>("GUIConnectingPopup");
    RegisterMapped<GUIConnectingProgressPopup>("GUIConnectingProgressPopup");
    RegisterMapped<GUIAdvisorCharacter>("GUIAdvisorCharacter");
    RegisterMapped<PsaSpendingConfirmationPopup>("PsaSpendingConfirmationPopup");
    RegisterMapped<PsaGemInfoPopup>("PsaGemInfoPopup");
    RegisterMapped<PlayerAgeConfirmationPopup>("PlayerAgeConfirmationPopup");
    RegisterMapped<PlayerAgeListPopup>("PlayerAgeListPopup");
    RegisterMapped<PlayerAgeSliderPopup>("PlayerAgeSliderPopup");
    RegisterMapped<PersonalisedAdsPopup>("PersonalisedAdsPopup");
    // Name-only entries again. GUIAdvisorCharacter is mapped above but GUIAdvisorAnimator is not,
    // so this function makes only the former known by type; the latter is reached through its
    // string.
    Engine::ComponentRegistry::Register<GUIAdvisorAnimator>("GUIAdvisorAnimator");
    Engine::ComponentRegistry::Register<GUICharacterVisuals>("GUICharacterVisuals");
    Engine::ComponentRegistry::Register<GUICharactersOnPanel>("GUICharactersOnPanel");
    Engine::ComponentRegistry::Register<GUICustomRenderQueue>("GUICustomRenderQueue");
    Engine::ComponentRegistry::Register<ShootableVisuals>("ShootableVisuals");
    Engine::ComponentRegistry::Register<Costumes::CostumeParticleSystem>("CostumeParticleSystem");
    // Both strings keep the suffix Base, as the classes do, and stand for exactly the class given.
    // A more derived popup is not covered by these entries and needs its own line, with its own
    // type reference if the configuration maps it.
    RegisterMapped<Saga::GUIPreLevelPopupBase>("GUIPreLevelPopupBase");
    RegisterMapped<Profile::PlayerProfilePopupBase>("PlayerProfilePopupBase");
}

}  // namespace

void RegisterUISceneComponents() {
    // Brings in the engine's widget toolkit. No Register call in this file names an engine type,
    // so this function depends on this line for the toolkit's names.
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
    // Root, just above, gets a type reference without a name, the reverse of the entries around
    // it: here it only has to be readable for the configuration.
    Engine::ComponentRegistry::Register<IpadCanvasScalerHandler>("IpadCanvasScalerHandler");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTransform>("GUIPatchIphoneXTransform");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXTweenPosition>("GUIPatchIphoneXTweenPosition");
    Engine::ComponentRegistry::Register<GUIPatchIphoneXUIWidget>("GUIPatchIphoneXUIWidget");
    Engine::ComponentRegistry::Register<SafeAreaComponent>("SafeAreaComponent");
    Engine::ComponentRegistry::Register<ScreenSafeArea>("ScreenSafeArea");
    // The three helpers fill the registry independently: none reads an entry that another has
    // made, so their order carries no meaning. They are local to this file and called from nowhere
    // else, so leaving out one of these calls drops its whole group of names, along with the type
    // references made there.
    RegisterScrollingAndToolkitComponents();
    RegisterPopupComponents();
    RegisterWidgetComponents();
}

}  // namespace Brask::Tezra::UI
