// The bootcamp overlay's own-profile press.
#include <memory>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::ScoreTournament {

// The returned bundle gives the popup launcher as a service resolved now, while the player id and
// the gems bar are functions resolved on each call. A bar or id that changes later is therefore
// picked up without locating again.
GUIDailyScoreChallengeOverlayHandler::OwnProfileServices
GUIDailyScoreChallengeOverlayHandler::OwnProfileServices::FromServiceLocator() {
    OwnProfileServices services;
    services.Profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
    services.LocalPlayerId = [] { return LocalGameServerPlayerId(); };
    // Each step down to the bar may be missing, and a gap at any of them yields null, so callers
    // must test the result.
    services.GemsBar = []() -> Profile::IGemsBarView* {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = core ? core->PlayerInfo() : nullptr;
        return info ? info->GemsBar() : nullptr;
    };
    return services;
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeOverlayHandler::OnPlayerProfilePressed() {
    OwnProfileServices located = OwnProfileServices::FromServiceLocator();
    // Fills just the empty slots, so a service set beforehand wins, and a launcher that was absent
    // at one press is looked for again at the next.
    if (!m_ownProfile.Profiles) m_ownProfile.Profiles = std::move(located.Profiles);
    if (!m_ownProfile.LocalPlayerId) m_ownProfile.LocalPlayerId = std::move(located.LocalPlayerId);
    if (!m_ownProfile.GemsBar) m_ownProfile.GemsBar = std::move(located.GemsBar);
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!m_ownProfile.Profiles) {
        Engine::Debug::LogError(
            "[GUIDailyScoreChallengeOverlayHandler] No profile popup: the own profile is not shown.");
        // The caller still receives an operation, so it has to be finished here or whoever waits
        // on it would wait forever.
        operation->MarkAsFinished();
        return operation;
    }
    Profile::IGemsBarView* gems = m_ownProfile.GemsBar ? m_ownProfile.GemsBar() : nullptr;
    m_requiredHidingGems = false;
    // The flag records that this press really took the dependency away. OnExit adds it back only
    // then, so a bar that never depended on this object gains nothing.
    if (gems && gems->HasDependency(GameObject())) {
        gems->RemoveDependency(GameObject(), true);
        m_requiredHidingGems = true;
    }
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = m_ownProfile.LocalPlayerId ? m_ownProfile.LocalPlayerId() : std::string();
    request.Operation = operation;
    request.Origin = Transform();
    request.OnServerCallsComplete = [] {};
    // The popup may outlive this handler, so the exit callback holds a Ref it can test instead of
    // a bare this.
    const Engine::Ref<GUIDailyScoreChallengeOverlayHandler> self(this);
    request.OnExit = [self] {
        if (!self || !self->m_requiredHidingGems) return;
        if (Profile::IGemsBarView* bar = self->m_ownProfile.GemsBar ? self->m_ownProfile.GemsBar() : nullptr)
            bar->AddDependency(self->GameObject(), true);
    };
    // The task is not awaited here. The caller follows the popup through the operation, which the
    // request carries as well.
    Runtime::Forget(PlayerProfile::ShowPlayerProfilePopupAndFinish(
        m_ownProfile.Profiles, std::move(request), "[GUIDailyScoreChallengeOverlayHandler] The own profile failed: "));
    return operation;
}

}  // namespace Brask::Tezra::ScoreTournament
