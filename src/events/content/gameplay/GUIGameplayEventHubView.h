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
#include "engine/ui/widgets/Label.h"
#include "events/content/gameplay/GUIGameplayEventContent.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Events::Content::Gameplay {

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
    void ShowSecondaryTabButton(bool shown) override;
    void ActivateTab(bool adventure) override;
    void CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId,
                      bool createCage) override;
    void PlaceAvatar(int32_t tileIndex) override;
    void JumpAvatar(int32_t fromTile, int32_t toTile, float delay) override;
    void TriggerMainBird(const std::string& trigger) override;
    void ShowGemsBar(bool shown) override;
    bool IsMainBirdInState(const std::string& state) override;
    // The Play button is the one on m_playButton's object.
    void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                           std::function<std::shared_ptr<UI::UIOperation>()> play,
                           std::function<std::shared_ptr<UI::UIOperation>()> back) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
        v("m_completedLabel", s.m_completedLabel);
        v("m_adventureCountdown", s.m_adventureCountdown);
        v("m_playButton", s.m_playButton);
        v("m_freeFace", s.m_freeFace);
        v("m_paidFace", s.m_paidFace);
        v("m_coolDownFace", s.m_coolDownFace);
        v("m_disabledFace", s.m_disabledFace);
        v("m_coolDownTimerLabel", s.m_coolDownTimerLabel);
        v("m_paidTimerLabel", s.m_paidTimerLabel);
        v("m_secondaryTabButton", s.m_secondaryTabButton);
        v("m_adventureRoot", s.m_adventureRoot);
        v("m_secondaryRoot", s.m_secondaryRoot);
        v("m_avatar", s.m_avatar);
        v("m_tileManager", s.m_tileManager);
        v("m_mainBirdAnimator", s.m_mainBirdAnimator);
        v("m_gemsBar", s.m_gemsBar);
        v("m_backButton", s.m_backButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;
    Engine::Ref<Engine::GameObject> m_completedLabel;
    Engine::Ref<Engine::GameObject> m_adventureCountdown;
    Engine::Ref<Engine::GameObject> m_playButton;
    Engine::Ref<Engine::GameObject> m_freeFace;
    Engine::Ref<Engine::GameObject> m_paidFace;
    Engine::Ref<Engine::GameObject> m_coolDownFace;
    Engine::Ref<Engine::GameObject> m_disabledFace;
    Engine::Ref<Engine::Widgets::Label> m_coolDownTimerLabel;
    Engine::Ref<Engine::Widgets::Label> m_paidTimerLabel;
    Engine::Ref<Engine::GameObject> m_secondaryTabButton;
    Engine::Ref<Engine::GameObject> m_adventureRoot;
    Engine::Ref<Engine::GameObject> m_secondaryRoot;
    Engine::Ref<GUIBirdAvatar> m_avatar;
    Engine::Ref<GameplayEvent::GUIGameplayEventTileManager> m_tileManager;
    Engine::Ref<Engine::Animator> m_mainBirdAnimator;
    Engine::Ref<Engine::GameObject> m_gemsBar;
    Engine::Ref<UI::GUI::Button> m_backButton;
};

}  // namespace Brask::Tezra::Events::Content::Gameplay
