// The pause menu on a popup stack: its title, its two ways out with their events and callbacks,
// the advisor, the news panel and the gamepad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/EngineLoop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/platform_screens/NewsPanel.h"
#include "game/screens/hud/HUDPauseButtonController.h"
#include "game/screens/run_end/PauseMenu.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::RunScreens {
namespace {

using Code::System::GameState;
using StartScreen::OnOutInputEvent;
using StartScreen::OutInput;
using StartScreen::OutInputType;

// Acts as factory and panel at once: Create counts the panels and keeps the menu's close callback,
// Remove notes how each panel was taken away. A test plays the player closing the panel by calling
// close itself, after a menu has been opened with news allowed.
struct FakeNews final : Platform::News::INewsPanelFactory, Platform::News::INewsPanel {
    std::shared_ptr<Platform::News::INewsPanel> Create(Engine::Transform*, Platform::News::NewsEntryPoint,
                                                       std::shared_ptr<UI::UIInteractionLayer>,
                                                       std::function<void()> onClose) override {
        ++created;
        close = std::move(onClose);
        // This shared_ptr aliases an empty owner: it points at the fake but has no control block
        // and deletes nothing. The fixture's news member stays the owner; a plain shared_ptr made
        // from this would free the object a second time.
        return std::shared_ptr<Platform::News::INewsPanel>(std::shared_ptr<void>(), this);
    }
    // The flag is kept in call order and the list isn't cleared between menus, so one test can
    // read how several panels went, first to last.
    void Remove(bool animated) override { removals.push_back(animated); }
    int created = 0;
    std::function<void()> close;
    std::vector<bool> removals;
};

// Stands for the options screen's toggles, which the shell owns; it reads their template fields.
struct FakeToggle : KXBehaviour, StartScreen::IOptionsToggle {
    void Initialize(std::shared_ptr<UI::UIInteractionLayer> value) override { layer = std::move(value); }
    // Counts the flip and hands back a FinishedOperation, so the caller gets a real operation and
    // not a null pointer.
    std::shared_ptr<UI::UIOperation> Toggle() override {
        ++toggles;
        return std::make_shared<UI::FinishedOperation>();
    }
    // Each reference is offered under two names, with and without the m_ prefix, and both lead to
    // the same member.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_button", s.button);
        v("m_sprite", s.sprite);
        v("button", s.button);
        v("sprite", s.sprite);
    }
    // Null until Initialize runs, which lets a test tell a toggle the menu forgot from one that
    // got the wrong layer.
    std::shared_ptr<UI::UIInteractionLayer> layer;
    int toggles = 0;
    Engine::Ref<UI::GUI::Button> button;
    Engine::Ref<Engine::Widgets::Sprite> sprite;
};
// One type per registered name.
struct FakeMusicToggle final : FakeToggle {};
struct FakeSfxToggle final : FakeToggle {};
struct FakeHapticsToggle final : FakeToggle {};

// Builds the menu in code around fake services and records what it sends. Animation events, pause
// events and handle callbacks go to three separate lists, so a test can check the order within
// each.
class PauseMenuTests : public ::testing::Test {
protected:
    // The members are built before this body runs, so the loop already exists when the advisor's
    // game object is created. OutInput's popup stack is static and outlives a test, hence the
    // reset here and again in the destructor.
    PauseMenuTests() {
        OutInput::ResetForTests();
        events->RegisterHandler<PauseMenuAnimatingEventArgs>([this](const PauseMenuAnimatingEventArgs& e) {
            animating.push_back({e.AnimatingIn, e.Time});
        });
        events->RegisterHandler<GameStates::PauseMenuToggledEventArgs>(
            [this](const GameStates::PauseMenuToggledEventArgs& e) { toggled.push_back(e.Enabled); });
        advisor = Engine::GameObject::Create("Advisor")->AddComponent<UI::GUIAdvisorCharacter>();
        services.Events = events;
        // The service callbacks read the fixture's fields when called, so a test changes state or
        // newsAllowed before Open and need not rebuild the services.
        services.CurrentGameState = [this] { return state; };
        // The level title gets a real pattern, so level 12 must come out as "Level 12". Other keys
        // come back in angle brackets, which shows in the text which key the menu asked for.
        services.Localize = [](const std::string& key) {
            return key == "Pause-Screen-Title" ? std::string("Level {0}") : "<" + key + ">";
        };
        services.VideoNewsAllowed = [this] { return newsAllowed; };
        services.News = news;
        services.Advisor = [this] { return advisor; };
    }
    ~PauseMenuTests() override { OutInput::ResetForTests(); }

