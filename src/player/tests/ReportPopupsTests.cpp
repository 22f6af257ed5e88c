#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/account/ReportPopups.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace {

using namespace Brask::Tezra::Reporting;

struct MessageRig {
    std::shared_ptr<UICoreReportPopups> popups = std::make_shared<UICoreReportPopups>(nullptr);
    std::shared_ptr<GUIPlayerReportingMessagePopup> view = popups->MakeMessageView();
    std::shared_ptr<PlayerReportingMessagePresenter> presenter =
        std::make_shared<PlayerReportingMessagePresenter>(view, std::make_shared<AccountTests::FakeLocalization>());
};

TEST(ReportPopupsTests, TheMessagePopupOpensOverItsPresenterAndClosesOnceItAnswers) {
    for (bool confirm : {true, false}) {
        MessageRig rig;
        Runtime::Task<void> shown = rig.popups->ShowMessagePopupAsync(rig.presenter);
        ASSERT_EQ(rig.popups->OpenMessagePopup(), rig.view);
        EXPECT_EQ(rig.view->Header(), "Report-Message-Popup-Title");
        EXPECT_FALSE(shown.IsCompleted());
        rig.view->SetMessageInput("spam links");
        Runtime::Task<std::string> written = rig.presenter->MessageTask();
        if (confirm) {
            rig.view->PressConfirm();
        } else {
            rig.view->PressClose();
        }
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_FALSE(rig.view->IsOpen());
        EXPECT_EQ(rig.popups->OpenMessagePopup(), nullptr);
        if (confirm) {
            EXPECT_EQ(written.Result(), "spam links");
            EXPECT_FALSE(rig.view->ConfirmEnabled());
        } else {
            EXPECT_TRUE(written.IsCanceled());
        }
    }
}

TEST(ReportPopupsTests, TheMessageInputKeepsAtMostItsLimitOfWholeCharacters) {
    MessageRig rig;
    (void)rig.popups->ShowMessagePopupAsync(rig.presenter);
    std::string typed;
    for (int i = 0; i < 501; ++i) typed += "\xC3\xA9";  // "é", two bytes each
    rig.view->SetMessageInput(typed);
    EXPECT_EQ(rig.view->MessageInput(), typed.substr(0, 1000));
    rig.view->SetMessageInput("short");
    EXPECT_EQ(rig.view->MessageInput(), "short");
}

TEST(ReportPopupsTests, APopupClosedFromOutsideCancelsTheWaitAndAPresenterViewOfItsOwnIsOnlyInitialised) {
    MessageRig rig;
    Runtime::Task<void> shown = rig.popups->ShowMessagePopupAsync(rig.presenter);
    Runtime::Task<std::string> written = rig.presenter->MessageTask();
    rig.view->Close();
    EXPECT_TRUE(written.IsCanceled());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // A press after closing reaches nothing.
    rig.view->PressConfirm();

    struct OtherView final : IPlayerReportingMessageView {
        void SetHeader(const std::string& text) override { header = text; }
        void SetMessageInputLimit(int32_t) override {}
        std::string MessageInput() const override { return "typed"; }
        void SetConfirmEnabled(bool) override {}
        std::string header;
    };
    auto other = std::make_shared<OtherView>();
    auto presenter =
        std::make_shared<PlayerReportingMessagePresenter>(other, std::make_shared<AccountTests::FakeLocalization>());
    Runtime::Task<void> otherShown = rig.popups->ShowMessagePopupAsync(presenter);
    EXPECT_EQ(other->header, "Report-Message-Popup-Title");
    EXPECT_EQ(rig.popups->OpenMessagePopup(), nullptr);
    presenter->OnConfirm();
    EXPECT_TRUE(otherShown.IsCompletedSuccessfully());
}

TEST(ReportPopupsTests, TheReasonChoiceWithoutAUICoreFailsClearly) {
    UICoreReportPopups popups(nullptr);
    Runtime::Task<std::optional<int32_t>> chosen = popups.ChooseOptionAsync("Why?", {"Choose", "Spam"});
    ASSERT_TRUE(chosen.IsFaulted());
    try {
        chosen.Wait();
        ADD_FAILURE();
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.Message()), "The UI core is not initialized.");
        }
    }
}

}  // namespace
