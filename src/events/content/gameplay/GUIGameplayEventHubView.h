/*
 * Declares a scene component that is at the same time the hub's view interface, so the hub can
 * work with the widgets without holding them. Its state comes in two parts: public fields that
 * SceneFields offers by name to a visitor, and the private choice of secondary tab, which
 * SetSecondaryTab changes at run time. Commands from the hub enter through the object made by
 * Share, go on to the overrides here, and end at the widgets the fields refer to.
 */
#pragma once
// The scene side of the gameplay event hub: the widgets of its template that IGameplayEventHubView
// drives (labels, the Play button's four faces, the tab roots, the bird avatar walking the board's
// travelling points, the main bird's animator and the gems bar). A field left empty in the
// template is skipped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite2D.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::Content::Gameplay {

// The shared pointer that Share returns owns a small forwarding object and not this component, so
// keeping or releasing it has no effect on how long the component lives.
class GUIGameplayEventHubView final : public KXBehaviour, public IGameplayEventHubView {
public:
    // A view for the hub that forwards to `view` while it exists and does nothing afterwards.
    static std::shared_ptr<IGameplayEventHubView> Share(GUIGameplayEventHubView* view);

    void SetHeader(const std::string& text) override;
    void SetTopMessage(const std::string& text) override;
    void SetEventCompleted(bool completed) override;
    void ShowPlayFace(PlayState state) override;
    void SetPlayButtonVisible(bool visible) override;
    void SetCooldownTimerText(const std::string& text) override;
    // False also hides the adventure tab's button, since a single tab leaves nothing to switch
    // between.
    void ShowSecondaryTabButton(bool shown) override;
    void ActivateTab(bool adventure) override;
    // The tabs; the secondary tab's button, tween, root and template are those of the tab set.
    void SetSecondaryTab(SecondaryTab tab) override;
    // Call after SetSecondaryTab, because toSecondary goes to the button of the tab set at that
    // moment. A null layer connects none of the three.
    void SetTabHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                        std::function<std::shared_ptr<UI::UIOperation>()> toAdventure,
                        std::function<std::shared_ptr<UI::UIOperation>()> toSecondary,
                        std::function<Runtime::Task<void>()> goTo) override;
    // In both button tween calls, true for adventure picks the adventure tab's tween and false the
    // secondary tab's; with no secondary tab set, false does nothing.
    void PlayTabButtonTween(bool adventure, bool forward) override;
    void SetTabButtonTweenAtOnce(bool adventure, bool atEnd) override;
    // Both transition calls share m_tabPlayTween and differ by group, so each call changes the
    // group on that one tween.
    void PlayTabTransition(int32_t group, bool forward) override;
    void SetTabTransitionAtOnce(int32_t group, bool atEnd) override;
    Engine::Transform* SecondaryTabRoot() override;
    std::string SecondaryTabTemplate() override;
    // Does nothing for an empty birdId or without an avatar. If the new avatar has an animator,
    // later TriggerMainBird and IsMainBirdInState calls concern the new bird.
    void CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId,
                      bool createCage) override;
    void PlaceAvatar(int32_t tileIndex) override;
    // Tile indices are looked up in m_tileManager; no jump takes place unless both tiles have a
    // travelling point.
    void JumpAvatar(int32_t fromTile, int32_t toTile, float delay) override;
    void TriggerMainBird(const std::string& trigger) override;
    void ShowGemsBar(bool shown) override;
    bool IsMainBirdInState(const std::string& state) override;
    // The Play button is the one on m_playButton's object.
    void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                           std::function<std::shared_ptr<UI::UIOperation>()> play,
                           std::function<std::shared_ptr<UI::UIOperation>()> back) override;

    // Both badge getters return a pointer the caller does not own, null when the field is empty,
    // and check the reference only at the moment of the call.
    UI::INotificationBadgeView* TabBadgeView() override { return m_tabNotificationBadge.Get(); }
    UI::INotificationBadgeView* PlayBadgeView() override { return m_playNotificationBadge.Get(); }
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite) override;
    void SetCooldownPrice(int32_t gems) override;
    // The star animator is the first animator on the bird effect's object.
    void TriggerStarEffect(const std::string& trigger) override;
    void SetBirdEffectActive(bool active) override;

    // Calls the visitor once for each scene field, with the field's name and a reference to the
    // field. Self is a template parameter, so the same list serves a const or a mutable view. A
    // new scene field has to be added here or in TabSceneFields, or a visitor will not see it; the
    // name strings are separate from the members and do not follow a rename.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        TabSceneFields(v, s);
        v("m_header", s.m_header);
        v("m_topMessage", s.m_topMessage);
        v("m_completedEventLabel", s.m_completedEventLabel);
        v("m_gameplayEventCountdownLabel", s.m_gameplayEventCountdownLabel);
        v("m_playButton", s.m_playButton);
        v("m_playButtonRegularContent", s.m_playButtonRegularContent);
        v("m_playButtonSkipCooldownContent", s.m_playButtonSkipCooldownContent);
        v("m_playButtonCooldownContent", s.m_playButtonCooldownContent);
        v("m_playButtonDisableContent", s.m_playButtonDisableContent);
        v("m_cooldownTimerLabel", s.m_cooldownTimerLabel);
        v("m_replayForFreeTimerLabel", s.m_replayForFreeTimerLabel);
        v("m_avatar", s.m_avatar);
        v("m_tileManager", s.m_tileManager);
        v("m_mainBirdAnimator", s.m_mainBirdAnimator);
        v("m_gemsBar", s.m_gemsBar);
        v("m_tabNotificationBadge", s.m_tabNotificationBadge);
        v("m_playNotificationBadge", s.m_playNotificationBadge);
        v("m_backgroundSprite", s.m_backgroundSprite);
        v("m_cooldownPriceLabel", s.m_cooldownPriceLabel);
        v("m_birdEffect", s.m_birdEffect);
        v("m_backButton", s.m_backButton);
    }
    // SceneFields visits this list first, so a visitor that starts there must not be sent here as
    // well, or it would meet the tab fields twice.
    template <class V, class Self>
    static void TabSceneFields(V& v, Self& s) {
        v("m_gameplayEventButton", s.m_gameplayEventButton);
        v("m_hatEventButton", s.m_hatEventButton);
        v("m_hatVendorEventButton", s.m_hatVendorEventButton);
        v("m_newBirdTabButton", s.m_newBirdTabButton);
        v("m_tabGoToButton", s.m_tabGoToButton);
        v("m_hatEventButtonPlayTween", s.m_hatEventButtonPlayTween);
        v("m_newBirdTabButtonPlayTween", s.m_newBirdTabButtonPlayTween);
        v("m_gameplayEventButtonPlayTween", s.m_gameplayEventButtonPlayTween);
        v("m_hatVendorEventButtonPlayTween", s.m_hatVendorEventButtonPlayTween);
        v("m_tabPlayTween", s.m_tabPlayTween);
        v("m_hatEventTabTemplate", s.m_hatEventTabTemplate);
        v("m_hatVendorTabTemplate", s.m_hatVendorTabTemplate);
        v("m_featherMeterTemplate", s.m_featherMeterTemplate);
        v("m_gameplayEventTab", s.m_gameplayEventTab);
        v("m_hatEventTab", s.m_hatEventTab);
        v("m_hatVendorTab", s.m_hatVendorTab);
        v("m_newBirdTab", s.m_newBirdTab);
    }

    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::GameObject> m_completedEventLabel;
    Engine::Ref<Engine::GameObject> m_gameplayEventCountdownLabel;
    Engine::Ref<Engine::GameObject> m_playButton;
    // ShowPlayFace writes this and the next three on each call, so a flag set on one of them from
    // elsewhere lasts only until then.
    Engine::Ref<Engine::GameObject> m_playButtonRegularContent;
    Engine::Ref<Engine::GameObject> m_playButtonSkipCooldownContent;
    Engine::Ref<Engine::GameObject> m_playButtonCooldownContent;
    Engine::Ref<Engine::GameObject> m_playButtonDisableContent;
    Engine::Ref<Engine::Widgets::Label> m_cooldownTimerLabel;
    Engine::Ref<Engine::Widgets::Label> m_replayForFreeTimerLabel;
    // The tabs. A tab button's object is shown or hidden; a root is the tab's page.
    Engine::Ref<UI::GUI::Button> m_gameplayEventButton;
    Engine::Ref<UI::GUI::Button> m_hatEventButton;
    Engine::Ref<UI::GUI::Button> m_hatVendorEventButton;
    Engine::Ref<UI::GUI::Button> m_newBirdTabButton;
    Engine::Ref<UI::GUI::Button> m_tabGoToButton;
    Engine::Ref<Engine::PlayTween> m_hatEventButtonPlayTween;
    Engine::Ref<Engine::PlayTween> m_newBirdTabButtonPlayTween;
    Engine::Ref<Engine::PlayTween> m_gameplayEventButtonPlayTween;
    Engine::Ref<Engine::PlayTween> m_hatVendorEventButtonPlayTween;
    Engine::Ref<Engine::PlayTween> m_tabPlayTween;
    std::string m_hatEventTabTemplate;
    std::string m_hatVendorTabTemplate;
    // Returned for SecondaryTab::NewBird, though its name follows a different pattern from the two
    // above.
    std::string m_featherMeterTemplate;
    Engine::Ref<Engine::GameObject> m_gameplayEventTab;
    Engine::Ref<Engine::GameObject> m_hatEventTab;
    Engine::Ref<Engine::GameObject> m_hatVendorTab;
    Engine::Ref<Engine::GameObject> m_newBirdTab;