    template <class T = UI::GUI::Button>
    T* Child(Engine::GameObject* parent, const char* name) {
        auto* component = Engine::GameObject::Create(name)->AddComponent<T>();
        component->Transform()->SetParent(parent->Transform(), false);
        return component;
    }

    // Widgets, back button, coordinator and services are all in place before Init, and the
    // handle's callbacks are added before Show. Each call overwrites the widget pointers and the
    // handle, so they belong to the menu opened last; the recorded lists keep growing.
    PauseMenuScreen* Open(int32_t level) {
        Engine::GameObject* object = Engine::GameObject::Create("PauseMenuScreen");
        auto* menu = object->AddComponent<PauseMenuScreen>();
        title = Engine::GameObject::Create("Title")->AddComponent<Engine::Widgets::Label>();
        title->Transform()->SetParent(object->Transform(), false);
        music = Child<FakeToggle>(object, "Music");
        sfx = Child<FakeToggle>(object, "Sfx");
        haptics = Child<FakeToggle>(object, "Haptics");
        backToMenu = Child(object, "BackToMenu");
        menu->SetWidgets(title, backToMenu, music, sfx, haptics);
        menu->SetBackButton(Child(object, "Back"));
        menu->SetUICoordinator(coordinator);
        menu->SetServices(services);
        Run::IPauseMenuScreen::InitContext context;
        context.RunInfo = std::make_shared<Run::StartRunInfo>();
        context.RunInfo->TotalLevelNumber = level;
        menu->Init(std::make_shared<PauseMenuScreen::InitContext>(context), *stack);
        handle = menu->Handle();
        // The three callbacks write to one log, so the tests can check that "exited" comes before
        // the outcome.
        handle->BackToMenu.Add([this] { log.push_back("back to menu"); });
        handle->Cancelled.Add([this] { log.push_back("cancelled"); });
        handle->Exited.Add([this] { log.push_back("exited"); });
        menu->Show(std::function<void()>());
        loop.RunFrames(2, 0.1);
        return menu;
    }
    // Sends straight through the event manager. Tests check the result without running a frame, so
    // the menu has to handle the key inside this call.
    void Press(OutInputType type) { events->Send(OnOutInputEvent::CreatePressEvent(type)); }
    // The gamepad's selection shows as size: 1.3 for the selected button, 1.0 for one that has
    // lost the selection. Reading x is enough for that.
    float Scale(Engine::Component* button) const { return button->Transform()->LocalScale().x; }

    // What the handlers record outlives the loop: its teardown closes the menu, which still sends.
    std::vector<std::pair<bool, float>> animating;
    // One entry per pause event: true when the menu opens, false when it goes, so a full visit
    // reads true, false.
    std::vector<bool> toggled;
    std::vector<std::string> log;
    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<FakeNews> news = std::make_shared<FakeNews>();
    PauseMenuServices services;
    GameState state = GameState::Run;
    bool newsAllowed = false;
    UI::GUIAdvisorCharacter* advisor = nullptr;
    Engine::Widgets::Label* title = nullptr;
    FakeToggle* music = nullptr;
    FakeToggle* sfx = nullptr;
    FakeToggle* haptics = nullptr;
    UI::GUI::Button* backToMenu = nullptr;
    // Kept apart from the screen, since a test still asks it for Screen() after the menu has
    // closed and expects null.
    std::shared_ptr<PauseMenuScreenHandle> handle;
};

