// The daily score challenge's result screens: what each reveals, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/tests/UIHelperFakes.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/GUIFlairBanner.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

// Fills a screen's fields with fresh objects, kept by field name; every delay gets `delay`.
struct Wire {
    // Keyed by the field name that SceneFields passes in, so a test can ask for "m_titleFlair"
    // without reaching into the screen.
    std::map<std::string, Run::GUIFlairBanner*> banners;
    std::map<std::string, Engine::GameObject*> objects;
    std::map<std::string, Engine::Animator*> animators;
    UI::AnimatedCounterLabel* counter = nullptr;
    std::vector<Engine::GameObject*> particles;
    // Copied into the screen while Make runs, so a test has to set it before calling Make; a later
    // change reaches no field.
    float delay = 0.0f;

    // The banner gets a label of its own on the same object, and the test keeps a plain pointer to
    // read the message back after Show.
    void operator()(const char* name, Engine::Ref<Run::GUIFlairBanner>& field) {
        auto* object = Engine::GameObject::Create(name);
        auto* banner = object->AddComponent<Run::GUIFlairBanner>();
        banner->m_label = object->AddComponent<Engine::Widgets::Label>();
        banners[name] = banner;
        field = banner;
    }
    // Starts inactive, so an object found active after Show was switched on by the screen and not
    // by this setup.
    void operator()(const char* name, Engine::Ref<Engine::GameObject>& field) {
        auto* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        objects[name] = object;
        field = object;
    }
    // Starts disabled for the same reason: an enabled animator afterwards is the screen's doing.
    void operator()(const char* name, Engine::Ref<Engine::Animator>& field) {
        auto* animator = Engine::GameObject::Create(name)->AddComponent<Engine::Animator>();
        animator->SetEnabled(false);
        animators[name] = animator;
        field = animator;
    }
    void operator()(const char*, Engine::Ref<UI::AnimatedCounterLabel>& field) {
        auto* object = Engine::GameObject::Create("Counter");
        counter = object->AddComponent<UI::AnimatedCounterLabel>();
        counter->SetLabel(object->AddComponent<Engine::Widgets::Label>());
        // 77 matches no score in the tests, so it marks a counter nobody has touched and can be
        // told apart from one reset to 0.
        counter->SetAmount(77, false);
        field = counter;
    }
    // Unlike the single objects, these are not switched off here; the first test expects them
    // inactive as soon as Make returns, before Show.
    void operator()(const char*, std::vector<Engine::Ref<Engine::GameObject>>& field) {
        for (int i = 0; i < 2; ++i) {
            particles.push_back(Engine::GameObject::Create("Particle"));
            field.emplace_back(particles.back());
        }
    }
    void operator()(const char* name, float& field) {
        // IdleTime keeps the screen's own value. The name is wrapped in std::string because
        // comparing two char pointers would compare addresses, not text.
        if (std::string(name) != "IdleTime") field = delay;
    }
    // Catches fields of other types and leaves them alone, so SceneFields compiles for each
    // screen; the exact overloads above win over this template.
    template <class U>
    void operator()(const char*, U&) {}

    std::string Text(const std::string& name) const {
        auto found = banners.find(name);
        return found == banners.end() ? "<none>" : found->second->Message();
    }
};

class ResultScreensTest : public EngineTests::EngineTest {
protected:
    // The default member initializers run before this body, so the coordinator already exists when
    // it is registered.
    ResultScreensTest() { ::ServiceLocator<UI::UICoordinator>::SetService(coordinator); }
    // The locator is global, so it is cleared here to keep this test's coordinator from reaching
    // the next test.
    ~ResultScreensTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Returns a screen that is wired and initialised but not yet shown. Fields are filled first,
    // then services, then Init, so Init already finds its banners, counter and texts in place.
    template <class Screen>
    Screen* Make(Wire& wire, int32_t score, int32_t highScore) {
        auto* screen = MakeWith<Screen>("Result");
        Screen::SceneFields(wire, *screen);
        screen->SetServices({localization, std::make_shared<UI::Tests::PlainLocale>()});
        screen->Init(std::make_shared<GUIDailyScoreChallengeResultScreen::InitContext>(score, highScore), *stack);
        return screen;
    }

    // Only the high score prefix has a text, which gives "Best: 900" for 900. The tests expect the
    // other keys to appear on the banners as they are.
    std::shared_ptr<UI::Tests::TableLocalization> localization = [] {
        auto texts = std::make_shared<UI::Tests::TableLocalization>();
        texts->texts = {{"Clan-Event-Clan-Battle-Highscore", "Best:"}};
        return texts;
    }();
    // Must stay declared before the stack, whose initializer uses it; members are built in
    // declaration order.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
};

// Make needs the screen type at compile time, so each table row carries this value and a switch
// turns it into the right call.
enum class Kind { Win, Lose, NonRegistered };

