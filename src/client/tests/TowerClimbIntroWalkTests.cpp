// The tower climb's introduction walked online, as a first-time player meets it: the game server
// schedules a climb, the player opens its screen from the start screen, and the shared tutorial
// overlay takes the player through its four parts (the screen, the chapter arrows, the
// build-your-deck button, the stash), each ended by a tap on the screen. Every lifted object goes
// back to its place, the screen takes presses again, and a second opening shows no introduction.
// Each part's text is the table's, and no text the walk meets is missing from the table.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/tests/OnlineWalk.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace {

using namespace Brask::Tezra;
namespace IntroFtue = Brask::Tezra::PowerGrind::UI::FTUE;
using IntroView = Events::PowerGrind::UI::PowerGrindEventView;

class TowerClimbIntroWalkTests : public ClientTests::OnlineWalkTest {
protected:
    TowerClimbIntroWalkTests() : OnlineWalkTest("tezra-tower-climb-intro-walk") { ForgetLoadedTexts(); }

    static Engine::GameObject* ClimbButton() {
        Engine::GameObject* button = Engine::GameObject::Find("EventButton(Clone)");
        return button != nullptr && button->ActiveInHierarchy() ? button : nullptr;
    }
    static IntroView* ClimbScreen() {
        auto* view = Engine::Object::FindObjectOfType<IntroView>();
        return view != nullptr && view->GameObject()->ActiveInHierarchy() ? view : nullptr;
    }
    static UI::Tutorial::TutorialToolkit* Overlay() {
        return Engine::Object::FindObjectOfType<UI::Tutorial::TutorialToolkit>();
    }
    static bool ScreenTakesPresses() {
        auto* view = ClimbScreen();
        auto core = ServiceLocator<UI::UICore>::Service();
        return view != nullptr && view->Layer() && core && core->IsGUIInteractionOn() &&
               core->Coordinator()->IsInteractionAllowed(view->Layer().get());
    }
    // The advisor says `text` on the overlay and `lifted` (when given) stands above its darkening.
    static bool PartShows(const std::string& text, Engine::Transform* lifted) {
        auto core = ServiceLocator<UI::UICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        UI::Tutorial::TutorialToolkit* overlay = Overlay();
        if (advisor == nullptr || overlay == nullptr || advisor->CurrentText() != text) return false;
        return lifted == nullptr || overlay->FocusedTransform() == lifted;
    }
    // Taps the middle of the screen, as a player taps through a tutorial's message, until `next`
    // holds (a tap that comes before the overlay waits for one is lost, as on a device).
    bool TapUntil(const std::function<bool()>& next) {
        for (int tap = 0; tap < 20; ++tap) {
            const int32_t released = input.Tap(Engine::ScriptedInput::NextFrame(),
                                               {Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f});
            while (Engine::ScriptedInput::NextFrame() <= released + 1) ServerFrame();
            if (FramesUntil(next, 120)) return true;
        }
        return false;
    }
    // Something of `lifted` draws on the panel it was lifted to: an art or a text of it.
    static bool ShowsSomething(Engine::GameObject* lifted) {
        Engine::GameObject* layer =
            lifted->Transform()->Parent() ? lifted->Transform()->Parent()->GameObject() : nullptr;
        for (auto* widget : lifted->GetComponentsInChildren<Engine::Widgets::Widget>(false)) {
            Engine::Widgets::Panel* panel = widget->GetPanel();
            if (!widget->IsActiveAndEnabled() || widget->Alpha() <= 0.0f || widget->Width() <= 0 ||
                widget->Height() <= 0 || panel == nullptr || panel->GameObject() != layer)
                continue;
            auto* sprite = dynamic_cast<Engine::Widgets::Sprite*>(widget);
            auto* label = dynamic_cast<Engine::Widgets::Label*>(widget);
            if ((sprite != nullptr && !sprite->SpriteName().empty()) || (label != nullptr && !label->Text().empty()))
                return true;
        }
        return false;
    }
    static bool Seen() {
        auto director = ServiceLocator<GameStates::Director>::Service();
        return director && director->GetValue(IntroFtue::PowerGrindFtueLauncher::POWER_GRIND_LOOPING_TOWERS_FTUE_KEY);
    }
};

