/*
 * Finds the handout interface behind the UI core's pooled reward screen, so that the reward system
 * need not know the concrete screen.
 */
#include "rewards/screens/RewardHandoutScreen.h"

#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "runtime/Exception.h"
#include "ui/core/IUICore.h"
#include "ui/ports/rewards/RewardVisualizationScreen.h"

namespace Brask::Tezra::Rewards::Screens {

IRewardHandoutScreen& UICoreRewardHandoutScreenProvider::GetOrSpawnRewardVisualizationScreen() {
    IGUIRewardVisualizationScreen* pooled = m_uiCore->GetOrSpawnRewardVisualizationScreen();
    // A GUIRewardVisualizationScreen hands over its own HandoutScreen and is tried first; another
    // screen must implement the interface itself. A null screen fails both casts and reaches the
    // throw.
    if (auto* screen = dynamic_cast<GUIRewardVisualizationScreen*>(pooled)) return screen->HandoutScreen();
    if (auto* screen = dynamic_cast<IRewardHandoutScreen*>(pooled)) return *screen;
    throw Runtime::InvalidOperationException(pooled ? "The reward screen of the UI core cannot hand out rewards."
                                                    : "The UI core has no reward screen.");
}

}  // namespace Brask::Tezra::Rewards::Screens
