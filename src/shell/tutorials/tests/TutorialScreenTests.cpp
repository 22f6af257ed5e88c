// The tutorial overlay built in code: the highlight's mask and box, the key and back-key rules,
// the pause toggle and the delayed pointer placement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/widgets/Widget.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "runtime/Exception.h"
#include "shell/tutorials/InGameActionTutorial.h"
#include "shell/tutorials/TutorialScreen.h"
#include "shell/tutorials/TutorialSceneComponents.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "game/screens/RunScreenContracts.h"
#include "ui/ports/shell/StartScreenActions.h"
#include <map>
#include <optional>
#include <vector>
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::StartScreen::Tutorials {
namespace {

// Writes each pixel's coordinates into its red and green, so a copied pixel tells where it came
// from: (32, 0) has a red of 32/255. Positions stay distinct within this range up to 256 pixels a
// side, and the blue and alpha values keep source pixels apart from the mask's white.
std::shared_ptr<Engine::Texture2D> NumberedSource(int32_t width, int32_t height) {
    auto source = std::make_shared<Engine::Texture2D>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            source->SetPixel(
                x, y, Engine::Color(static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 0.5f, 0.25f));
        }
    }
    return source;
}

TEST(HighlightTextureClipTests, TheMaskKeepsTheRectanglesAspectAtAShortSideOf128AndALongSideOfAtMost4096) {
    auto source = NumberedSource(48, 48);
    struct Case {
        Engine::Vector2 size;
        int32_t width, height;
    };
    // The short side becomes 128 and the long side follows the ratio: 4 to 1 gives 512, 1 to 3
    // gives 384. A ratio of 1000 would need 128000 and is held at 4096. The 1e30 case would not
    // fit an integer at all, so the limit has to apply before the conversion.
    for (const Case& c : {Case{{4, 1}, 512, 128}, Case{{1, 1}, 128, 128}, Case{{1, 3}, 128, 384},
                          Case{{1000, 1}, 4096, 128}, Case{{1, 1e30f}, 128, 4096}}) {
        auto mask = HighlightTextureClip::CreateRectangleMask(*source, c.size);
        EXPECT_EQ(mask->Width(), c.width) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(mask->Height(), c.height) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(mask->GetPixels().size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    }
}

TEST(HighlightTextureClipTests, TheMaskFramesClearWhiteAndCopiesTheSourcesThirdSizedCorners) {
    auto source = NumberedSource(48, 48);
    // A 4 to 1 rectangle gives a mask of 512 x 128, while the corners keep the source's own pixel
    // size of 48 / 3 = 16. They are copied, not scaled.
    auto mask = HighlightTextureClip::CreateRectangleMask(*source, {4, 1});
    const int32_t w = mask->Width();
    const int32_t h = mask->Height();
    // The four corner blocks, 16 x 16 each.
    EXPECT_EQ(mask->GetPixel(0, 0), source->GetPixel(0, 0));
    EXPECT_EQ(mask->GetPixel(15, 15), source->GetPixel(15, 15));
    // The right-hand block begins at 512 - 16 = 496 in the mask and at 48 - 16 = 32 in the source.
    EXPECT_EQ(mask->GetPixel(w - 16, 0), source->GetPixel(32, 0));
    EXPECT_EQ(mask->GetPixel(w - 1, 3), source->GetPixel(47, 3));
    // The same rule along y: row 128 - 16 = 112 of the mask takes row 32 of the source.
    EXPECT_EQ(mask->GetPixel(2, h - 16), source->GetPixel(2, 32));
    EXPECT_EQ(mask->GetPixel(w - 1, h - 1), source->GetPixel(47, 47));
    // Past the blocks: the frame is opaque white, the inside transparent white.
    EXPECT_EQ(mask->GetPixel(16, 0), Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(mask->GetPixel(w - 1, 16), Engine::Color(1, 1, 1, 1));
    // Row 0 of this column is frame and row 5 is already clear, so the frame is at most five
    // pixels thick here.
    EXPECT_EQ(mask->GetPixel(16, 5), Engine::Color(1, 1, 1, 0));
    EXPECT_EQ(mask->GetPixel(w / 2, h / 2), Engine::Color(1, 1, 1, 0));
}

TEST(HighlightTextureClipTests, ASourceLargerThanTheMaskOrARectangleWithoutAreaFails) {
    auto large = NumberedSource(200, 48);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too.
    try {
        HighlightTextureClip::CreateRectangleMask(*large, {1, 1});
        FAIL() << "a 200 wide source fits no 128 wide mask";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "CreateRectangleMask: Source texture is larger than target");
    }
    auto source = NumberedSource(48, 48);
    // A side of zero or less has no usable ratio. It is reported as a bad argument, a different
    // exception type from the oversized source above.
    for (Engine::Vector2 size : {Engine::Vector2(0, 1), Engine::Vector2(3, 0), Engine::Vector2(-2, 1)}) {
        EXPECT_THROW(HighlightTextureClip::CreateRectangleMask(*source, size), Runtime::ArgumentException);
    }
}

// Builds the overlay out of bare game objects and counts how often it closes and exits. Tests
// drive it through the event bus or its buttons and then step the loop, since a closed screen
// leaves the world on the next frame.
class TutorialScreenTest : public EngineTests::EngineTest {
protected:
    TutorialScreenTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    ~TutorialScreenTest() override {
        // The engine's world outlives this fixture's members: screens still standing drop the
        // callbacks that count into them before the world destroys them.
        for (Engine::Ref<GUITutorialScreen>& screen : screens) {
            // The reference yields null for a screen the world has already destroyed, so screens
            // that closed during the test are skipped.
            if (GUITutorialScreen* alive = screen.Get()) {
                alive->Close = nullptr;
                alive->Exited = nullptr;
            }
        }
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Makes an object through the base fixture and hangs it under the parent, so it goes away
    // together with the screen.
    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        auto* child = Make(name);
        child->Transform()->SetParent(parent->Transform());
        return child;
    }

    // A screen with a close button, a pointer, a message, a highlight with its clip, a darkening
    // and a tap area with a close and a pause button; `init`: initialised with its layer pushed.
    GUITutorialScreen* MakeScreen(bool init = true) {
        auto* root = Make("GUITutorialScreen");
        auto* screen = root->AddComponent<GUITutorialScreen>();
        GUITutorialScreen::Parts parts;
        auto* close = Child("CloseButton", root);
        close->AddComponent<Engine::Widgets::Widget>();
        parts.closeButton = close->AddComponent<UI::GUI::Button>();
        // Hidden from the start, because the key tests depend on a fresh screen having nothing
        // visible to close.
        close->SetActive(false);
        auto* pointer = Child("Pointer", root);
        pointer->AddComponent<Engine::Widgets::Widget>();
        parts.pointer = pointer->AddComponent<TutorialPointer>();
        auto* message = Child("Message", root);
        parts.screenMessage = message->AddComponent<GUITutorialScreenMessage>();
        auto* text = Child("Text", message)->AddComponent<Engine::Widgets::Label>();
        parts.screenMessage->SetParts(text, nullptr);
        auto* highlight = Child("Highlight", root);
        parts.featureHighlight = highlight->AddComponent<GUITutorialScreenHighlightFeature>();
        auto* clipObject = Child("Clip", highlight);
        auto* clip = clipObject->AddComponent<HighlightTextureClip>();
        clip->SetParts(clipObject->AddComponent<Engine::Widgets::Panel>(), nullptr, nullptr);
        parts.featureHighlight->SetClip(clip);
        parts.screenDarkening = Child("Darkening", root)->AddComponent<GUITutorialScreenDarkening>();
        parts.bottomCenterMarker = Child("Marker", root);
        auto* tapArea = Child("TapArea", root);
        parts.tapArea = tapArea->AddComponent<TutorialTapArea>();
        auto* tapClose = Child("Close", tapArea);
        tapClose->AddComponent<Engine::Widgets::Widget>();
        // The tap area's close button starts hidden as well and appears when the area is placed.
        tapClose->SetActive(false);
        auto* tapPause = Child("Pause", tapArea);
        tapPause->AddComponent<Engine::Widgets::Widget>();
        // Overwritten by each new screen, so a test that builds several must use it before making
        // the next one.
        tapPauseButton = tapPause->AddComponent<UI::GUI::Button>();
        parts.tapArea->SetButtons(tapClose->AddComponent<UI::GUI::Button>(), tapPauseButton);
        // The parts go in before Init, which sets the screen up with them.
        screen->SetParts(parts);
        // Left out for the action tutorial's screens, which are handed over for the presenter to
        // set up.
        if (init) screen->Init(true, true, 0.0f, false);
        screen->Close = [this] { ++closes; };
        screen->Exited = [this] { ++exits; };
        // Remembered so that the fixture's destructor can detach the two callbacks, which capture
        // this fixture.
        screens.emplace_back(screen);
        return screen;
    }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    int closes = 0;
    int exits = 0;
    std::vector<Engine::Ref<GUITutorialScreen>> screens;
    // The pause button of the last screen's tap area.
    UI::GUI::Button* tapPauseButton = nullptr;
};

TEST_F(TutorialScreenTest, TheColliderBoxHoldsEveryColliderInactiveOnesIncludedGrownByEightUnits) {
    auto* target = Make("Target");
    auto* left = Child("Left", target)->AddComponent<Engine::BoxCollider2D>();
    // The left box spans x from 0 to 2 and the right one, centred at 5.5 with a width of 1, spans
    // 5 to 6. Both span y from 0 to 1, so together they cover 6 x 1 around (3, 0.5).
    left->Transform()->SetPosition({1.0f, 0.5f, 0.0f});
    left->SetSize({2.0f, 1.0f});
    auto* rightObject = Child("Right", target);
    auto* right = rightObject->AddComponent<Engine::BoxCollider2D>();
    right->Transform()->SetPosition({5.5f, 0.5f, 0.0f});
    right->SetSize({1.0f, 1.0f});
    // Switched off on purpose. If inactive colliders were skipped, the box would be 2 + 8 = 10
    // wide instead of 14.
    rightObject->SetActive(false);
    loop.Step(kFrame);

    Engine::Bounds box;
    ASSERT_TRUE(GUITutorialScreenHighlightFeature::ColliderHighlightBox(target, box));
    EXPECT_NEAR(box.Center().x, 3.0f, 1e-4f);
    EXPECT_NEAR(box.Center().y, 0.5f, 1e-4f);
    // The growth is eight units in total along each axis, four on either side: 6 + 8 = 14 here and
    // 1 + 8 = 9 in height. The centre does not move.
    EXPECT_NEAR(box.Size().x, 14.0f, 1e-4f);
    EXPECT_NEAR(box.Size().y, 9.0f, 1e-4f);
    // With no collider below the target the call answers false, so callers have to check the
    // result before they use the box.
    EXPECT_FALSE(GUITutorialScreenHighlightFeature::ColliderHighlightBox(Make("Bare"), box));

    // Through the screen: a rectangle clip of that box with a mask of its aspect.
    GUITutorialScreen* screen = MakeScreen();
    screen->HighlightElement(TutorialHighlightType::ColliderBox, nullptr, 0.0f, target, 0);
    HighlightTextureClip* clip = screen->Highlight()->Clip();
    EXPECT_EQ(clip->ClipType(), HighlightTextureClip::Type::Rectangle);
    EXPECT_NEAR(clip->Size().x, 14.0f, 1e-4f);
    ASSERT_NE(clip->ClipMask(), nullptr);
    EXPECT_EQ(clip->ClipMask()->Height(), 128);
    // The height of 9 is the short side and becomes 128. The width is 14 * 128 / 9 = 199.1, cut
    // down to 199 by integer division.
    EXPECT_EQ(clip->ClipMask()->Width(), 14 * 128 / 9);
}

TEST_F(TutorialScreenTest, ARectangleWithoutAreaStartsNoClip) {
    GUITutorialScreen* screen = MakeScreen();
    HighlightTextureClip* clip = screen->Highlight()->Clip();
    // The mask builder throws for such sizes, but the clip turns them away quietly and stays
    // without a type or mask.
    clip->StartRectangleClip({1.0f, 1.0f}, {0.0f, 5.0f});
    clip->StartRectangleClip({1.0f, 1.0f}, {5.0f, -1.0f});
    EXPECT_EQ(clip->ClipType(), HighlightTextureClip::Type::None);
    EXPECT_EQ(clip->ClipMask(), nullptr);
    // Runs a frame on the clip that was not started, to show that updating it without a mask does
    // no harm.
    loop.Step(kFrame);
}

TEST_F(TutorialScreenTest, TheAKeyDoesNotCloseASpellSelectTutorialButTheBackKeyClicksAVisibleCloseButton) {
    GUITutorialScreen* screen = MakeScreen();
    // Becomes null once the world has destroyed the screen, which a raw pointer could not show.
    Engine::Ref<GUITutorialScreen> held(screen);
    // A hidden close button: neither key closes.
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(closes, 0);

    // Showing a message leaves the close button visible, so from here on the back key has
    // something to click.
    screen->ShowMessage("Hello", 0.0f);
    // Blocks the A key and leaves the back key working. The A key is sent first, so the zero count
    // is clearly its own.
    screen->SetIsSpellSelectTutorial(true);
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    EXPECT_EQ(closes, 0);
    bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(closes, 1);
    // The message goes inactive at once, while the screen itself survives until the next step.
    EXPECT_FALSE(screen->Message()->CurrentlyActive());
    // Destruction is deferred to the frame. After it the reference is null, the exit callback has
    // run once and the screen's layer is off the coordinator.
    loop.Step(kFrame);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(coordinator->TopLayer(), nullptr);
}

// The tap area takes the close button's place once it is placed (at the bottom-centre marker when
// no target is given): its close button closes, its pause button raises the pause where one is
// set and closes otherwise, and the A key and the back key close through it.
TEST_F(TutorialScreenTest, APlacedTapAreaClosesAndPausesAsTheScreensOwnButtonsDo) {
    struct Case {
        std::string name;
        bool withPause;
        std::function<void(GUITutorialScreen&)> input;
        int closes;
        int pauses;
    };
    // The last two columns are the expected closes and pauses. The lambdas read tapPauseButton
    // when they run, not when the table is built, so they click the button of the current case's
    // screen. A pause button with no pause handler falls back to closing, hence 1 and 0 in the
    // last row.
    const std::vector<Case> cases = {
        {"tap", false, [](GUITutorialScreen& s) { s.TapArea()->CloseButton()->PerformClick(); }, 1, 0},
        {"tap with a pause", true, [](GUITutorialScreen& s) { s.TapArea()->CloseButton()->PerformClick(); }, 1, 0},
        {"A key", false, [this](GUITutorialScreen&) { bus->Send(OnOutInputEvent{OutInputType::InputShortPressA}); }, 1,
         0},
        {"back key", false, [this](GUITutorialScreen&) { bus->Send(GameStates::AndroidBackButtonPressedEventArgs{}); },
         1, 0},
        {"pause button", true, [this](GUITutorialScreen&) { tapPauseButton->PerformClick(); }, 0, 1},
        {"pause button without a pause", false, [this](GUITutorialScreen&) { tapPauseButton->PerformClick(); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        closes = 0;
        GUITutorialScreen* screen = MakeScreen();
        int pauses = 0;
        if (c.withPause) screen->Pause = [&pauses] { ++pauses; };
        ASSERT_NE(screen->TapArea(), nullptr);
        UI::GUI::Button* tap = screen->TapArea()->CloseButton();
        // Not placed yet: nothing shows that a key could close.
        bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
        EXPECT_EQ(closes, 0);
        // Without a target the area is anchored to the bottom-centre marker. The anchor's target
        // is checked below, since the position alone would not prove which object it follows.
        screen->PlaceTapAreaAtTransform(nullptr, 0.0f);
        EXPECT_TRUE(tap->GameObject()->ActiveSelf());
        // The screen's own close button stays hidden, so the keys sent below can close through
        // nothing but the tap area.
        EXPECT_FALSE(screen->CloseButton()->GameObject()->ActiveSelf());
        auto* widget = tap->GameObject()->GetComponent<Engine::Widgets::Widget>();
        EXPECT_EQ(widget->LeftAnchor().target.Get(), screen->Transform()->Find("Marker"));
        c.input(*screen);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(pauses, c.pauses);
        // The case that pauses leaves its screen standing, while the others have already asked for
        // destruction and must not do so twice.
        if (!screen->DestroyRequested()) screen->DestroyScreen();
        // The handler refers to a local of this loop body, so it is dropped before that local goes
        // away.
        screen->Pause = nullptr;
        // Removes the screen before the next case. A leftover one would also hear the keys sent on
        // the shared bus and spoil the count.
        loop.Step(kFrame);
    }
}

// The shipped screen's tap area carries both buttons: placed, its pause button raises the pause.
TEST_F(TutorialScreenTest, TheShippedTapAreasPauseButtonRaisesThePause) {
    // The component types are registered before the template that uses them is instantiated.
    Engine::RegisterUiComponents();
    UI::RegisterUISceneComponents();
    RegisterTutorialSceneComponents();
    // Resets the resource root from a destructor because the fatal assertions below return early,
    // and the root would otherwise leak into later tests.
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto* screen = Engine::Templates::InstantiateComponent<GUITutorialScreen>("UI/Tutorials/GUITutorialScreen");
    ASSERT_NE(screen, nullptr);
    // Registered by hand since this screen does not come from MakeScreen, yet its close callback
    // needs the same detaching at the end.
    screens.emplace_back(screen);
    screen->Init(true, true, 0.0f, false);
    screen->Close = [this] { ++closes; };
    int pauses = 0;
    screen->Pause = [&pauses] { ++pauses; };
    TutorialTapArea* tapArea = screen->TapArea();
    ASSERT_NE(tapArea, nullptr);
    ASSERT_NE(tapArea->CloseButton(), nullptr);
    UI::GUI::Button* pause = tapArea->PauseButton();
    ASSERT_NE(pause, nullptr) << "the shipped tap area has a pause button";
    // The pause button must be a button of its own and not the screen's close button under another
    // name.
    EXPECT_NE(pause, screen->CloseButton());
    screen->PlaceTapAreaAtTransform(nullptr, 0.0f);
    // Asks for the whole chain of parents, so a button that is active under a hidden tap area
    // would fail.
    EXPECT_TRUE(pause->GameObject()->ActiveInHierarchy()) << "shown with the tap area";
    pause->PerformClick();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(closes, 0);
    // The fixture's destructor clears Close and Exited but not Pause, and this handler refers to a
    // local of the test.
    screen->Pause = nullptr;
    if (!screen->DestroyRequested()) screen->DestroyScreen();
    loop.Step(kFrame);
}

TEST_F(TutorialScreenTest, TheAKeyClosesAScreenWhoseCloseButtonShows) {
    GUITutorialScreen* screen = MakeScreen();
    // Makes the close button visible without showing a message.
    screen->AllowCloseTutorialAfterUserTap(true);
    // A different key goes first, so the screen must be reacting to the A key and not to whatever
    // input arrives.
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressB});
    EXPECT_EQ(closes, 0);
    bus->Send(OnOutInputEvent{OutInputType::InputShortPressA});
    EXPECT_EQ(closes, 1);
    loop.Step(kFrame);
    EXPECT_EQ(exits, 1);
}

TEST_F(TutorialScreenTest, ThePauseMenuHidesExactlyTheActiveElementsAndBringsExactlyThoseBack) {
    GUITutorialScreen* screen = MakeScreen();
    screen->ShowMessage("Hello", 0.0f);
    // One element is hidden before the pause. Bringing back everything when the menu closes would
    // show this pointer again and fail the last check.
    screen->HidePointer();
    ASSERT_TRUE(screen->Message()->Visible());
    bus->Send(GameStates::PauseMenuToggledEventArgs{true});
    EXPECT_FALSE(screen->Message()->Visible());
    EXPECT_FALSE(screen->Pointer()->Visible());
    bus->Send(GameStates::PauseMenuToggledEventArgs{false});
    EXPECT_TRUE(screen->Message()->Visible());
    EXPECT_FALSE(screen->Pointer()->Visible());
}

TEST_F(TutorialScreenTest, ASecondDelayedPlacementReplacesTheFirstAndActsWhenItsRealTimeIsUp) {
    GUITutorialScreen* screen = MakeScreen();
    auto* first = Make("First")->Transform();
    auto* second = Make("Second")->Transform();
    // The first delay is the shorter one on purpose: if the second request did not cancel it, its
    // target would be set by the time of the first check.
    screen->PlacePointerAtTransformAfterDelay(first, 0.0f, PointerAnimationState::Tap, 0.05f);
    screen->PlacePointerAtTransformAfterDelay(second, 10.0f, PointerAnimationState::Tap, 0.1f);
    // The frame counts depend on the step length. With steps of 0.02 seconds, four frames make
    // 0.08, past the dropped delay of 0.05 but short of 0.1, and two more make 0.12. A different
    // frame length needs new counts.
    for (int i = 0; i < 4; ++i) loop.Step(kFrame);
    EXPECT_EQ(screen->Pointer()->Target(), nullptr);
    loop.Step(kFrame);
    loop.Step(kFrame);
    EXPECT_EQ(screen->Pointer()->Target(), second);
    EXPECT_TRUE(screen->Pointer()->Visible());
}

// ---- in-game action tutorial ----

class TutorialScreenTestsFlags final : public Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Tests for the key first, because operator[] alone would insert a false entry on reading and
    // break the comparison of the whole map in the reload test.
    bool GetValue(const std::string& key) override { return values.count(key) != 0 && values[key]; }
    std::map<std::string, bool> values;
};

