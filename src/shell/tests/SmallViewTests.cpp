/*
 * Drives small shell views through real engine objects and reads back what they did to transforms,
 * anchors, texts and active flags. The fixture steps the engine loop, so the components do their
 * own per-frame work, while the deck and the sign-in view are called directly. Screen settings and
 * the locale service are global, so they are put back after use. Table tests destroy their object
 * at the end of each row, before the next row changes the screen or the frame length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Root.h"
#include "commons/system/ServiceLocator.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Texture.h"
#include "shell/app/SignInConfirmationViews.h"
#include "ui/tests/UIHelperFakes.h"
#include "shell/app/CardDeckView.h"
#include "shell/app/LabelExtensions.h"
#include "shell/app/ScreenShape.h"

namespace Brask::Tezra::ShellTests {
namespace {

// Runs the routine to its end, then marks it done.
Engine::Routine SmallViewTestsRunToEnd(Engine::Routine routine, std::shared_ptr<bool> done) {
    // Yielding the inner routine hands it to the engine, which resumes here once it has ended. The
    // flag is shared, so the coroutine and the test both keep it alive.
    co_yield std::move(routine);
    *done = true;
}

class SmallViewTest : public EngineTests::EngineTest {
protected:
    ~SmallViewTest() override {
        // The screen settings outlive a test, and a destructor also runs when an ASSERT leaves the
        // test early.
        Engine::Screen::SetResolution(1920, 1080);
        Engine::Screen::SetSafeArea({0.0f, 0.0f, 1920.0f, 1080.0f});
        Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    }
    void Frames(int32_t count, double seconds = kFrame) {
        for (int32_t i = 0; i < count; ++i) loop.Step(seconds);
    }
};

TEST_F(SmallViewTest, OnlyFourToThreeScreensGetTheOffsetAndScale) {
    struct Case {
        int32_t width, height;
        bool adjusted;
    };
    // 1366x1024 is about 1.334, not exactly 4:3 (1.333), yet it must be adjusted, so the
    // comparison needs some tolerance. 1280x1024 is 1.25 and must fall outside it.
    for (const Case& c :
         {Case{1024, 768, true}, Case{1366, 1024, true}, Case{1280, 1024, false}, Case{1920, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetResolution(c.width, c.height);
        auto* adjuster = MakeWith<TransformByScreenRatio>("panel");
        adjuster->Transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        // The offset is added to the position the object already has: 1 + 10 = 11 and 2 - 20 =
        // -18. The z offset is 0.
        adjuster->m_fourThreeRatioTransform = {10.0f, -20.0f, 0.0f};
        adjuster->m_fourThreeRatioScale = 0.5f;
        // The second frame would expose an adjustment that is repeated: x would reach 21 and the
        // scale 0.25.
        Frames(2);
        const Engine::Vector3 position = adjuster->Transform()->LocalPosition();
        const Engine::Vector3 scale = adjuster->Transform()->LocalScale();
        EXPECT_FLOAT_EQ(position.x, c.adjusted ? 11.0f : 1.0f);
        EXPECT_FLOAT_EQ(position.y, c.adjusted ? -18.0f : 2.0f);
        EXPECT_FLOAT_EQ(scale.z, c.adjusted ? 0.5f : 1.0f) << "all three axes, once";
        Engine::Object::DestroyImmediate(adjuster->GameObject());
    }
}

// A notch on the left: in LandscapeLeft the left flag ignores it; held the other way round the same
// flag ignores the right edge instead, and the left inset applies.
TEST_F(SmallViewTest, TheSafeAreaInsetsFollowTheFlagsOfTheEdgesAsTheDeviceIsHeld) {
    Engine::Screen::SetResolution(2000, 1000);
    // Given as x, y, width and height. The insets in pixels are left 100, bottom 20, right 2000 -
    // 100 - 1850 = 50 and top 1000 - 20 - 970 = 10. At two units a pixel they become 200, 40, -100
    // and -20, with right and top negative because they pull inwards.
    Engine::Screen::SetSafeArea({100.0f, 20.0f, 1850.0f, 970.0f});
    struct Case {
        Engine::ScreenOrientation orientation;
        int32_t left, bottom, right, top;
    };
    for (const Case& c : {Case{Engine::ScreenOrientation::LandscapeLeft, 0, 40, -100, -20},
                          Case{Engine::ScreenOrientation::LandscapeRight, 200, 40, 0, -20}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        Engine::Screen::SetOrientation(c.orientation);
        Engine::Widgets::Root* root = Engine::Widgets::Root::CreateRoot();
        root->SetManualHeight(2000);  // two units a pixel
        Engine::GameObject* panel = Make("panel");
        panel->Transform()->SetParent(root->Transform(), false);
        Engine::GameObject* object = Make("safe");
        object->Transform()->SetParent(panel->Transform(), false);
        auto* widget = object->AddComponent<Engine::Widgets::Label>();
        auto* safe = object->AddComponent<Code::iPhoneX::GUISafeRect>();
        safe->ignoreLeft = true;
        Frames(2);
        // No anchor is set by the test: the component itself ties the widget to its parent panel.
        EXPECT_EQ(widget->LeftAnchor().target.Get(), panel->Transform());
        EXPECT_EQ(widget->LeftAnchor().absolute, c.left);
        EXPECT_EQ(widget->BottomAnchor().absolute, c.bottom);
        EXPECT_EQ(widget->RightAnchor().absolute, c.right);
        EXPECT_EQ(widget->TopAnchor().absolute, c.top);

        // An area as large as the screen has no insets, so the bottom anchor must drop from 40 to
        // 0 within one frame.
        Engine::Screen::SetSafeArea({0.0f, 0.0f, 2000.0f, 1000.0f});
        Frames(1);
        EXPECT_EQ(widget->BottomAnchor().absolute, 0) << "a changed safe area is applied again";
        // The notch is put back for the next orientation, which expects the same insets.
        Engine::Screen::SetSafeArea({100.0f, 20.0f, 1850.0f, 970.0f});
        Engine::Object::DestroyImmediate(root->GameObject());
    }
}

// Counts, with the values each shows (the first step runs as the routine starts): the step is at
// least 1, a zero duration (or one that is not a number) ends at once, and a start at or above the
// end only shows the start.
TEST_F(SmallViewTest, ALabelCountsUpByEndOverDurationStepsAndAlwaysEnds) {
    struct Case {
        int32_t start, end;
        float duration;
        double frame;
        int32_t steps;
        std::string first;
    };
    // The step is end / duration * frame, not the distance to cover. With 1000 / 1 * 0.02 = 20, a
    // count from 500 shows 520 first and needs 25 steps. For 0 to 3 over 10 s the step would be
    // 0.005, so it is raised to 1 and shows 1, 2, 3.
    const std::vector<Case> cases = {
        {0, 1000, 1.0f, 0.02, 50, "20"},  {500, 1000, 1.0f, 0.02, 25, "520"},
        {0, 1000, 0.0f, 0.02, 1, "1000"}, {0, 3, 10.0f, 1.0 / 60.0, 3, "1"},
        {7, 5, 1.0f, 0.02, 0, "7"},       {0, 1000, std::numeric_limits<float>::quiet_NaN(), 0.02, 1, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        auto* label = MakeWith<Engine::Widgets::Label>("count");
        // The routine takes its first step inside StartCoroutine, so a frame of this row's length
        // has to have run before it.
        Frames(1, c.frame);
        std::vector<std::string> shown;
        auto done = std::make_shared<bool>(false);
        label->StartCoroutine(SmallViewTestsRunToEnd(
            Code::Helpers::LabelExtensions::CountOverDuration(label, c.start, c.end, c.duration, 0.0f), done));
        shown.push_back(label->Text());
        // The cap keeps a count that does not end from hanging the test. The longest row needs 50
        // steps, well under 200.
        for (int32_t i = 0; i < 200 && !*done; ++i) {
            Frames(1, c.frame);
            // A text is kept when it differs from the last one, so the size of the list is the
            // number of values shown in turn.
            if (shown.back() != label->Text()) shown.push_back(label->Text());
        }
        EXPECT_TRUE(*done);
        // The row from 7 to 5 takes no step but still shows its start, which makes one value.
        EXPECT_EQ(static_cast<int32_t>(shown.size()), std::max(c.steps, 1));
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), std::to_string(std::max(c.start, c.end)));
        Engine::Object::DestroyImmediate(label->GameObject());
    }
}

TEST_F(SmallViewTest, ALockedDeckTintsEveryCardItStillHas) {
    auto* deck = MakeWith<CardDeckView>("deck");
    auto* first = Make("card1")->AddComponent<Engine::SpriteRenderer>();
    auto* second = Make("card2")->AddComponent<Engine::SpriteRenderer>();
    auto* gone = Make("card3")->AddComponent<Engine::SpriteRenderer>();
    // The card to be destroyed sits between the two others, so a loop that stopped at it would
    // leave the second card untinted.
    deck->m_cards = {Engine::Ref<Engine::SpriteRenderer>(first), Engine::Ref<Engine::SpriteRenderer>(gone),
                     Engine::Ref<Engine::SpriteRenderer>(second)};
    deck->m_lockedTint = Engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
    // The deck still holds a reference to this card when it is locked, and has to pass over it.
    Engine::Object::DestroyImmediate(gone->GameObject());
    deck->SetLocked();
    EXPECT_FLOAT_EQ(first->Color().g, 0.3f);
    EXPECT_FLOAT_EQ(second->Color().b, 0.4f);
}

// The locale speaks English: the later of two English pictures replaces the icon and label; with
// no picture of that language they stay.
TEST_F(SmallViewTest, TheIosSignInViewShowsThePictureOfTheCurrentLanguage) {
    using SingIn::SignInConfirmation::IosSignInConfirmationView;
    using Language = Frameworks::Localization::SupportedLanguage;
    ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(std::make_shared<UI::Tests::PlainLocale>());
    // The two pictures have the same size and are told apart by their pointers.
    auto first = std::make_shared<Engine::Texture2D>(1, 1, "first");
    auto later = std::make_shared<Engine::Texture2D>(1, 1, "later");
    for (bool withEnglish : {true, false}) {
        SCOPED_TRACE(withEnglish);
        auto* view = MakeWith<IosSignInConfirmationView>("ios");
        auto* picture = Make("picture")->AddComponent<Engine::Widgets::Texture>();
        view->m_alternativeLanguageTexture = Engine::Ref<Engine::Widgets::Texture>(picture);
        view->m_normalLabel = Engine::Ref<Engine::GameObject>(Make("label"));
        view->m_normalAppleIcon = Engine::Ref<Engine::GameObject>(Make("icon"));
        // In the second round the list holds French and German, so nothing matches English.
        view->m_languageTextures = {{first, withEnglish ? Language::English : Language::French},
                                    {later, withEnglish ? Language::English : Language::German}};
        view->Init();
        // The picture is shown exactly when the label and the icon are hidden, so the view never
        // shows both or neither.
        EXPECT_EQ(picture->GameObject()->ActiveSelf(), withEnglish);
        EXPECT_EQ(view->m_normalLabel->ActiveSelf(), !withEnglish);
        EXPECT_EQ(view->m_normalAppleIcon->ActiveSelf(), !withEnglish);
        if (withEnglish) {
            EXPECT_EQ(picture->MainTexture(), later);
        }
    }
    ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::ShellTests
