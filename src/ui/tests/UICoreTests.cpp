/*
 * Checks the UI core against real test resources: building its root once, recovering from a failed
 * start, switching user input off and on, surviving a scene load and waiting for a tap. Font
 * switching by language is tested alongside it with a controller of its own. The base fixture
 * points the resources at the test folder before the core is initialised, and tests that need time
 * to pass run frames on its loop. Input is held off by context objects, and it returns once the
 * last of them is disposed or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/canvas/EventSystem.h"
#include "bootstrap/localization/ILocale.h"
#include "engine/content/Templates.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Root.h"
#include "ui/core/FontController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

class UICoreTests : public UICoreTest {
protected:
    // The base constructor has already set the resource root and loaded the UI configuration by
    // the time this body runs; the core needs both to build its root.
    UICoreTests() { core.Initialize(); }

    // Declared before core, whose initialiser takes it.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    UICore core{coordinator, nullptr};
};

TEST_F(UICoreTests, InitializeBuildsOneRootWithItsInputAndCameraAndOneStack) {
    Engine::Transform* root = core.UIRoot();
    IFullScreenPopupStack* stack = core.GetFullScreenPopupStack();
    // The fixture has initialised the core already, so this second call has to keep the same root
    // and stack and add no further Root to the scene.
    core.Initialize();
    EXPECT_EQ(core.UIRoot(), root);
    EXPECT_EQ(core.GetFullScreenPopupStack(), stack);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Engine::Widgets::Root>().size(), 1u);
    ASSERT_NE(core.PanewareEventSystem(), nullptr);
    ASSERT_NE(core.PanewareCamera(), nullptr);
    EXPECT_TRUE(core.IsGUIInteractionOn());
    EXPECT_TRUE(core.IsInitialized());
}

TEST_F(UICoreTests, AFailedInitializeLeavesTheCoreUninitialisedUntilARetrySucceeds) {
    UICore failing{coordinator, nullptr};
    // A resource folder without the UI configuration: the root cannot be built.
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/src/ui/tests/resources/Fonts");
    // The configuration is kept once read, so changing the folder alone would still let the root
    // be built. The same call is needed again after the folder is put back.
    UI::Initialize();
    EXPECT_ANY_THROW(failing.Initialize());
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/src/ui/tests/resources");
    UI::Initialize();
    ASSERT_FALSE(failing.IsInitialized());
    EXPECT_THROW(failing.DisableUserInput(), Runtime::InvalidOperationException);

    failing.Initialize();
    EXPECT_TRUE(failing.IsInitialized());
    EXPECT_NE(failing.UIRoot(), nullptr);
    // The returned context is a temporary, destroyed at the end of this statement, so input is
    // held off only for that moment.
    EXPECT_TRUE(failing.DisableUserInput());
}

TEST_F(UICoreTests, ALanguageTakesTheFontsOfItsFirstMappingOnlyAndKeepsThemWithoutOne) {
    using Language = Frameworks::Localization::SupportedLanguage;
    auto* fonts = Engine::Templates::InstantiateComponent<FontController>("UI/FontTestController");
    ASSERT_NE(fonts, nullptr);
    // Loading by path gives the same font objects that the controller changes, which is why its
    // replacements show up through Resolve here.
    std::shared_ptr<Engine::Widgets::Font> header = Engine::Widgets::Font::Load("Fonts/HeaderRef");
    std::shared_ptr<Engine::Widgets::Font> regular = Engine::Widgets::Font::Load("Fonts/RegularRef");
    ASSERT_TRUE(header && regular);
    auto shown = [&] { return header->Resolve().Name() + " " + regular->Resolve().Name(); };
    struct Case {
        Language language;
        std::string fonts;
    };
    // German's template is missing, Italian's carries no font setting; the
    // second French mapping is never tried; English names the reference fonts.
    const Case cases[] = {{Language::Spanish, "HeaderRef RegularRef"}, {Language::French, "HeaderFr RegularFr"},
                          {Language::German, "HeaderFr RegularFr"},    {Language::Italian, "HeaderFr RegularFr"},
                          {Language::Spanish, "HeaderFr RegularFr"},   {Language::English, "HeaderRef RegularRef"},
                          {Language::French, "HeaderFr RegularFr"}};
    // The order matters, as each case starts from the fonts the one before it left. Spanish
    // appears twice for that reason: first it shows the reference fonts, later the French ones, so
    // it changes nothing itself.
    for (const Case& c : cases) {
        fonts->SetLanguage(c.language);
        EXPECT_EQ(shown(), c.fonts) << Runtime::EnumToString(c.language);
    }
    // The replacements sit on shared fonts and would otherwise carry over to whatever uses them
    // next.
    header->SetReplacement(nullptr);
    regular->SetReplacement(nullptr);
}

TEST_F(UICoreTests, NestedInputContextsKeepInputOffUntilTheLastAndRestoreWhatEachSaw) {
    auto* canvasInput = Make("Canvas input")->AddComponent<Engine::UI::EventSystem>();
    auto stack = core.PopupStack();
    for (bool reverse : {true, false}) {
        SCOPED_TRACE(reverse);
        // Set afresh in each pass, since the pass before may have ended with other values. The
        // first context sees these two; the second sees them already switched, with stack handling
        // on and canvas input off.
        stack->SetShouldHandleInputEvents(false);
        canvasInput->SetEnabled(true);
        std::unique_ptr<InputActivationContext> first = core.DisableUserInput();
        std::unique_ptr<InputActivationContext> second = core.DisableUserInput();
        EXPECT_FALSE(core.IsGUIInteractionOn());
        EXPECT_TRUE(stack->ShouldHandleInputEvents());
        EXPECT_FALSE(canvasInput->Enabled());

        (reverse ? second : first)->Dispose();
        EXPECT_FALSE(core.IsGUIInteractionOn());
        (reverse ? first : second)->Dispose();
        EXPECT_TRUE(core.IsGUIInteractionOn());
        // With the second context disposed first, the first one restores last and brings back the
        // values from before both. In the other order the last restore belongs to the context that
        // saw the switched state, so these values are not expected.
        if (reverse) {
            EXPECT_FALSE(stack->ShouldHandleInputEvents());
            EXPECT_TRUE(canvasInput->Enabled());
        }
    }
}

TEST_F(UICoreTests, ASecondDisposeOnlyWarns) {
    std::unique_ptr<InputActivationContext> outer = core.DisableUserInput();
    std::unique_ptr<InputActivationContext> inner = core.DisableUserInput();
    core.RestoreUserInput(*inner);
    core.RestoreUserInput(*inner);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Warning, "Trying to dispose of an already disposed Input Activation Context"));
    // The counter was not taken down twice: the outer context still holds input off.
    EXPECT_FALSE(core.IsGUIInteractionOn());
    // Destroying a context that was not disposed restores input as well.
    outer.reset();
    EXPECT_TRUE(core.IsGUIInteractionOn());
}

TEST_F(UICoreTests, TheRootSurvivesSceneLoads) {
    Engine::Transform* root = core.UIRoot();
    // The new scene is empty, so a root found after the load can only be the old one.
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Next");
    Run(2);
    EXPECT_EQ(core.UIRoot(), root);
    EXPECT_NE(core.UIRoot(), nullptr);
}

TEST_F(UICoreTests, WaitForTapIgnoresAHeldPressAndWaitsAtLeastTheMinimum) {
    Engine::ScriptedInput input;
    // No tap: ends false once both the timeout (2 s) and the minimum (3 s) have passed.
    Runtime::Task<bool> untapped = core.WaitForTapAsync(2.0f, 3.0f);
    // The loop gives up after 5 s, so a wait that does not end fails the test instead of hanging
    // it. The expected end is the longer of the two times, 3 s.
    const float start = Engine::Time::UnscaledTime();
    while (!untapped.IsCompleted() && Engine::Time::UnscaledTime() - start < 5.0f) Run(1);
    ASSERT_TRUE(untapped.IsCompleted());
    EXPECT_FALSE(untapped.Result());
    EXPECT_NEAR(Engine::Time::UnscaledTime() - start, 3.0f, 0.05f);

    // A press held at the start does not count; the next one does.
    const int32_t down = Engine::ScriptedInput::NextFrame();
    input.PointerDown(down, {10.0f, 10.0f});
    input.PointerUp(down + 10, {10.0f, 10.0f});
    // This runs the press frame, so the pointer is down when the wait starts. The 20 frames below
    // take in the release ten frames after the press, which must not count as a tap either.
    Run(1);
    Runtime::Task<bool> tapped = core.WaitForTapAsync(5.0f);
    Run(20);
    EXPECT_FALSE(tapped.IsCompleted());
    input.Tap(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f});
    Run(3);
    ASSERT_TRUE(tapped.IsCompleted());
    EXPECT_TRUE(tapped.Result());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