// Keeps a list of the localised lines shown but just the latest duration, side and character.
// Calls to the plain Show are not recorded, so a tutorial that used it would fail the check on the
// lines.
class Advisor final : public IAdvisoryBirdPresenter {
public:
    void Show(const std::string&, float, AdvisorSide, const std::string&, std::optional<Engine::Vector3>) override {}
    void ShowLocalized(const std::string& text, float seconds, AdvisorSide side, const std::string& character,
                       std::optional<Engine::Vector3>) override {
        lines.push_back(text);
        this->seconds = seconds;
        this->side = side;
        this->character = character;
    }
    void Hide() override { ++hides; }
    // Already complete, so a caller that waits for the bird to leave goes on without any frames.
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    std::vector<std::string> lines;
    float seconds = 0.0f;
    AdvisorSide side = AdvisorSide::Left;
    std::string character;
    int hides = 0;
};

// Plays the popup that owns the reload button. It supplies the transform the pointer should aim at
// and ignores requests to enable the button.
class ReloadButton final : public Brask::Tezra::Tutorials::IInGameActionTutorialListener {
public:
    void EnableButton(bool) override {}
    Engine::Transform* GetButtonTransform() override { return button; }
    Engine::Transform* button = nullptr;
};

// Adds the action tutorial's surroundings to the screen fixture: saved flags, an advisor and a
// popup button. The flags object is shared by all builders of one test, which is how a later
// session is imitated.
class InGameActionTutorialTest : public TutorialScreenTest {
protected:
    InGameActionTutorialTest() {
        listener.button = Make("ReloadButton")->Transform();
        // The key is kept because the handler captures this fixture and has to come off the bus in
        // the destructor, before the members it writes to are gone.
        highlights = bus->RegisterHandler<Run::TutorialHighlightEventArgs>(
            std::function<void(const Run::TutorialHighlightEventArgs&)>(
                [this](const Run::TutorialHighlightEventArgs& e) { hideFlags.push_back(e.Hide); }));
    }
    ~InGameActionTutorialTest() override { bus->RemoveHandler<Run::TutorialHighlightEventArgs>(highlights); }

