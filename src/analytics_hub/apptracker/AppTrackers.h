#pragma once
// The user-acquisition app tracker: early saga progress as a few post-install
// milestones ("PlayerProgress1", "PlayerProgress2", ...) and the social sign-in
// as "Signup", each at most once per device.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace Brask::Tezra::Commons::Vantor {
class TEZRACloud;
}

namespace Brask::Tezra::Analytics::Hub {

class AppTracker {
public:
    virtual ~AppTracker() = default;
    // `level`: the completed saga level's total level number.
    virtual void TrackCompletedLevel(int32_t level) = 0;
    virtual void TrackFacebookSignIn() = 0;
    virtual void TrackPurchase(float amount, const std::string& currency) = 0;
};

// Sends its milestones straight to the backend binding's analytics service.
class PellickAppTracker final : public AppTracker {
public:
    // The device preference with the highest level number reported so far.
    static constexpr const char* KeyForReportedLevelID = "AppTrackerReportedLevelID";

    explicit PellickAppTracker(std::shared_ptr<Commons::Vantor::TEZRACloud> cloud);

    // Levels 1, 2, 4, 10, 14, 20, 24, 30, 40 and 50 are milestones; a level at
    // or below the one reported already changes nothing, any other is stored.
    void TrackCompletedLevel(int32_t level) override;
    void TrackFacebookSignIn() override;
    // Purchases reach attribution through the hub's own purchase events.
    void TrackPurchase(float, const std::string&) override {}

    static int32_t ReportedLevel();

private:
    std::shared_ptr<Commons::Vantor::TEZRACloud> m_cloud;
};

class NullAppTracker final : public AppTracker {
public:
    void TrackCompletedLevel(int32_t) override {}
    void TrackFacebookSignIn() override {}
    void TrackPurchase(float, const std::string&) override {}
};

}  // namespace Brask::Tezra::Analytics::Hub
