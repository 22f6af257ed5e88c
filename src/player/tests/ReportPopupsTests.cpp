/*
 * Exercises the two popups used when a player is reported. The message popup is driven through a
 * real presenter and the view's own press methods and needs no UI core, so its tests pass null.
 * The reason picker runs on a real popup stack, with JSON templates that the fixture writes to a
 * temporary directory and frames that it steps so the tweens can finish. In both cases the checks
 * centre on the returned task, whether it is waiting, completed, cancelled or faulted, and on no
 * popup being left open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/account/ReportPopups.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GenericOptionSelection.h"
#include "ui/testing/FakeUICore.h"

namespace {

using namespace Brask::Tezra::Reporting;

// The members initialise in declaration order, which matters because the view is made by popups
// and the presenter is built on that view. Since the view comes from the same UICoreReportPopups,
// ShowMessagePopupAsync opens it as a popup; a foreign view is treated differently, as a later
// test shows.
struct MessageRig {
    std::shared_ptr<UICoreReportPopups> popups = std::make_shared<UICoreReportPopups>(nullptr);
    std::shared_ptr<GUIPlayerReportingMessagePopup> view = popups->MakeMessageView();
    std::shared_ptr<PlayerReportingMessagePresenter> presenter =
        std::make_shared<PlayerReportingMessagePresenter>(view, std::make_shared<AccountTests::FakeLocalization>());
};

TEST(ReportPopupsTests, TheMessagePopupOpensOverItsPresenterAndClosesOnceItAnswers) {
    for (bool confirm : {true, false}) {
        // A fresh rig for each pass, because a presenter that has answered and a view that has
        // closed cannot serve the other ending.
        MessageRig rig;
        Runtime::Task<void> shown = rig.popups->ShowMessagePopupAsync(rig.presenter);
        ASSERT_EQ(rig.popups->OpenMessagePopup(), rig.view);
        // The expected header is a text key and not a translated sentence, since the presenter
        // gets a fake localization.
        EXPECT_EQ(rig.view->Header(), "Report-Message-Popup-Title");
        EXPECT_FALSE(shown.IsCompleted());
        rig.view->SetMessageInput("spam links");
        Runtime::Task<std::string> written = rig.presenter->MessageTask();
        if (confirm) {
            rig.view->PressConfirm();
        } else {
            rig.view->PressClose();
        }
        // Both endings complete this task successfully and close the popup. Confirm and close
        // differ in the message task instead: it holds the text in one case and is cancelled in
        // the other.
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
    // The loop produces 501 characters in 1002 bytes, one character over the limit of 500.
    for (int i = 0; i < 501; ++i) typed += "\xC3\xA9";  // "é", two bytes each
    rig.view->SetMessageInput(typed);
    // 500 characters of two bytes each make 1000 bytes. Counting bytes instead would stop at 250
    // characters, and cutting inside a pair would leave invalid UTF-8.
    EXPECT_EQ(rig.view->MessageInput(), typed.substr(0, 1000));
    // New input replaces the old text instead of being appended, and text below the limit is kept
    // unchanged.
    rig.view->SetMessageInput("short");
    EXPECT_EQ(rig.view->MessageInput(), "short");
    rig.view->Close();  // ends the popup's wait
}

TEST(ReportPopupsTests, APopupClosedFromOutsideCancelsTheWaitAndAPresenterViewOfItsOwnIsOnlyInitialised) {
    MessageRig rig;
    Runtime::Task<void> shown = rig.popups->ShowMessagePopupAsync(rig.presenter);
    Runtime::Task<std::string> written = rig.presenter->MessageTask();
    // This closes the view directly, without a press, so the presenter has not answered yet. The
    // message task must still end, as cancelled, or a caller awaiting it would hang.
    rig.view->Close();
    EXPECT_TRUE(written.IsCanceled());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    // A press after closing reaches nothing.
    rig.view->PressConfirm();

    // Implements just the presenter's view interface and is not a popup made by
    // UICoreReportPopups, so there is nothing to open on its behalf.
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
    // The header proves that the presenter was initialised, while the null below shows that no
    // popup was opened for it.
    EXPECT_EQ(other->header, "Report-Message-Popup-Title");
    EXPECT_EQ(rig.popups->OpenMessagePopup(), nullptr);
    // This view has no buttons to press, so the presenter is told directly; its answer is what
    // completes the show task.
    presenter->OnConfirm();
    EXPECT_TRUE(otherShown.IsCompletedSuccessfully());
}

// The rethrown inner error of a faulted task.
std::string FaultOf(Runtime::Task<std::optional<int32_t>>& task) {
    try {
        task.Wait();
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Runtime::Exception& error) {
            return error.Message();
        }
    }
    return "";
}

// The shared option-selection popup on a real popup stack, from templates written for the test.
class ReasonPopupTest : public EngineTests::EngineTest {
protected:
    // The order matters: the component types are registered and the files written first, then the
    // resource root is pointed at them, and UI::Initialize comes last so that it runs against this
    // test's configuration.
    ReasonPopupTest() {
        Brask::Tezra::UI::RegisterUISceneComponents();
        std::filesystem::create_directories(m_root / "UI");
        Brask::Tezra::UI::PopupConfigurations configurations;
        // Ties the popup's type to a template path, which is how the stack gets from a requested
        // type to the picker. The path has no extension because Write adds ".json".
        configurations.SerializedTemplateMap.entries.emplace_back(
            Brask::Tezra::UI::SerializableType(
                Brask::Tezra::UI::TypeRef::Of<Brask::Tezra::UI::GUIGenericOptionSelectionPopup>()),
            "UI/Picker");
        Write("UIConfigurations", configurations.ToJson());
        // The fields name nodes of the same template: "Popup" is the child below and "." the
        // container itself, which carries the tween. The duration of 0.1 is what Settle has to
        // outlast.
        Write("UI/Container", R"({"name": "Container", "layer": 8,
            "components": [{"type": "GUIPopupContainer", "fields": {"m_popupParent": "Popup", "m_openTween": "."}},
                           {"type": "Widgets.Panel"}, {"type": "PlayTween", "fields": {"resetOnPlay": true}},
                           {"type": "ScaleTween", "fields": {"duration": 0.1}, "enabled": false}],
            "children": [{"name": "Popup", "layer": 8}]})");
        // Button paths start at the picker's root, hence "View/Confirm". Renaming a node means
        // changing these fields as well as the test that looks up "Close" by name.
        Write("UI/Picker", R"({"name": "Picker", "layer": 8,
            "components": [{"type": "GUIGenericOptionSelectionPopup", "fields": {
                "m_popupContainerTemplate": "UI/Container", "m_genericSelectionView": "View"}}],
            "children": [{"name": "View", "layer": 8,
                "components": [{"type": "GUIGenericOptionSelectionView", "fields": {
                    "m_confirmButton": "View/Confirm", "m_closeButton": "View/Close"}}],
                "children": [{"name": "Confirm", "layer": 8, "components": [{"type": "AnimatedButton"}]},
                             {"name": "Close", "layer": 8, "components": [{"type": "AnimatedButton"}]}]}]})");
        Engine::Resources::SetRoot(m_root.string());
        Brask::Tezra::UI::UI::Initialize();
        core->coordinator = coordinator;
        // The core gets a bare pointer and does not keep the stack alive. It is declared after the
        // stack, so as a member it is released first.
        core->popupStack = stack.get();
    }
    // The resource root is moved away and the UI initialised again before the directory is
    // deleted, so later tests do not look for templates in a folder that is gone.
    ~ReasonPopupTest() override {
        Engine::Resources::SetRoot("");
        Brask::Tezra::UI::UI::Initialize();
        std::filesystem::remove_all(m_root);
    }
    void Write(const std::string& path, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete for the next reader. It does not create folders, which is why the constructor
        // makes "UI" beforehand.
        std::ofstream(m_root / (path + ".json")) << text;
    }
    // Frames enough for the 0.1 s open or close tween.
    void Settle() {
        for (int frame = 0; frame < 10; ++frame) loop.Step(kFrame);
    }

    // The test's name is part of the path, so the tests of this fixture do not share a folder, and
    // one may overwrite a template without affecting another.
    std::filesystem::path m_root =
        std::filesystem::temp_directory_path() /
        ("report-popups-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::GameObject* uiRoot = Make("UIRoot");
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>(
            [root = Engine::Ref<Engine::GameObject>(uiRoot)] { return root.Get() ? root->Transform() : nullptr; },
            coordinator);
    std::shared_ptr<Brask::Tezra::UI::Testing::FakeUICore> core =
        std::make_shared<Brask::Tezra::UI::Testing::FakeUICore>();
};

TEST_F(ReasonPopupTest, TheReasonPopupShowsTheOptionsAndItsCloseButtonCancelsAndClosesIt) {
    UICoreReportPopups popups(core);
    Runtime::Task<std::optional<int32_t>> chosen = popups.ChooseOptionAsync("Why?", {"Choose", "Spam"});
    Settle();
    // Closing may destroy the popup, so it is held through a Ref; the check after the click
    // depends on Get() returning null in that case.
    Engine::Ref<Brask::Tezra::UI::GUIGenericOptionSelectionPopup> popup(
        stack->Find<Brask::Tezra::UI::GUIGenericOptionSelectionPopup>());
    ASSERT_NE(popup.Get(), nullptr);
    EXPECT_FALSE(chosen.IsCompleted());
    auto* close = popup->View()
                      ->GameObject()
                      ->Transform()
                      ->Find("Close")
                      ->GameObject()
                      ->GetComponent<Brask::Tezra::UI::GUI::AnimatedButton>();
    ASSERT_NE(close, nullptr);
    close->PerformClick();
    Settle();
    ASSERT_TRUE(chosen.IsCompletedSuccessfully());
    // Cancelling the picker is a normal result without a value. The message popup differs here:
    // closing it cancels its message task.
    EXPECT_EQ(chosen.Result(), std::nullopt);
    EXPECT_TRUE(popup.Get() == nullptr || !popup->IsOpen()) << "closed before the answer is handed on";
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(ReasonPopupTest, APickerWithoutItsSelectionViewIsClosedAndFailsInsteadOfWaitingForEver) {
    // Replaces the fixture's picker before a popup is requested, this time without
    // m_genericSelectionView and without the child holding the buttons.
    Write("UI/Picker", R"({"name": "Picker", "layer": 8,
        "components": [{"type": "GUIGenericOptionSelectionPopup", "fields": {"m_popupContainerTemplate": "UI/Container"}}]})");
    UICoreReportPopups popups(core);
    Runtime::Task<std::optional<int32_t>> chosen = popups.ChooseOptionAsync("Why?", {"Choose", "Spam"});
    Settle();
    // Without a view there is no button that could end the wait, so the task has to fault by
    // itself, and the half-built popup has to leave the stack.
    ASSERT_TRUE(chosen.IsFaulted());
    EXPECT_EQ(FaultOf(chosen), "The option-selection popup has no selection view.");
    EXPECT_TRUE(stack->IsEmpty());
}

TEST(ReportPopupsTests, TheReasonChoiceWithoutAUICoreFailsClearly) {
    UICoreReportPopups popups(nullptr);
    // The missing core does not make the call itself throw; the error is stored in the returned
    // task and surfaces in Wait().
    Runtime::Task<std::optional<int32_t>> chosen = popups.ChooseOptionAsync("Why?", {"Choose", "Spam"});
    ASSERT_TRUE(chosen.IsFaulted());
    try {
        chosen.Wait();
        // Reached only if Wait() returns normally, which would otherwise let the test pass without
        // checking the error.
        ADD_FAILURE();
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            // Rethrown so that the type is checked as well as the text: an error of another type
            // is not caught below and fails the test.
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.Message()), "The UI core is not initialized.");
        }
    }
}

}  // namespace