    // A builder as a later session makes it: over the same saved flags.
    Brask::Tezra::Tutorials::InGameActionTutorialPresenterBuilder Builder() {
        Brask::Tezra::Tutorials::InGameActionTutorialPresenterBuilder::Services services;
        services.advisor = [this] { return advisor; };
        services.flags = flags;
        // Counts the screens asked for and hands them over without Init, so the presenter's own
        // settings apply.
        services.createScreen = [this] {
            ++screensMade;
            return MakeScreen(false);
        };
        return Brask::Tezra::Tutorials::InGameActionTutorialPresenterBuilder(services);
    }
    // What the reload popup does when it opens.
    std::shared_ptr<Brask::Tezra::Tutorials::IInGameActionTutorialPresenter> OpenReloadPopup() {
        auto presenter =
            Builder().BuildPresenter(&listener, "Reload-Advisory", Brask::Tezra::Tutorials::InGameAction::ReloadRoom);
        // The caller decides whether to start, by asking the saved flag first.
        if (!presenter->HasShownTutorial()) presenter->StartTutorial();
        return presenter;
    }

    std::shared_ptr<TutorialScreenTestsFlags> flags = std::make_shared<TutorialScreenTestsFlags>();
    std::shared_ptr<Advisor> advisor = std::make_shared<Advisor>();
    ReloadButton listener;
    GameStates::EventHandlerKey highlights{};
    std::vector<bool> hideFlags;
    int screensMade = 0;
};

