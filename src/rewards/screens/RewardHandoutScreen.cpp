#include "rewards/screens/RewardHandoutScreen.h"

#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"

namespace Brask::Tezra::Rewards::Screens {

IRewardHandoutScreen& UICoreRewardHandoutScreenProvider::GetOrSpawnRewardVisualizationScreen() {
    IGUIRewardVisualizationScreen* pooled = m_uiCore->GetOrSpawnRewardVisualizationScreen();
    auto* screen = dynamic_cast<IRewardHandoutScreen*>(pooled);
    if (!screen) {
        throw Runtime::InvalidOperationException(pooled ? "The reward screen of the UI core cannot hand out rewards."
                                                        : "The UI core has no reward screen.");
    }
    return *screen;
}

}  // namespace Brask::Tezra::Rewards::Screens
