/*
 * Builds card backgrounds from named looks and checks the resulting sprites, the number label and
 * the lifetime of the objects. SetCardVisual picks a look from a list by level, while the locked
 * and empty looks stand outside that list. The controller keeps the object it built and reuses it
 * while the same look is asked for, so object identity shows whether it was rebuilt. Parts are
 * found by child name below CardBackground, so a look has to be set first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/deck/views/CardVisualBackgroundController.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::GameObject;

// The names derive from one prefix, so a sprite name in an assertion tells which look it came
// from.
CardVisualConfiguration Look(const std::string& name, bool highlight = true) {
    CardVisualConfiguration look;
    look.FrameName = name + "Frame";
    look.HighlightFrameName = highlight ? name + "Highlight" : "";
    look.BackgroundFrameName = name + "Background";
    look.BackgroundHighlightFrameName = name + "BackgroundHighlight";
    look.ShadowFrameName = "Shadow";
    look.FrameColor = {1.0f, 0.0f, 0.0f, 1.0f};
    look.FrameSize = {100.7f, 120.2f};
    look.LabelSize = {20.0f, 30.0f};
    return look;
}

class CardBackgroundTest : public ::testing::Test {
protected:
    CardBackgroundTest() {
        GameObject* panelObject = GameObject::Create("BackgroundPanel");
        background.m_panel = panelObject->AddComponent<Engine::Widgets::Panel>();
        background.m_cardVisualConfigurations = std::make_shared<CardVisualConfigurationData>();
        background.m_cardVisualConfigurations->Data = {Look("One"), Look("Two"), Look("Three", false)};
        background.m_ruleBreakingCardBackground.BackgroundName = "RuleBreaking";
        background.m_lockedCardVisualConfiguration = std::make_shared<CardVisualConfiguration>(Look("Locked"));
        background.m_emptyCardVisualConfiguration = std::make_shared<CardVisualConfiguration>(Look("Empty"));
    }

    std::string Sprite(const char* child) const {
        Engine::Transform* found = background.CardBackground()->Transform()->Find(child);
        return found != nullptr ? found->GameObject()->GetComponent<Engine::Widgets::Sprite>()->SpriteName() : "";
    }

    // Declared before the controller, so the engine loop exists first and is destroyed last.
    Engine::EngineLoop loop;
    CardVisualBackgroundController background;
};

TEST_F(CardBackgroundTest, TheLevelChoosesTheListEntryClampedToTheList) {
    struct Case {
        int32_t level;
        int32_t entry;
        const char* frame;
    };
    // Level n picks entry n - 1, held within the three entries: level 0 gives entry 0 and level 9
    // gives entry 2. The level itself is not clamped: the chosen entry's LevelNumber becomes 9.
    for (const Case& c : {Case{0, 0, "OneFrame"}, Case{2, 1, "TwoFrame"}, Case{9, 2, "ThreeFrame"}}) {
        background.SetCardVisual(c.level, 0, "DarEzid", false, true, false);
        EXPECT_EQ(background.CurrentConfigurationIndex(), c.entry) << c.level;
        EXPECT_EQ(Sprite("Frame"), c.frame) << c.level;
        EXPECT_EQ(background.GetVisualConfigurations()->Data[static_cast<size_t>(c.entry)].LevelNumber, c.level);
        EXPECT_EQ(background.CardBackground()->Transform()->LocalScale(), Engine::Vector3(-1.0f, 1.0f, 1.0f));
    }
    auto* frame =
        background.CardBackground()->Transform()->Find("Frame")->GameObject()->GetComponent<Engine::Widgets::Sprite>();
    // 100.7 and 120.2 are cut down to whole units, not rounded: rounding would give a width of
    // 101.
    EXPECT_EQ(frame->Width(), 100);
    EXPECT_EQ(frame->Height(), 120);
    EXPECT_EQ(frame->Depth(), 3);
}

TEST_F(CardBackgroundTest, AnUnchangedLevelIsBuiltOnceAndALockedLookForcesARebuild) {
    background.SetCardVisual(2, 1, "DarEzid", false, true, false);
    Engine::Ref<GameObject> first = background.CardBackground();
    background.SetCardVisual(2, 1, "DarEzid", false, true, false);
    EXPECT_EQ(background.CardBackground(), first.Get());

    background.SetCardVisual(2, 2, "DarEzid", false, true, false);  // another multiplier
    Engine::Ref<GameObject> second = background.CardBackground();
    // The list entry is the same, but the multiplier is part of the number shown, so the
    // background is rebuilt.
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_TRUE(first);  // the old look stays until the end of the frame
    loop.Step(0.02);
    EXPECT_FALSE(first);

    // The locked look removes the old object without waiting for the frame to end. Afterwards the
    // same arguments as before must build again, since what is shown is no longer the look of
    // level 2.
    background.SetLockedCardVisual();
    EXPECT_FALSE(second);  // at once
    EXPECT_TRUE(background.IsLocked());
    EXPECT_EQ(Sprite("Frame"), "LockedFrame");
    background.SetCardVisual(2, 2, "DarEzid", false, true, false);
    EXPECT_FALSE(background.IsLocked());
    EXPECT_EQ(Sprite("Frame"), "TwoFrame");
}

// Rule breaking swaps the background name alone and keeps the frame. Switching back must give
// OneBackground again, so the entry in the list may not lose its own name.
TEST_F(CardBackgroundTest, SwitchingRuleBreakingWithAnUnchangedLevelRebuilds) {
    background.SetCardVisual(1, 0, "DarEzid", false, true, false);
    EXPECT_EQ(Sprite("Background"), "OneBackground");
    background.SetCardVisual(1, 0, "DarEzid", false, true, true);
    EXPECT_EQ(Sprite("Background"), "RuleBreaking");
    EXPECT_EQ(Sprite("Frame"), "OneFrame");
    background.SetCardVisual(1, 0, "DarEzid", false, true, false);
    EXPECT_EQ(Sprite("Background"), "OneBackground");
}

TEST_F(CardBackgroundTest, ANumberOfThreeDigitsGetsAWideLabel) {
    struct Case {
        int32_t level;
        int32_t multiplier;
        int32_t width;
        const char* text;
    };
    // The number shown is level plus multiplier: 3 + 96 = 99 keeps the look's label width of 20,
    // and 3 + 97 = 100 has a third digit and gets 32.
    for (const Case& c : {Case{3, 96, 20, "99"}, Case{3, 97, 32, "100"}}) {
        background.SetCardVisual(c.level, c.multiplier, "DarEzid", false, true, false);
        Engine::Widgets::Label* label = background.LevelNumberLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_EQ(label->Width(), c.width);
        EXPECT_EQ(label->EffectStyle(), Engine::Widgets::LabelEffect::Shadow);
        // The background is itself mirrored along x; the label's own mirroring cancels that, so
        // the number reads the right way round.
        EXPECT_EQ(label->Transform()->LocalScale(), Engine::Vector3(-1.0f, 1.0f, 1.0f));
        ASSERT_NE(background.FlockpowerSprite(), nullptr);
    }
}

TEST_F(CardBackgroundTest, ALookWithoutALevelNumberShowsNeitherNumberNorIcon) {
    // Look leaves LevelNumber unset and SetEmptyCardVisual takes no level, whereas SetCardVisual
    // writes one to the entry it picks.
    background.SetEmptyCardVisual(false);
    EXPECT_EQ(background.LevelNumberLabel(), nullptr);
    EXPECT_EQ(background.FlockpowerSprite(), nullptr);
    EXPECT_EQ(background.CardBackground()->Transform()->Find("LevelNumber"), nullptr);
    background.UpdateFlockpowerSprite(true);  // nothing to change
    EXPECT_EQ(Sprite("Frame"), "EmptyFrame");
}

TEST_F(CardBackgroundTest, DeactivatingGreysThePartsThatExistAndHidesTheNumber) {
    background.SetCardVisual(3, 0, "DarEzid", false, true, false);  // no frame highlight
    background.SetDeactivated(true);
    const Engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // Follows Find without a null check, so it may be asked just for parts that the look has.
    auto colour = [&](const char* child) {
        return background.CardBackground()
            ->Transform()
            ->Find(child)
            ->GameObject()
            ->GetComponent<Engine::Widgets::Sprite>()
            ->Color();
    };
    EXPECT_EQ(colour("Frame"), grey);
    EXPECT_EQ(colour("Background"), grey);
    EXPECT_FALSE(background.LevelNumberLabel()->GameObject()->ActiveSelf());
    background.SetDeactivated(false);
    // The colour that comes back is the look's own red, not a plain white.
    EXPECT_EQ(colour("Frame"), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(background.LevelNumberLabel()->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