TEST_F(InGameActionTutorialTest, TheReloadTutorialShowsOnEveryOpeningUntilTheFirstReloadAndNeverAfter) {
    // Finishing without marking the tutorial as shown saves nothing, so the second opening shows
    // it again.
    for (int opening = 0; opening < 2; ++opening) {
        auto presenter = OpenReloadPopup();
        EXPECT_TRUE(presenter->IsShowingTutorial());
        presenter->FinishTutorial();  // closed without reloading
        EXPECT_FALSE(presenter->IsShowingTutorial());
    }
    EXPECT_EQ(screensMade, 2);
    auto presenter = OpenReloadPopup();
    // This call saves the flag; FinishTutorial just takes the overlay down.
    presenter->SetTutorialShown();  // the player reloads
    presenter->FinishTutorial();
    // Comparing the whole map checks the exact key and also that nothing else was written along
    // the way.
    EXPECT_EQ(flags->values, (std::map<std::string, bool>{{"hasSeenReloadRoom", true}}));
    auto later = OpenReloadPopup();
    EXPECT_TRUE(later->HasShownTutorial());
    EXPECT_FALSE(later->IsShowingTutorial());
    // Two openings without a reload and the one with it make three; the later opening must not
    // create a screen even briefly.
    EXPECT_EQ(screensMade, 3);
    loop.Step(kFrame);
}

