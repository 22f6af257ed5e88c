#pragma once
// The player avatar of the bracket screens: a player's photo or avatar with frame, name and score,
// and the marks of a slot (unknown player, defeat cross, shine, glow, glimmers, dizzy stars, a star
// burst). The parts other than the photo widget are optional. BracketTournamentAvatarInBracket is
// the variant in the scrollable bracket tree: it can be darkened and lets a drag scroll the tree.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/DragScrollView.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/ports/competitive/BracketTournamentAvatar.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "server/model/players/PublicPlayer.h"
#include "ui/core/Button.h"
#include "ui/toolkit/WidgetExtensions.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Competitive::Bracket {

class BracketTournamentAvatar : public KXBehaviour, public Competitive::IBracketTournamentAvatar {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;

    struct Services {
        std::function<std::string()> LocalPlayerId;
        // The local account's own social-network id; empty while none is known.
        std::function<std::string()> LocalSocialId;
        // The avatar of a player without a chosen one.
        std::function<int32_t(const std::string& playerId)> AvatarIdForPlayer;
        // Opens the profile popup of the player anchored at `origin` (no connecting popup, no clan
        // buttons, a visible advisor hidden); the operation ends with it.
        std::function<std::shared_ptr<UI::UIOperation>(const std::string& playerId, Engine::Transform* origin)>
            ShowProfile;
        static Services FromServiceLocator();
    };
    // Services left empty are the service locator's at first use.
    void SetServices(Services services) { m_services = std::move(services); }

    // The animator state of the dizzy stars.
    static int32_t StarDizzyState();

    const std::optional<PublicPlayer>& Player() const noexcept { return m_player; }
    bool IsPlayerSet() const noexcept { return m_playerSet; }
    UI::GUI::AnimatedButton* AnimatedButton() const { return m_animatedButton.Get(); }
    Profile::GUIPhotoOrAvatarWidget* Avatar() const { return m_avatar.Get(); }

    void SetPlayer(const PublicPlayer& player, const std::string& score);
    // The run HUD's opponent: the profile's player, or the unknown face without one.
    void SetPlayer(std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player,
                   const std::string& scoreText) override;
    // Also forgets the player, so that setting the same player again shows it.
    void SetAsUnknown();
    // Nothing when the player's id is the one shown already.
    void SetAvatar(const PublicPlayer& player);
    void SetScoreLabel(const std::string& text);
    void SetNameLabel(const std::string& text);
    void ClearExtras();
    void ClearNameLabel();
    void ClearScoreLabel();
    void SetAsDefeated();
    void SetShineActivation(bool isActive);
    void SetGlowEffectActivation(bool isActive);
    void ActivateGlimmers();
    void ActivateStarsParticleEffect();
    void SetDizzyStarsAnimationActivation(bool isActive);
    bool IsDizzyStarsActive() const noexcept { return m_isDizzyStarsActive; }
    // Clicks on the layer open the player's profile.
    void SetupAvatarButton(std::shared_ptr<UI::UIInteractionLayer> layer);
    std::shared_ptr<UI::UIOperation> OnAvatarClicked();

    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<Engine::Widgets::Label> m_scoreLabel;
    Engine::Ref<Engine::GameObject> m_unknownAvatar;
    Engine::Ref<Engine::GameObject> m_defeatCross;
    Engine::Ref<Engine::GameObject> m_shineEffect;
    Engine::Ref<Profile::GUIPhotoOrAvatarWidget> m_avatar;
    Engine::Ref<Engine::Animator> m_dizzyStars;
    Engine::Ref<Engine::GameObject> m_glowEffect;
    Engine::Ref<Engine::GameObject> m_glimmersEffect;
    Engine::Ref<Engine::ParticleSystem> m_starsParticleEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_nameLabel", s.m_nameLabel);
        v("m_scoreLabel", s.m_scoreLabel);
        v("m_unknownAvatar", s.m_unknownAvatar);
        v("m_defeatCross", s.m_defeatCross);
        v("m_shineEffect", s.m_shineEffect);
        v("m_avatar", s.m_avatar);
        v("m_dizzyStars", s.m_dizzyStars);
        v("m_glowEffect", s.m_glowEffect);
        v("m_glimmersEffect", s.m_glimmersEffect);
        v("m_starsParticleEffect", s.m_starsParticleEffect);
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ResolveServices();

    Services m_services;
    bool m_resolved = false;
    Engine::Ref<UI::GUI::AnimatedButton> m_animatedButton;
    std::optional<PublicPlayer> m_player;
    bool m_playerSet = false;
    bool m_isDizzyStarsActive = false;
};

class BracketTournamentAvatarInBracket final : public BracketTournamentAvatar {
public:
    void ActivateDarkeningEffect();
    // The button and the drag both work inside the scroll view.
    void SetupButtonInScrollableViewContext(Engine::Widgets::ScrollView* scrollView);

    Engine::Ref<Engine::GameObject> m_frameContainer;
    Engine::Ref<Engine::GameObject> m_avatarContainer;
    float m_colorDarkenerMultiplier = 0.6F;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        BracketTournamentAvatar::SceneFields(v, s);
        v("m_frameContainer", s.m_frameContainer);
        v("m_avatarContainer", s.m_avatarContainer);
        v("m_colorDarkenerMultiplier", s.m_colorDarkenerMultiplier);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFrameSet();

    Engine::Ref<UI::Toolkit::UIWidgetsDarkener> m_widgetsDarkener;
    Engine::Ref<Engine::Widgets::DragScrollView> m_dragScrollView;
};

void RegisterBracketAvatarSceneComponents();

}  // namespace Brask::Tezra::Competitive::Bracket
