// Unlocking a feature by its criterion, the feature-unlock popup of a pickup, and the locked gate's
// answer.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "player/document/PlayerProgress.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "social/progress/FeatureUnlockHandler.h"
#include "social/progress/FeatureUnlocker.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Social {
namespace {

using FeatureUnlock::FeatureUnlock;
using Player::FeatureUnlockSource;

// Fake store that appends every write instead of overwriting, so an unlock recorded twice for one
// feature would show up as a second entry in `recorded`.
class FeatureUnlockTestsData final : public Saga::IFeatureUnlockData {
public:
    bool IsFeatureAlreadyUnlocked(FeatureUnlock feature) override {
        for (auto [unlockedFeature, source] : recorded)
            if (unlockedFeature == feature) return true;
        return false;
    }
    bool SetFeatureUnlocked(FeatureUnlock feature, FeatureUnlockSource source) override {
        recorded.emplace_back(feature, source);
        return true;
    }
    std::vector<std::pair<FeatureUnlock, FeatureUnlockSource>> recorded;
};

// Fake criterion: the test switches its answer through `met`, while `asked` tells a criterion that
// was asked and said no from one that was never asked.
class FeatureUnlockTestsCriteria final : public IFeatureUnlockCriteria {
public:
    bool IsMet() override {
        ++asked;
        return met;
    }
    bool met = false;
    int asked = 0;
};

TEST(FeatureUnlockTest, TheHandlerRecordsTheSourceOfTheCallThatMeetsTheCriterionOnce) {
    auto data = std::make_shared<FeatureUnlockTestsData>();
    auto criteria = std::make_shared<FeatureUnlockTestsCriteria>();
    std::shared_ptr<IFeatureUnlockHandler> handler =
        FeatureUnlockHandlerFactory().Create(FeatureUnlock::BuildYourDeck, criteria, data);

    // This call records nothing but still asks the criterion, which makes `asked` 1.
    handler->Unlock(FeatureUnlockSource::SagaMap);
    EXPECT_TRUE(data->recorded.empty()) << "the criterion is not met";
    criteria->met = true;
    handler->Unlock(FeatureUnlockSource::FeatherMeter);
    // By now the feature is recorded with FeatherMeter, so this call must neither change the
    // source nor reach the criterion: `asked` went to 2 on the previous call and stays there.
    handler->Unlock(FeatureUnlockSource::Arena);
    EXPECT_EQ(data->recorded, (std::vector<std::pair<FeatureUnlock, FeatureUnlockSource>>{
                                  {FeatureUnlock::BuildYourDeck, FeatureUnlockSource::FeatherMeter}}));
    EXPECT_EQ(criteria->asked, 2) << "an unlocked feature never asks its criterion";
    EXPECT_THROW(FeatureUnlockHandler(FeatureUnlock::Arena, nullptr, data), Runtime::ArgumentNullException);
}

TEST(FeatureUnlockTest, TheUnlockerWaitsForThePopupToCloseThenRunsTheEndActionWhenGiven) {
    std::vector<FeatureUnlocker::Context> shown;
    // Stands for the open popup: its task stays pending until the test calls SetResult, so the
    // state between showing and closing can be checked.
    Runtime::TaskCompletionSource<void> closed;
    Levels::LevelPickup pickup;
    FeatureUnlocker unlocker(nullptr, pickup, [&](FeatureUnlocker::Context context) {
        shown.push_back(context);
        return closed.Task();
    });

    // A null end action is valid input; the task then completes on the closing of the popup alone.
    Runtime::Task<void> unlocking = unlocker.UnlockFeature(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], unlocker.InitContext());
    EXPECT_FALSE(unlocking.IsCompleted()) << "not before the popup has closed";
    // No loop runs between this line and the next check, so the rest of UnlockFeature has to
    // finish inside SetResult.
    closed.SetResult();
    EXPECT_TRUE(unlocking.IsCompletedSuccessfully());

    int ended = 0;
    // The first source is already completed and would let the second popup close at once, so a
    // fresh one is needed to see that the end action waits.
    Runtime::TaskCompletionSource<void> closedAgain;
    FeatureUnlocker withEnd(nullptr, pickup, [&](FeatureUnlocker::Context) { return closedAgain.Task(); });
    Runtime::Task<void> ending = withEnd.UnlockFeature([&] { ++ended; });
    // The popup is already requested here but still open, so the end action must not have run.
    EXPECT_EQ(ended, 0);
    closedAgain.SetResult();
    EXPECT_TRUE(ending.IsCompletedSuccessfully());
    EXPECT_EQ(ended, 1);
}

// Hands out the same progress record on each call, so a level set through `progress` is what the
// gate reads.
class FeatureUnlockTestsProgress final : public Saga::SagaLevelFeatureGate::ProgressProvider {
public:
    std::shared_ptr<Player::PlayerProgress> Value() const override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

class FeatureUnlockTestsLevels final : public Saga::IFeatureUnlockConfigProvider {
public:
    // The two lookups mirror each other: level 29 gives Arena and Arena gives level 29. Other
    // levels give no feature, and other features give level 0.
    std::optional<FeatureUnlock> TryGetFeatureUnlockForLevel(int32_t level) const override {
        return level == 29 ? std::optional<FeatureUnlock>(FeatureUnlock::Arena) : std::nullopt;
    }
    int32_t GetLevelForFeatureUnlock(FeatureUnlock feature) const override {
        return feature == FeatureUnlock::Arena ? 29 : 0;
    }
    std::vector<FeatureUnlock> GetAllLevelFeatureUnlocks() const override { return {FeatureUnlock::Arena}; }
};

TEST(FeatureUnlockTest, ALockedGateCarriesItsLevelInTheGoalAndInTheLockText) {
    auto localization = std::make_shared<UI::Tests::TableLocalization>();
    // The gate fills {0} with the unlock level, so the 29 from the level fake becomes "Reach level
    // 29".
    localization->texts = {{"Unlock-Message", "Reach level {0}"}};
    auto progress = std::make_shared<FeatureUnlockTestsProgress>();
    // Level 12 is below the required 29 and the store passed to the gate is empty, so neither
    // progress nor a recorded unlock can open it.
    progress->progress->SetLastLevelUnlocked(12);
    Saga::SagaLevelFeatureGate gate(FeatureUnlock::Arena, progress, std::make_shared<FeatureUnlockTestsLevels>(),
                                    std::make_shared<FeatureUnlockTestsData>(), localization);
    const auto locked = gate.RequestAccess();
    EXPECT_FALSE(locked.IsUnlocked);
    EXPECT_EQ(locked.UnlockGoal, 29);
    EXPECT_EQ(locked.LocalizedLockReason, "Reach level 29");
}

}  // namespace
}  // namespace Brask::Tezra::Social
