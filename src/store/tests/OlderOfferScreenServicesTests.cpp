/*
 * Checks how the services for the two older offer screens are put together from a popup launcher
 * and a tuning provider, either of which may be null. The content callbacks of both screens are
 * taken out and called directly, so no screen is built. A recording launcher shows that the popup
 * call gets through with its points.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <string>

#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "rewards/ports/flock/BirdServices.h"
#include "runtime/tasks/Task.h"
#include "store/billing/LoyaltySystem.h"
#include "store/offers/OffersInstallers.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/tests/StoreScreenFakes.h"

namespace Brask::Tezra::Offers {
namespace {

class LoyaltyPopups final : public LoyaltyProgram::ILoyaltyInfoPopupLauncher {
public:
    // Finishes at once, so a handout waiting for the popup would not be held up.
    Runtime::Task<void> Show(int32_t pointsGained) override {
        shown.push_back(pointsGained);
        return Runtime::CompletedTask();
    }
    std::vector<int32_t> shown;
};

class BirdKeys final : public Flock::IBirdLocalization {
public:
    std::string GetNameLocaKeyForBird(const std::string& birdId) override { return birdId; }
    std::string GetPossessiveLocaKeyForBird(const std::string& birdId) override { return birdId; }
};

// The set screen's hat labels need the bird names from the service locator.
class OlderOfferScreenServicesTest : public ::testing::Test {
protected:
    // Registered before each test builds the services and removed afterwards, since the locator is
    // shared by the whole process.
    void SetUp() override { ::ServiceLocator<Flock::IBirdLocalization>::SetService(std::make_shared<BirdKeys>()); }
    void TearDown() override { ::ServiceLocator<Flock::IBirdLocalization>::SetService(nullptr); }
};

// Both older screens' panels show the loyalty popup after a handout and follow the two loyalty
// tuning values, each on its own.
TEST_F(OlderOfferScreenServicesTest, BothScreensGetTheLoyaltyPopupAndTheLoyaltyTuning) {
    struct Case {
        bool pointsOff;
        bool badgeOff;
    };
    // One flag is on at a time, so two callbacks wired to each other's flag would fail. The first
    // case checks that both are off by default values of false.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "points off " << c.pointsOff << ", badge off " << c.badgeOff);
        auto popups = std::make_shared<LoyaltyPopups>();
        auto tuning = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
        tuning->value.ABGroupDisableLoyaltyPoints = c.pointsOff;
        tuning->value.ABGroupDisableLoyaltyBadgeFromIAPs = c.badgeOff;
        auto services = Wirework::MakeOlderOfferScreenServices(nullptr, nullptr, popups, tuning);
        const std::vector<FeatureOfferContentServices> contents{services->SingleOffer().Content,
                                                                services->OfferSet().Content};
        for (const FeatureOfferContentServices& content : contents) {
            // Fatal checks, because the lines below call these functions and an empty one cannot
            // be called.
            ASSERT_TRUE(content.ShowLoyaltyPopup);
            ASSERT_TRUE(content.LoyaltyPointsDisabled);
            ASSERT_TRUE(content.LoyaltyBadgeDisabled);
            EXPECT_EQ(content.LoyaltyPointsDisabled(), c.pointsOff);
            EXPECT_EQ(content.LoyaltyBadgeDisabled(), c.badgeOff);
            EXPECT_TRUE(content.ShowLoyaltyPopup(7).IsCompleted());
        }
        // One entry comes from each screen, which shows that both use the same launcher. The
        // launcher is new in each case, so nothing carries over.
        EXPECT_EQ(popups->shown, (std::vector<int32_t>{7, 7}));
    }
}

// Without the tuning nothing is switched off; without the popup none is shown.
TEST_F(OlderOfferScreenServicesTest, WithoutTuningOrPopupLoyaltyStaysOnAndNoPopupIsMade) {
    auto services = Wirework::MakeOlderOfferScreenServices(nullptr, nullptr, nullptr, nullptr);
    const FeatureOfferContentServices content = services->SingleOffer().Content;
    // A missing launcher leaves this callback empty, so it must be tested before use. The two
    // loyalty checks below exist even without tuning and answer false.
    EXPECT_FALSE(content.ShowLoyaltyPopup);
    ASSERT_TRUE(content.LoyaltyPointsDisabled && content.LoyaltyBadgeDisabled);
    EXPECT_FALSE(content.LoyaltyPointsDisabled());
    EXPECT_FALSE(content.LoyaltyBadgeDisabled());
}

}  // namespace
}  // namespace Brask::Tezra::Offers
