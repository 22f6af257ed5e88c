/*
 * Fills a bracket slot with a player and switches the slot's marks on and off. SetPlayer goes
 * through SetAvatar, which resets the marks when the player changes, so marks for a new player
 * have to be set after it. SetAsUnknown returns the slot to its empty state, and Awake uses it
 * unless a player was set earlier. Outside services are looked up at first use, and clicks pass
 * through them to the profile popup. The in-bracket variant also collects the frame's widgets so
 * that they can be darkened.
 */
#include "competitive/bracket/BracketTournamentAvatar.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Widget.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/players/PlayerProfile.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

// Accepts null so that callers can hand over the Get() of an optional part without testing it
// first.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabelShown(Engine::Widgets::Label* label, bool shown) {
    if (label) label->GameObject()->SetActive(shown);
}

}  // namespace

BracketTournamentAvatar::Services BracketTournamentAvatar::Services::FromServiceLocator() {
    Services services;
    // Without a player controller LocalPlayerId stays empty, and SetAvatar then treats no player
    // as the local one.
    if (auto controller = ::ServiceLocator<Player::PlayerController>::Service()) {
        services.LocalPlayerId = [controller] { return controller->PlayerId(); };
    }
    // The player controller keeps no social-network id of the local account.
    services.LocalSocialId = [] { return std::string(); };
    services.AvatarIdForPlayer = [](const std::string& playerId) {
        return Player::TEZRAUser::GetAvatarIdForPlayer(playerId);
    };
    auto profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
    services.ShowProfile = [profiles](const std::string& playerId,
                                      Engine::Transform* origin) -> std::shared_ptr<UI::UIOperation> {
        // The popup request and the caller share this operation: the caller gets it back at once
        // and can wait on it while the popup flow runs detached.
        auto operation = std::make_shared<UI::AsyncOperation>();
        PlayerProfile::PlayerProfilePopupRequest request;
        request.PlayerId = playerId;
        request.Operation = operation;
        request.Origin = origin;
        request.ShowConnectingPopupOnFetchingData = false;
        request.ShowClanButtons = false;
        request.HideAdvisoryBirdIfVisible = true;
        Runtime::Forget(
            PlayerProfile::ShowPlayerProfilePopupAndFinish(profiles, std::move(request), "[BracketTournamentAvatar] "));
        return operation;
    };
    return services;
}

// Fills just the services that were left empty, so injected ones win. The guard makes this a
// one-time step; SetServices therefore has to come before the first player is set or clicked.
void BracketTournamentAvatar::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    Services located = Services::FromServiceLocator();
    if (!m_services.LocalPlayerId) m_services.LocalPlayerId = std::move(located.LocalPlayerId);
    if (!m_services.LocalSocialId) m_services.LocalSocialId = std::move(located.LocalSocialId);
    if (!m_services.AvatarIdForPlayer) m_services.AvatarIdForPlayer = std::move(located.AvatarIdForPlayer);
    if (!m_services.ShowProfile) m_services.ShowProfile = std::move(located.ShowProfile);
}

int32_t BracketTournamentAvatar::StarDizzyState() {
    // Hashed on the first call and shared by all avatars afterwards.
    static const int32_t hash = Engine::Animator::StringToHash("StarDizzyIdle");
    return hash;
}

void BracketTournamentAvatar::Awake() {
    m_animatedButton = Engine::Ref<UI::GUI::AnimatedButton>(GetComponent<UI::GUI::AnimatedButton>());
    // A player may be set before Awake runs; resetting the slot then would wipe it.
    if (!m_playerSet) SetAsUnknown();
}

// Applies the remembered flag again, so stars that were requested earlier start playing when the
// component is enabled.
void BracketTournamentAvatar::OnEnable() { SetDizzyStarsAnimationActivation(m_isDizzyStarsActive); }

// Score and name are written even when SetAvatar returns early, so calling this again for the same
// player with a new score updates the text and leaves the marks alone.
void BracketTournamentAvatar::SetPlayer(const PublicPlayer& player, const std::string& score) {
    SetAvatar(player);
    SetScoreLabel(score);
    SetNameLabel(player.Name.value_or(""));
    m_playerSet = true;
}

void BracketTournamentAvatar::SetPlayer(
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> player, const std::string& scoreText) {
    if (!player || !player->Player) {
        SetAsUnknown();
        return;
    }
    SetPlayer(*player->Player, scoreText);
}