// The state is weighed first: a daily run at level 4 and a branded run at level -1 get the same
// title. For a plain run, level -1 means the arena title, and 12 fills the level pattern.
TEST_F(PauseMenuTests, TheTitleFollowsTheGameStateThenTheLevel) {
    struct Case {
        GameState state;
        int32_t level;
        std::string title;
    };
    const std::vector<Case> cases{
        {GameState::DailyRun, 4, "<Pause-Screen-Title2>"},  {GameState::BrandedRun, -1, "<Pause-Screen-Title2>"},
        {GameState::EventRun, 4, "<Pause-Screen-Title2>"},  {GameState::CustomRun, 4, "<Pause-Screen-Title2>"},
        {GameState::Run, -1, "<Pause-Screen-Arena-Title>"}, {GameState::Run, 12, "Level 12"}};
    for (const Case& c : cases) {
        state = c.state;
        PauseMenuScreen* menu = Open(c.level);
        EXPECT_EQ(title->Text(), c.title) << static_cast<int>(c.state) << " " << c.level;
        // Closes this menu and gives it a frame to go, so the next case doesn't open on top of it.
        menu->Back();
        loop.RunFrames(1, 0.1);
    }
}

TEST_F(PauseMenuTests, LeavingClosesAtOnceWithTimeZeroAndTheAdvisorStaysHidden) {
    // Brings the advisor on screen first; without this the check that the menu hides it would pass
    // with nothing done.
    advisor->ManualHide(false);
    Open(3);
    EXPECT_FALSE(advisor->IsOnScreenOrEntering()) << "the menu hides the advisor";
    ASSERT_EQ(toggled, std::vector<bool>{true});
    EXPECT_EQ(animating, (std::vector<std::pair<bool, float>>{{true, 0.5f}}));

    // No frame runs between the click and the next checks: the event with time 0, the callbacks
    // and the end of the pause must all happen inside the click.
    backToMenu->PerformClick();
    EXPECT_EQ(animating.back(), (std::pair<bool, float>{false, 0.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "back to menu"})) << "closed at once, without the tween";
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(advisor->IsOnScreenOrEntering());
    // The handle lets go of the screen a step later than the callbacks, so a frame runs before
    // Screen() is expected to be null.
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(handle->Screen(), nullptr);
    EXPECT_TRUE(OutInput::PopUpStack.empty());
}

TEST_F(PauseMenuTests, ResumingTweensOutWithHalfASecondAndBringsTheAdvisorBack) {
    advisor->ManualHide(false);
    PauseMenuScreen* menu = Open(3);
    menu->BackButton()->PerformClick();
    EXPECT_EQ(animating.back(), (std::pair<bool, float>{false, 0.5f}));
    // Checked before any frame has run: the advisor returns as the tween starts, not when it ends.
    EXPECT_TRUE(advisor->IsOnScreenOrEntering());
    // Ten frames of 0.1 s make one second, well past the half-second tween, after which the
    // callbacks must have come.
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "cancelled"}));
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
}