private:
    // Not among the fields a visitor sees. Until SetSecondaryTab is called it is None, and the
    // lookups below then give null, apart from TabButtonTween(true).
    SecondaryTab m_secondaryTab = SecondaryTab::None;
    UI::GUI::Button* SecondaryTabButton() const;
    Engine::PlayTween* TabButtonTween(bool adventure) const;
    Engine::GameObject* SecondaryTabObject() const;

public:
    Engine::Ref<GUIBirdAvatar> m_avatar;
    Engine::Ref<GameplayEvent::GUIGameplayEventTileManager> m_tileManager;
    // Starts as the template's animator and is replaced by CreateAvatar when the new avatar has
    // one.
    Engine::Ref<Engine::Animator> m_mainBirdAnimator;
    Engine::Ref<Engine::GameObject> m_gemsBar;
    Engine::Ref<UI::NotificationBadgeView> m_tabNotificationBadge;
    Engine::Ref<UI::NotificationBadgeView> m_playNotificationBadge;
    Engine::Ref<Engine::Widgets::Sprite2D> m_backgroundSprite;
    Engine::Ref<Shop::GUIPriceLabel> m_cooldownPriceLabel;
    Engine::Ref<Engine::GameObject> m_birdEffect;
    Engine::Ref<UI::GUI::Button> m_backButton;
};

}  // namespace Brask::Tezra::Events::Content::Gameplay
