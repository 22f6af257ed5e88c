/*
 * Checks how an info bar shows and hides according to the list of owners that need it. Adding an
 * owner brings the bar in at once or by a slide, while removing the last one only schedules a
 * check a short delay later, which hides the bar if the list is still empty. The tests step an
 * engine loop by hand and read the anchor's Value, where 0 is fully in and 1 is fully out. They
 * also cover owner identity, setting the whole list aside and bringing it back, and destruction of
 * owners or of the bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/core/DependencyOwner.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;

// Replaces both animation hooks with recorders. starts receives true for a slide in and false for
// a slide out, so its order shows which slides took place; changes made without animation leave no
// entry.
class GUIInfoBarTestsRecordingBar : public GUIInfoBar {
public:
    void StartAnimation(bool isShown) override { starts.push_back(isShown); }
    void CompleteAnimation() override { ++completions; }
    std::vector<bool> starts;
    int completions = 0;
};

class InfoBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = Engine::GameObject::Create("panel");
        Engine::GameObject* object = Engine::GameObject::Create("bar");
        // The parent lets a test make the bar inactive in the hierarchy without touching its own
        // active flag, and lets it destroy the bar along with the panel.
        object->Transform()->SetParent(panel->Transform());
        anchor = object->AddComponent<UI::AnimatedAnchor>();
        // At the default frame of 0.02 s this slide takes ten frames, which the frame counts in
        // the tests build on.
        anchor->Configure({.from = Engine::Vector3(0, 0, 0), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
        bar = object->AddComponent<GUIInfoBarTestsRecordingBar>();
        bar->Configure({.animatedAnchor = anchor});
        popupA = Engine::GameObject::Create("popupA");
        popupB = Engine::GameObject::Create("popupB");
    }
    void Frames(int count, double seconds = 0.02) { loop.RunFrames(count, seconds); }
    // Reads the bar's own flag, so a switched-off panel does not change the answer.
    bool Active() const { return bar->GameObject()->ActiveSelf(); }

    Engine::EngineLoop loop;
    Engine::GameObject* panel = nullptr;
    UI::AnimatedAnchor* anchor = nullptr;
    GUIInfoBarTestsRecordingBar* bar = nullptr;
    Engine::GameObject* popupA = nullptr;
    Engine::GameObject* popupB = nullptr;
};

TEST_F(InfoBarTest, StartsHiddenAndSwitchedOffThenSlidesInAndOutThroughItsHooks) {
    EXPECT_FALSE(Active());
    EXPECT_TRUE(bar->IsHidden());

    bar->AddDependency(popupA, true);
    EXPECT_TRUE(Active());
    Frames(15);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    EXPECT_EQ(bar->starts, std::vector<bool>{true});
    // The number of completions for the first show is not fixed, only that there is at least one,
    // so the hide is measured against this count.
    const int afterShow = bar->completions;
    EXPECT_GE(afterShow, 1);

    bar->RemoveDependency(popupA, true);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);  // never hides at once
    // 0.4 s in all, enough for the 0.05 s delay and the 0.2 s slide that follows it.
    Frames(20);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
    EXPECT_EQ(bar->starts, (std::vector<bool>{true, false}));
    EXPECT_EQ(bar->completions, afterShow + 1);
    EXPECT_FALSE(Active());  // switched off once fully out
}

TEST_F(InfoBarTest, AnOwnerReplacedWithinTheVerifyDelayNeverSlides) {
    bar->AddDependency(popupA, false);
    ASSERT_FLOAT_EQ(anchor->Value, 0.0f);
    bar->RemoveDependency(popupA, true);
    Frames(1);
    // Only one frame of 0.02 s has passed, so the check is still pending; when it runs it finds
    // popupB and leaves the bar alone.
    bar->AddDependency(popupB, true);
    Frames(30);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    EXPECT_TRUE(bar->starts.empty());
    EXPECT_TRUE(Active());
}

TEST_F(InfoBarTest, TheCheckAfterARemovalComesAtTheEarliestOneFrameLater) {
    // The delay counts from the frame of the call: 0.02 s frames pass 0.05 s in the third
    // frame's count, and the check runs in the frame after.
    Frames(1, 0.02);
    // Without animation the anchor jumps instead of sliding, so Value changes in the very frame
    // the check runs.
    bar->AddDependency(popupA, false);
    bar->RemoveDependency(popupA, false);
    Frames(2, 0.02);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);

    // A frame far longer than the delay: still not at once, but in the next frame.
    Frames(1, 1.0);
    bar->AddDependency(popupA, false);
    bar->RemoveDependency(popupA, false);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
}

TEST_F(InfoBarTest, ADoubledOwnerIsListedOnceAndOneRemovalHidesTheBar) {
    bar->AddDependency(popupA, false);
    bar->AddDependency(popupA, false);
    EXPECT_EQ(bar->DependencyCount(), 1u);
    bar->RemoveDependency(popupA, false);
    // 0.1 s is well past the delay, so the scheduled check has run.
    Frames(5);
    EXPECT_FALSE(bar->HasDependencies());
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_FALSE(Active());
}

TEST_F(InfoBarTest, TheLastRemovalWhileInactiveInTheHierarchySchedulesNothing) {
    bar->AddDependency(popupA, false);
    panel->SetActive(false);
    // The bar's own flag is still set, but its parent is off, so no check is scheduled and none is
    // made up for when the panel returns. An explicit Verify is what finally applies the empty
    // list.
    bar->RemoveDependency(popupA, false);
    panel->SetActive(true);
    Frames(10);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);  // keeps its last target
    bar->Verify(false);
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
}

TEST_F(InfoBarTest, ABarSlidingOutReversesFromWhereItIsWhenAnOwnerComesBack) {
    bar->AddDependency(popupA, false);
    bar->RemoveDependency(popupA, true);
    Frames(9);  // the check, then about half of the slide out
    const float midway = anchor->Value;
    // Wide bounds, since the test only needs the bar to be somewhere between its two ends, not at
    // an exact point.
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 0.9f);
    bar->AddDependency(popupB, true);
    Frames(1);
    EXPECT_LT(anchor->Value, midway);
    Frames(15);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    // The first owner was added without animation, so the slide out is the first entry.
    EXPECT_EQ(bar->starts, (std::vector<bool>{false, true}));
}

TEST_F(InfoBarTest, NullOwnersAreDroppedButADestroyedOwnerStaysListed) {
    bar->AddDependency(nullptr, false);
    EXPECT_FALSE(bar->HasDependencies());
    EXPECT_TRUE(bar->IsHidden());

    bar->AddDependency(popupA, false);
    Engine::Object::DestroyImmediate(popupA);
    popupA = nullptr;
    // Verify does not clear out destroyed owners: popupA still counts, and the bar stays in.
    bar->Verify(false);
    EXPECT_EQ(bar->DependencyCount(), 1u);
    EXPECT_FALSE(bar->IsHidden());
}

TEST_F(InfoBarTest, AnObjectCreatedLaterCannotTakeOverADestroyedOwner) {
    bar->AddDependency(popupA, false);
    // Kept only to compare addresses for the failure message; it is never dereferenced.
    const void* oldAddress = popupA;
    Engine::Object::DestroyImmediate(popupA);
    popupA = nullptr;
    // Fresh objects of the same kind, so that one is likely to reuse the address.
    std::vector<Engine::GameObject*> later;
    for (int i = 0; i < 8; ++i) later.push_back(Engine::GameObject::Create("later"));
    for (Engine::GameObject* object : later) {
        EXPECT_FALSE(bar->HasDependency(object)) << (object == oldAddress ? "same address" : "other address");
        // Removing an object that was never an owner must not take the destroyed owner's entry
        // with it, even if both had the same address.
        bar->RemoveDependency(object, false);
    }
    Frames(5);
    EXPECT_EQ(bar->DependencyCount(), 1u);
    EXPECT_FALSE(bar->IsHidden());
}

TEST(DependencyOwnerTest, IdentitiesAndAddressesCompareByWhoTheyName) {
    UI::DependencyIdentity first;
    UI::DependencyIdentity second;
    const UI::DependencyIdentity copy = first;
    EXPECT_EQ(UI::DependencyOwner(first), UI::DependencyOwner(first));
    EXPECT_NE(UI::DependencyOwner(first), UI::DependencyOwner(second));
    EXPECT_NE(UI::DependencyOwner(first), UI::DependencyOwner(copy));  // a copy is another owner

    Engine::EngineLoop loop;
    Engine::GameObject* object = Engine::GameObject::Create("owner");
    // A caller that only has the address names the same owner as the object.
    EXPECT_EQ(UI::DependencyOwner(object), UI::DependencyOwner(static_cast<const void*>(object)));
    // A null pointer gives a null owner, the kind that AddDependency drops.
    EXPECT_TRUE(UI::DependencyOwner(static_cast<const Engine::Object*>(nullptr)).IsNull());
}

TEST_F(InfoBarTest, ToggleAllDependenciesSetsTheOwnersAsideAndBringsThemBack) {
    bar->AddDependency(popupA, false);
    bar->AddDependency(popupB, false);
    // Moves the owners into a backup and leaves the live list empty, so the bar hides after the
    // usual delay. Bringing them back merges with what was added meanwhile: two from the backup
    // and the shop make three.
    bar->ToggleAllDependencies(false, false);
    Frames(5);
    EXPECT_TRUE(bar->IsHidden());

    Engine::GameObject* shop = Engine::GameObject::Create("shop");
    bar->AddDependency(shop, false);  // added in between: stays
    bar->ToggleAllDependencies(true, false);
    EXPECT_TRUE(bar->HasDependency(popupA));
    EXPECT_TRUE(bar->HasDependency(popupB));
    EXPECT_TRUE(bar->HasDependency(shop));
    EXPECT_EQ(bar->DependencyCount(), 3u);
    Frames(5);
    EXPECT_FALSE(bar->IsHidden());
}

TEST_F(InfoBarTest, ASecondDisableReplacesTheFirstBackup) {
    bar->AddDependency(popupA, false);
    bar->ToggleAllDependencies(false, false);
    // The first call saved popupA; this one overwrites that backup with nothing, so the restore
    // below has no owner to bring back.
    bar->ToggleAllDependencies(false, false);  // backs up the empty list
    bar->ToggleAllDependencies(true, false);
    Frames(5);
    EXPECT_FALSE(bar->HasDependencies());
    EXPECT_TRUE(bar->IsHidden());
}

TEST_F(InfoBarTest, AnOwnerThatLeavesWhileTheBarIsSetAsideIsNotBroughtBack) {
    bar->AddDependency(popupA, false);
    bar->AddDependency(popupB, false);
    bar->ToggleAllDependencies(false, false);
    // The live list is already empty here, so the removal has to reach into the backup as well.
    // Otherwise popupA would come back with the restore and hold the bar in for good.
    bar->RemoveDependency(popupA, false);  // its popup closes while the shop has the bar aside
    bar->ToggleAllDependencies(true, false);
    EXPECT_FALSE(bar->HasDependency(popupA));
    EXPECT_TRUE(bar->HasDependency(popupB));
    bar->RemoveDependency(popupB, false);
    Frames(5);
    EXPECT_TRUE(bar->IsHidden());
}

}  // namespace

// Something torn down with the bar (a screen's scope that set the bar aside, ending as the
// application closes) brings its owners back while the bar itself is being destroyed: the bar
// schedules no check on an object that is going.
class GUIInfoBarTestsRestoreOnTeardown final : public Engine::Behaviour {
public:
    void OnDestroy() override {
        // The pointers are filled in after AddComponent, so a component that never got its bar
        // does nothing.
        if (bar == nullptr) return;
        bar->ToggleAllDependencies(true, true);
        *restored = true;
    }
    GUIInfoBar* bar = nullptr;
    bool* restored = nullptr;
};

TEST_F(InfoBarTest, OwnersBroughtBackWhileTheBarIsDestroyedScheduleNothing) {
    bar->AddDependency(popupA, false);
    bar->ToggleAllDependencies(false, true);
    auto* restore = bar->GameObject()->AddComponent<GUIInfoBarTestsRestoreOnTeardown>();
    bool restored = false;
    restore->bar = bar;
    restore->restored = &restored;
    // Takes the bar down as a child of the panel, and OnDestroy runs before this returns, while
    // the local flag is still in scope. The fixture's bar pointer must not be used afterwards.
    Engine::Object::DestroyImmediate(panel);
    panel = nullptr;
    EXPECT_TRUE(restored);
}
