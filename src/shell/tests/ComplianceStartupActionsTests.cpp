#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "backend/compliance/Eraser.h"
#include "backend/tests/ComplianceFakes.h"
#include "engine/EngineLoop.h"
#include "player/account/AccountPopups.h"
#include "player/tests/AccountFakes.h"
#include "shell/startup/ComplianceStartupActions.h"

namespace Brask::Tezra::StartScreen {
namespace {

using State = ::Vantor::ErasureState;
namespace CV = Commons::Vantor;
namespace Account = Player::Account;

// The backend's erasure state, scripted; a cancellation is answered when the test says so.
class ScriptedEraserService final : public CV::IEraserService {
public:
    State state = State::StateNotScheduled;
    bool refreshFails = false;
    int cancels = 0;
    CV::Callback cancelled, cancelFailed;

    State ErasureState() const override { return state; }
    void RefreshErasureState(CV::Callback onSuccess, CV::Callback onError) override {
        refreshFails ? onError() : onSuccess();
    }
    void RequestErasure(CV::Callback, CV::Callback onError) override { onError(); }
    void CancelErasure(CV::Callback onSuccess, CV::Callback onError) override {
        ++cancels;
        cancelled = std::move(onSuccess);
        cancelFailed = std::move(onError);
    }
    void OpenPrivacyWeb() override {}
};

// The real popup over recording fakes; remembers the popups it showed.
class RecordingPopupFactory final : public Account::DataErasurePopupFactory {
public:
    RecordingPopupFactory(std::shared_ptr<CV::EraserController> eraser,
                          std::shared_ptr<AccountTests::FakePopups> popups)
        : DataErasurePopupFactory([actions = std::make_shared<Account::EraserControllerActions>(std::move(eraser)),
                                   popups = std::move(popups)] {
              return std::make_shared<Account::GUIDataErasurePopup>(
                  std::make_shared<AccountTests::FakeConsentController>(), actions, popups,
                  std::make_shared<AccountTests::FakeAdvisor>(), std::make_shared<AccountTests::FakeLocalization>(),
                  "App Store");
          }) {}
    std::shared_ptr<Account::GUIDataErasurePopup> Show(
        Account::GUIDataErasurePopup::InitContext context) const override {
        shown.push_back(DataErasurePopupFactory::Show(context));
        return shown.back();
    }
    mutable std::vector<std::shared_ptr<Account::GUIDataErasurePopup>> shown;
};

class ErasureStartupActionTest : public ::testing::Test {
protected:
    void Refresh(State state, bool fails = false) {
        service->state = state;
        service->refreshFails = fails;
        eraser->Refresh();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(0.02);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<ScriptedEraserService> service = std::make_shared<ScriptedEraserService>();
    std::shared_ptr<CV::EraserController> eraser =
        std::make_shared<CV::EraserController>(service, std::make_shared<ComplianceTests::RecordingLogger>());
    std::shared_ptr<AccountTests::FakePopups> popups = std::make_shared<AccountTests::FakePopups>();
    std::shared_ptr<RecordingPopupFactory> factory = std::make_shared<RecordingPopupFactory>(eraser, popups);
    ActionIsErasureScheduled action{eraser, factory};
};

TEST_F(ErasureStartupActionTest, AnErasureOnItsWayShowsThePopupWhichOnlyAMerelyScheduledOneMayLeave) {
    struct Case {
        State state;
        bool refreshFails;
        bool applies;
        bool abortable;
    };
    const Case cases[] = {
        {State::StateNotScheduled, false, false, false}, {State::StateScheduled, true, false, false},
        {State::StateScheduled, false, true, true},      {State::StateInProgress, false, true, false},
        {State::StateSucceeded, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + (c.refreshFails ? 1 : 0));
        Refresh(c.state, c.refreshFails);
        ASSERT_EQ(action.ConditionPassed(), c.applies);
        if (!c.applies) continue;
        factory->shown.clear();
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        EXPECT_TRUE(routine.MoveNext());
        ASSERT_EQ(factory->shown.size(), 1u);
        const auto& popup = factory->shown.front();
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->m_abortButton.Active, c.abortable);
        EXPECT_EQ(popup->m_header.Text, c.abortable ? "GDPR-Erasure-Request-Header" : "GDPR-Account-Deleted-Header");
        Frames(5);
        EXPECT_TRUE(routine.MoveNext()) << "the action waits while the popup is open";
    }
}

TEST_F(ErasureStartupActionTest, ACancelledErasureClosesThePopupAndEndsTheActionAFailedOneKeepsBoth) {
    Refresh(State::StateScheduled);
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    ASSERT_TRUE(routine.MoveNext());
    const auto popup = factory->shown.at(0);

    // The player presses abort and the backend answers the cancellation.
    const auto abort = [&](bool succeeds) {
        popup->OnAbortPressed();
        Frames(2);
        succeeds ? service->cancelled() : service->cancelFailed();
        Frames(2);
    };
    abort(false);
    EXPECT_EQ(service->cancels, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(routine.MoveNext()) << "a failed cancel leaves the player in front of the popup";

    abort(true);
    EXPECT_EQ(service->cancels, 2);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(routine.MoveNext()) << "the popup closed: the action ends";
    EXPECT_EQ(popups->OpenCount(), 0) << "no connecting popup is left open";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