TEST_F(InGameActionTutorialTest, FreeUsageShowsForTheShuffleAndReloadFeaturesOnlyUntilTheirTutorialIsSeen) {
    using Configuration::FreeUsageFeature;
    auto repository = std::make_shared<Brask::Tezra::Tutorials::InGameActionTutorialDataRepository>(flags);
    Brask::Tezra::Tutorials::InGameActionTutorialController controller(repository);
    // Stored as not yet seen, so the refusal for this feature below comes from the feature itself
    // and not from its flag.
    flags->values["hasSeenAQBMatch"] = false;
    EXPECT_TRUE(controller.ShouldShowFreeUsage(FreeUsageFeature::ShuffleDeck));
    EXPECT_TRUE(controller.ShouldShowFreeUsage(FreeUsageFeature::ReloadRoom));
    EXPECT_FALSE(controller.ShouldShowFreeUsage(FreeUsageFeature::AQBMatch));
    EXPECT_FALSE(controller.ShouldShowFreeUsage(FreeUsageFeature::RestartArenaMatch));
    // Written behind the controller's back: the same controller must answer differently on the
    // next call, so it may not cache the flags.
    flags->values["hasSeenShuffleDeck"] = true;
    EXPECT_FALSE(controller.ShouldShowFreeUsage(FreeUsageFeature::ShuffleDeck));
    EXPECT_TRUE(controller.ShouldShowFreeUsage(FreeUsageFeature::ReloadRoom));
}

