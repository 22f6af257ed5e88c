/*
 * Checks the news button against a recording launcher and a test event bus. A press hands the
 * launcher an operation and counts as busy until that operation is finished. Buttons affect one
 * another through the bus, where showing one hides the other, and an advisor event disables both.
 * The picked character is static state shared by the buttons, so the fixture clears it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Texture.h"
#include "platform/news/GUIBraskNewsButton.h"
#include "platform/tests/PlatformTestBus.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace {

using namespace Brask::Tezra;
using News::GUIBraskNewsButton;
using News::NewsEntryPoint;

// Keeps what it was given and never finishes an operation itself, so the test decides when the
// news flow ends.
struct Launcher final : News::IBraskNewsPopupLauncher {
    void Launch(std::shared_ptr<UI::AsyncOperation> operation, NewsEntryPoint entryPoint,
                Engine::Transform* transform) override {
        operations.push_back(std::move(operation));
        entryPoints.push_back(entryPoint);
        transforms.push_back(transform);
    }
    std::vector<std::shared_ptr<UI::AsyncOperation>> operations;
    std::vector<NewsEntryPoint> entryPoints;
    std::vector<Engine::Transform*> transforms;
};

class BraskNewsButtonTest : public EngineTests::EngineTest {
protected:
    // The services are in place before a button is made, so Init and the presses find them.
    BraskNewsButtonTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(std::make_shared<UI::UICoordinator>());
        ::ServiceLocator<News::IBraskNewsPopupLauncher>::SetService(launcher);
        // Static, so a texture picked in one test would otherwise be kept by the next one's
        // buttons.
        GUIBraskNewsButton::LastCharacterSet = nullptr;
    }
    ~BraskNewsButtonTest() override {
        GUIBraskNewsButton::LastCharacterSet = nullptr;
        ::ServiceLocator<News::IBraskNewsPopupLauncher>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // Sets by hand the fields a scene would fill, and must do so before the test calls Init.
    // Without textures no character widget is made either, which suits the tests that do not look
    // at the character.
    GUIBraskNewsButton* MakeButton(const char* name, std::vector<std::shared_ptr<Engine::Texture2D>> textures = {}) {
        Engine::GameObject* object = Make(name);
        auto* button = object->AddComponent<GUIBraskNewsButton>();
        button->m_braskNewsButton = object->AddComponent<UI::GUI::Button>();
        if (!textures.empty()) {
            button->m_character = Make("Character")->AddComponent<Engine::Widgets::Texture>();
            button->m_characterTextures = std::move(textures);
        }
        return button;
    }

    std::shared_ptr<PlatformTests::TestBus> bus = std::make_shared<PlatformTests::TestBus>();
    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("StartScreen");
};

TEST_F(BraskNewsButtonTest, APressStaysBusyUntilTheNewsFlowEnds) {
    GUIBraskNewsButton* button = MakeButton("News");
    // The last argument asks for a new character; this button has no textures to pick from.
    button->Init(layer, NewsEntryPoint::MainMenuButton, true);
    EXPECT_TRUE(button->GameObject()->ActiveSelf());

    std::shared_ptr<UI::UIOperation> press = button->ShowBraskNews();
    ASSERT_EQ(launcher->operations.size(), 1u);
    EXPECT_EQ(launcher->entryPoints[0], NewsEntryPoint::MainMenuButton);
    EXPECT_EQ(launcher->transforms[0], button->Transform());
    EXPECT_FALSE(press->HasFinished());
    // The press ends together with the launcher's operation, with no frame stepped in between.
    launcher->operations[0]->MarkAsFinished();
    EXPECT_TRUE(press->HasFinished());

    ::ServiceLocator<News::IBraskNewsPopupLauncher>::SetService(nullptr);
    TestSupport::ExpectLoggedErrors expected("There is no news launcher");
    // Without a launcher the press logs an error and returns an operation that is already
    // finished, so a caller waiting for it is not left hanging.
    EXPECT_TRUE(button->ShowBraskNews()->HasFinished());
}

TEST_F(BraskNewsButtonTest, ShownOnlyAfterARun) {
    GUIBraskNewsButton* button = MakeButton("News");
    button->Init(layer, NewsEntryPoint::MainMenuButton, true);
    // Init leaves the button active, so false goes first to show that it hides, then true to show
    // that it comes back.
    for (bool played : {false, true}) {
        button->SetActiveIfPossible(played);
        EXPECT_EQ(button->GameObject()->ActiveSelf(), played);
    }
}

TEST_F(BraskNewsButtonTest, AnotherActiveButtonHidesThisOneAndTheAdvisorDisablesIt) {
    GUIBraskNewsButton* first = MakeButton("First");
    GUIBraskNewsButton* second = MakeButton("Second");
    first->Init(layer, NewsEntryPoint::MainMenuButton, true);
    second->Init(layer, NewsEntryPoint::PauseMenu, true);

    // Both buttons listen on the same bus. The first must skip the event it sent itself, or it
    // would hide along with the second.
    first->SetButtonActive(true);
    EXPECT_TRUE(first->GameObject()->ActiveSelf()) << "its own event is ignored";
    EXPECT_FALSE(second->GameObject()->ActiveSelf());
    // Switching the first one off brings the second back without a call on it.
    first->SetButtonActive(false);
    EXPECT_TRUE(second->GameObject()->ActiveSelf());

    bus->Send(UI::AdvisorOnScreenEventArgs{true});
    EXPECT_FALSE(first->Button()->IsEnabled());
    EXPECT_FALSE(second->Button()->IsEnabled());
    bus->Send(UI::AdvisorOnScreenEventArgs{false});
    EXPECT_TRUE(first->Button()->IsEnabled());

    // Destroyed at once rather than at a frame's end, so the handler count can be read without
    // stepping the loop.
    Engine::Object::DestroyImmediate(first->GameObject());
    Engine::Object::DestroyImmediate(second->GameObject());
    EXPECT_EQ(bus->HandlerCount(), 0u) << "a destroyed button no longer listens";
}

TEST_F(BraskNewsButtonTest, TheCharacterIsKeptAcrossButtonsUntilANewOneIsAsked) {
    // Each button gets a single texture, so whichever way one is picked, the result is certain.
    auto picked = std::make_shared<Engine::Texture2D>(4, 4, "Picked");
    GUIBraskNewsButton* first = MakeButton("First", {picked});
    first->Init(layer, NewsEntryPoint::MainMenuButton, false);
    EXPECT_EQ(first->m_character->MainTexture(), picked) << "with none picked yet, one is picked";

    auto other = std::make_shared<Engine::Texture2D>(4, 4, "Other");
    // This button owns just "Other" yet shows "Picked", so the texture must come from the shared
    // choice and not from its own list.
    GUIBraskNewsButton* kept = MakeButton("Kept", {other});
    kept->Init(layer, NewsEntryPoint::MainMenuButton, false);
    EXPECT_EQ(kept->m_character->MainTexture(), picked);

    GUIBraskNewsButton* renewed = MakeButton("Renewed", {other});
    // Asking for a new character replaces the shared choice too, so later buttons would keep
    // "Other".
    renewed->Init(layer, NewsEntryPoint::MainMenuButton, true);
    EXPECT_EQ(renewed->m_character->MainTexture(), other);
    EXPECT_EQ(GUIBraskNewsButton::LastCharacterSet, other);
}

}  // namespace
