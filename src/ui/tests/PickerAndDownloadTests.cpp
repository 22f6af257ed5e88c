/*
 * Tests the option picker's presenter against a fake view, then the system and download popups on
 * a real UICore. Initialize makes the presenter subscribe to its view, and the tests play the user
 * by calling the stored handlers. The popup tests show a popup on the stack or create it under the
 * UI root, click its buttons and read callbacks, saved flags or opened URLs. Services, preferences
 * and the list of opened URLs are global state, which the fixture sets up before a test and clears
 * or restores around it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "runtime/Guid.h"
#include "server/client/notifications/NotificationImages.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/popups/GUIGenericDialogs.h"
#include "ui/popups/GenericOptionSelection.h"
#include "ui/popups/SystemPopups.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UITestSupport.h"

namespace Brask::Tezra::UI::Tests {
namespace {

using PickerAndDownloadTestsStrings = std::vector<std::string>;

// Records what the presenter does to its view and raises what the view would.
class FakeOptionView final : public IGenericOptionSelectionView {
public:
    int32_t AddSelectedOptionConfirmed(OperationHandler handler) override { return Add(confirmed, std::move(handler)); }
    // An event has a single slot, so the token is ignored. An empty slot tells a test that the
    // presenter has unsubscribed.
    void RemoveSelectedOptionConfirmed(int32_t) override { confirmed = nullptr; }
    int32_t AddCloseRequested(OperationHandler handler) override { return Add(close, std::move(handler)); }
    void RemoveCloseRequested(int32_t) override { close = nullptr; }
    int32_t AddSelectedOptionChanged(std::function<void(int32_t)> handler) override {
        return Add(changed, std::move(handler));
    }
    void RemoveSelectedOptionChanged(int32_t) override { changed = nullptr; }
    int32_t AddIsScrollingOptionsChanged(std::function<void(bool)> handler) override {
        return Add(scrolling, std::move(handler));
    }
    void RemoveIsScrollingOptionsChanged(int32_t) override { scrolling = nullptr; }
    void SetHeader(const std::string& text) override { header = text; }
    void SetOptions(const std::vector<std::string>& names) override { options = names; }
    void SetConfirmButtonEnabled(bool isEnabled) override { confirmEnabled = isEnabled; }

    template <class F>
    int32_t Add(F& slot, F handler) {
        slot = std::move(handler);
        return ++tokens;
    }
    // Empty until Initialize has run, and calling an empty one throws, so a test must initialize
    // the presenter before it raises anything.
    OperationHandler confirmed, close;
    std::function<void(int32_t)> changed;
    std::function<void(bool)> scrolling;
    std::string header;
    PickerAndDownloadTestsStrings options;
    // Unset until the presenter writes it, so comparing with false also fails when the presenter
    // never set the button.
    std::optional<bool> confirmEnabled;
    int32_t tokens = 0;
};

TEST(OptionPresenterTests, OptionZeroCountsOnlyWhenAcceptedAndScrollingDisablesConfirm) {
    // The flag says whether option 0 is a real choice or only a prompt such as "Choose". It makes
    // a difference only until another option is picked.
    for (bool defaultValid : {false, true}) {
        GenericOptionSelectionPresenter presenter("Why?", {"Choose", "Spam", "Cheating"}, defaultValid);
        FakeOptionView view;
        presenter.Initialize(view);
        EXPECT_EQ(view.header, "Why?");
        EXPECT_EQ(view.options, (PickerAndDownloadTestsStrings{"Choose", "Spam", "Cheating"}));
        EXPECT_EQ(view.confirmEnabled, defaultValid);
        view.changed(2);
        EXPECT_EQ(view.confirmEnabled, true);
        view.scrolling(true);
        EXPECT_EQ(view.confirmEnabled, false) << "while the list scrolls";
        // The button returns to what the selection allows: option 2 is still selected and valid.
        view.scrolling(false);
        EXPECT_EQ(view.confirmEnabled, true);
    }
}

TEST(OptionPresenterTests, TheResultIsTheConfirmedIndexAndAnInvalidConfirmFails) {
    // Without the third argument option 0 is not accepted, so confirming at once has to fail.
    GenericOptionSelectionPresenter presenter("Why?", {"Choose", "Spam"});
    FakeOptionView view;
    presenter.Initialize(view);
    try {
        view.confirmed();
        ADD_FAILURE() << "confirming the prompt must fail";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Can't confirm the current selected option with index 0");
    }
    // The failed confirm has not settled the result, so the same presenter can still deliver one.
    Runtime::Task<int32_t> result = presenter.GetResultAsync();
    view.changed(1);
    view.confirmed();
    // The first outcome wins: closing and terminating after a confirm must not replace or cancel
    // it.
    view.close();
    presenter.Terminate(view);
    ASSERT_TRUE(result.IsCompletedSuccessfully());
    EXPECT_EQ(result.Result(), 1) << "close and terminate after confirm keep the confirmed index";
}

TEST(OptionPresenterTests, TerminatingWithAPendingResultCancelsItAndOtherViewsAreIgnored) {
    GenericOptionSelectionPresenter presenter("Why?", {"Choose", "Spam"});
    FakeOptionView view, stranger;
    presenter.Initialize(view);
    Runtime::Task<int32_t> result = presenter.GetResultAsync();
    // Terminate acts only for the view given to Initialize. With another view the result stays
    // pending and the handlers stay in place.
    presenter.Terminate(stranger);
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_TRUE(view.confirmed != nullptr);
    presenter.Terminate(view);
    EXPECT_TRUE(result.IsCanceled()) << "the view went: nobody is left waiting";
    EXPECT_EQ(view.confirmed, nullptr);
}

class FakeNotificationImages final : public Server::IServerNotificationController {
public:
    std::shared_ptr<Server::NotificationResourceRequest> GetNotificationResourceRequest(
        const GameServer::Common::Models::Configs::Notification&) override {
        // The same request is returned for whatever notification is asked about, so a status set
        // before showing is the one the popup finds.
        return request;
    }
    // Left at its default status it counts as an image that is still pending.
    std::shared_ptr<Server::NotificationResourceRequest> request =
        std::make_shared<Server::NotificationResourceRequest>();
};

class SystemPopupTests : public UICoreTest {
protected:
    SystemPopupTests() {
        core->Initialize();
        ::ServiceLocator<UICore>::SetService(core);
        ::ServiceLocator<Server::IServerNotificationController>::SetService(images);
        stack = core->GetFullScreenPopupStack();
        // The list outlives a test, and one test compares it as a whole.
        Engine::Application::ClearOpenedURLs();
        // The seen flag is saved: into a folder of the test's own.
        std::filesystem::create_directories(m_folder);
        Engine::Application::SetPersistentDataPath(m_folder.string());
        // Drops values held in memory, so that the next access works with the new folder and not
        // with what an earlier test left.
        Engine::PlayerPrefs::Unload();
    }
    ~SystemPopupTests() override {
        // Unloaded while the path still points to the test's folder. The path is reset and the
        // folder deleted after that.
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(m_folder);
        ::ServiceLocator<UICore>::SetService(nullptr);
        ::ServiceLocator<Server::IServerNotificationController>::SetService(nullptr);
    }
    // Lets a popup that was just shown or answered become ready. The tests call it before they
    // click a button of a popup on the stack.
    void Settle() { Run(10); }
    GUIServerNotificationPopup* ShowNotification(GameServer::Common::Models::Configs::NotificationAction action) {
        auto notification = std::make_shared<GameServer::Common::Models::Configs::Notification>();
        // The id is fixed because seenKey ends with the same text. Change both together.
        notification->Id = Runtime::Guid::Parse("0b6d7c1e-0000-4000-8000-000000000001");
        notification->GoToAction = action;
        auto context = std::make_shared<GUIServerNotificationPopup::InitContext>();
        context->Notification = notification;
        return stack->Show<GUIServerNotificationPopup>(context);
    }

    // Declared before core, whose initializer uses it.
    std::shared_ptr<UICoordinator> coordinator = std::make_shared<UICoordinator>();
    std::shared_ptr<UICore> core = std::make_shared<UICore>(coordinator, nullptr);
    std::shared_ptr<FakeNotificationImages> images = std::make_shared<FakeNotificationImages>();
    // Obtained from core and not owned here, so it must not be used once core is gone.
    IFullScreenPopupStack* stack = nullptr;
    const std::string seenKey = "Server-Notification-0b6d7c1e-0000-4000-8000-000000000001";

private:
    // A new name for each fixture, so tests that run at the same time do not share saved flags.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("tezra-popups-" + Runtime::Guid::NewGuid().ToString());
};

TEST_F(SystemPopupTests, ThePickerPopupHandsItsPresenterToItsViewOnItsOwnLayer) {
    Engine::GameObject* object = Make("Picker");
    auto* view = object->AddComponent<GUIGenericOptionSelectionView>();
    auto* confirm = Make("Confirm")->AddComponent<GUI::AnimatedButton>();
    view->SetButtons(confirm, nullptr);
    auto* popup = object->AddComponent<GUIGenericOptionSelectionPopup>();
    popup->SetView(view);
    auto context = std::make_shared<GUIGenericOptionSelectionPopup::InitContext>();
    // Option 0 is accepted here, so a click on confirm without a choice gives the result 0.
    auto presenter = std::make_shared<GenericOptionSelectionPresenter>(
        "Why?", PickerAndDownloadTestsStrings{"Choose", "Spam"}, true);
    context->Presenter = presenter;
    popup->Init(context, *dynamic_cast<FullScreenPopupStack*>(stack), coordinator);
    Runtime::Task<int32_t> result = presenter->GetResultAsync();
    // The popup is initialized directly and not shown through the stack, so the test pushes its
    // layer itself for the button to take the click.
    coordinator->PushLayer(popup->GetInteractionLayer());
    confirm->PerformClick();
    ASSERT_TRUE(result.IsCompletedSuccessfully()) << "the confirm button reaches the presenter";
    EXPECT_EQ(result.Result(), 0);
}

TEST_F(SystemPopupTests, ANotificationWhoseImageIsPendingClosesAtOnceUnseen) {
    Engine::PlayerPrefs::DeleteKey(seenKey);
    // The reference reads as null once the popup is destroyed, which a plain pointer could not
    // tell after the frame below.
    Engine::Ref<GUIServerNotificationPopup> popup(ShowNotification({}));
    Run(1);
    EXPECT_EQ(popup.Get(), nullptr);
    // Closing for want of an image leaves no seen mark, in contrast to a notification whose image
    // is ready.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(seenKey));
}

TEST_F(SystemPopupTests, ANotificationWithoutGoToActionHidesTheButtonAndTheCallerReadsNone) {
    // Has to be set before showing: with the default status the popup would close itself.
    images->request->status = Server::NotificationResourceStatus::Ok;
    using Action = GameServer::Common::Models::Configs::NotificationAction;
    GUIServerNotificationPopup* plain = ShowNotification(Action::None);
    EXPECT_FALSE(plain->GoToButton()->GameObject()->ActiveSelf());
    // The mark is written when the popup is shown, not when it is closed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(seenKey), 1);
    plain->Back();
    // The caller reads the action from the popup after it has closed, so this comes before the
    // next frame is run.
    EXPECT_EQ(plain->PerformGoToAction, Action::None);
    Run(1);

    // This has the same id as the first one and is already marked as seen. Show does not look at
    // the mark, so it opens anyway.
    GUIServerNotificationPopup* shop = ShowNotification(Action::OpenShop);
    Settle();
    shop->GoToButton()->PerformClick();
    EXPECT_EQ(shop->PerformGoToAction, Action::OpenShop);
}

TEST_F(SystemPopupTests, TheForceUpdateOpensTheStoreAndStaysOpen) {
    GUIForceUpdate* popup = stack->Show<GUIForceUpdate>();
    Settle();
    popup->UpdateButton()->PerformClick();
    EXPECT_EQ(Engine::Application::OpenedURLs(), (PickerAndDownloadTestsStrings{"market://details?id=com.brask.quon"}));
    // Going to the store does not count as an answer, so the player comes back to the same popup.
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(SystemPopupTests, TheSimCardPopupReportsItsCloseOnTheRetryToo) {
    GUISimCardErrorPopup* popup = stack->Show<GUISimCardErrorPopup>();
    PickerAndDownloadTestsStrings heard;
    popup->Closed = [&heard] { heard.push_back("closed"); };
    popup->Retry = [&heard] {
        heard.push_back("retry");
        // A finished operation leaves the popup nothing to wait for.
        return std::make_shared<FinishedOperation>();
    };
    Settle();
    popup->RetryButton()->PerformClick();
    // The close is reported before the retry starts, so a Closed handler must not expect the retry
    // to have run.
    EXPECT_EQ(heard, (PickerAndDownloadTestsStrings{"closed", "retry"}));
}

TEST_F(SystemPopupTests, ThePermissionPopupReportsOneDecision) {
    // Created directly under the root and not on the stack, so the test clicks without waiting
    // first.
    auto* popup = UI::Create<AssetDownloadPermissionPopup>(core->UIRoot());
    std::vector<bool> decisions;
    popup->SetCallbackAction([&decisions](bool download) { decisions.push_back(download); });
    popup->HideCloseButton();
    EXPECT_FALSE(popup->CancelButton()->GameObject()->ActiveSelf());
    popup->ContinueButton()->PerformClick();
    // The second click must not be reported: a caller can start the download in the callback
    // without guarding against a repeat.
    popup->ContinueButton()->PerformClick();
    EXPECT_EQ(decisions, (std::vector<bool>{true}));
}

TEST_F(SystemPopupTests, TheVariantAsksFirstAndANoLeavesItOpenAndUnlocked) {
    auto* popup = UI::Create<AssetDownloadPermissionPopupAlt>(core->UIRoot());
    std::vector<bool> decisions;
    popup->SetCallbackAction([&decisions](bool download) { decisions.push_back(download); });

    popup->CancelButton()->PerformClick();
    GUIGenericYesNoPopup* question = stack->Find<GUIGenericYesNoPopup>();
    ASSERT_NE(question, nullptr);
    // The question is a popup of its own, and the permission popup locks its layer so that no
    // second answer can be given meanwhile.
    EXPECT_FALSE(popup->Coordinator()->IsInteractionAllowed(popup->Coordinator()->GlobalLayer.get()))
        << "both buttons wait for the answer";
    Settle();
    question->NoButton()->PerformClick();
    Settle();
    // "No" takes back the cancelling. It is no decision about the download, so the callback stays
    // silent and the popup is usable again.
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(popup->Coordinator()->IsInteractionAllowed(popup->Coordinator()->GlobalLayer.get()));
    EXPECT_TRUE(popup->GameObject()->ActiveSelf());

    popup->CancelButton()->PerformClick();
    // Looked up again because the first question was closed by its answer, and the old pointer
    // must not be reused.
    question = stack->Find<GUIGenericYesNoPopup>();
    ASSERT_NE(question, nullptr);
    Settle();
    question->YesButton()->PerformClick();
    Settle();
    // "Yes" confirms the cancelling, so the callback gets false, meaning no download.
    EXPECT_EQ(decisions, (std::vector<bool>{false}));
}

TEST_F(SystemPopupTests, TheProgressPopupStartsWithASliverOfBarAndNoLabel) {
    auto* popup = UI::Create<GUIAssetDownloadPopup>(core->UIRoot());
    popup->Init();
    // The test setup supplies a fake bar that records its calls, and the cast gives access to that
    // record.
    auto* bar = dynamic_cast<FakeProgressBar*>(popup->ProgressBar());
    ASSERT_NE(bar, nullptr);
    // The order matters: the bar gets its behaviour and its cap first, so the first value is
    // already set under them.
    EXPECT_EQ(bar->calls, (PickerAndDownloadTestsStrings{"stop on set", "cap", "set 0.01"}));
    EXPECT_FLOAT_EQ(popup->Label()->Alpha(), 0.0f);
    popup->SetLabel("Loading-Tip", true);
    // Long enough for both halves of the change, fading out the old text and fading in the new
    // one.
    Run(60);
    EXPECT_FLOAT_EQ(popup->Label()->Alpha(), 1.0f) << "out to nothing, then in";
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
