#pragma once
// How the start screen opens the mini-meta popup with the game's own services: the event's
// tracker from the event leaderboards, the popup made hidden on the UI core's popup stack, the
// board's players looked up through the backend cache, and the local player as a leaderboard user
// built from the player controller, the session and the local save.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "events/content/mini_meta/MiniMetaEventPopupFlow.h"

namespace Brask::Tezra::Backend::Session {
class BackendCache;
}
namespace Brask::Tezra::Backend::Vantor {
class IVantorSession;
}
namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Events::Leaderboards {
class EventLeaderboardsController;
}
namespace Brask::Tezra::Flock {
class DeckPersistentData;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Player {
class GuestBirdData;
class ILocalPlayerIdentity;
class PlayerDataController;
class PlayerProgress;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Events::MiniMeta {

// The sections of the local save a leaderboard user of the local player carries.
struct LocalPlayerSave {
    std::shared_ptr<Player::PlayerProgress> Progress;
    std::vector<std::shared_ptr<Cards::Card>> CoreBirds;
    std::vector<std::shared_ptr<Cards::Card>> GuestBirds;
    std::shared_ptr<Player::GuestBirdData> GuestBirdData;
    std::shared_ptr<Flock::DeckPersistentData> Deck;
};

// What the data controller holds now; the guest bird collection, made once the document is
// installed, reads as empty before.
LocalPlayerSave ReadLocalPlayerSave(Player::PlayerDataController& save);

// The local player as a leaderboard user: the session's profile (a missing name or avatar filled
// from the player controller) with the sections of the local save. A section the save lacks keeps
// the new user's default (no progress, an empty deck).
std::shared_ptr<Player::TEZRAUser> CreateTezraUserFromLocalPlayer(Player::ILocalPlayerIdentity& player,
                                                                  Backend::Vantor::IVantorSession& session,
                                                                  const LocalPlayerSave& save);

using FetchPlayersFunction = decltype(GUIMiniMetaEventViewModelServices::FetchPlayers);

// The view model's players lookup over the backend cache: the ids are kept until the cache has
// answered, and exactly one callback runs, the error one also when the lookup itself fails.
// Null for a null cache.
FetchPlayersFunction FetchPlayersThroughBackendCache(std::shared_ptr<Backend::Session::BackendCache> cache);

// Opens the mini-meta popup of an event from the start screen.
class IMiniMetaEventPopupOpener {
public:
    virtual ~IMiniMetaEventPopupOpener() = default;
    // Checks the connection, then shows the popup and runs `onShown`; ends when it has closed, or
    // (logged, `onShown` not run) when it cannot open.
    virtual Engine::Routine Open(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                 std::function<void()> onShown = {}) = 0;
};

class MiniMetaEventPopupOpener final : public IMiniMetaEventPopupOpener {
public:
    // A missing service leaves the flow without the part it serves, and the flow then opens no
    // popup (logged); without a connection checker the popup opens without a check.
    struct Services {
        std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
        std::shared_ptr<Leaderboards::EventLeaderboardsController> Leaderboards;
        std::shared_ptr<Backend::Session::BackendCache> BackendCache;
        std::shared_ptr<Player::ILocalPlayerIdentity> Player;
        std::shared_ptr<Backend::Vantor::IVantorSession> Session;
        // None: the local user carries no section of the save, and no info-bar update is sent.
        std::shared_ptr<Player::PlayerDataController> Save;
        // The view model's other services; its local player, wallet and players lookup are filled
        // from the members above.
        GUIMiniMetaEventViewModelServices ViewModel;
        // The popup made hidden; none: on the UI core's popup stack of the moment.
        decltype(MiniMetaEventPopupFlowServices::CreatePopup) CreatePopup;
    };

    explicit MiniMetaEventPopupOpener(Services services);

    Engine::Routine Open(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                         std::function<void()> onShown = {}) override;
    // The flow's services over the opener's.
    MiniMetaEventPopupFlowServices FlowServices() const;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events::MiniMeta
