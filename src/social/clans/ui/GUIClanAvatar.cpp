/*
 * Turns clan and tournament records into calls on one picture widget, and fills the lobby bar with
 * the local player's name, picture and flock power. The Init overloads reduce their records to the
 * same pair of calls, SetPicture and then SetFrame, on whatever widget sits on the m_avatar
 * object. Outside data comes through std::function services: injected ones win, and empty slots
 * are filled from the service locator when an Init runs. A missing service or widget skips its
 * part of the display.
 */
#include "social/clans/ui/GUIClanAvatar.h"

#include <utility>
#include <vector>

#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Component.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Social {

// ---- avatar ----

GUIClanAvatar::Services GUIClanAvatar::Services::FromServiceLocator() {
    Services services;
    if (auto controller = ::ServiceLocator<Player::PlayerController>::Service()) {
        // The controller is captured once but read on every call, so each Init shows the player's
        // current avatar and frame.
        services.Local = [controller]() -> std::optional<LocalPlayer> {
            LocalPlayer local;
            local.PlayerId = controller->PlayerId();
            local.SocialId = controller->FacebookId();
            local.AvatarId = controller->AvatarId();
            local.FallbackAvatarId = controller->FallbackAvatarId();
            local.FrameXp = controller->FrameXp();
            local.LastSeason = controller->LastSeason();
            return local;
        };
    }
    services.FallbackAvatarFor = [](const std::string& playerId) {
        return Player::TEZRAUser::GetAvatarIdForPlayer(playerId);
    };
    return services;
}

void GUIClanAvatar::ResolveServices() {
    // The lookup happens once per widget. A slot still empty afterwards stays empty, and services
    // set after the first Init are not topped up from the locator.
    if (m_resolved) return;
    m_resolved = true;
    Services located = Services::FromServiceLocator();
    if (!m_services.Local) m_services.Local = std::move(located.Local);
    if (!m_services.FallbackAvatarFor) m_services.FallbackAvatarFor = std::move(located.FallbackAvatarFor);
}

// Searches the components by dynamic_cast on every call and takes the first that implements the
// interface. Gives null when m_avatar refers to nothing or no component matches, so each caller
// checks the result.
Profile::IPhotoOrAvatarWidget* GUIClanAvatar::Widget() const {
    Engine::GameObject* object = m_avatar.Get();
    if (!object) return nullptr;
    for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
        if (auto* widget = dynamic_cast<Profile::IPhotoOrAvatarWidget*>(component)) return widget;
    }
    return nullptr;
}

void GUIClanAvatar::Init() {
    ResolveServices();
    const std::optional<LocalPlayer> local = m_services.Local ? m_services.Local() : std::nullopt;
    if (!local) {
        Engine::Debug::LogError("[GUIClanAvatar] No player controller: the local picture is not shown.");
        return;
    }
    Profile::IPhotoOrAvatarWidget* widget = Widget();
    if (!widget) return;
    widget->SetPicture(local->SocialId, local->AvatarId, local->FallbackAvatarId);
    widget->SetFrame(local->PlayerId, local->FrameXp, local->LastSeason, false);
}

// Stores the record before drawing it, so Member() answers even when there is no widget to draw
// on.
void GUIClanAvatar::Init(const PublicPlayer& member) {
    m_member = member;
    ShowPlayer(member);
}

void GUIClanAvatar::ShowPlayer(const PublicPlayer& player) {
    ResolveServices();
    const std::string playerId = player.PlayerId.value_or("");
    const std::optional<LocalPlayer> local = m_services.Local ? m_services.Local() : std::nullopt;
    // The empty-id test keeps a record without a player id from matching a controller whose own id
    // is empty.
    const bool isLocal = local && !playerId.empty() && playerId == local->PlayerId;
    // If the local id is "p1", a record for "p1" takes the controller's social id and its own
    // FacebookId is ignored. The avatar id and the frame still come from the record.
    const std::string socialId = isLocal ? local->SocialId : player.FacebookId.value_or("");
    // A record without client settings gets the avatar number of a default-constructed
    // ClientSettings.
    const int32_t avatarId = player.ClientSettings ? player.ClientSettings->Avatar
                                                   : GameServer::Common::Models::Players::ClientSettings{}.Avatar;
    const int32_t fallback = m_services.FallbackAvatarFor ? m_services.FallbackAvatarFor(playerId) : 0;
    Profile::IPhotoOrAvatarWidget* widget = Widget();
    if (!widget) return;
    widget->SetPicture(socialId, avatarId, fallback);
    widget->SetFrame(playerId, player.ScoreTournamentXp, player.LastSeason, false);
}

void GUIClanAvatar::Init(const GameServer::Common::Models::Clans::LeaderboardEntry& entry) {
    ResolveServices();
    // The entry carries its own picture and frame fields, so there is no check for the local
    // player, and Member() keeps its earlier value.
    const std::string playerId = entry.PlayerId();
    const int32_t fallback = m_services.FallbackAvatarFor ? m_services.FallbackAvatarFor(playerId) : 0;
    Profile::IPhotoOrAvatarWidget* widget = Widget();
    if (!widget) return;
    widget->SetPicture(entry.FacebookId, entry.Avatar, fallback);
    widget->SetFrame(playerId, entry.FrameXp, entry.LastSeason, false);
}