TEST_F(InGameActionTutorialTest, TheTutorialPointsAtTheButtonWhileTheAdvisorSpeaksAndItsCloseButtonEndsBoth) {
    auto presenter = OpenReloadPopup();
    EXPECT_EQ(advisor->lines, std::vector<std::string>{"Reload-Advisory"});
    EXPECT_FLOAT_EQ(advisor->seconds, 4.0f);
    EXPECT_EQ(advisor->side, AdvisorSide::Right);
    EXPECT_EQ(advisor->character, "DarEzid");
    // Found through the world because the presenter does not hand its screen out.
    auto* screen = Engine::Object::FindObjectOfType<GUITutorialScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Pointer()->Target(), listener.button);
    // The pointer is tilted by 25 degrees around z, with a tolerance for the conversion from the
    // quaternion.
    EXPECT_NEAR(screen->Pointer()->Transform()->LocalRotation().EulerAngles().z, 25.0f, 1e-3f);
    EXPECT_EQ(coordinator->TopLayer(), nullptr);  // the popup's own buttons stay usable
    ASSERT_TRUE(screen->CloseButton()->GameObject()->ActiveSelf());

    screen->CloseButton_Click();  // what its close button runs
    loop.Step(kFrame);
    // One highlight event has gone out since the popup opened, and it did not ask to hide.
    EXPECT_EQ(hideFlags, std::vector<bool>{false});
    EXPECT_EQ(advisor->hides, 1);
    EXPECT_FALSE(presenter->IsShowingTutorial());
    // Finishing after the close button has ended the tutorial must do nothing; a second call to
    // hide the advisor would raise the count to 2.
    presenter->FinishTutorial();  // closed by its button: nothing left to do
    EXPECT_EQ(advisor->hides, 1);
}

