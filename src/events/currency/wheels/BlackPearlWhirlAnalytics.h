#pragma once
// One analytics event per visit of the black-pearl whirl screen: "wheel_spins" with the context
// "BlackPearlWhirl", the entry point's name and the details "{total spins};{paid spins};{pearls}",
// then the session and player-state fields. The counts start over at each opening.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "rewards/core/IReward.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Events::Currency::Wheels {

enum class BlackPearlWhirlEntryPoint { DebugPage = 0, HatShop = 1, GetPearls = 2 };
TEZRA_ENUM(BlackPearlWhirlEntryPoint, DebugPage, HatShop, GetPearls)

class BlackPearlWhirlAnalytics {
public:
    static constexpr const char* ANALYTICS_EVENT_NAME = "wheel_spins";
    static constexpr const char* Context = "BlackPearlWhirl";

    // Missing session or player-state services add no fields; without a logger nothing is logged.
    BlackPearlWhirlAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                             std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                             std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics);

    void PopupOpened(BlackPearlWhirlEntryPoint entryPoint);
    // Black pearls won add their amount to the pearls received.
    void SpinCompleted(bool isFreeSpin, const Rewards::RewardPtr& reward);
    void PopupClosed();

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    BlackPearlWhirlEntryPoint m_entryPoint = BlackPearlWhirlEntryPoint::DebugPage;
    int32_t m_freeSpinCount = 0;
    int32_t m_paidSpinCount = 0;
    int32_t m_pearlsReceived = 0;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