TEST_F(ResultScreensTest, WithNoDelaysEveryStepLandsOnTheFirstFrameAfterShow) {
    struct Case {
        Kind kind;
        int32_t score, highScore;
        const char* title;
        const char* subtitle;
        const char* highScoreText;
        // The lose screen has already set the counter to 0 by the end of Init; the other two still
        // hold the 77 from Wire.
        int32_t counterBeforeShow;
        std::vector<std::string> shownObjects;
        // Null when the screen is expected to enable no animator.
        const char* enabledAnimator;
        bool particles;
    };
    const std::vector<std::string> common = {"m_bannersObject", "m_scoreBoardObject", "m_mainArtObject"};
    // Takes its list by value so it can append the common names and return it; order is irrelevant
    // because the names are searched with std::find.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), common.begin(), common.end());
        return more;
    };
    for (const Case& c : {
             // The win screen's high score is the run's own score.
             Case{Kind::Win, 900, 800, "Clan-Event-Clan-Battle-Awesome", "<none>", "Best: 900", 77,
                  with({"m_trumpetsObject"}), "m_thrumpetsAnimator", true},
             Case{Kind::Lose, 800, 800, "Clan-Event-Clan-Battle-Almost", "Clan-Event-Clan-Battle-Not-New-Highscore",
                  "Best: 800", 0, with({}), "m_scoreBoardAnimator", false},
             Case{Kind::NonRegistered, 500, 800, "Clan-Event-Clan-Battle-Almost", "Daily-Challenge-Ended-Message", "",
                  77, with({"m_scoreObject"}), nullptr, false},
         }) {
        EngineTests::LogCapture logs;
        // A new Wire for each case, since particles are appended and a shared one would still hold
        // those of the previous screen.
        Wire wire;
        GUIDailyScoreChallengeResultScreen* screen = nullptr;
        switch (c.kind) {
            case Kind::Win:
                screen = Make<GUIDailyScoreChallengeWinScreen>(wire, c.score, c.highScore);
                break;
            case Kind::Lose:
                screen = Make<GUIDailyScoreChallengeLoseScreen>(wire, c.score, c.highScore);
                break;
            case Kind::NonRegistered:
                screen = Make<GUIDailyScoreChallengeNonRegisteredScoreScreen>(wire, c.score, c.highScore);
                break;
        }
        // The score is needed in the failure label because two rows share a title: ".../800" is
        // the lose case and ".../500" the non-registered one.
        const std::string name = c.title + std::string("/") + std::to_string(c.score);
        for (auto* particle : wire.particles) EXPECT_FALSE(particle->ActiveSelf()) << name;
        EXPECT_EQ(wire.counter->GoalAmount(), c.counterBeforeShow) << name;

        screen->Show();
        // Even with zero delays, Show itself leaves the title empty; the text arrives with the
        // next frame.
        EXPECT_EQ(wire.Text("m_titleFlair"), "") << name;
        EXPECT_EQ(logs.Contains(Engine::LogType::Log, "Time out screen activated"), c.kind == Kind::NonRegistered)
            << name;
        loop.Step(kFrame);

        EXPECT_EQ(wire.Text("m_titleFlair"), c.title) << name;
        EXPECT_EQ(wire.Text("m_subTitleFlair"), c.subtitle) << name;
        EXPECT_EQ(wire.Text("m_scoreFlair"), "0") << name;
        if (c.kind == Kind::NonRegistered) EXPECT_EQ(wire.Text("m_highScoreFlair"), "") << name;
        else EXPECT_EQ(wire.Text("m_highScoreFlair"), c.highScoreText) << name;
        EXPECT_EQ(wire.counter->GoalAmount(), c.score) << name;
        // Walks every wired object, not just the listed ones, so something switched on by mistake
        // fails too.
        for (const auto& [field, object] : wire.objects) {
            const bool shown = std::find(c.shownObjects.begin(), c.shownObjects.end(), field) != c.shownObjects.end();
            EXPECT_EQ(object->ActiveSelf(), shown) << name << " " << field;
        }
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined; with null, every animator must be disabled.
        for (const auto& [field, animator] : wire.animators)
            EXPECT_EQ(animator->Enabled(), c.enabledAnimator && field == c.enabledAnimator) << name << " " << field;
        for (auto* particle : wire.particles) EXPECT_EQ(particle->ActiveSelf(), c.particles) << name;
        // All cases share the fixture's stack, so this screen is taken back and given a frame
        // before the next one is made.
        screen->Back();
        loop.Step(kFrame);
    }
}

// With 0.5 s delays the steps come apart: nothing after one frame, the title and "0" by 0.62 s,
// the real score by 1.22 s. The checks sit well away from 0.5 and 1.0 s, so a frame of drift does
// not matter.
TEST_F(ResultScreensTest, TheScoreShowsItsZeroBannerAndThenCountsAfterEachDelay) {
    Wire wire;
    wire.delay = 0.5f;
    auto* screen = Make<GUIDailyScoreChallengeWinScreen>(wire, 900, 0);
    screen->Show();
    loop.Step(kFrame);
    EXPECT_EQ(wire.Text("m_scoreFlair"), "");
    EXPECT_EQ(wire.Text("m_titleFlair"), "");
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);  // 0.62 s
    EXPECT_EQ(wire.Text("m_scoreFlair"), "0");
    EXPECT_EQ(wire.Text("m_titleFlair"), "Clan-Event-Clan-Battle-Awesome");
    // The counter waits for a second delay after the zero banner, so at 0.62 s it still holds 77.
    EXPECT_EQ(wire.counter->GoalAmount(), 77);
    for (int i = 0; i < 30; ++i) loop.Step(kFrame);  // 1.22 s
    EXPECT_EQ(wire.counter->GoalAmount(), 900);
    screen->Back();
    loop.Step(kFrame);
}

// Needs no fixture: the callback yields a null stack, and each call must answer with an empty
// optional instead of using it.
TEST(DailyScoreChallengeScreens, WithoutAStackNoScreenIsShown) {
    DailyScoreChallengeScreens screens([]() -> UI::IFullScreenPopupStack* { return nullptr; });
    EXPECT_FALSE(screens.ShowWinScreen(1).has_value());
    EXPECT_FALSE(screens.ShowLoseScreen(1, 2).has_value());
    EXPECT_FALSE(screens.ShowNonRegisteredScoreScreen(1, 2).has_value());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