void GUIClanAvatar::Init(const GameServer::Common::Models::Tournaments::ScoreTournamentEntry& entry) {
    if (entry.Player) Init(*entry.Player);
}

void GUIClanAvatar::Init(const GameServer::Common::Models::Tournaments::ScoreTournamentSeasonEntry& entry) {
    if (entry.Player) Init(*entry.Player);
}

void GUIClanAvatar::Init(const GameServer::Common::Models::Clans::ClanChestClaimedRewards& claim) {
    // Goes to ShowPlayer instead of Init, so the claimer does not replace the remembered member.
    if (claim.Player) ShowPlayer(*claim.Player);
}

void GUIClanAvatar::UpdateAvatar(const std::string& socialId, int32_t avatarId, int32_t fallbackAvatarId) {
    if (Profile::IPhotoOrAvatarWidget* widget = Widget()) widget->SetPicture(socialId, avatarId, fallbackAvatarId);
}

// ---- profile bar ----

GUIClanPlayerProfileBar::Services GUIClanPlayerProfileBar::Services::FromServiceLocator() {
    Services services;
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        services.BackendPlayerName = [backend]() -> std::optional<std::string> {
            const auto& player = backend->Player();
            // No player and a player without a name differ: the first leaves the label as it was,
            // the second sets it to an empty text.
            if (!player) return std::nullopt;
            return player->Name.value_or("");
        };
        auto profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
        services.ShowProfile = [backend, profiles]() -> std::shared_ptr<UI::UIOperation> {
            // The same operation goes into the request and back to the caller. The popup task runs
            // detached, so this object is the caller's only link to it.
            auto op = std::make_shared<UI::AsyncOperation>();
            const auto& player = backend->Player();
            PlayerProfile::PlayerProfilePopupRequest request;
            request.PlayerId = player ? player->PlayerId.value_or("") : std::string();
            request.Operation = op;
            request.ShowConnectingPopupOnFetchingData = false;
            request.ShowClanButtons = false;
            request.HideAdvisoryBirdIfVisible = true;
            Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(profiles, std::move(request),
                                                                           "[GUIClanPlayerProfileBar] "));
            return op;
        };
    }
    // A new calculator is made on each call, so no calculator is kept between updates.
    if (auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service())
        services.TotalFlockPower = [calculators] {
            return calculators->CreateTotalFlockPowerCalculator()->Calculate();
        };
    return services;
}

void GUIClanPlayerProfileBar::ResolveServices() {
    // Unlike the avatar, the bar keeps no resolved flag: each Init looks again for empty slots, so
    // a backend registered after the first Init is found by the next one.
    Services located = Services::FromServiceLocator();
    if (!m_services.BackendPlayerName) m_services.BackendPlayerName = std::move(located.BackendPlayerName);
    if (!m_services.TotalFlockPower) m_services.TotalFlockPower = std::move(located.TotalFlockPower);
    if (!m_services.ShowProfile) m_services.ShowProfile = std::move(located.ShowProfile);
}

void GUIClanPlayerProfileBar::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    ResolveServices();
    if (UI::AnimatedButton* button = m_profileButton.Get()) {
        // The button's delegate holds a Ref and not the bare pointer. A click that arrives after
        // the bar is gone finds it empty and gets a finished operation.
        const Engine::Ref<GUIClanPlayerProfileBar> self(this);
        UI::UIHelper::SetClickDelegate(std::move(layer), button, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self.Get()->OnProfilePressed();
        });
    }
    UpdateProfile();
}

void GUIClanPlayerProfileBar::UpdateProfile() {
    if (m_services.BackendPlayerName) {
        if (std::optional<std::string> name = m_services.BackendPlayerName()) {
            if (Engine::Widgets::Label* label = m_name.Get()) label->SetText(*name);
        }
    }
    // The avatar resolves its own services; the bar's are not passed on to it.
    if (GUIClanAvatar* avatar = m_avatar.Get()) avatar->Init();
    if (m_services.TotalFlockPower) {
        if (Engine::Widgets::Label* label = m_flockPower.Get())
            label->SetText(std::to_string(m_services.TotalFlockPower()));
    }
}

// Never returns null: a missing service, or one that returns no operation, ends in a finished
// operation, so the button's caller has nothing to wait for.
std::shared_ptr<UI::UIOperation> GUIClanPlayerProfileBar::OnProfilePressed() {
    if (m_services.ShowProfile) {
        if (std::shared_ptr<UI::UIOperation> op = m_services.ShowProfile()) return op;
    } else {
        Engine::Debug::LogError("[GUIClanPlayerProfileBar] No backend player: the profile is not opened.");
    }
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::Social
