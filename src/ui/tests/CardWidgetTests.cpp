/*
 * Checks a card progress bar, a score meter with a needle, and the centring of a flicked grid.
 * Each widget is built by hand and receives its parts through Configure before its first use. The
 * bar combines a fake card with a level table taken from the service locator, and writes its
 * result to a label and a bar. The centring tests give a scroll view some momentum and either step
 * the engine loop, so that a spring can form and settle, or centre at once without any frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/CardWidgets.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::UI;
using Engine::Widgets::Label;

class Levels final : public Flock::ICardLevelTable {
public:
    // Open to the tests, so that lowering it to the card's own level turns that card into one at
    // its maximum.
    int32_t maxLevel = 10;
    // Level 3 starts at 100 tokens and level 4 at 160, which makes level 3 exactly 60 tokens long.
    int32_t LevelStartTokens(int32_t level) override { return level == 3 ? 100 : level == 4 ? 160 : level * 10; }
    int32_t GetMaxCardLevel() override { return maxLevel; }
};

class FakeCard final : public Deck::ICardVisualView {
public:
    // The card holds 130 tokens in total, not since its level began. The two shown values start at
    // 0 and keep what the bar last passed to SetVisualLevel.
    int32_t level = 3, tokens = 130, shownLevel = 0, shownMultiplier = 0;
    int32_t CardLevel() const override { return level; }
    int32_t CardTokens() const override { return tokens; }
    std::string CardIdentifier() const override { return "GreenBird"; }
    void SetVisualLevel(int32_t l, int32_t m) override {
        shownLevel = l;
        shownMultiplier = m;
    }
    Engine::GameObject* VisualObject() const override { return nullptr; }
    int32_t GetRenderQueue() const override { return 0; }
    void SetRenderQueue(int32_t) override {}
};

class CardBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ServiceLocator<Flock::ICardLevelTable>::SetService(levels);
        ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(std::make_shared<Tests::PlainLocale>());
        label = Engine::GameObject::Create("amount")->AddComponent<Label>();
        auto* barObject = Engine::GameObject::Create("bar");
        bar = barObject->AddComponent<Engine::Widgets::ProgressBar>();
        progress = Engine::GameObject::Create("card bar")->AddComponent<GUICardProgressBar>();
        progress->Configure(label, bar, nullptr);
    }
    void TearDown() override {
        ::ServiceLocator<Flock::ICardLevelTable>::SetService(nullptr);
        ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(nullptr);
    }

    // As a member, the loop is constructed before SetUp creates any object and is destroyed only
    // after TearDown. The raw pointers below merely refer to components and are not deleted by the
    // fixture.
    Engine::EngineLoop loop;
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    Label* label = nullptr;
    Engine::Widgets::ProgressBar* bar = nullptr;
    GUICardProgressBar* progress = nullptr;
};

TEST_F(CardBarTest, ShowsTheTokensGainedOnTheCurrentLevel) {
    FakeCard card;
    progress->SetToCard(&card, {2});
    // 130 - 100 = 30 tokens gained out of 160 - 100 = 60, which fills half the bar.
    EXPECT_EQ(label->Text(), "30/60");
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_EQ(progress->TokensAtEndOfDisplayedLevel, 160);
    EXPECT_EQ(card.shownLevel, 3);
    EXPECT_EQ(card.shownMultiplier, 2);
    progress->SetDisplayAmount(200);  // past the level's end: a full bar
    // 200 - 100 = 100 is shown as it is; only the bar's fill is capped at 1.
    EXPECT_EQ(label->Text(), "100/60");
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);

    // With level 3 as the maximum there is no next level to count towards: the end becomes -1, the
    // label drops its total and the bar is full.
    levels->maxLevel = 3;
    progress->SetToCard(&card, {0});
    EXPECT_FALSE(progress->IsBelowMaxCardLevel());
    EXPECT_EQ(progress->TokensAtEndOfDisplayedLevel, -1);
    EXPECT_EQ(label->Text(), "30");
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
}

TEST(MeterWidget, TurnsTheNeedleTowardsTheLargerScore) {
    Engine::EngineLoop loop;
    auto* needle = Engine::GameObject::Create("needle");
    auto* rotation = needle->AddComponent<Engine::RotationTween>();
    // The tween stays off because the test looks only at the target angle, not at the turning.
    rotation->SetEnabled(false);
    auto* meter = Engine::GameObject::Create("meter")->AddComponent<MeterWidget>();
    auto* one = Engine::GameObject::Create("one")->AddComponent<Label>();
    auto* two = Engine::GameObject::Create("two")->AddComponent<Label>();
    meter->Configure({one, two, needle, nullptr, nullptr, rotation, 0});
    struct Case {
        int32_t a, b;
        float angle;
    };
    // The sign shows the direction: positive when the second score is larger, negative when the
    // first is. Swapping the scores mirrors the angle.
    for (const Case& c : {Case{30, 70, 34.0f}, Case{70, 30, -34.0f}}) {
        meter->Init(c.a, c.b);
        EXPECT_NEAR(rotation->To().z, c.angle, 1e-4f);
        EXPECT_EQ(one->Text(), std::to_string(c.a));
        EXPECT_EQ(two->Text(), std::to_string(c.b));
    }
    meter->Init(0, 0, 2);
    meter->Init(5, 5, 2);
    // The last uneven scores, 70 to 30, set the target to -34, and after two ties it still reads
    // -34.
    EXPECT_NEAR(rotation->To().z, -34.0f, 1e-4f);
}

class CentringTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = Engine::GameObject::Create("view");
        panel = object->AddComponent<Engine::Widgets::Panel>();
        panel->SetClipping(Engine::Widgets::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f, 300.0f, 100.0f});
        view = object->AddComponent<Engine::Widgets::ScrollView>();
        view->SetMovement(Engine::Widgets::Movement::Horizontal);
        auto* gridObject = Engine::GameObject::Create("grid");
        gridObject->Transform()->SetParent(object->Transform());
        grid = gridObject->AddComponent<Engine::Widgets::Grid>();
        grid->SetEnabled(false);  // keeps the items where they are placed below
        // The clip region is centred on 0, so the items lie 130, 40 and 210 away from its centre
        // and the middle one is nearest.
        for (float x : {-130.0f, 40.0f, 210.0f}) {
            auto* item = Engine::GameObject::Create("item " + std::to_string(static_cast<int>(x)));
            item->Transform()->SetParent(gridObject->Transform());
            item->Transform()->SetLocalPosition(Engine::Vector3(x, 0.0f, 0.0f));
            items.push_back(item);
        }
        centring = object->AddComponent<GUICenterAfterMomentum>();
        centring->Configure({view, grid, Engine::Vector2(5.0f, 5.0f), false, 8.0f, 1.0f});
    }

    Engine::EngineLoop loop;
    Engine::Widgets::Panel* panel = nullptr;
    Engine::Widgets::ScrollView* view = nullptr;
    Engine::Widgets::Grid* grid = nullptr;
    std::vector<Engine::GameObject*> items;
    GUICenterAfterMomentum* centring = nullptr;
};

TEST_F(CentringTest, AFlickedGridSpringsToItsNearestItemOnceItHasSlowedDown) {
    std::vector<Engine::GameObject*> centred;
    centring->SetOnCenter([&centred](Engine::GameObject* item) { centred.push_back(item); });
    EXPECT_EQ(centring->FindClosest(), items[1]->Transform());

    view->SetCurrentMomentum(Engine::Vector3(50.0f, 0.0f, 0.0f));
    loop.Step(0.02);
    // At a momentum of 50 the grid is still moving too fast, so no spring has been created; at 1,
    // below, it has.
    EXPECT_EQ(panel->GameObject()->GetComponent<Engine::Widgets::SpringPanel>(), nullptr);

    view->SetCurrentMomentum(Engine::Vector3(1.0f, 0.0f, 0.0f));
    loop.Step(0.02);
    ASSERT_NE(panel->GameObject()->GetComponent<Engine::Widgets::SpringPanel>(), nullptr);
    // Clears what is left of the flick so that the spring alone moves the panel during the next
    // 200 frames, four seconds in all.
    view->SetCurrentMomentum(Engine::Vector3());
    loop.RunFrames(200, 0.02);
    // The callback comes once for the whole settling, not once per frame.
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0], items[1]);
    // To bring an item at x = 40 to the centre, the panel moves to -40. The tolerance allows for a
    // spring that stops close to its target.
    EXPECT_NEAR(panel->Transform()->LocalPosition().x, -40.0f, 0.2f);
}

TEST_F(CentringTest, CentringAtOnceMovesThePanelAndItsClipAndStopsTheFlick) {
    int reports = 0;
    centring->SetOnCenter([&reports](Engine::GameObject*) { ++reports; });
    view->SetCurrentMomentum(Engine::Vector3(30.0f, 0.0f, 0.0f));
    centring->CenterOnInstant(items[2]->Transform());
    EXPECT_FLOAT_EQ(panel->Transform()->LocalPosition().x, -210.0f);
    // The clip offset moves opposite to the panel, -210 against 210, so the visible window stays
    // in place while the content slides beneath it.
    EXPECT_FLOAT_EQ(panel->ClipOffset().x, 210.0f);
    // Any remaining momentum would carry the panel away from the item just centred.
    EXPECT_EQ(view->CurrentMomentum(), Engine::Vector3());
    // Immediate centring does not report through the callback, unlike the spring.
    EXPECT_EQ(reports, 0);
}

}  // namespace
