/*
 * Checks a button that shows a card: how it builds its visual, which press reaches which handlers,
 * and what an update passes on. The fixture registers a recording visual factory and a coordinator
 * with one layer as services, and takes them away again afterwards. Init has the factory make the
 * visual, whose own unlock and info buttons are then raised as events of the card button. A press
 * hands its arguments to the handlers, and an operation they add keeps the layer's current
 * operation unfinished until it is marked as finished. The last test covers the card background's
 * greying on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Widget.h"
#include "flock/cards/CardButton.h"
#include "flock/tests/CardVisualFakes.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Flock {
namespace {

using Testing::RecordingVisual;
using Testing::Visuals;

class CardButtonTest : public EngineTests::EngineTest {
protected:
    CardButtonTest() {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(visuals);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        coordinator->PushLayer(layer);
    }
    ~CardButtonTest() override {
        ::ServiceLocator<ICardButtonVisualFactory>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    // Sets by hand the button and parent fields that Init works with, so both are assigned before
    // Init is called. The visual ends up below m_cardParent.
    CardButton* MakeButton(bool locked) {
        auto* button = MakeWith<CardButton>("CardButton");
        button->m_button = button->GameObject()->AddComponent<UI::GUI::AnimatedButton>();
        Engine::GameObject* parent = Make("CardParent");
        parent->Transform()->SetParent(button->Transform(), false);
        button->m_cardParent = parent;
        CardVisualContext context;
        context.Card = MakeCard();
        context.Locked = locked;
        context.RenderQueue = 3000;
        button->Init("3", context, layer, true);
        return button;
    }
    // The card has a maximum level of 50 and no tokens.
    static std::shared_ptr<Cards::Card> MakeCard() {
        auto cardTemplate = std::make_shared<Cards::CardTemplate>();
        cardTemplate->Identifier = "DarEzid";
        return std::make_shared<Cards::Card>(cardTemplate, 50, 0, std::make_shared<const CardsConfiguration>());
    }

    std::shared_ptr<Visuals> visuals = std::make_shared<Visuals>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Flock");
    int clicks = 0, unlockClicks = 0, infoClicks = 0;
    std::vector<Runtime::Connection> connections;
};

TEST_F(CardButtonTest, InitBuildsTheVisualUnderTheCardParentAndKeepsTheContext) {
    CardButton* button = MakeButton(false);
    ASSERT_NE(visuals->made, nullptr);
    EXPECT_EQ(button->CardVisual(), visuals->made.get());
    EXPECT_EQ(visuals->made->object->Transform()->Parent(), button->CardParent());
    // Comparing the whole list fixes the order and also catches extra calls, so a new step in Init
    // has to be added here.
    EXPECT_EQ(visuals->made->calls, (std::vector<std::string>{"Reset", "Init meter", "ClearCardFront"}));
    EXPECT_EQ(button->ID(), "3");
    EXPECT_FALSE(button->Locked());
    ASSERT_NE(button->CardData(), nullptr);
    EXPECT_EQ(button->CardData()->CardTemplateIdentifier(), "DarEzid");
}

TEST_F(CardButtonTest, APressWithoutHandlersIsFinishedAndAnAddedOperationHoldsTheLayer) {
    CardButton* button = MakeButton(false);
    // With no handler there is no operation to wait for, so the returned one is finished straight
    // away.
    EXPECT_TRUE(button->OnClicked()->HasFinished());

    std::shared_ptr<UI::AsyncOperation> work;
    connections.push_back(button->Click().Subscribe([&](CardButton* sender, CardButton::ButtonPressedEventArgs& args) {
        EXPECT_EQ(sender, button);
        // The arguments come by reference, so the operation added here joins the press that is
        // still running. It is kept outside the handler to be finished later.
        work = args.AddNewAsyncOperation();
    }));
    // Goes through the inner button instead of OnClicked, so the press reaches the layer as a real
    // click would.
    button->Button()->PerformClick();
    ASSERT_NE(work, nullptr);
    ASSERT_NE(layer->CurrentOperation, nullptr);
    EXPECT_FALSE(layer->CurrentOperation->HasFinished());
    work->MarkAsFinished();
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());
}

TEST_F(CardButtonTest, TheVisualsButtonsRaiseUnlockAndInfoAndResetKeepsOnlyInfoHandlers) {
    CardButton* button = MakeButton(false);
    connections.push_back(button->Click().Subscribe([&](CardButton*, auto&) { ++clicks; }));
    connections.push_back(button->UnlockClick().Subscribe([&](CardButton*, auto&) { ++unlockClicks; }));
    const CardButton::ButtonPressedDelegate onInfo = [&](CardButton*, CardButton::ButtonPressedEventArgs&) {
        ++infoClicks;
    };
    connections.push_back(button->InfoClick().Subscribe(onInfo));
    // These two buttons belong to the visual, not to the card button, which has to pass their
    // clicks on.
    visuals->made->unlock->PerformClick();
    visuals->made->info->PerformClick();
    EXPECT_EQ(unlockClicks, 1);
    EXPECT_EQ(infoClicks, 1);

    // Drops the handlers of Click and UnlockClick. The same three presses then raise just the info
    // count, from 1 to 2, while the unlock count stays at 1 and the click count at 0.
    button->ResetClickHandlers();
    button->Button()->PerformClick();
    visuals->made->unlock->PerformClick();
    visuals->made->info->PerformClick();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(unlockClicks, 1);
    EXPECT_EQ(infoClicks, 2);
}

TEST_F(CardButtonTest, AHandlerMayChangeTheHandlersWhileThePressRuns) {
    CardButton* button = MakeButton(false);
    int later = 0;
    connections.push_back(button->Click().Subscribe([&](CardButton*, auto&) {
        ++clicks;
        // Subscribing from inside a handler changes the handler list during the press, so the
        // press must not walk a list that this can disturb.
        connections.push_back(button->Click().Subscribe([&](CardButton*, auto&) { ++later; }));
    }));
    button->OnClicked();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 0) << "a handler added during the press first runs at the next one";
    button->OnClicked();
    // The second press runs the handler added by the first. It also adds another one, which has to
    // wait in turn, so the count is 1 and not 2.
    EXPECT_EQ(later, 1);
}

TEST_F(CardButtonTest, ControllerSelectionPressesALockedCardOnceAndAnUnlockedOneEachTime) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        // The counters belong to the fixture and both passes use them, so they start again from
        // zero.
        clicks = unlockClicks = 0;
        CardButton* button = MakeButton(locked);
        connections.push_back(button->Click().Subscribe([&](CardButton*, auto&) { ++clicks; }));
        connections.push_back(button->UnlockClick().Subscribe([&](CardButton*, auto&) { ++unlockClicks; }));
        // Three selections in a row: a locked card raises Click once and ignores the other two,
        // while an unlocked card raises UnlockClick three times and Click not at all.
        for (int i = 0; i < 3; ++i) button->OnClickSelectCard();
        EXPECT_EQ(clicks, locked ? 1 : 0);
        EXPECT_EQ(unlockClicks, locked ? 0 : 3);
    }
}

TEST_F(CardButtonTest, UpdatingWithALockedContextOnlyAppliesTheRenderQueue) {
    CardButton* button = MakeButton(false);
    // This refers into the visual made by MakeButton, so the test relies on UpdateCardData keeping
    // that visual instead of building a new one.
    auto& calls = visuals->made->calls;
    for (bool locked : {true, false}) {
        // Removes the calls recorded by Init or by the pass before.
        calls.clear();
        CardVisualContext context;
        context.Card = MakeCard();
        context.Locked = locked;
        context.BonusScoreMultiplier = 4;
        // The value differs between the passes, so a render queue left over from the first would
        // be noticed in the second.
        context.RenderQueue = locked ? 10 : 20;
        button->UpdateCardData(context);
        EXPECT_EQ(visuals->made->renderQueue, context.RenderQueue);
        // Both passes reset the visual and hand over the data. A locked context stops there; an
        // unlocked one goes on to set the level, with the multiplier 4 passed along, and to reload
        // the hat.
        if (locked) {
            EXPECT_EQ(calls, (std::vector<std::string>{"Reset", "UpdateCardData"}));
        } else {
            EXPECT_EQ(calls,
                      (std::vector<std::string>{"Reset", "UpdateCardData", "SetVisualLevel 1 4", "ReloadHatDisplay"}));
        }
    }
}

TEST_F(CardButtonTest, DestroyingTheVisualForgetsIt) {
    CardButton* button = MakeButton(false);
    // Copied beforehand, because the object is gone by the time its name is searched for.
    const std::string visualName = visuals->made->object->Name();
    button->DestroyCardVisuals();
    // The button forgets the visual at once, while the search for the object waits until the loop
    // has run a step.
    EXPECT_EQ(button->CardVisual(), nullptr);
    loop.Step(kFrame);
    EXPECT_EQ(Engine::GameObject::Find(visualName), nullptr);
    button->FlipCardLevel();  // nothing to flip, no failure
}

TEST_F(CardButtonTest, CardBackgroundGreysEverySetWhenDisabled) {
    auto* background = MakeWith<GUICardBackground>("Background");
    std::vector<Engine::Widgets::Widget*> widgets;
    // One widget for each set, in this order, so widgets[0] belongs to the frame and widgets[2] to
    // the card background.
    for (auto* set : {&background->m_frame, &background->m_frameHighlights, &background->m_cardBackground}) {
        auto* widget = MakeWith<Engine::Widgets::Widget>("Widget");
        set->m_widgets.emplace_back(widget);
        widgets.push_back(widget);
    }
    background->m_frame.m_baseColor = {0.9f, 0.9f, 0.9f, 1.0f};
    background->SetDisabled(true);
    // Disabling paints the same grey over each set, whatever its base colour.
    for (auto* widget : widgets) EXPECT_EQ(widget->Color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Enabling brings back each set's own base colour: 0.9 for the frame, and white for the card
    // background, where none was assigned.
    background->SetDisabled(false);
    EXPECT_EQ(widgets[0]->Color(), (Engine::Color{0.9f, 0.9f, 0.9f, 1.0f}));
    EXPECT_EQ(widgets[2]->Color(), (Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace Brask::Tezra::Flock