TEST_F(TowerClimbIntroWalkTests, AFirstTimePlayerTapsThroughTheIntroductionOnceAndTheScreenTakesPressesAgain) {
    server.ScheduleEvent("tower-climb.json");
    ASSERT_TRUE(StartOnStartScreen());
    Step("start screen");
    auto player = ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(player && player->GetProgress());
    player->GetProgress()->SetLastLevelUnlocked(5);
    ASSERT_FALSE(Seen()) << "a first-time player";
    ASSERT_TRUE(FramesUntil([] { return ClimbButton() != nullptr; }));
    ASSERT_TRUE(Press(ClimbButton()));
    ASSERT_TRUE(FramesUntil([] { return ClimbScreen() != nullptr; })) << ::testing::PrintToString(Errors());
    IntroView* screen = ClimbScreen();
    Engine::Transform* arrows = screen->ChapterArrowsParent()->Transform();
    Engine::Transform* deck = screen->BuildYourDeckButtonTransform();
    Engine::GameObject* stash = screen->FtueStash();
    ASSERT_TRUE(arrows && deck && stash);
    Engine::Transform* arrowsParent = arrows->Parent();
    Engine::Transform* deckParent = deck->Parent();
    Engine::Transform* stashParent = stash->Transform()->Parent();

    const std::string intro = TableText(IntroFtue::PowerGrindIntroStep::INTRO_MESSAGE_KEY);
    ASSERT_TRUE(FramesUntil([&] { return PartShows(intro, nullptr); }, 6000))
        << "the introduction opens on the screen " << ::testing::PrintToString(Errors());
    Step("tower climb, introduction");
    EXPECT_FALSE(ScreenTakesPresses()) << "the overlay holds the screen's presses";
    EXPECT_FALSE(stash->ActiveSelf());

    const std::string arrowsText = TableText(IntroFtue::PowerGrindIntroStep::SELECT_BIRD_MESSAGE_KEY);
    ASSERT_TRUE(TapUntil([&] { return PartShows(arrowsText, arrows); })) << ::testing::PrintToString(Errors());
    Step("tower climb, introduction: the chapter arrows");
    const std::string deckText = TableText(IntroFtue::PowerGrindIntroStep::CHANGE_FLOCK_MESSAGE_KEY);
    ASSERT_TRUE(TapUntil([&] { return PartShows(deckText, deck); })) << ::testing::PrintToString(Errors());
    Step("tower climb, introduction: build your deck");
    EXPECT_EQ(arrows->Parent(), arrowsParent) << "the arrows are back in their place";
    const std::string stashText = TableText(IntroFtue::PowerGrindIntroStep::STASH_MESSAGE_KEY);
    ASSERT_TRUE(TapUntil([&] { return PartShows(stashText, stash->Transform()) && stash->ActiveSelf(); }))
        << ::testing::PrintToString(Errors());
    Step("tower climb, introduction: the stash");
    EXPECT_TRUE(ShowsSomething(stash)) << "the lifted stash shows its look above the darkening";
    EXPECT_EQ(deck->Parent(), deckParent) << "the deck button is back in its place";
    EXPECT_FALSE(Seen()) << "seen only once every part has run";

    ASSERT_TRUE(TapUntil([] { return Overlay() == nullptr && ScreenTakesPresses(); }))
        << "the overlay goes and the screen takes presses " << ::testing::PrintToString(Errors());
    Step("tower climb, introduction seen");
    EXPECT_TRUE(Seen());
    EXPECT_FALSE(stash->ActiveSelf()) << "the stash of the introduction is hidden again";
    EXPECT_EQ(stash->Transform()->Parent(), stashParent);
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    ASSERT_TRUE(Press(screen->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return ClimbScreen() == nullptr && ClimbButton() != nullptr; }));
    Step("start screen, back from the tower climb");
    // The second opening shows the screen at once, without the introduction.
    ASSERT_TRUE(Press(ClimbButton()));
    ASSERT_TRUE(FramesUntil(ScreenTakesPresses, 6000)) << ::testing::PrintToString(Errors());
    FramesUntil([] { return Overlay() != nullptr; }, 120);
    EXPECT_EQ(Overlay(), nullptr) << "no introduction the second time";
    Step("tower climb, again");
    ASSERT_TRUE(Press(ClimbScreen()->back->GameObject()));
    ASSERT_TRUE(FramesUntil([] { return ClimbScreen() == nullptr && ClimbButton() != nullptr; }));
    Step("start screen, back from the tower climb");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(MissingTexts(), std::vector<std::string>{});
    EXPECT_EQ(server.Unanswered(), std::vector<std::string>{});
}

}  // namespace
