/*
 * Drives the compliance popups (spending confirmation, gem breakdown, age check, personalised ads,
 * retry) as built from the shipped templates on a real UI core. The fixture fills the global
 * service slots, initialises the core and builds a container in which fakes stand in for consents,
 * configuration, localisation and the player's wallet. A test asks a factory, launcher or popup
 * stack from that container for a popup, steps frames until it is open, then finds it on the
 * core's full-screen stack. It then answers by a button, the back key or by destroying the object,
 * steps frames again and checks the task or operation, and as a rule that the stack is empty. The
 * fixture shares its consents, player and event manager with the services under test, so a test
 * can change them or read them back directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/PaymentServicesActViews.h"
#include "backend/tests/ComplianceFakes.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/compliance/PlayerAgePopupLauncherFactory.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/config/PlayerAgePopupConfiguration.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "client/AgeCheckWiring.h"
#include "client/CompliancePopupStack.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/CenterOnChild.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "store/billing/BillingInstallers.h"
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"
#include "shell/map_menu/RetryPopupFactory.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/CompliancePopups.h"
#include "ui/popups/GUIOfflinePopup.h"

namespace {

using namespace Brask::Tezra;
using namespace ComplianceTests;
namespace Psa = Compliance::PaymentServicesAct;

// Answers every key with the key itself, so a test can compare a label with the key it was asked
// for, whatever the wording of the shipped language tables.
class Localization final : public Frameworks::Localization::ILocalizationAdapter {
public:
    std::string Language() override { return "English"; }
    void SetLanguage(std::string) override {}
    bool LocalizationHasBeenSet() override { return true; }
    void SetLocalizationHasBeenSet(bool) override {}
    Frameworks::Localization::LocalizationDictionary& Dictionary() override { return m_dictionary; }
    void SetDictionary(Frameworks::Localization::LocalizationDictionary dictionary) override {
        m_dictionary = std::move(dictionary);
    }
    std::string Get(const std::string& key) override { return key; }
    void Set(const std::string&, std::span<const uint8_t>) override {}
    // Joins the key and the first argument with a colon: the age confirmation's key with the
    // argument 30 gives "AgeGate-Confirmation-PopUp-Message:30". An empty argument list throws
    // std::out_of_range from at(0), and further arguments are ignored.
    std::string Format(const std::string& key, const std::vector<Runtime::FormatArg>& arguments) override {
        return key + ":" + Runtime::Format("{0}", arguments.at(0));
    }
    bool LoadCsv(std::span<const uint8_t>, bool) override { return false; }

private:
    Frameworks::Localization::LocalizationDictionary m_dictionary;
};

// Holds a wallet the tests can edit and refuses every gem withdrawal, so a confirmed spend shows
// in the callback or the task's result and not in a smaller gem count.
class Transactions final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t, Player::InventoryChangeType, const std::string&) override {
        return Player::PurchaseStatus::Failed;
    }
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
};

// AssetKey is what the confirmation template's icon list is matched against, while the other two
// keys come back unchanged through the Localization fake and show up on the popup's labels.
class Strategy final : public Psa::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "ShuffleDeck"; }
    std::string ButtonTextKey() const override { return "Button"; }
    std::string DescriptionTextKey() const override { return "Description"; }
};

class FeatureConsents final : public Backend::Compliance::IFeatureConsentsConfigurationProvider {
public:
    Backend::FeatureConsentsConfiguration GetConfiguration() override { return {}; }
};

// The slider flag is read at each GetConfiguration call and picks the age popup: true for the
// slider, false for the list.
class AgePopupConfiguration final : public Backend::Compliance::IPlayerAgePopupConfigurationProvider {
public:
    Backend::PlayerAgePopupConfiguration GetConfiguration() override {
        Backend::PlayerAgePopupConfiguration configuration;
        configuration.UseSliderPopup = slider;
        return configuration;
    }
    bool slider = true;
};

// Knows the age-check consent and refreshes at once.
class Consents final : public Backend::Compliance::IConsentController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize(bool, bool, std::function<void()>, std::function<void()>) override {}
    void AcceptConsent(const std::string&, std::function<void()>, std::function<void()>) override {}
    // Builds the consent afresh on each call with three sections whose text is "agecheck " plus
    // the section id, so the popup's title reads "agecheck title" and its years label "agecheck
    // years". Any other id has no consent.
    std::optional<Vantor::Consent> TryGetConsent(const std::string& consentId) override {
        if (consentId != "agecheck") return std::nullopt;
        Vantor::Consent consent;
        consent.Id = consentId;
        for (const char* id : {"title", "body", "years"}) {
            Vantor::ConsentSection section;
            section.Id = std::string(id);
            section.Text = std::string("agecheck ") + id;
            consent.Sections.push_back(section);
        }
        return consent;
    }
    bool IsUserConsentRequired(const std::string&) override { return false; }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(Vantor::ConsentsAnswer::None);
    }
    // The task is complete when it is returned, so a caller that awaits it has nothing to wait
    // for.
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(true); }
};

// Records which of its actions the popup's buttons ran.
class AdsPresenter final : public Backend::Compliance::IPersonalisedAdsPresenter {
public:
    Runtime::Task<bool> Show(bool) override { return Runtime::FromResult(true); }
    Runtime::Task<void> Accept() override { return Record("accept"); }
    Runtime::Task<void> Decline() override { return Record("decline"); }
    // The interface returns nothing here, so the finished task from Record is dropped on purpose;
    // the action is already in the list by then.
    void ShowOptions() override { (void)Record("options"); }
    void ShowPrivacyNotice() override { (void)Record("privacy notice"); }
    Runtime::Task<void> Close() override { return Runtime::CompletedTask(); }
    void OnApplicationFocus(bool) override {}
    std::vector<std::string> ran;

private:
    // Appends before it returns a completed task, so the action is on record as soon as the
    // presenter's method has been called, and the order in the list is the order of the calls.
    Runtime::Task<void> Record(const char* action) {
        ran.emplace_back(action);
        return Runtime::CompletedTask();
    }
};

// A copy of the shipped UI templates to edit, in use from Use() until it goes.
class ShippedUICopy {
public:
    // Copies from the resource root in force at this moment, so it has to be made while the
    // shipped root is still set. The process id in the folder name keeps test processes running
    // side by side apart, but two copies alive in one process would share the folder.
    ShippedUICopy()
        : m_root(std::filesystem::temp_directory_path() / ("compliance-popups-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left; otherwise the file copy
        // below would fail on an existing file.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        const std::filesystem::path shipped = Engine::Resources::Root();
        std::filesystem::copy(shipped / "UIConfigurations.json", m_root / "UIConfigurations.json");
        std::filesystem::copy(shipped / "UI", m_root / "UI", std::filesystem::copy_options::recursive);
    }
    // The root goes back to its default and the UI is initialised again before the folder is
    // deleted, so the UI is not left pointing at files that are gone. A copy that was not put in
    // use leaves the root alone.
    ~ShippedUICopy() {
        if (m_inUse) {
            Engine::Resources::SetRoot("");
            UI::UI::Initialize();
        }
        std::filesystem::remove_all(m_root);
    }
    void Remove(const std::string& file) { std::filesystem::remove(m_root / "UI" / file); }
    // Replaces the first `from` in the template; false when it has none.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(m_root / "UI" / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is closed before it is opened again for writing below, since the same path is
        // both read and rewritten.
        in.close();
        const size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        // The temporary stream truncates the file, writes the whole text and closes at the end of
        // the statement, so the edit is on disk when the function returns.
        std::ofstream(m_root / "UI" / file) << text;
        return true;
    }
    // Call it after the edits and before the popup is made. The root is changed first so that the
    // initialisation that follows runs against the copy.
    void Use() {
        Engine::Resources::SetRoot(m_root.string());
        UI::UI::Initialize();
        m_inUse = true;
    }

private:
    std::filesystem::path m_root;
    bool m_inUse = false;
};

// The shipped templates on a real UI core, and the act's services over the compliance stack.
class CompliancePopupStackTests : public ClientCommonsTests::FrameTest {
protected:
    // The order matters: component names are registered before the UI is set up from templates,
    // and the event manager and coordinator are in their slots before the core initialises. The
    // core gets its own slot last, so nobody can look up a core that is not ready.
    CompliancePopupStackTests() {
        Bootstrap::RegisterSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        ::ServiceLocator<UI::UICoordinator>::SetService(core->Coordinator());
        core->Initialize();
        ::ServiceLocator<UI::UICore>::SetService(core);

        // Turns the act on for this player and gives its consent a single section under the notice
        // link's id; that section's URL is the one the confirmation's NoticeLink button is later
        // checked for.
        consents->psaApplicable = true;
        Vantor::ConsentSection link;
        link.Id = std::string(Psa::PaymentServiceActNoticeProvider::NOTICE_LINK);
        link.Text = "Notice";
        link.Url = "https://example.invalid/notice";
        consents->psaConsent.Id = "psa";
        consents->psaConsent.Sections = {link};
        // Ten gems are fewer than the price of 20 used by most spending tests and more than the
        // price of 5 used by one, so both sides of the "not enough" rule occur.
        player->wallet->Gems = 10;

        Runtime::DI::ContainerBuilder builder;
        builder.RegisterInstance(std::make_shared<FakeLocale>()).As<Frameworks::Localization::ILocale>();
        builder.RegisterInstance(std::make_shared<Localization>()).As<Frameworks::Localization::ILocalizationAdapter>();
        // The same object the fixture holds is registered, not a copy, so flags set by a test are
        // seen by the services and the ages they send can be read back.
        builder.RegisterInstance(consents).As<Commons::Vantor::IConsentsAdapter>();
        builder.RegisterInstance(std::make_shared<FakeConfigurationDataProvider<Psa::PaymentServiceActConfiguration>>())
            .As<Commons::Configuration::IConfigurationDataProvider<Psa::PaymentServiceActConfiguration>>();
        builder.RegisterInstance(player).As<Player::IPlayerTransactions>();
        Bootstrap::RegisterCompliancePopupStack(builder);
        BillingSystem::Wirework::PaymentServiceActInstaller().Install(builder);
        scope = builder.Build();
    }
    // The container goes first, while the services its objects may still use are in their slots.
    // The slots are global to the process, so they are emptied for the next test, including two
    // for the act's services that the constructor does not fill by hand.
    ~CompliancePopupStackTests() override {
        scope.reset();
        ::ServiceLocator<Psa::UI::ConfirmationHandlerFactory>::SetService(nullptr);
        ::ServiceLocator<Psa::PaymentServiceActFeatureChecker>::SetService(nullptr);
        ::ServiceLocator<UI::UICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }

    // The age check over the fixture's consents and popup stack, with the slider or the list.
    std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> AgeLauncher(bool slider) {
        // Everything here answers without delay, so the launch waits for the popups and the player
        // alone. The launcher shares the fixture's consents and popup stack, which is why its
        // popups appear on Stack() and its result in consents->ages.
        auto logger = std::make_shared<FakeDebugLogger>();
        auto analytics = std::make_shared<RecordingAnalytics>();
        auto gate = std::make_shared<FeatureConsents>();
        auto access = std::make_shared<Backend::Compliance::FeatureAccessController>(gate, consents, logger);
        auto popupConfiguration = std::make_shared<AgePopupConfiguration>();
        popupConfiguration->slider = slider;
        // Makes the age check due; the prepared response carries one default consent, so the
        // launcher gets a non-empty list back.
        consents->promptForAge = true;
        consents->nextResponse.ConsentsList = std::vector<Vantor::Consent>{Vantor::Consent{}};
        // The parts are filled by position, so a part added to or moved in
        // PlayerAgePopupLauncherParts has to be added or moved here as well. One analytics
        // recorder serves all three analytics roles.
        Backend::Compliance::PlayerAgePopupLauncherParts parts{
            consents,
            access,
            popupConfiguration,
            gate,
            std::make_shared<Backend::Compliance::DisabledFeaturesController>(access),
            {analytics, analytics, analytics},
            scope->Resolve<UI::Ports::IPopupStack>(),
            std::make_shared<AdvisoryBird::AdvisoryBirdPresenterAdapter>(core, std::make_shared<Localization>()),
            std::make_shared<StartScreen::RetryPopupFactory>(),
            logger,
            std::make_shared<Consents>(),
            std::make_shared<FakeLoader>()};
        return Backend::Compliance::PlayerAgePopupLauncherFactory(parts).Create();
    }
    UI::IFullScreenPopupStack& Stack() { return *core->GetFullScreenPopupStack(); }
    // Gives null when no popup of that type is on the stack. A popup that was made but not shown
    // is not on the stack, so use CountUnderRoot to find that one.
    template <class TPopup>
    TPopup* OnStack() {
        return Stack().Find<TPopup>();
    }
    // Active or not, anywhere below the UI root.
    int CountUnderRoot(const std::string& name) const {
        int count = 0;
        // A std::function rather than auto, because the lambda calls itself and so needs a name it
        // can capture. The walk counts the root too and goes into inactive children.
        std::function<void(Engine::Transform*)> walk = [&](Engine::Transform* at) {
            if (at->GameObject()->Name() == name) ++count;
            for (int32_t i = 0; i < at->ChildCount(); ++i) walk(at->GetChild(i));
        };
        walk(core->UIRoot());
        return count;
    }
    // The names of the buttons the player can see on the dialog, its button layout included.
    static std::vector<std::string> VisibleButtons(UI::CompliancePopup& popup) {
        // A popup with a container has its button layout outside its own object, so the search
        // starts at the container when there is one and at the popup itself otherwise.
        Engine::GameObject* top = popup.Container() != nullptr ? popup.Container()->GameObject() : popup.GameObject();
        std::vector<std::string> names;
        // The false leaves out inactive objects, so a button that exists but is switched off is
        // not listed.
        for (UI::GUI::Button* button : top->GetComponentsInChildren<UI::GUI::Button>(false))
            names.push_back(button->GameObject()->Name());
        // Sorted so that the expected lists do not depend on the order of children in the
        // template: "Buy" comes before "NoticeLink" wherever they sit.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string TextOf(UI::CompliancePopup& popup, const std::string& path) {
        return popup.Widget<Engine::Widgets::Label>(path, "label").Text();
    }

    // These members are made before the constructor's body uses them. The scope stays null until
    // the body builds it and, being declared last, would also be the first to go.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<FakeConsentsAdapter> consents = std::make_shared<FakeConsentsAdapter>();
    std::shared_ptr<Transactions> player = std::make_shared<Transactions>();
    std::shared_ptr<Runtime::DI::LifetimeScope> scope;
};

// The handler must finish the operation whichever way the popup ends, or the spend that waits on
// it would hang. Buying is the one answer that also runs the callback.
TEST_F(CompliancePopupStackTests, ASpendingConfirmationShowsOnTheUIStackAndEveryAnswerFinishesTheSpend) {
    enum class Answer { BuyButton, BackButton, BackKey, PopupDestroyed };
    struct Case {
        const char* name;
        Answer answer;
        bool bought;
    };
    // The cases share one fixture, so each must leave an empty stack for the next; the checks at
    // the end of the loop hold that.
    for (const Case& c :
         {Case{"buy", Answer::BuyButton, true}, Case{"back button", Answer::BackButton, false},
          Case{"back key", Answer::BackKey, false}, Case{"destroyed without a press", Answer::PopupDestroyed, false}}) {
        SCOPED_TRACE(c.name);
        auto handler = scope->Resolve<Psa::UI::ConfirmationHandlerFactory>()->Create();
        auto operation = std::make_shared<UI::AsyncOperation>();
        bool bought = false;
        // The callback finishes the operation itself, as a real purchase would. In the other three
        // cases it does not run, so a finished operation there proves that the handler ended it.
        handler->ShowConfirmation(operation, std::make_shared<Strategy>(), 20, [&bought, operation] {
            bought = true;
            operation->MarkAsFinished();
        });
        // Gives the popup time to be made and to finish opening; IsOpen below would fail while it
        // is still on its way.
        Frames(30);
        auto* popup = OnStack<UI::PsaSpendingConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(TextOf(*popup, "Price"), "20");
        EXPECT_EQ(popup->Widget<Engine::Widgets::Label>("Price", "label").Color(),
                  (Engine::Color{1.0f, 0.2f, 0.2f, 1.0f}))
            << "ten gems do not cover the price";
        EXPECT_EQ(TextOf(*popup, "Buy/Label"), "Button");
        EXPECT_EQ(TextOf(*popup, "RewardTitle"), "Description");
        EXPECT_EQ(popup->Widget<UI::GUI::UrlButton>("NoticeLink", "URL button").Url(),
                  "https://example.invalid/notice");
        // Showing the popup must not finish the operation, or the check after the answer would
        // prove nothing.
        EXPECT_FALSE(operation->HasFinished());

        switch (c.answer) {
            case Answer::BuyButton:
                popup->Widget<UI::GUI::Button>("Buy", "button").PerformClick();
                break;
            case Answer::BackButton:
                ASSERT_NE(popup->BackButton(), nullptr);
                popup->BackButton()->PerformClick();
                break;
            case Answer::BackKey:
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
                break;
            case Answer::PopupDestroyed:
                // Stands for a popup that goes without any press, for example with its scene. The
                // wait has to end as a decline here too.
                Engine::Object::Destroy(popup->GameObject());
                break;
        }
        Frames(30);
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(OnStack<UI::PsaSpendingConfirmationPopup>(), nullptr);
        EXPECT_TRUE(Stack().IsEmpty());
    }
}

// The task form of the same confirmation: its result is true for a purchase and false for a
// decline, with no callback. The price of 5 is within the ten gems.
TEST_F(CompliancePopupStackTests, TheSpendingConfirmationHasNoCloseButtonAndItsBackKeyDeclines) {
    auto handler = scope->Resolve<Psa::UI::ConfirmationHandlerFactory>()->Create();
    auto answer = handler->ShowConfirmationAsync(std::make_shared<Strategy>(), 5);
    Frames(30);
    auto* popup = OnStack<UI::PsaSpendingConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    // The previous test clicks the popup's back button object, yet it is not listed here: it
    // exists but is not shown, so the player can leave by the back key without seeing a close
    // button.
    EXPECT_EQ(VisibleButtons(*popup), (std::vector<std::string>{"Buy", "NoticeLink"}));
    EXPECT_FALSE(answer.IsCompleted());
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    Frames(30);
    // Asserted, not just expected, because the next line reads the result and a task still running
    // has none to give.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result()) << "the back key is a decline";
    EXPECT_TRUE(Stack().IsEmpty());
}

// Proves that colour and icons are read from the template and not fixed in code: the template is
// edited, and the popup must follow the edit.
TEST_F(CompliancePopupStackTests, TheSpendingConfirmationTakesItsNotEnoughColourAndItsIconsFromItsTemplate) {
    ShippedUICopy templates;
    // Replace looks for this exact text, spaces included. The assertion stops the test when the
    // shipped template no longer contains it, instead of letting it go on with an unedited file.
    ASSERT_TRUE(templates.Replace("PsaSpendingConfirmation.json", "\"m_confirmationAssets\": []",
                                  "\"m_confirmationAssets\": [{\"Key\": \"ShuffleDeck\", \"Asset\": "
                                  "\"UI/PlayerAgeRow\", \"Scale\": [2, 3, 1]}]"));
    // Changes just the first number, the red channel, so the shipped colour (1, 0.2, 0.2, 1) must
    // turn up as (0, 0.2, 0.2, 1).
    ASSERT_TRUE(templates.Replace("PsaSpendingConfirmation.json", "\"m_notEnoughPriceColor\": [\n          1,",
                                  "\"m_notEnoughPriceColor\": [\n          0,"));
    templates.Use();
    auto handler = scope->Resolve<Psa::UI::ConfirmationHandlerFactory>()->Create();
    auto answer = handler->ShowConfirmationAsync(std::make_shared<Strategy>(), 20);
    Frames(30);
    auto* popup = OnStack<UI::PsaSpendingConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Widget<Engine::Widgets::Label>("Price", "label").Color(), (Engine::Color{0.0f, 0.2f, 0.2f, 1.0f}));
    Engine::Transform& icons = popup->Child("IconParent");
    ASSERT_EQ(icons.ChildCount(), 1) << "the strategy's key has an icon";
    EXPECT_EQ(icons.GetChild(0)->LocalScale(), (Engine::Vector3{2.0f, 3.0f, 1.0f}));
    // The answer is true although ten gems do not cover 20: the confirmation reports that the
    // player pressed buy, and the price check changes no more than the label's colour.
    popup->Widget<UI::GUI::Button>("Buy", "button").PerformClick();
    Frames(30);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
}

TEST_F(CompliancePopupStackTests, TheGemBreakdownShowsTheWalletOnTheUIStackAndItsBackKeyClosesIt) {
    // The wallet's Gems is the total with the paid ones included, so the free count on the popup
    // is 120 - 20 = 100.
    player->wallet->Gems = 120;
    player->wallet->PaidGems = 20;
    auto showing = scope->Resolve<Psa::IPsaGemInfoPresenterFactory>()->Create()->Show();
    Frames(30);
    // The task ends once the popup is shown, not when it is closed, so it is complete while the
    // popup is still on the stack.
    ASSERT_TRUE(showing.IsCompleted());
    auto* popup = OnStack<UI::PsaGemInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(*popup, "Free"), "100");
    EXPECT_EQ(TextOf(*popup, "Paid"), "20");
    EXPECT_EQ(TextOf(*popup, "Total"), "120");
    // Its presenter and view are gone once shown; the popup closes itself.
    events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    Frames(30);
    EXPECT_TRUE(Stack().IsEmpty());
}

TEST_F(CompliancePopupStackTests, AViewLetGoBeforeItShowsTakesItsPopupAlongAndAnUnknownViewTypeIsRefused) {
    auto stack = scope->Resolve<UI::Ports::IPopupStack>();
    // Makes sure the container hands out the client's own stack; the checks below would say
    // nothing about it if another implementation were registered.
    ASSERT_NE(std::dynamic_pointer_cast<Bootstrap::CompliancePopupStack>(stack), nullptr);
    {
        // The view lives in this block alone. Its popup is made at once but hidden: it is found
        // under the root and is missing from the stack.
        auto view = stack->CreateAndInit<Psa::UI::PsaGemInfoView>();
        ASSERT_NE(view, nullptr);
        Frame();
        EXPECT_TRUE(Stack().IsEmpty()) << "made hidden";
        EXPECT_EQ(CountUnderRoot("PsaGemInfoPopup(Clone)"), 1);
    }
    // Destroyed objects leave the hierarchy as frames pass, so the count is taken after stepping
    // and not straight after the view is let go.
    Frames(2);
    EXPECT_EQ(CountUnderRoot("PsaGemInfoPopup(Clone)"), 0) << "a popup never shown goes with its view";

    // A view type the stack has no popup for is refused with the type's full name in the message.
    // ADD_FAILURE marks the path on which nothing was thrown.
    try {
        stack->CreateAndInit<Psa::UI::PsaGemBarBadgeView>();
        ADD_FAILURE() << "the gem bar's badge is no popup";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(),
                  "The compliance popup stack cannot make a view of type "
                  "Brask.Tezra.Compliance.PaymentServicesAct.UI.PsaGemBarBadgeView.");
    }

    ::ServiceLocator<UI::UICore>::SetService(nullptr);
    // The stack was resolved while the core was still there and fails all the same, so it looks
    // the core up when it makes a view and does not keep the one it started with.
    try {
        stack->CreateAndInit<Psa::UI::PsaGemInfoView>();
        ADD_FAILURE() << "there is no UI core";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_NE(error.Message().find("the UI core is not initialized"), std::string::npos) << error.Message();
    }
}

TEST_F(CompliancePopupStackTests, TheAgeCheckAsksWithItsSliderAndItsConfirmationOnTheUIStack) {
    auto launcher = AgeLauncher(true);
    ASSERT_TRUE(launcher->ShouldLaunchPopup());

    auto launch = launcher->LaunchAsync(true);
    Frames(30);
    auto* slider = OnStack<UI::PlayerAgeSliderPopup>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(TextOf(*slider, "Title"), "agecheck title");
    EXPECT_EQ(TextOf(*slider, "Years"), "agecheck years");
    EXPECT_TRUE(slider->BlockAndroidBackButton()) << "the age must be given";
    EXPECT_EQ(VisibleButtons(*slider), std::vector<std::string>{"Accept"}) << "nothing closes it without an age";
    auto& accept = slider->Widget<UI::GUI::Button>("Accept", "button");
    EXPECT_FALSE(accept.IsEnabled()) << "the intro sweeps the slider";
    // Setting the value by hand stands for the player's drag: 0.3 of the bar shows as age 30, and
    // Accept becomes usable.
    slider->Widget<Engine::Widgets::ProgressBar>("AgeSlider", "progress bar").SetValue(0.3f);
    EXPECT_EQ(TextOf(*slider, "AgeSlider/Age"), "30");
    EXPECT_TRUE(accept.IsEnabled());
    accept.PerformClick();
    Frames(30);

    auto* confirmation = OnStack<UI::PlayerAgeConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    // The slider's age has been passed on to the second popup, as the fake formatter puts its
    // argument after the colon.
    EXPECT_EQ(TextOf(*confirmation, "Message"), "AgeGate-Confirmation-PopUp-Message:30");
    confirmation->Widget<UI::GUI::Button>("Yes", "button").PerformClick();
    Frames(60);
    // Exactly one age is sent, and that after Yes; the slider's Accept alone leads just to the
    // confirmation.
    EXPECT_EQ(consents->ages, std::vector<int32_t>{30});
    ASSERT_TRUE(launch.IsCompleted());
    EXPECT_FALSE(launch.IsFaulted());
    EXPECT_TRUE(Stack().IsEmpty());
}

TEST_F(CompliancePopupStackTests, ThePersonalisedAdsPopupShowsItsTextsAndEachButtonRunsItsAction) {
    auto view = scope->Resolve<UI::Ports::IPopupStack>()->CreateAndInit<Backend::Compliance::PersonalisedAdsView>();
    ASSERT_NE(view, nullptr);
    // Handed to the view by address, so it has to stay alive for as long as the popup's buttons
    // can be pressed. The test wires it up itself, because the view comes straight from the stack
    // with no presenter behind it.
    AdsPresenter presenter;
    view->SetPresenter(&presenter);
    view->AddButtonListeners();
    Backend::Compliance::PersonalisedAdsViewData data;
    data.TitleText = "Ads made for you";
    data.AcceptButtonText = "Fine";
    data.PrivacyButtonText = "Privacy";
    view->SetLabelsText(data);
    auto showing = view->Show();
    Frames(30);
    ASSERT_TRUE(showing.IsCompleted());
    auto* popup = OnStack<UI::PersonalisedAdsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(*popup, "Title"), "Ads made for you");
    EXPECT_EQ(TextOf(*popup, "Accept/Label"), "Fine");
    EXPECT_EQ(TextOf(*popup, "PrivacyNotice/Label"), "Privacy");

    struct Case {
        const char* button;  // empty: the back key
        const char* action;
    };
    // The popup stays open through all five cases, since closing it is up to the presenter and the
    // fake does nothing but record; that is why one popup pointer serves the whole loop. The back
    // key counts as a decline.
    for (const Case& c : {Case{"Accept", "accept"}, Case{"Decline", "decline"}, Case{"Options", "options"},
                          Case{"PrivacyNotice", "privacy notice"}, Case{"", "decline"}}) {
        SCOPED_TRACE(c.action);
        // Emptied for each case, so the comparison below also catches a press that runs two
        // actions.
        presenter.ran.clear();
        if (*c.button != '\0') {
            popup->Widget<UI::GUI::Button>(c.button, "button").PerformClick();
        } else {
            events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
        }
        Frame();
        EXPECT_EQ(presenter.ran, std::vector<std::string>{c.action});
    }

    // As no button closed the popup, the view is asked to; its task completes once the popup has
    // closed.
    auto closing = view->BackAfterTweenAsync();
    Frames(30);
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_TRUE(Stack().IsEmpty());
}

TEST_F(CompliancePopupStackTests, TheAgeListCentresAnAgeAndAPopupDestroyedWithoutAnAnswerEndsTheLaunch) {
    // The launcher is a temporary that is dropped at the end of this statement, so the launch is
    // followed through its task alone.
    auto launch = AgeLauncher(false)->LaunchAsync(true);
    Frames(30);
    auto* list = OnStack<UI::PlayerAgeListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Child("Ages/Grid").ChildCount(), 100);
    EXPECT_EQ(VisibleButtons(*list), std::vector<std::string>{"Accept"}) << "nothing closes it without an age";
    EXPECT_EQ(TextOf(*list, "Ages/Grid/42"), "42");
    auto& accept = list->Widget<UI::GUI::Button>("Accept", "button");
    auto& centring = list->Widget<Engine::Widgets::CenterOnChild>("Ages/Grid", "centring");
    centring.Recenter();
    ASSERT_NE(centring.CenteredObject(), nullptr);
    // Accept depends on the row in the centre: age 0 is no answer and keeps it disabled. The
    // comparison holds for whichever row the list settles on, and the row's name is printed if it
    // does not.
    EXPECT_EQ(accept.IsEnabled(), centring.CenteredObject()->Name() != "0") << centring.CenteredObject()->Name();

    EXPECT_FALSE(launch.IsCompleted());
    Engine::Object::Destroy(list->GameObject());
    Frames(2);
    EXPECT_TRUE(launch.IsCompleted()) << "the launch does not wait for a popup that has gone";
    EXPECT_TRUE(Stack().IsEmpty());
    // The launch ended without an answer, so no age may have been sent for the player.
    EXPECT_TRUE(consents->ages.empty());
}

// The retry popup is the shipped offline popup without a back button. A second Create while it is
// open gives the first task, which answers true once retry closed the popup; a popup that goes
// without a retry cancels its wait instead of leaving it unanswered.
TEST_F(CompliancePopupStackTests, TheRetryPopupIsTheOfflinePopupAndAnswersOnceRetryClosedIt) {
    StartScreen::RetryPopupFactory factory;
    struct Case {
        const char* name;
        bool pressRetry;
    };
    // One factory serves both cases, so the second also shows that after an answered popup Create
    // opens a new one and does not hand back the finished task.
    for (const Case& c : {Case{"retry pressed", true}, Case{"popup destroyed", false}}) {
        SCOPED_TRACE(c.name);
        auto answer = factory.Create();
        Frames(30);
        auto* popup = OnStack<UI::GUIOfflinePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->BackButton() != nullptr && popup->BackButton()->GameObject()->ActiveInHierarchy());
        auto again = factory.Create();
        EXPECT_EQ(Stack().Count(), 1) << "one popup while it is open";
        EXPECT_FALSE(answer.IsCompleted());
        if (c.pressRetry) {
            auto retry = (*popup->ButtonLayout())["Bottom"];
            ASSERT_TRUE(retry && retry->Button != nullptr);
            retry->Button->PerformClick();
            // The second press comes while the popup is closing and must do no harm: the answer is
            // still given once.
            retry->Button->PerformClick();
            EXPECT_FALSE(answer.IsCompleted()) << "the popup closes first";
        } else {
            Engine::Object::Destroy(popup->GameObject());
        }
        Frames(30);
        ASSERT_TRUE(answer.IsCompleted());
        ASSERT_TRUE(again.IsCompleted());
        if (c.pressRetry) {
            EXPECT_TRUE(answer.Result());
            EXPECT_TRUE(again.Result());
        } else {
            // Checked by state and not by Result(), since a cancelled task has no result to read.
            // Both callers share the outcome, as both wait on the same popup.
            EXPECT_TRUE(answer.IsCanceled());
            EXPECT_TRUE(again.IsCanceled());
        }
        EXPECT_TRUE(Stack().IsEmpty());
    }
}

TEST_F(CompliancePopupStackTests, ATemplateThatCannotBeBuiltOrLacksAWidgetIsAClearErrorAndLeavesNoPopup) {
    // The shipped UI templates, the spending confirmation's missing and the breakdown's without
    // its paid label.
    ShippedUICopy templates;
    templates.Remove("PsaSpendingConfirmation.json");
    // Renames the label's object, so the template still loads but the popup finds no child 'Paid'
    // when it is bound. That is a different failure from the removed file, which stops the popup
    // from being made at all.
    ASSERT_TRUE(templates.Replace("PsaGemInfo.json", "\"name\": \"Paid\"", "\"name\": \"Unpaid\""));
    templates.Use();
    auto stack = scope->Resolve<UI::Ports::IPopupStack>();

    try {
        stack->CreateAndInit<Psa::UI::PsaGemInfoView>();
        ADD_FAILURE() << "a widget is missing";
    } catch (const Runtime::InvalidOperationException& error) {
        // The whole message is compared: it names the view, the popup and the missing child, which
        // is what somebody editing a template needs to find the mistake.
        EXPECT_EQ(error.Message(),
                  "The popup of Brask.Tezra.Compliance.PaymentServicesAct.UI.PsaGemInfoView could not be bound: "
                  "The popup PsaGemInfoPopup has no child 'Paid'.");
    }
    try {
        stack->CreateAndInit<Psa::UI::Spending::ConfirmationView>();
        ADD_FAILURE() << "the template is missing";
    } catch (const Runtime::InvalidOperationException& error) {
        // Only the front part is compared, because the rest of the message comes from whatever
        // failed while the template was loading.
        EXPECT_NE(error.Message().find("Spending.ConfirmationView could not be made from its template: "),
                  std::string::npos)
            << error.Message();
    }
    // The breakdown popup had already been made when its binding failed, so the stack must destroy
    // it; two frames let that take effect before the count.
    Frames(2);
    EXPECT_EQ(CountUnderRoot("PsaGemInfoPopup(Clone)"), 0);
    EXPECT_TRUE(Stack().IsEmpty());
}

}  // namespace
