#pragma once
// The gacha timers of the player document's progress section: the next free gacha and black box
// times, the black boxes of the current period and the text form of the last black box's time.
// Setters change the in-memory document only; saving is the player data controller's.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}

namespace Brask::Tezra::Gachas {

class GachaDataHandler {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Player::IPlayerDocumentProvider>, std::shared_ptr<Commons::ServerTime::IServerTime>>;

    GachaDataHandler(std::shared_ptr<Player::IPlayerDocumentProvider> playerData,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    virtual ~GachaDataHandler() = default;

    virtual Runtime::DateTime GetTimeForNextFreeGacha();
    virtual Runtime::DateTime GetTimeForNextBlackBox();
    virtual int32_t GetBlackBoxesReceived();
    virtual void SetNextFreeGachaUnlockTime(Runtime::DateTime time);
    virtual void SetNextBlackBoxUnlockTime(Runtime::DateTime time);
    // Stored as text in the invariant form "MM/dd/yyyy HH:mm:ss".
    virtual void SetBlackBoxReceivedTime(Runtime::DateTime time);
    virtual void SetBlackBoxesReceived(int32_t count);
    // The next free gacha time lies strictly before the server's now.
    virtual bool HasUnclaimedFreeGacha();

private:
    std::shared_ptr<Player::IPlayerDocumentProvider> m_playerData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::Gachas
