/*
 * Drives a quest row widget and its pool with real engine objects instead of mocks. The rig
 * assembles a row by hand and assigns the widget's templates, button parent, progress bar and
 * label; a test then passes in a quest and reads back the button instance, bar value or label
 * visibility. The state, action and openable flag decide which template is used, and clicks travel
 * through the button to counters in the rig. Label visibility carries over from one quest to the
 * next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Slider.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;
using Screens::QuestElement;
using Screens::QuestElementWidget;

Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform(), false);
    return object;
}

// A row with every button template (each a canvas button named after itself), a progress bar
// and an expiry label.
struct RowRig {
    // Declared first so that the loop exists before the objects below are created and is destroyed
    // after the rig's other members.
    Engine::EngineLoop loop;
    Engine::GameObject* row = Engine::GameObject::Create("Row");
    QuestElementWidget* widget = row->AddComponent<QuestElementWidget>();
    Engine::GameObject* fill = nullptr;
    int opened = 0;
    int claimed = 0;

    RowRig() {
        auto makeTemplate = [this](const char* name) {
            Engine::GameObject* button = Child(name, row);
            button->AddComponent<Engine::UI::Button>();
            // Templates stay inactive, so what a player would see is an instance made from one and
            // not the template itself. The name given here is what Button() later recovers from
            // that instance.
            button->SetActive(false);
            return button;
        };
        widget->m_goButtonTemplate = makeTemplate("Go");
        widget->m_goDisabledButtonTemplate = makeTemplate("GoDisabled");
        widget->m_claimButtonTemplate = makeTemplate("Claim");
        widget->m_watchAdButtonTemplate = makeTemplate("WatchAd");
        widget->m_watchAdDisabledButtonTemplate = makeTemplate("WatchAdDisabled");
        // Instances get a parent of their own, apart from the templates that hang directly under
        // the row. Its child count is thus the number of live buttons, which the replacement test
        // relies on.
        widget->m_buttonParent = Child("Buttons", row)->Transform();
        Engine::GameObject* bar = Child("Bar", row);
        bar->AddComponent<Engine::UI::RectTransform>();
        fill = Child("Fill", bar);
        auto* slider = bar->AddComponent<Engine::UI::Slider>();
        slider->SetFillRect(fill->AddComponent<Engine::UI::RectTransform>());
        widget->m_progressBar = slider;
        widget->m_expirationTime = Child("Expiry", row)->AddComponent<UI::Components::TimeLabelView>();
    }

    // The defaults describe an epic quest at 1 of 4 with no end time. Both callbacks capture this
    // rig by pointer, so a quest made here, and a widget still holding one, must not call them
    // after the rig is gone.
    QuestElement Quest(QuestState state, std::string action = "UpgradeHats", bool openable = true) {
        QuestElement quest;
        quest.State = state;
        quest.GameActionId = std::move(action);
        quest.IsOpenableFeature = openable;
        quest.Kind = SeasonPassQuestKind::Epic;
        quest.ProgressCount = 1;
        quest.MaxProgress = 4;
        quest.OpenFeatureAction = [this] { ++opened; };
        quest.ClaimAction = [this](Runtime::CancellationToken) { ++claimed; };
        return quest;
    }

    // Cuts the instance name at the first '(' to drop a suffix added on instantiation: "Claim(x)"
    // becomes "Claim". Without a '(' the search yields npos and substr keeps the whole name. No
    // instance at all reads as "none".
    std::string Button() const {
        Engine::GameObject* button = widget->ButtonInstance();
        return button ? button->Name().substr(0, button->Name().find('(')) : "none";
    }
};

TEST(QuestElementWidget, EachStateGetsItsOneButton) {
    struct Case {
        QuestState state;
        const char* action;
        bool openable;
        const char* button;
    };
    // Claimable wins whether or not the feature can be opened. Locked gives the disabled variant
    // even with the openable flag set, and ad quests have their own enabled and disabled pair.
    // Claimed and expired quests, and a new quest with nothing to open, get no button.
    const Case cases[] = {
        {QuestState::Claimable, "UpgradeHats", false, "Claim"},
        {QuestState::Claimable, "UpgradeHats", true, "Claim"},
        {QuestState::New, "CompleteAllDailyQuests", false, "none"},
        {QuestState::New, "UpgradeHats", true, "Go"},
        {QuestState::NotReached, "UpgradeHats", true, "Go"},
        {QuestState::Locked, "UpgradeHats", true, "GoDisabled"},
        {QuestState::Locked, "WatchAd", true, "WatchAdDisabled"},
        {QuestState::New, "WatchAd", true, "WatchAd"},
        {QuestState::Claimed, "UpgradeHats", true, "none"},
        {QuestState::Expired, "UpgradeHats", true, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(static_cast<int>(c.state)));
        RowRig rig;
        Runtime::Task<void> shown = rig.widget->SetQuest(rig.Quest(c.state, c.action, c.openable));
        // The task has to be complete on return, because the button is inspected straight away
        // without stepping the loop.
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(rig.Button(), c.button);
    }
}

TEST(QuestElementWidget, TheButtonsCallTheQuestsCallbacksAndAStateChangeReplacesTheButton) {
    RowRig rig;
    Runtime::Task<void> first = rig.widget->SetQuest(rig.Quest(QuestState::Claimable));
    rig.widget->ButtonInstance()->GetComponent<Engine::UI::Button>()->OnPointerClick({});
    EXPECT_EQ(rig.claimed, 1);
    Runtime::Task<void> second = rig.widget->SetQuest(rig.Quest(QuestState::New));
    // One frame is run before the children are counted, so that a removal put off until the end of
    // the frame has taken effect. Without it the old claim button could still be counted beside
    // the new one.
    rig.loop.Step(0.02);
    EXPECT_EQ(rig.Button(), "Go");
    EXPECT_EQ(rig.widget->m_buttonParent->ChildCount(), 1) << "the claim button went";
    rig.widget->ButtonInstance()->GetComponent<Engine::UI::Button>()->OnPointerClick({});
    EXPECT_EQ(rig.opened, 1);
}

TEST(QuestElementWidget, TheBarShowsTheShareAndATargetOfZeroShowsFull) {
    RowRig rig;
    Runtime::Task<void> shown = rig.widget->SetQuest(rig.Quest(QuestState::New));
    // Progress 1 of 4 gives 0.25.
    EXPECT_FLOAT_EQ(rig.widget->m_progressBar->Value(), 0.25f);
    QuestElement none = rig.Quest(QuestState::Claimable);
    // A target of zero cannot be divided by, so the widget treats the quest as complete and fills
    // the bar to 1.0 although the progress count is still 1.
    none.MaxProgress = 0;
    Runtime::Task<void> again = rig.widget->SetQuest(none);
    EXPECT_FLOAT_EQ(rig.widget->m_progressBar->Value(), 1.0f);
}

TEST(QuestElementWidget, AnEpicQuestWithoutAnEndTimeKeepsItsLabelAndExpiredOrZeroDatesHideIt) {
    RowRig rig;
    Engine::GameObject* label = rig.widget->m_expirationTime->GameObject();
    Runtime::Task<void> shown = rig.widget->SetQuest(rig.Quest(QuestState::New));
    EXPECT_TRUE(label->ActiveSelf());
    QuestElement zero = rig.Quest(QuestState::New);
    // A default date is a value that is present but zero, which differs from having no end time:
    // it hides the label, while a missing one leaves the label alone.
    zero.EndTime = Runtime::DateTime();
    Runtime::Task<void> zeroShown = rig.widget->SetQuest(zero);
    EXPECT_FALSE(label->ActiveSelf());
    // The label was hidden by the previous quest and stays so, because a quest without an end time
    // does not switch it back on. A reused row therefore inherits the visibility left by its last
    // quest.
    Runtime::Task<void> plain = rig.widget->SetQuest(rig.Quest(QuestState::New));
    EXPECT_FALSE(label->ActiveSelf()) << "no end time changes nothing";
    Runtime::Task<void> expired = rig.widget->SetQuest(rig.Quest(QuestState::Expired));
    EXPECT_FALSE(label->ActiveSelf());
}

TEST(QuestElementWidget, ThePoolReusesRowsAndRefusesASecondRelease) {
    RowRig rig;
    // With the template inactive, the active state of a row from Get() must come from the pool and
    // cannot simply be copied from the template.
    rig.row->SetActive(false);
    Engine::GameObject* container = Engine::GameObject::Create("Container");
    Screens::QuestElementPool pool(rig.widget, container->Transform(), 10);
    QuestElementWidget* first = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, rig.widget);
    EXPECT_TRUE(first->GameObject()->ActiveSelf());
    EXPECT_EQ(first->Transform()->Parent(), container->Transform());
    pool.Release(first);
    EXPECT_FALSE(first->GameObject()->ActiveSelf());
    EXPECT_EQ(first->Transform()->Parent(), nullptr);
    // The first release deactivated and detached the row. A second one is refused, since the same
    // row in the pool twice could be handed to two users.
    EXPECT_THROW(pool.Release(first), Runtime::InvalidOperationException);
    // The same pointer comes back, so a released row is reused before a new one is made.
    EXPECT_EQ(pool.Get(), first);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
