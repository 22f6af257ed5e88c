// The hat adventure's go-to: every full-screen popup closes before the adventure's button action
// runs, and a failure of the opening is logged, not dropped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "social/mailbox/GoToAdventurePopup.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::GoTo::Actions {
namespace {

namespace GoToAdventurePopupTestsModels = GameServer::Common::Models::Events;

// Hands out whatever event the test stored, for any costume part; a null event means that none is
// available.
class GoToAdventurePopupTestsEvents final : public IAdventureHatEvents {
public:
    bool TryGetAvailableEvent(const Costumes::CostumePartId&, Events::LiveEventPtr& found) override {
        found = event;
        return event != nullptr;
    }
    Events::LiveEventPtr event;
};

// Plays both the factory and the action it returns, so one object sees the lookup and the click
// and can record what the click found.
class GoToAdventurePopupTestsActions final : public StartScreen::IActionHandleEventFactory,
                                             public StartScreen::IEventButtonAction {
public:
    explicit GoToAdventurePopupTestsActions(UI::IFullScreenPopupStack*& stack) : m_stack(stack) {}
    std::shared_ptr<StartScreen::IEventButtonAction> GetActionHandleEvent(
        const GoToAdventurePopupTestsModels::Event&) override {
        if (broken) throw Runtime::InvalidOperationException("no button action for the adventure");
        // The aliasing constructor with an empty owner gives a pointer to this object that owns
        // nothing. Releasing it deletes nothing, so the fixture must keep this object alive while
        // the action is in use.
        return std::shared_ptr<StartScreen::IEventButtonAction>(std::shared_ptr<void>(), this);
    }
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext* context) override {
        // The count is taken at the moment of the click, so a recorded 0 proves that the popups
        // had closed by then.
        popupsOpenAtClick.push_back(m_stack->Count());
        contexts.push_back(context);
        return Runtime::CompletedTask();
    }
    bool broken = false;
    std::vector<int32_t> popupsOpenAtClick;
    std::vector<StartScreen::StartupActionContext*> contexts;

private:
    // A reference to the fixture's pointer, not a copy: the pointer is still null when this object
    // is built and is set later in the fixture's constructor.
    UI::IFullScreenPopupStack*& m_stack;
};

class GoToAdventurePopupTest : public UI::Tests::UICoreTest {
protected:
    GoToAdventurePopupTest() {
        core->Initialize();
        stack = core->GetFullScreenPopupStack();
        GoToAdventurePopupTestsModels::TypedEvent<GoToAdventurePopupTestsModels::CurrencyEventConfiguration> typed;
        typed.SetId(Runtime::Guid::NewGuid());
        typed.Type = GoToAdventurePopupTestsModels::EventType::CurrencyEvent;
        typed.SetConfiguration(std::make_shared<GoToAdventurePopupTestsModels::CurrencyEventConfiguration>());
        // Copies the event part of the typed event, which itself ends with the constructor. The
        // fake source is already shared with goTo, so filling it here is early enough.
        events->event = std::make_shared<GoToAdventurePopupTestsModels::Event>(
            static_cast<const GoToAdventurePopupTestsModels::Event&>(typed));
    }

    // Members are built in declaration order: stack must come before actions, which binds to it,
    // and goTo must come last because it takes the other objects.
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    UI::IFullScreenPopupStack* stack = nullptr;
    std::shared_ptr<GoToAdventurePopupTestsEvents> events = std::make_shared<GoToAdventurePopupTestsEvents>();
    std::shared_ptr<GoToAdventurePopupTestsActions> actions = std::make_shared<GoToAdventurePopupTestsActions>(stack);
    GoToAdventurePopup goTo{events, {"Pirate", "ZoruDevu"}, actions, core};
};

TEST_F(GoToAdventurePopupTest, ThreeOpenPopupsAllCloseBeforeTheAdventureOpens) {
    stack->Show<UI::Tests::PopupA>();
    stack->Show<UI::Tests::PopupB>();
    stack->Show<UI::Tests::PopupC>();
    Run(10);
    ASSERT_EQ(stack->Count(), 3);
    // Execute only starts the closing; the action follows in later frames, which is why nothing is
    // recorded until the second Run.
    goTo.Execute();
    EXPECT_TRUE(actions->popupsOpenAtClick.empty()) << "not before the popups have closed";
    Run(10);
    EXPECT_EQ(actions->popupsOpenAtClick, std::vector<int32_t>{0});
    EXPECT_EQ(actions->contexts, std::vector<StartScreen::StartupActionContext*>{nullptr});

    // The stack is now empty, so the action runs inside Execute itself and a second 0 is recorded
    // without another Run.
    goTo.Execute();
    EXPECT_EQ(actions->popupsOpenAtClick, (std::vector<int32_t>{0, 0})) << "with no popup open it opens at once";
}

TEST_F(GoToAdventurePopupTest, AFailedOpeningIsLoggedAndShowsNothing) {
    // Set up before Execute so that it is in place when the error is logged.
    TestSupport::ExpectLoggedErrors expected("no button action for the adventure");
    // The factory now throws before any click can be recorded, so popupsOpenAtClick must stay
    // empty.
    actions->broken = true;
    goTo.Execute();
    Run(2);
    EXPECT_TRUE(actions->popupsOpenAtClick.empty());
    EXPECT_TRUE(stack->IsEmpty());
}

}  // namespace
}  // namespace Brask::Tezra::GoTo::Actions
