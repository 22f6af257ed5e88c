/*
 * Sends post-install events for completed levels and the sign-in through the cloud's analytics
 * service, and keeps the reported level in PlayerPrefs.
 */
#include "analytics_hub/apptracker/AppTrackers.h"

#include <algorithm>
#include <array>

#include "backend/sdk/VantorServices.h"
#include "backend/session/TEZRACloud.h"
#include "engine/PlayerPrefs.h"

namespace Brask::Tezra::Analytics::Hub {

namespace {
constexpr std::array<int32_t, 10> MilestoneLevels{1, 2, 4, 10, 14, 20, 24, 30, 40, 50};
}

PellickAppTracker::PellickAppTracker(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud) : m_cloud(std::move(cloud)) {}

int32_t PellickAppTracker::ReportedLevel() { return Engine::PlayerPrefs::GetInt(KeyForReportedLevelID, 0); }

void PellickAppTracker::TrackCompletedLevel(int32_t level) {
    if (ReportedLevel() >= level) return;
    if (std::find(MilestoneLevels.begin(), MilestoneLevels.end(), level) != MilestoneLevels.end())
        m_cloud->GetAnalyticsService()->LogPostInstallEvent("PlayerProgress" + std::to_string(level));
    // Stored for levels that are no milestone too. After a jump from 3 to 12, a later 10 is below
    // the stored 12 and sends no event.
    Engine::PlayerPrefs::SetInt(KeyForReportedLevelID, level);
}

void PellickAppTracker::TrackFacebookSignIn() { m_cloud->GetAnalyticsService()->LogPostInstallEvent("Signup"); }

}  // namespace Brask::Tezra::Analytics::Hub
