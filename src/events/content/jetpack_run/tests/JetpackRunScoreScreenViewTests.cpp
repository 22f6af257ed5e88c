/*
 * Runs the real score screen view on engine objects made in the test. The wire visitor fills the
 * view's label and button fields and keeps the two the test watches. Show then sets the targets,
 * each step method starts its count, and running frames moves the label on.
 */
#include "events/content/jetpack_run/JetpackRunScoreScreenView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Events::JetpackRun::Testing {
namespace {

// Passed to SceneFields, which calls it with a name and a field. Each label or button field gets a
// component on an object of its own, but only "scoreLabel" and "start" are remembered.
struct JetpackRunScoreScreenViewTestsWire {
    Engine::GameObject* (*make)(const std::string&);
    Engine::Widgets::Label* score = nullptr;
    UI::GUI::Button* start = nullptr;
    void operator()(const char* name, Engine::Ref<Engine::Widgets::Label>& field) {
        auto* label = make(name)->AddComponent<Engine::Widgets::Label>();
        if (std::string(name) == "scoreLabel") score = label;
        field = label;
    }
    void operator()(const char* name, Engine::Ref<UI::GUI::Button>& field) {
        auto* button = make(name)->AddComponent<UI::GUI::Button>();
        if (std::string(name) == "start") start = button;
        field = button;
    }
    // Takes fields of other types and leaves them as they are; the overloads above win for labels
    // and buttons.
    template <class T>
    void operator()(const char*, T&) {}
};

Engine::GameObject* JetpackRunScoreScreenViewTestsMake(const std::string& name) {
    return Engine::GameObject::Create(name);
}

class JetpackRunScoreScreenViewTest : public EngineTests::EngineTest {};

TEST_F(JetpackRunScoreScreenViewTest, TheStepsCountUpOverTheirDurationAndTryAgainStartsDisabled) {
    auto* view = MakeWith<JetpackRunScoreScreenView>("ScoreScreen");
    JetpackRunScoreScreenViewTestsWire wire{JetpackRunScoreScreenViewTestsMake};
    JetpackRunScoreScreenView::SceneFields(wire, *view);
    ASSERT_NE(wire.score, nullptr);
    ASSERT_NE(wire.start, nullptr);
    // Enabled first, so that the check after Show proves that Show disables it.
    wire.start->SetEnabled(true, true);
    int finished = 0;
    view->OnSequenceFinished = [&finished] { ++finished; };

    // Distance 120, the pet's ×2, the slingshot's ×3.
    view->Show(false, 120, 240, 720);
    EXPECT_FALSE(wire.start->IsEnabled()) << "no retry before the sequence has ended";
    EXPECT_EQ(view->LastTrigger(), Engine::Animator::StringToHash("defaultStart"));

    struct Step {
        void (JetpackRunScoreScreenView::*animate)();
        int32_t from;
        int32_t to;
    };
    // Each step starts from the target of the one before: 0 to 120, 120 to 240, 240 to 720.
    for (const Step step : {Step{&JetpackRunScoreScreenView::AnimateFirstStepScore, 0, 120},
                            Step{&JetpackRunScoreScreenView::AnimateSecondStepScore, 120, 240},
                            Step{&JetpackRunScoreScreenView::AnimateThirdStepScore, 240, 720}}) {
        (view->*step.animate)();
        loop.RunFrames(5, 0.03);  // 0.15 s: about half way
        const int32_t shown = std::stoi(wire.score->Text());
        EXPECT_GT(shown, step.from) << step.to;
        EXPECT_LT(shown, step.to) << step.to;
        // Brings the step to 11 frames, 0.33 s in all, by when the label must show the exact
        // target.
        loop.RunFrames(6, 0.03);
        EXPECT_EQ(wire.score->Text(), std::to_string(step.to));
    }
    // Playing the three steps does not report the end; the SequenceFinished call does.
    EXPECT_EQ(finished, 0);
    view->SequenceFinished();
    EXPECT_EQ(finished, 1);

    view->Show(true, 1, 1, 1);
    EXPECT_EQ(view->LastTrigger(), Engine::Animator::StringToHash("highScoreStart"));
}

}  // namespace
}  // namespace Brask::Tezra::Events::JetpackRun::Testing