TEST_F(InGameActionTutorialTest, ARealTapOnTheCloseButtonOrTheBackKeyClosesTheOverlayOverTheOpenPopup) {
    // The reload popup's layer is on top; the overlay over it does not block, yet its close
    // button must answer a real tap (and the back key), and the popup's own layer stays usable.
    auto popupLayer = std::make_shared<UI::UIInteractionLayer>("ReloadRoomPopup");
    coordinator->PushLayer(popupLayer);
    // The first round taps the button and the second sends the back key, each with a newly opened
    // tutorial under the same popup layer.
    for (bool backKey : {false, true}) {
        auto presenter = OpenReloadPopup();
        auto* screen = Engine::Object::FindObjectOfType<GUITutorialScreen>();
        ASSERT_NE(screen, nullptr);
        // The overlay has not pushed a layer of its own, which is what keeps the popup's buttons
        // usable.
        EXPECT_EQ(coordinator->TopLayer(), popupLayer.get());
        // The close count runs on across both rounds, so each one compares with its own starting
        // value.
        const int closesBefore = closes;
        if (backKey) {
            bus->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        } else {
            // Clicks through the button implementation and checks its result, so a click that was
            // refused is told apart from one that went through.
            EXPECT_EQ(screen->CloseButton()->EnabledButtonImpl()->Click(), UI::ClickResult::Clicked);
        }
        EXPECT_EQ(closes, closesBefore + 1) << (backKey ? "back key" : "tap");
        // Lets the closed screen be destroyed, so the search in the next round finds the new one.
        loop.Step(kFrame);
        EXPECT_FALSE(presenter->IsShowingTutorial());
        EXPECT_TRUE(coordinator->IsInteractionAllowed(popupLayer.get(), nullptr));
    }
    // One hide for each of the two rounds.
    EXPECT_EQ(advisor->hides, 2);
    coordinator->PopLayer(popupLayer.get());
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen::Tutorials
