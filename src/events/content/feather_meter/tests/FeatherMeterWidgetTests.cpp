/*
 * Checks the feather count-up and the widget's label, bar, bird and cage by running the real
 * animator and presenter over real view components. The animator sends its notices through an
 * EventManager and its values to an updater, and the fixture and fakes collect both for
 * comparison. Frames pass only when a test steps the engine loop, while the fake waits and
 * animations finish at once, so no test spends real time waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "bootstrap/localization/Locale.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/content/feather_meter/FeatherMeterWidget.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/cards/CardLevellingUp.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::FeatherMeter {
namespace {

// Keeps the owned amount of each update and drops the requirement, so the vector is the exact
// series of numbers a count would show.
class FeatherMeterWidgetTestsUpdater final : public IFeatherMeterUpdater {
public:
    void UpdateFeatherAmount(int32_t owned, int32_t) override { values.push_back(owned); }
    std::vector<int32_t> values;
};

// Second-based waits are written down and completed at once, so a test asserts their length and
// order without stepping the loop. Millisecond waits complete too but are not recorded.
class FeatherMeterWidgetTestsWaits final : public Commons::Tick::ITimeAwaiter {
public:
    Runtime::Task<> WaitForSecondsAsync(float seconds) override {
        waits.push_back(seconds);
        return Runtime::CompletedTask();
    }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t) override { return Runtime::CompletedTask(); }
    std::vector<float> waits;
};

class FeatherMeterWidgetTestsBirdAnimator final : public Flock::Birds::IBirdAnimator {
public:
    Runtime::Task<void> PlayUnlockAnimation() override {
        calls.push_back("unlock");
        return Runtime::CompletedTask();
    }
    void PlayLockedAnimation() override { calls.push_back("locked"); }
    std::vector<std::string> calls;
};

// Each Create makes a new bird object, but they share one animator, so its calls list runs on
// across birds.
class FeatherMeterWidgetTestsBirds final : public Flock::Birds::IBirdVisualFactory {
public:
    std::shared_ptr<Flock::Birds::IBirdVisuals> Create(const std::string&, float, int32_t renderQueue) override {
        queues.push_back(renderQueue);
        return std::make_shared<Flock::Birds::BirdVisuals>(Engine::GameObject::Create("bird")->Transform(), animator);
    }
    std::vector<int32_t> queues;
    std::shared_ptr<FeatherMeterWidgetTestsBirdAnimator> animator =
        std::make_shared<FeatherMeterWidgetTestsBirdAnimator>();
};

// Factory and cage in one object: CreateCage hands out this, so the flags set on the cage can be
// read from the fixture's own pointer.
class FeatherMeterWidgetTestsCage final : public Flock::Birds::IBirdCageVisuals, public Flock::Birds::IBirdCageFactory {
public:
    // Must not delete anything: the fixture's shared_ptr owns this object, and the pointer from
    // CreateCage is only borrowed.
    void Destroy() override {}
    void SetDarkenedCageColor(float) override {}
    void SetRenderQueue(int32_t) override {}
    void SetSortingOrder(int32_t) override {}
    void HidePadlock() override { padlockHidden = true; }
    Runtime::Task<void> PlayUnlockAnimationAsync(bool fast) override {
        fastUnlock = fast;
        return Runtime::CompletedTask();
    }
    Flock::Birds::IBirdCageVisuals* CreateCage(Engine::GameObject*, const std::string&, Engine::Transform*,
                                               int32_t renderQueue, bool, bool) override {
        queues.push_back(renderQueue);
        return this;
    }
    std::vector<int32_t> queues;
    bool padlockHidden = false, fastUnlock = false;
};

class FeatherMeterWidgetTest : public ::testing::Test {
protected:
    // The animator has already been built with the settings pointer when this body runs, so the
    // values set here go into the object it points to.
    FeatherMeterWidgetTest() {
        settings->m_animatedMeterChangeTime = 1.5f;
        view->m_featherAmount = Engine::GameObject::Create("amount")->AddComponent<Engine::Widgets::Label>();
        view->m_meterSprite = Engine::GameObject::Create("bar")->AddComponent<Engine::Widgets::Sprite>();
        view->m_panel = Engine::GameObject::Create("panel")->AddComponent<Engine::Widgets::Panel>();
        view->m_birdContainer = Engine::GameObject::Create("birds")->Transform();
        view->m_birdSettings = {{"Lyssa", {1.0f, 0.5f, 0.0f, 1.0f}, 2.0f, {3.0f, 4.0f}}};
        view->animationSettings = settings;
        // Both handlers append to one list, which lets a test check the order across the two event
        // types. Counter is looked at first, so a notice with both marks would be logged as
        // "counter".
        events->RegisterHandler<Flock::CardTokenPopUpEvent>([this](const Flock::CardTokenPopUpEvent& e) {
            notices.push_back(e.Counter ? "counter" : e.CounterDone ? "done" : "other");
        });
        events->RegisterHandler<Flock::CardTokenPopUpDestroyedEventArgs>(
            [this](const Flock::CardTokenPopUpDestroyedEventArgs&) { notices.push_back("destroyed"); });
        // Fixes the number format: the label test expects English grouping with commas.
        locale->SetLanguage(Frameworks::Localization::SupportedLanguage::English);
    }

    // The constructor body has filled the view by now, so the settings passed on already hold
    // Lyssa, the one bird known to these tests.
    std::shared_ptr<FeatherMeterWidgetPresenter> MakePresenter() {
        return std::make_shared<FeatherMeterWidgetPresenter>(
            view, locale, std::make_shared<Flock::Birds::CagedBirdVisualFactory>(birds, cage), view->m_birdSettings,
            animator);
    }

    // First member, so it is built before the initialisers below create scene objects and is
    // destroyed after the other members.
    Engine::EngineLoop loop;
    FeatherMeterAnimationSettings* settings =
        Engine::GameObject::Create("settings")->AddComponent<FeatherMeterAnimationSettings>();
    FeatherMeterWidgetView* view = Engine::GameObject::Create("widget")->AddComponent<FeatherMeterWidgetView>();
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FeatherMeterWidgetTestsWaits> waits = std::make_shared<FeatherMeterWidgetTestsWaits>();
    // Uses settings, events and waits, which must therefore stay declared above it.
    std::shared_ptr<FeatherMeterAnimator> animator = std::make_shared<FeatherMeterAnimator>(
        settings, events, std::make_shared<Commons::Tick::FrameAwaiter>(settings, true), waits);
    std::shared_ptr<FeatherMeterWidgetTestsBirds> birds = std::make_shared<FeatherMeterWidgetTestsBirds>();
    std::shared_ptr<FeatherMeterWidgetTestsCage> cage = std::make_shared<FeatherMeterWidgetTestsCage>();
    std::shared_ptr<Frameworks::Localization::Locale> locale = std::make_shared<Frameworks::Localization::Locale>();
    std::vector<std::string> notices;
};

TEST_F(FeatherMeterWidgetTest, ACountUpWithNoChangeStillSendsBothNoticesAndLastsTheFullTime) {
    auto updater = std::make_shared<FeatherMeterWidgetTestsUpdater>();
    // Steps of 0.25 add up to 1.5 without rounding in binary, which is why this test can demand an
    // exact frame count; the next one steps by 0.1 and checks only bounds and the last value.
    loop.Step(0.25);
    Runtime::Task<void> count = animator->PlayMeterChangeAnimation(7, 7, 10, updater);
    // No step has run since the call, so the first notice has to be sent before the count first
    // suspends.
    EXPECT_EQ(notices, std::vector<std::string>{"counter"});
    int32_t frames = 0;
    // The limit of 100 turns a count that never ends into a failed assertion instead of a hanging
    // test.
    while (!count.IsCompleted() && frames < 100) {
        loop.Step(0.25);
        ++frames;
    }
    ASSERT_TRUE(count.IsCompleted());
    // Six values a quarter second apart, the last at 1.5 s; the count ends on the frame after it.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(updater->values.size(), 6u);
    for (int32_t value : updater->values) EXPECT_EQ(value, 7);
    EXPECT_EQ(notices, (std::vector<std::string>{"counter", "done", "destroyed"}));
}

TEST_F(FeatherMeterWidgetTest, TheCountRoundsUpAndStaysBetweenStartAndEndWhateverTheCurve) {
    struct Case {
        const char* name;
        Engine::AnimationCurve curve;
    };
    // The second curve runs from -1 to 3; unclamped, it would take a count from 0 to 10 through
    // values from -10 to 30.
    for (const Case& c : {Case{"linear", Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)},
                          Case{"overshooting", Engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 3.0f)}}) {
        SCOPED_TRACE(c.name);
        // The animator holds the same settings object, so the new curve applies without building
        // another animator.
        settings->m_meterChangeAnimationCurve = c.curve;
        auto updater = std::make_shared<FeatherMeterWidgetTestsUpdater>();
        loop.Step(0.1);
        Runtime::Task<void> count = animator->PlayMeterChangeAnimation(0, 10, 10, updater);
        // Thirty steps of 0.1 make 3 s, twice the set duration, so a working count ends well
        // inside the limit.
        for (int32_t i = 0; i < 30 && !count.IsCompleted(); ++i) loop.Step(0.1);
        ASSERT_TRUE(count.IsCompleted());
        if (std::string(c.name) == "linear") {
            // After the first 0.1 s of 1.5 s the linear count stands at about 0.67, which rounds
            // up to 1; rounding down would show 0. The overshooting curve is still below zero
            // there and is clamped to 0, so it is left out.
            EXPECT_GE(updater->values.front(), 1);
        }
        for (int32_t value : updater->values) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 10);
        }
        EXPECT_EQ(updater->values.back(), 10);
    }
}

TEST_F(FeatherMeterWidgetTest, TheLabelGroupsBothNumbersInTheLocalesFormAndFillsByTheirRatio) {
    auto presenter = MakePresenter();
    presenter->UpdateFeatherAmount(1234, 2000);
    EXPECT_EQ(view->m_featherAmount->Text(), "1,234/2,000");
    // 1234 / 2000 = 0.617.
    EXPECT_FLOAT_EQ(view->m_meterSprite->FillAmount(), 0.617f);
    // A record without a requirement shows an empty or a full bar, never a division by zero.
    presenter->UpdateFeatherAmount(0, 0);
    EXPECT_FLOAT_EQ(view->m_meterSprite->FillAmount(), 0.0f);
    presenter->UpdateFeatherAmount(5, 0);
    EXPECT_FLOAT_EQ(view->m_meterSprite->FillAmount(), 1.0f);
}

TEST_F(FeatherMeterWidgetTest, TheBirdAndCageSitBehindThePanelUntilTheReleasePutsThePanelBehindThem) {
    auto presenter = MakePresenter();
    presenter->Initialize("Lyssa", 100);
    // From the base queue of 100, bird and cage get 100 + 20 and the panel 100 + 40; the higher
    // queue draws later and so covers them.
    EXPECT_EQ(birds->queues, std::vector<int32_t>{120});
    EXPECT_EQ(cage->queues, std::vector<int32_t>{120});
    EXPECT_TRUE(cage->padlockHidden);
    EXPECT_EQ(view->m_panel->StartingRenderQueue(), 140);
    EXPECT_EQ(view->m_meterSprite->Color().g, 0.5f);
    ASSERT_EQ(view->m_birdContainer->ChildCount(), 1);
    Engine::Transform* bird = view->m_birdContainer->GetChild(0);
    EXPECT_FLOAT_EQ(bird->LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(bird->LocalPosition().y, 4.0f);
    EXPECT_EQ(birds->animator->calls, std::vector<std::string>{"locked"});

    Runtime::Task<void> release = presenter->PlayUnlockAnimation();
    // 119 is one below the 120 of bird and cage, just enough to draw the panel before them. Only
    // the panel moves; the queues of the other two stay.
    EXPECT_EQ(view->m_panel->StartingRenderQueue(), 119);
    // Complete without a single loop step, because the waits and both unlock animations are fakes
    // that finish at once.
    EXPECT_TRUE(release.IsCompleted());
    EXPECT_TRUE(cage->fastUnlock);
    EXPECT_EQ(birds->animator->calls, (std::vector<std::string>{"locked", "unlock"}));
    // Comparing the whole vector also rules out any further second-based wait during the release.
    EXPECT_EQ(waits->waits, (std::vector<float>{0.0f, 2.0f}));

    // The view's settings have no entry for this name, and Initialize must refuse it with an
    // exception instead of showing a bird without settings.
    EXPECT_THROW(presenter->Initialize("Stranger", 100), Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::Events::FeatherMeter
