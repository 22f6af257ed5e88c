/*
 * Fills the two portraits beside the PvP score meter by finding the picture widget on each scene
 * object and giving it a picture first and then a season frame, the player's values coming from
 * the player controller and the opponent's from the model passed in.
 */
#include "game/screens/hud/GUIPVPScoreMeterPortraits.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "rewards/ports/profile/PhotoOrAvatarWidget.h"
#include "player/controller/PlayerController.h"
#include "server/model/players/PublicPlayer.h"

namespace Brask::Tezra::RunScreens {

namespace {

// The widget is an interface and not a component type, so each component is tested by cast and the
// first match wins. A null object or one without the widget gives null, and Init then skips that
// side.
Profile::IPhotoOrAvatarWidget* WidgetOn(Engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    for (Engine::Component* component : object->GetComponents<Engine::Component>()) {
        if (auto* widget = dynamic_cast<Profile::IPhotoOrAvatarWidget*>(component)) return widget;
    }
    return nullptr;
}

}  // namespace

void GUIPVPScoreMeterPortraits::Init(const GameServer::Common::Models::Players::PublicPlayer& opponent) {
    if (Profile::IPhotoOrAvatarWidget* player = WidgetOn(m_playerProfilePic.Get())) {
        if (auto controller = ::ServiceLocator<Player::PlayerController>::Service()) {
            // The player controller keeps no social-network id: the player's picture is the avatar.
            player->SetPicture("", controller->AvatarId(), controller->FallbackAvatarId());
            player->SetFrame(controller->PlayerId(), controller->FrameXp(), controller->LastSeason(), false);
        } else {
            Engine::Debug::LogError(
                "[GUIPVPScoreMeterPortraits] No player controller: the player's picture stays empty.");
        }
    }
    if (Profile::IPhotoOrAvatarWidget* other = WidgetOn(m_opponentProfilePic.Get())) {
        // An opponent without client settings gets avatar 1, the same number that is passed as the
        // fallback.
        const int32_t avatar = opponent.ClientSettings ? opponent.ClientSettings->Avatar : kOpponentFallbackAvatar;
        other->SetPicture(opponent.FacebookId.value_or(""), avatar, kOpponentFallbackAvatar);
        other->SetFrame(opponent.PlayerId.value_or(""), opponent.ScoreTournamentXp, opponent.LastSeason, false);
    }
}

}  // namespace Brask::Tezra::RunScreens
