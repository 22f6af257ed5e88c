/*
 * Runs two spell bars, for Chili and Blizzard, against an editable table of counts and a real
 * event bus. A test changes a count and sends an event, then steps the engine and reads the
 * anchor, where 1 is hidden and 0 is shown, together with the number on the label. The controller
 * registers the bars by id and lets a screen hold one open.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "player/document/SpellCollection.h"
#include "progression/spell_info_bar/SpellInfoBar.h"
#include "runtime/Exception.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Progression;

class SpellCounts final : public Player::IReadOnlySpellCollection {
public:
    std::map<std::string, int32_t> counts;
    // Spells returns a reference, so the empty list must be a member that outlives the call.
    std::vector<Player::SpellEntry> none;
    const std::vector<Player::SpellEntry>& Spells() const override { return none; }
    int32_t GetNumberOfSpells(const std::string& name) const override {
        const auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
    bool HasSpell(const std::string& name) const override { return GetNumberOfSpells(name) > 0; }
    // A spell listed with a count of 0 is unlocked but not held, while an unlisted one is neither.
    bool HasUnlockedSpell(const std::string& name) const override { return counts.contains(name); }
};

class SpellInfoBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is global and one test sets it to zero, so it is reset both before and
        // after each test.
        Engine::Time::SetTimeScale(1.0f);
        // Filled before the bars are initialized, because they take their starting numbers from
        // here without an event.
        spells->counts = {{"Chili", 2}, {"Blizzard", 4}};
        for (const char* id : {"Chili", "Blizzard"}) {
            Engine::GameObject* object = Engine::GameObject::Create(id);
            auto* anchor = object->AddComponent<UI::AnimatedAnchor>();
            anchor->Configure({.from = Engine::Vector3(), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
            Engine::GameObject* labelObject = Engine::GameObject::Create("count");
            labelObject->Transform()->SetParent(object->Transform());
            auto* label = labelObject->AddComponent<UI::AnimatedCounterLabel>();
            label->Configure({nullptr, 0.3f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
            auto* sprite = Engine::GameObject::Create("icon")->AddComponent<Engine::Widgets::Sprite>();
            auto* view = object->AddComponent<SpellInfoBarView>();
            // The view gets its anchor, label and sprite before Initialize, which fills the label
            // and names the sprite.
            view->Configure({.animatedAnchor = anchor, .counterLabel = label});
            view->ConfigureView(sprite, 1.0f);
            view->Initialize(id, std::make_shared<SpellInfoBarPresenter>(spells, bus));
            controller.AddSpellBar(id, view);
            bars[id] = {view, anchor, label, sprite};
        }
    }
    void TearDown() override {
        // The bars are switched off while the bus, counts and controller still exist; the
        // fixture's members are destroyed only after TearDown.
        for (auto& [id, bar] : bars) bar.view->GameObject()->SetActive(false);
        Engine::Time::SetTimeScale(1.0f);
    }

    struct Bar {
        SpellInfoBarView* view;
        UI::AnimatedAnchor* anchor;
        UI::AnimatedCounterLabel* label;
        Engine::Widgets::Sprite* sprite;
    };
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<SpellCounts> spells = std::make_shared<SpellCounts>();
    SpellInfoBarController controller;
    std::map<std::string, Bar> bars;
};

TEST_F(SpellInfoBarTest, AtStartEachBarShowsItsCountHiddenWithItsIcon) {
    // No frame has run yet, so these values come from the set-up alone.
    EXPECT_EQ(bars["Chili"].label->CurrentDisplayedAmount(), 2);
    EXPECT_EQ(bars["Blizzard"].label->CurrentDisplayedAmount(), 4);
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 1.0f);
    EXPECT_EQ(bars["Chili"].sprite->SpriteName(), "icon_chilli_bundle");
    EXPECT_EQ(bars["Blizzard"].sprite->SpriteName(), "icon_blizzard_bundle");
}

TEST_F(SpellInfoBarTest, OnlyTheChangedSpellSlidesInAndItLeavesAfterItsDelayOfRealTime) {
    // At scale zero scaled time stands still, so any movement below proves that the bar runs on
    // real time.
    Engine::Time::SetTimeScale(0.0f);
    // The event carries only the id, so the new count has to be in place before it is sent.
    spells->counts["Chili"] = 5;
    bus->Send(UpdateSpellsVisually{"Chili"});
    loop.RunFrames(12, 0.05);  // in (0.2 s) and counted (0.3 s)
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 0.0f);
    EXPECT_EQ(bars["Chili"].label->CurrentDisplayedAmount(), 5);
    EXPECT_FLOAT_EQ(bars["Blizzard"].anchor->Value, 1.0f);
    loop.RunFrames(16, 0.05);  // 0.8 s more: the delay of 1 s has not run out
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 0.0f);
    // This brings the total to 40 frames or 2 s, past the 0.2 s in, 0.3 s count, 1 s delay and 0.2
    // s out, which add up to 1.7 s.
    loop.RunFrames(12, 0.05);
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 1.0f);
}

TEST_F(SpellInfoBarTest, ABarHeldByAScreenStaysShownAfterItsCount) {
    Engine::GameObject* screen = Engine::GameObject::Create("screen");
    controller.AddDependency("Chili", screen, true);
    spells->counts["Chili"] = 3;
    bus->Send(UpdateSpellsVisually{"Chili"});
    // 60 frames make 3 s, well beyond the 1.7 s after which a bar that is not held has gone.
    loop.RunFrames(60, 0.05);
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 0.0f);
    EXPECT_EQ(bars["Chili"].label->CurrentDisplayedAmount(), 3);
    controller.RemoveDependency("Chili", screen, true);
    // Half a second covers the 0.2 s slide but not another 1 s delay, so the bar must leave
    // promptly once it is released.
    loop.RunFrames(10, 0.05);
    EXPECT_FLOAT_EQ(bars["Chili"].anchor->Value, 1.0f);
}

TEST_F(SpellInfoBarTest, UnknownIdsAreRefusedWithTheirOwnMessages) {
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[this] { controller.AddDependency("X", nullptr, true); },
         "No associated currency info bar found for spell with ID: X"},
        {[] { SpellInfoBarSpriteProvider::GetSpriteName("RedBird"); },
         "Tried to get spell sprite from non-spell card RedBird"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw, so a missing refusal is reported as a
            // failure.
            ADD_FAILURE() << c.message;
        } catch (const Runtime::Exception& e) {
            // Looks for the message as a part of the text, so extra wording around it is allowed.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Chili was already registered during set-up, so adding the same id again must throw rather
    // than replace the bar.
    EXPECT_THROW(controller.AddSpellBar("Chili", bars["Chili"].view), Runtime::ArgumentException);
}

}  // namespace