TEST_F(PauseMenuTests, TheBackKeyDoesNothingAndATouchCloseLeavesNoInputStackEntry) {
    Engine::GameObject* below = Engine::GameObject::Create("Below");
    // An entry for some screen beneath the menu. With it the stack holds two after opening, and
    // the test can later see that closing took the right one.
    OutInput::PopUpStack.emplace_back(below);
    PauseMenuScreen* menu = Open(3);
    ASSERT_EQ(OutInput::PopUpStack.size(), 2u);
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    loop.RunFrames(5, 0.1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(menu->IsOpen());

    // Another screen stacks above the menu; a touch resume still takes only the menu's entry.
    Engine::GameObject* above = Engine::GameObject::Create("Above");
    OutInput::PopUpStack.emplace_back(above);
    // With "above" on top, removing the last entry would take the wrong one. The menu has to find
    // its own entry in the middle, leaving below and above in their order.
    menu->BackButton()->PerformClick();
    loop.RunFrames(10, 0.1);
    ASSERT_EQ(OutInput::PopUpStack.size(), 2u);
    EXPECT_EQ(OutInput::PopUpStack[0].Get(), below);
    EXPECT_EQ(OutInput::PopUpStack[1].Get(), above);
}

// Index 0 is music, 1 is sound and 2 is the way back to the menu. The index stops at both ends
// instead of wrapping: Up at 0 stays 0, Down at 2 stays 2.
TEST_F(PauseMenuTests, TheGamepadMovesBetweenThreeButtonsAndStartResumes) {
    PauseMenuScreen* menu = Open(3);
    PauseMenuPresenter* presenter = menu->Presenter();
    EXPECT_FLOAT_EQ(Scale(music), 1.3f);
    Press(OutInputType::InputShortPressUp);
    EXPECT_EQ(presenter->CurrentSelectButton(), 0) << "Up on the first does nothing";
    Press(OutInputType::InputShortPressDown);
    Press(OutInputType::InputShortPressDown);
    EXPECT_EQ(presenter->CurrentSelectButton(), 2);
    EXPECT_FLOAT_EQ(Scale(music), 1.0f);
    EXPECT_FLOAT_EQ(Scale(backToMenu), 1.3f);
    Press(OutInputType::InputShortPressDown);
    EXPECT_EQ(presenter->CurrentSelectButton(), 2) << "Down on the last does nothing: haptics is out of reach";

    // Keys go unheard while another screen is on top.
    Engine::GameObject* above = Engine::GameObject::Create("Above");
    OutInput::PopUpStack.emplace_back(above);
    // If the menu still listened here, Up would move the index from 2 to 1.
    Press(OutInputType::InputShortPressUp);
    EXPECT_EQ(presenter->CurrentSelectButton(), 2);
    // Puts the menu's entry back on top; otherwise Start would go unheard just like the Up before
    // it.
    OutInput::PopUpStack.pop_back();

    Press(OutInputType::InputShortPressStart);
    EXPECT_EQ(animating.back(), (std::pair<bool, float>{false, 0.5f}));
    // The input entry goes as soon as the resume begins, while the menu is still tweening out.
    EXPECT_TRUE(OutInput::PopUpStack.empty());
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "cancelled"}));
}

TEST_F(PauseMenuTests, TheTogglesTakeTheMenusLayerAndAFlipsMusicThenSound) {
    PauseMenuScreen* menu = Open(3);
    // Haptics must get the layer too, although the gamepad can't select it. The null check comes
    // first, so a toggle that was not initialized is reported as that and not as a mismatch.
    for (FakeToggle* toggle : {music, sfx, haptics}) {
        ASSERT_NE(toggle->layer, nullptr) << toggle->GameObject()->Name();
        EXPECT_EQ(toggle->layer, menu->Layer()) << toggle->GameObject()->Name();
    }
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(music->toggles, 1);
    EXPECT_EQ(sfx->toggles, 0);
    Press(OutInputType::InputShortPressDown);
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(music->toggles, 1);
    EXPECT_EQ(sfx->toggles, 1);
    EXPECT_EQ(haptics->toggles, 0);
    EXPECT_TRUE(log.empty()) << "a toggle leaves the menu open";
}

// Two steps down lead from index 0 to 2, and A there gives the same two log entries as a click on
// the button, again without waiting for a frame.
TEST_F(PauseMenuTests, APressOfAOnTheLastButtonLeavesTheRun) {
    Open(3);
    Press(OutInputType::InputShortPressDown);
    Press(OutInputType::InputShortPressDown);
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "back to menu"}));
}