void BracketTournamentAvatar::SetAsUnknown() {
    // Must come first, because ClearExtras also hides the unknown face that the next line shows.
    ClearExtras();
    SetActive(m_unknownAvatar.Get(), true);
    SetLabelShown(m_nameLabel.Get(), false);
    SetLabelShown(m_scoreLabel.Get(), false);
    m_player.reset();
    m_playerSet = false;
}

void BracketTournamentAvatar::SetAvatar(const PublicPlayer& player) {
    const std::optional<std::string>& currentId = m_player ? m_player->PlayerId : std::nullopt;
    // The early return keeps the marks too, for example a defeat cross already shown. Two players
    // without an id do not count as the same, so an id-less player is set up afresh.
    if (currentId && player.PlayerId == currentId) return;
    // Stored before the widget check, so a click can open the profile even where the photo widget
    // is absent.
    m_player = player;
    ClearExtras();
    ResolveServices();
    Profile::GUIPhotoOrAvatarWidget* widget = m_avatar.Get();
    if (!widget) return;
    const std::string id = player.PlayerId.value_or("");
    // The empty-id test keeps a player without an id from passing as local when the local id is
    // empty as well.
    const bool isLocal = m_services.LocalPlayerId && !id.empty() && id == m_services.LocalPlayerId();
    // For the local player the FacebookId in the record is ignored in favour of LocalSocialId,
    // which is empty with the located services.
    const std::string photoId = isLocal ? (m_services.LocalSocialId ? m_services.LocalSocialId() : std::string())
                                        : player.FacebookId.value_or("");
    // A player without settings gets the avatar number of a default-constructed ClientSettings.
    const int32_t avatarId = player.ClientSettings ? player.ClientSettings->Avatar
                                                   : GameServer::Common::Models::Players::ClientSettings{}.Avatar;
    widget->SetUserImage(photoId, avatarId, m_services.AvatarIdForPlayer ? m_services.AvatarIdForPlayer(id) : 0);
    widget->SetFrame(id, player.ScoreTournamentXp, player.LastSeason, false);
}

void BracketTournamentAvatar::SetScoreLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_scoreLabel.Get()) {
        // Shows the label again, since SetAsUnknown may have hidden it.
        SetLabelShown(label, true);
        label->SetText(text);
    }
}

void BracketTournamentAvatar::SetNameLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_nameLabel.Get()) {
        SetLabelShown(label, true);
        label->SetText(text);
    }
}

// Empties the text but leaves the label active, unlike SetAsUnknown, which hides it.
void BracketTournamentAvatar::ClearNameLabel() {
    if (Engine::Widgets::Label* label = m_nameLabel.Get()) label->SetText("");
}

void BracketTournamentAvatar::ClearScoreLabel() {
    if (Engine::Widgets::Label* label = m_scoreLabel.Get()) label->SetText("");
}

void BracketTournamentAvatar::ClearExtras() {
    SetActive(m_unknownAvatar.Get(), false);
    SetActive(m_defeatCross.Get(), false);
    SetActive(m_shineEffect.Get(), false);
    // Goes through the setter so that the remembered flag is cleared as well; otherwise OnEnable
    // would bring the stars back.
    SetDizzyStarsAnimationActivation(false);
    if (Engine::ParticleSystem* stars = m_starsParticleEffect.Get()) stars->GameObject()->SetActive(false);
    SetActive(m_glowEffect.Get(), false);
    SetActive(m_glimmersEffect.Get(), false);
}

void BracketTournamentAvatar::SetAsDefeated() { SetActive(m_defeatCross.Get(), true); }

void BracketTournamentAvatar::SetShineActivation(bool isActive) { SetActive(m_shineEffect.Get(), isActive); }

void BracketTournamentAvatar::SetGlowEffectActivation(bool isActive) { SetActive(m_glowEffect.Get(), isActive); }

void BracketTournamentAvatar::ActivateGlimmers() { SetActive(m_glimmersEffect.Get(), true); }

void BracketTournamentAvatar::ActivateStarsParticleEffect() {
    if (Engine::ParticleSystem* stars = m_starsParticleEffect.Get()) {
        // ClearExtras deactivates this object, so it has to be activated again before the burst is
        // played.
        stars->GameObject()->SetActive(true);
        stars->Play();
    }
}

