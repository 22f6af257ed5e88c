/*
 * Plays the tutorial from its launch to its end or failure, on buttons, overlays and time that the
 * test drives itself. The launcher runs FtueMoreHatsStep, which takes its buttons from the two
 * fake view providers and waits in turn for taps, clicks, the purchase popup and short pauses. The
 * test supplies these one by one and checks the text keys, the pointer's target and the lock in
 * between. `flags` is shared with the controller's repositories, so the tutorial's switch can be
 * read there. The times given to `RunFor` lie on either side of the step's waits, so their sums
 * matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsLauncher.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsRepository.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsStep.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "costumes/tests/HatShopFtueFakes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::HatShop::Ftue {
namespace {

class MoreHatsTutorialIntro final : public IIntroViewItemsProvider {
public:
    Engine::Widgets::Panel* Panel() const override { return nullptr; }
    // Null is passed on when no button was set, instead of being dereferenced.
    Engine::Transform* Transform() const override { return button ? button->Transform() : nullptr; }
    ::Brask::Tezra::UI::GUI::Button* Button() const override { return button; }
    // Hands out a copy of the source. The tests complete `opened` afterwards, so they rely on
    // copies sharing one state.
    Runtime::TaskCompletionSource<bool> PurchasePopupOpened() const override { return opened; }
    ::Brask::Tezra::UI::GUI::Button* button = nullptr;
    Runtime::TaskCompletionSource<bool> opened;
};

// Both buttons start as null; a null `equip` stands for a screen without that button.
class MoreHatsTutorialCard final : public IEquipHatViewItemsProvider {
public:
    ::Brask::Tezra::UI::GUI::Button* WholeCardButton() const override { return card; }
    ::Brask::Tezra::UI::GUI::Button* EquipButton() const override { return equip; }
    ::Brask::Tezra::UI::GUI::Button* card = nullptr;
    ::Brask::Tezra::UI::GUI::Button* equip = nullptr;
};

// The hat shop's widgets as buttons on the fixture's coordinator, a switched-on tutorial for a player
// with two hats of the bird, and overlays made over the fixture's coordinator.
class MoreHatsTutorialTest : public ::testing::Test, public Testing::OverlayFixture {
protected:
    // The buttons are made by the member initialisers below, which run before this body. Their
    // clicks finish at once, so no operation of their own holds up the tutorial.
    MoreHatsTutorialTest() {
        for (::Brask::Tezra::UI::GUI::Button* button : {hatSet, card, equip, other})
            button->SetClickDelegate(
                coordinator->GlobalLayer, [] { return std::make_shared<::Brask::Tezra::UI::FinishedOperation>(); },
                coordinator);
        intro->button = hatSet;
        cardItems->card = card;
        cardItems->equip = equip;
        costumes->data = std::make_shared<::Brask::Tezra::Costumes::PersistentCostumeData>();
        for (const char* set : {"Party", "Pirate"})
            costumes->data->OwnedParts.emplace_back(
                set, "DarEzid", 1, ::Brask::Tezra::GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
        flags->values["IsMoreHatsEnabled"] = true;
    }
    // The delegates were registered with the coordinator. This body runs before the base classes
    // are destroyed, so the inherited coordinator is still there while they are cleared.
    ~MoreHatsTutorialTest() override {
        for (::Brask::Tezra::UI::GUI::Button* button : {hatSet, card, equip, other}) button->ClearClickDelegates();
    }

    // The toolkit is made when the launcher calls the function, not here. The lambda captures the
    // fixture, which must outlive its use.
    FtueMoreHatsLauncher::ToolkitFactory Overlays() {
        return [this] { return MakeToolkit(); };
    }
    // Press and release need separate frames to count as a tap, and both are at the same point, so
    // it is not a drag. The 0.3 s afterwards let the step react.
    void Tap() {
        Engine::ScriptedInput input;
        const int32_t down = Engine::ScriptedInput::NextFrame();
        input.PointerDown(down, {5, 5});
        input.PointerUp(down + 1, {5, 5});
        RunFor(0.3);
    }
    static ::Brask::Tezra::UI::GUI::Button* MakeButton(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<::Brask::Tezra::UI::GUI::Button>();
    }

    ::Brask::Tezra::UI::GUI::Button* hatSet = MakeButton("HatSet");
    ::Brask::Tezra::UI::GUI::Button* card = MakeButton("Card");
    ::Brask::Tezra::UI::GUI::Button* equip = MakeButton("Equip");
    ::Brask::Tezra::UI::GUI::Button* other = MakeButton("Other");
    std::shared_ptr<MoreHatsTutorialIntro> intro = std::make_shared<MoreHatsTutorialIntro>();
    std::shared_ptr<MoreHatsTutorialCard> cardItems = std::make_shared<MoreHatsTutorialCard>();
    std::shared_ptr<Testing::RecordingLocalization> texts = std::make_shared<Testing::RecordingLocalization>();
    std::shared_ptr<Testing::Flags> flags = std::make_shared<Testing::Flags>();
    std::shared_ptr<::Brask::Tezra::Costumes::Testing::CostumeSection> costumes =
        std::make_shared<::Brask::Tezra::Costumes::Testing::CostumeSection>();
    // Members are initialised in the order of their declaration, so this must stay below `flags`
    // and `costumes`; above them it would copy null pointers. Both repositories work on the same
    // flags.
    std::shared_ptr<FtueMoreHatsController> controller = std::make_shared<FtueMoreHatsController>(
        std::make_shared<FtueMoreHatsRepository>(flags), std::make_shared<HatShopFtueRepository>(flags),
        std::make_shared<::Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<
            ::Brask::Tezra::Costumes::HatShopConfiguration>>(),
        costumes);
};

TEST_F(MoreHatsTutorialTest, TheStepLeadsToTheEquipButtonAndTheLaunchSwitchesTheTutorialOff) {
    ASSERT_TRUE(controller->IsEnabled());
    FtueMoreHatsLauncher launcher(
        controller, {std::make_shared<FtueMoreHatsStep>(texts, cardItems, intro, intro->opened)}, Overlays());
    Runtime::Task<void> launched = launcher.Launch();
    // No time has passed since Launch, so the lock and the first line are set up before it returns
    // its task.
    EXPECT_TRUE(Locked());
    EXPECT_EQ(texts->keys, std::vector<std::string>{"HatShop-FTUE-EquippingsHats2"});
    EXPECT_EQ(advisor->CurrentSide(), ::Brask::Tezra::UI::GUIAdvisorCharacter::Side::Left);
    RunFor(2.0);
    // Even the button that is needed next does not move the first line on, although two seconds
    // have gone by.
    hatSet->PerformClick();
    RunFor(0.2);
    EXPECT_EQ(texts->keys.size(), 1u) << "only a screen tap goes on";

    Tap();
    EXPECT_EQ(texts->keys.back(), "HatShop-FTUE-EquippingsHats3");
    EXPECT_EQ(pointer->Target(), hatSet->Transform());
    EXPECT_FLOAT_EQ(PointerRotation(), 0.0f);
    other->PerformClick();
    RunFor(0.2);
    EXPECT_EQ(texts->keys.size(), 2u) << "another button is locked out";

    // The popup is completed before the click, so the only wait left after it is the pause of one
    // second: at 0.5 s nothing has changed, at 1.1 s the card's line is there.
    intro->opened.SetResult(true);
    hatSet->PerformClick();
    RunFor(0.5);
    EXPECT_EQ(texts->keys.size(), 2u) << "a second passes before the card";
    RunFor(0.6);
    // Stops the test if the line is missing, since the checks below would otherwise run against
    // the wrong stage.
    ASSERT_EQ(texts->keys.size(), 3u);
    EXPECT_EQ(texts->keys.back(), "HatShop-FTUE-EquippingsHats4");
    EXPECT_EQ(pointer->Target(), card->Transform());

    card->PerformClick();
    RunFor(0.1);
    // The pointer moves to the equip button without a new text, so the key count stays at three.
    EXPECT_EQ(pointer->Target(), equip->Transform());
    EXPECT_FLOAT_EQ(PointerRotation(), 45.0f);
    EXPECT_EQ(texts->keys.size(), 3u);

    equip->PerformClick();
    RunFor(0.5);
    EXPECT_EQ(texts->keys.size(), 3u) << "the last line comes after a second";
    RunFor(0.6);
    EXPECT_EQ(texts->keys.back(), "HatShop-FTUE-EquippingsHats5");
    EXPECT_FALSE(pointer->Visible());
    // The last line appeared between 0.5 s and 1.1 s after the click, close to 1 s. Adding 2.7 s
    // stays below its limit of 3 s, and the further 0.4 s go past it.
    RunFor(2.7);
    EXPECT_FALSE(launched.IsCompleted()) << "the last line waits for a tap up to 3 s";
    // The switch is still on while the last line shows; it goes off only when the launch
    // completes.
    EXPECT_TRUE(flags->values.at("IsMoreHatsEnabled"));
    RunFor(0.4);
    ASSERT_TRUE(launched.IsCompletedSuccessfully()) << "and ends without one";
    EXPECT_FALSE(flags->values.at("IsMoreHatsEnabled"));
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_FALSE(Locked());
    // The lock is given back with the completed task, but the overlay gets another 0.1 s to leave.
    RunFor(0.1);
    EXPECT_TRUE(OverlayLeft());
}

TEST_F(MoreHatsTutorialTest, AFailingStepLeavesTheTutorialOnAndGivesTheLockAndOverlayBack) {
    cardItems->equip = nullptr;  // the screen has no equip button
    FtueMoreHatsLauncherFactory factory(intro, controller, Overlays());
    // The factory refuses missing card items when it is called, instead of leaving the fault to
    // the launch.
    EXPECT_THROW(factory.Create(nullptr), Runtime::ArgumentNullException);
    std::shared_ptr<FtueMoreHatsLauncher> launcher = factory.Create(cardItems);
    Runtime::Task<void> launched = launcher->Launch();
    // Drops the test's only reference while the task is still waiting, so the running launch must
    // keep what it uses alive itself.
    launcher.reset();  // the launch does not need it

    // Has to exist before the step fails, because it collects the error logged at that moment.
    TestSupport::ExpectLoggedErrors stopped("more-hats tutorial stopped");
    Tap();
    hatSet->PerformClick();
    // Longer than the pause of one second, so what still holds the step back is the popup and not
    // the time.
    RunFor(1.5);
    EXPECT_FALSE(launched.IsCompleted()) << "the purchase popup has not opened";
    EXPECT_TRUE(Locked());
    intro->opened.SetResult(true);
    RunFor(0.1);
    card->PerformClick();
    RunFor(0.1);

    // The fault must be certain before its message is read. That message has to name the equip
    // button, so another failure would not pass for this one.
    ASSERT_TRUE(launched.IsFaulted());
    EXPECT_NE(Testing::FaultMessage(launched).find("equip button"), std::string::npos)
        << Testing::FaultMessage(launched);
    // One failure is logged exactly once, although it also reaches the caller through the task.
    EXPECT_EQ(stopped.Count(), 1u);
    EXPECT_TRUE(flags->values.at("IsMoreHatsEnabled")) << "it may run again";
    EXPECT_FALSE(Locked());
    RunFor(0.1);
    EXPECT_TRUE(OverlayLeft());
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::Ftue