TEST_F(PauseMenuTests, TheNewsPanelNeedsVideoNewsAndGoesWithTheMenu) {
    PauseMenuScreen* menu = Open(3);
    EXPECT_EQ(news->created, 0) << "video news disallowed";
    menu->Back();
    loop.RunFrames(1, 0.1);

    newsAllowed = true;
    Open(3);
    // A fatal check, because the next line calls the stored callback, which is empty until Create
    // has run.
    ASSERT_EQ(news->created, 1);
    news->close();
    EXPECT_EQ(news->removals, std::vector<bool>{true}) << "the panel's close resumes, removing it animated";
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(log.back(), "cancelled");

    // Leaving for the menu closes without a tween, so its panel is removed unanimated and false
    // joins the earlier true.
    Open(3);
    backToMenu->PerformClick();
    EXPECT_EQ(news->removals, (std::vector<bool>{true, false}));

    // A menu destroyed without closing (its scene goes) takes its panel along: the panel lives
    // beside the menu and would otherwise call back into a menu that is gone.
    PauseMenuScreen* dropped = Open(3);
    // Destroy takes effect in the loop, hence the frame that follows. The menu's teardown must
    // remove the panel, adding the third entry, and send the pause event with false.
    Engine::Object::Destroy(dropped->GameObject());
    loop.RunFrames(1, 0.1);
    EXPECT_EQ(news->removals, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(toggled.back(), false) << "and the game is let go of its pause";
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens

namespace Brask::Tezra::RunScreens {
namespace {

// The shipped template, shown the way the run's screens show it.
TEST(PauseMenuTemplateTest, TheShippedMenuOpensOnTheStackAndLeavesThroughItsHandle) {
    OutInput::ResetForTests();
    UI::RegisterUISceneComponents();  // the buttons and labels of the template
    RegisterRunEndSceneComponents();
    // The registry is shared by the whole process, so the fakes are registered once even if this
    // test is repeated. They must be there before the template is loaded, as its components are
    // looked up by name.
    if (Engine::ComponentRegistry::Find("GUIOptionsMusicButton") == nullptr) {
        Engine::ComponentRegistry::Register<FakeMusicToggle>("GUIOptionsMusicButton");
        Engine::ComponentRegistry::Register<FakeSfxToggle>("GUIOptionsSfxButton");
        Engine::ComponentRegistry::Register<FakeHapticsToggle>("GUIOptionsHapticsButton");
    }
    Engine::EngineLoop loop;
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    Run::IPauseMenuScreen::InitContext context;
    context.RunInfo = std::make_shared<Run::StartRunInfo>();
    context.RunInfo->TotalLevelNumber = 7;
    std::shared_ptr<Run::IPauseMenuScreen> menu = ShowPauseMenu(*stack, context);
    ASSERT_NE(menu, nullptr);
    // ShowPauseMenu returns the interface; the cast reaches the concrete handle, through which the
    // test gets at the screen.
    auto* handle = dynamic_cast<PauseMenuScreenHandle*>(menu.get());
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle->Screen(), nullptr);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(OutInput::PopUpStack.size(), 1u);
    for (const char* name : {"Music", "Sfx", "Haptics"}) {
        Engine::Transform* child = handle->Screen()->Transform()->Find(name);
        ASSERT_NE(child, nullptr) << name;
        // Each name has its own fake type, but the lookup by their common base finds any of the
        // three.
        auto* toggle = child->GameObject()->GetComponent<FakeToggle>();
        ASSERT_NE(toggle, nullptr) << name << " is no options toggle";
        EXPECT_EQ(toggle->layer, handle->Screen()->Layer()) << name;
        // Shows that the template's field was read: the reference must lead to the button on the
        // toggle's own object.
        EXPECT_EQ(toggle->button.Get(), child->GameObject()->GetComponent<UI::GUI::Button>()) << name;
    }
    int leaves = 0;
    menu->BackToMenu.Add([&leaves] { ++leaves; });
    // Hide alone doesn't drop the screen, which is still reached through the handle on the next
    // line. Back is what closes it and takes it off the stack.
    menu->Hide();
    handle->Screen()->Back();
    loop.RunFrames(2, 0.1);
    EXPECT_EQ(handle->Screen(), nullptr);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(leaves, 0) << "closed without the leave button: not a leave";
    EXPECT_TRUE(OutInput::PopUpStack.empty());
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