void BracketTournamentAvatar::SetDizzyStarsAnimationActivation(bool isActive) {
    // Recorded before the null check, so IsDizzyStarsActive reports the request even without an
    // animator.
    m_isDizzyStarsActive = isActive;
    Engine::Animator* stars = m_dizzyStars.Get();
    if (!stars) return;
    stars->GameObject()->SetActive(isActive);
    if (isActive) stars->Play(StarDizzyState());
}

void BracketTournamentAvatar::SetupAvatarButton(std::shared_ptr<UI::UIInteractionLayer> layer) {
    UI::GUI::AnimatedButton* button = AnimatedButton();
    if (!button) return;
    button->CaptureNormalScale();
    // The click delegate holds a Ref instead of a bare this, so a click arriving after the avatar
    // is gone ends in a finished operation.
    const Engine::Ref<BracketTournamentAvatar> self(this);
    button->SetClickDelegate(std::move(layer), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self.Get()->OnAvatarClicked();
    });
}

std::shared_ptr<UI::UIOperation> BracketTournamentAvatar::OnAvatarClicked() {
    ResolveServices();
    // After SetAsUnknown there is no player, so the click yields an operation that is already
    // finished rather than null.
    if (!m_player || !m_services.ShowProfile) return std::make_shared<UI::FinishedOperation>();
    return m_services.ShowProfile(m_player->PlayerId.value_or(""), Transform());
}

void BracketTournamentAvatarInBracket::Awake() {
    // The base step fetches the button and may reset the slot, so it runs before the variant's own
    // setup.
    BracketTournamentAvatar::Awake();
    m_widgetsDarkener = Engine::Ref<UI::Toolkit::UIWidgetsDarkener>(GetComponent<UI::Toolkit::UIWidgetsDarkener>());
    m_dragScrollView = Engine::Ref<Engine::Widgets::DragScrollView>(GetComponent<Engine::Widgets::DragScrollView>());
    if (Profile::GUIPhotoOrAvatarWidget* widget = Avatar()) {
        const Engine::Ref<BracketTournamentAvatarInBracket> self(this);
        widget->OnFrameSet = [self] {
            if (self) self.Get()->OnFrameSet();
        };
        widget->SetFacebookAvatarRefreshAfterFirstSetup(false);
    }
}

void BracketTournamentAvatarInBracket::OnDestroy() {
    // Detaches the hook set in Awake, so the widget stops calling back into this component.
    if (Profile::GUIPhotoOrAvatarWidget* widget = Avatar()) widget->OnFrameSet = nullptr;
}

// Runs when the widget reports a new frame and hands the widgets now under both containers to the
// darkener. A missing container is skipped without affecting the other.
void BracketTournamentAvatarInBracket::OnFrameSet() {
    UI::Toolkit::UIWidgetsDarkener* darkener = m_widgetsDarkener.Get();
    if (!darkener) return;
    for (Engine::GameObject* container : {m_frameContainer.Get(), m_avatarContainer.Get()}) {
        if (container) darkener->AddWidgets(container->GetComponentsInChildren<Engine::Widgets::Widget>(true));
    }
}

void BracketTournamentAvatarInBracket::ActivateDarkeningEffect() {
    if (UI::Toolkit::UIWidgetsDarkener* darkener = m_widgetsDarkener.Get())
        darkener->ApplyDarkening(m_colorDarkenerMultiplier);
}

// Button and drag component are independent: either may be missing, and the other is still tied to
// the scroll view.
void BracketTournamentAvatarInBracket::SetupButtonInScrollableViewContext(Engine::Widgets::ScrollView* scrollView) {
    if (UI::GUI::AnimatedButton* button = AnimatedButton()) button->SetScrollViewParent(scrollView);
    if (Engine::Widgets::DragScrollView* drag = m_dragScrollView.Get()) drag->SetScrollView(scrollView);
}

void RegisterBracketAvatarSceneComponents() {
    Engine::ComponentRegistry::Register<BracketTournamentAvatar>("BracketTournamentAvatar");
    Engine::ComponentRegistry::Register<BracketTournamentAvatarInBracket>("BracketTournamentAvatarInBracket");
}

}  // namespace Brask::Tezra::Competitive::Bracket
