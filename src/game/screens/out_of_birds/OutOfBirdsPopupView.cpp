/*
 * Puts the presenter's decisions on screen and turns button presses and the popup's destruction
 * back into calls the presenter hears. The popup offer creates the view, hands it to a presenter
 * and awaits that presenter's answer, while the setters here fill labels, boxes and buttons.
 * Template parts are looked up at each use and skipped when absent, so a template may leave them
 * out; only a missing frame on showing, or an unusable button template, throws. The plain continue
 * button has to be made before the select-birds one, which relabels both. The daily challenge
 * variant replaces the content and the aftermath text with its own.
 */
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/ports/saga/TreasureTroveEventRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "player/document/Wallet.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::RunScreens {

namespace {
// Used only when both buttons are up; each text gets its own button's card count as its argument.
constexpr const char* kSelectBirdsLabelKey = "OOB-Pay-For-Plus-3-Birds-Pay-Button";
constexpr const char* kRandomBirdsLabelKey = "OOB-Pay-For-Plus-3-Birds-Random-Button";

// Null is accepted, so callers can pass an unassigned template reference directly.
void OutOfBirdsPopupViewSetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
}  // namespace

// The adapter is looked up on first use and kept. Without one the raw key is shown, followed by
// the argument if there is one: "SagaEnergy-FailLevel" with "5" reads "SagaEnergy-FailLevel 5".
std::string OutOfBirdsPopupView::Localize(const std::string& key, const std::optional<std::string>& argument) {
    if (!m_localization) m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_localization) return argument ? key + " " + *argument : key;
    if (argument) return m_localization->Format(key, {Runtime::FormatArg(*argument)});
    return m_localization->Get(key);
}

// Any difficulty other than Boss or Hard leaves the template's colour and objects as they are.
void OutOfBirdsPopupView::SetDifficulty(PopupVisualDifficulty difficulty) {
    Engine::Widgets::Widget* background = m_popupBackground.Get();
    if (difficulty == PopupVisualDifficulty::Boss) {
        OutOfBirdsPopupViewSetActive(m_bossVisuals.Get(), true);
        if (background != nullptr) background->SetColor(m_bossColor);
    }
    if (difficulty == PopupVisualDifficulty::Hard) {
        OutOfBirdsPopupViewSetActive(m_hardVisuals.Get(), true);
        if (background != nullptr) background->SetColor(m_hardColor);
    }
}

// No gift hides the whole box and returns before the label is touched. Otherwise the box is
// switched on before its icon is initialised, and the plain integer reward type is cast back to
// its enum here.
void OutOfBirdsPopupView::SetLostGift(const std::optional<OutOfBirdsLostGift>& gift) {
    Engine::GameObject* box = m_giftsLost.Get();
    if (!gift) {
        OutOfBirdsPopupViewSetActive(box, false);
        return;
    }
    OutOfBirdsPopupViewSetActive(box, true);
    if (box != nullptr) {
        if (auto* giftBox = box->GetComponent<UI::GUIGiftBox>()) {
            giftBox->Init(static_cast<GameServer::Common::Models::Rewards::RewardType>(gift->RewardType));
        }
    }
    if (auto* label = m_giftsLostLabel.Get()) label->SetText(Localize(gift->LabelKey, std::nullopt));
}

void OutOfBirdsPopupView::SetAftermath(const OutOfBirdsAftermathTexts& texts) {
    if (texts.TitleKey) {
        if (auto* title = m_titleLabel.Get()) title->SetText(Localize(*texts.TitleKey, std::nullopt));
    }
    // Three cases: no key keeps the template's text, an empty key blanks the label without asking
    // the localisation, and any other key is resolved with the argument.
    if (texts.TextKey) {
        if (auto* label = m_aftermathInformationLabel.Get()) {
            label->SetText(texts.TextKey->empty() ? std::string() : Localize(*texts.TextKey, texts.Argument));
        }
    }
}

// The cost is written only when the bubble is shown; hiding it leaves the old text in place.
void OutOfBirdsPopupView::SetEnergyDeductionBubble(bool visible, int32_t energyCost) {
    OutOfBirdsPopupViewSetActive(m_energyDeductionSpeechBubble.Get(), visible);
    if (!visible) return;
    if (auto* label = m_energyDeductionMessageLabel.Get()) {
        label->SetText(Localize("SagaEnergy-FailLevel", std::to_string(energyCost)));
    }
}

void OutOfBirdsPopupView::HideExitButton() {
    if (m_popupView == nullptr) return;
    m_popupView->SetBackButtonEnabled(false);
    m_popupView->SetBackButtonActive(false);
}

void OutOfBirdsPopupView::SetLayout(const std::string& layout) {
    if (auto* switcher = m_layoutSwitcher.Get()) switcher->SetLayout(layout);
}

void OutOfBirdsPopupView::SetBottomText(const std::string& text) {
    if (auto* label = m_bottomMessage.Get()) label->SetText(text);
}

Runtime::Task<void> OutOfBirdsPopupView::ShowAsync() {
    // Unlike the other frame calls, this one cannot be skipped quietly: nothing would appear and
    // the run would go on waiting. The exception reaches whoever awaits the task, and the
    // presenter turns it into a close.
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The out-of-birds popup has no frame.");
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    co_await showing;
}

void OutOfBirdsPopupView::InitContent(bool showDefaultContent) {
    OutOfBirdsPopupViewSetActive(m_characterContainer.Get(), showDefaultContent);
}

// Builds a button from a text template. A given path provider picks the template; with null the
// factory chooses by the current run and the out-of-birds configuration. It either returns a
// usable button or throws, which is why callers dereference the result unchecked.
OutOfBirdsContinueButton* OutOfBirdsPopupView::CreateButton(std::shared_ptr<IAssetPathProvider> pathProvider) {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> text;
    if (pathProvider) {
        text = ContinueButtonFactory(std::move(pathProvider), loader).Create();
    } else {
        auto currentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
        text = ContinueButtonFactory(currentRun ? currentRun->GetCurrentRun() : nullptr, loader,
                                     GlobalOutOfBirdsConfiguration())
                   .Create();
    }
    if (!text) throw Runtime::InvalidOperationException("The continue button's template could not be loaded.");
    // Without a grid the button hangs directly under the popup's own object.
    Engine::Widgets::Grid* grid = m_buttonGrid.Get();
    Engine::GameObject* object = Engine::Templates::InstantiateText(
        text->Text(), "ContinueButton", grid ? grid->GameObject()->Transform() : GameObject()->Transform());
    auto* button = object ? object->GetComponent<OutOfBirdsContinueButton>() : nullptr;
    if (button == nullptr) throw Runtime::InvalidOperationException("The continue button's template has no button.");
    // The callback captures this popup and looks the countdown up when it runs, so it must not be
    // called after the popup is destroyed.
    button->Init(
        this, m_popupView ? m_popupView->GetInteractionLayer() : nullptr,
        [this] {
            if (auto* countdown = m_timeoutCountdown.Get()) countdown->DisableTimer();
        },
        Player::InventoryChangeType::BuyMoreCardsInRun);
    return button;
}

// The grid is laid out again after the button has its offer, so that each added button gets its
// place.
void OutOfBirdsPopupView::Show(OutOfBirdsContinueButton& button, const OutOfBirdsContinueOffer& offer) {
    button.Show(offer.Cards, offer.AdditionalChili, offer.Cost, offer.Currency, offer.BirdId, offer.SelectBirds,
                offer.PurchaseCount);
    if (auto* grid = m_buttonGrid.Get()) grid->Reposition();
}

// The button is remembered because ShowSelectBirdsButton later changes its label.
void OutOfBirdsPopupView::ShowContinueButton(const OutOfBirdsContinueOffer& offer) {
    OutOfBirdsContinueButton* button = CreateButton(nullptr);
    m_continueButton = button;
    Show(*button, offer);
}

void OutOfBirdsPopupView::ShowSelectBirdsButton(const OutOfBirdsContinueOffer& offer) {
    SetLayout("TwoButtons");
    OutOfBirdsContinueButton* button = CreateButton(std::make_shared<SelectBirdsContinueButtonPathProvider>());
    m_selectBirdsButton = button;
    Show(*button, offer);
    // Counts are read back from the buttons, so this comes after Show has given them their offers.
    // With 5 cards on this button and 3 on the other, the labels get "5" and "3". If no continue
    // button was made yet, only this one is labelled.
    button->SetLabel(Localize(kSelectBirdsLabelKey, std::to_string(button->NumberOfCardsReceived())));
    if (auto* continueButton = m_continueButton.Get()) {
        continueButton->SetLabel(
            Localize(kRandomBirdsLabelKey, std::to_string(continueButton->NumberOfCardsReceived())));
    }
}

Runtime::Task<void> OutOfBirdsPopupView::BackAfterTweenAsync() {
    // With no frame the task ends at once and nothing is closed.
    if (m_popupView == nullptr) co_return;
    Runtime::Task<void> closing = m_popupView->BackAfterTweenAsync();
    co_await closing;
}

Runtime::Task<void> OutOfBirdsPopupView::ContinueButtonPressed(int32_t cost, int32_t numberOfCards,
                                                               bool includeAdditionalChili, bool selectBirds,
                                                               OutOfBirdsCurrencyType currencyUsed) {
    // With no handler set the press is dropped and the task simply ends.
    if (!m_continueHandler) co_return;
    // The local copy lives in the coroutine's frame, so the callable survives the await even if
    // the popup is destroyed or the handler replaced while the purchase is being taken.
    ContinueHandler handler = m_continueHandler;
    Runtime::Task<void> taking = handler(cost, numberOfCards, includeAdditionalChili, selectBirds, currencyUsed);
    co_await taking;
}

void OutOfBirdsPopupView::OnShopOpened() {
    if (m_popupView != nullptr) m_popupView->SetBackButtonEnabled(false);
}

void OutOfBirdsPopupView::OnShopClosed() {
    if (m_popupView != nullptr) m_popupView->SetBackButtonEnabled(true);
}

void OutOfBirdsPopupView::OnDestroy() {
    // Raised before the base class tears down, so listeners still meet the complete view. This is
    // how the presenter learns that the popup went away without an answer.
    m_closed.Raise();
    KXBehaviour::OnDestroy();
}

// The argument is ignored: the default character stays hidden here whatever the presenter asks.
void OutOfBirdsDailyChallengePopupView::InitContent(bool) { OutOfBirdsPopupView::InitContent(false); }

// The presenter's texts are ignored. The fixed pair is set only during a run with progress and
// when the configuration uses the alternative layout; otherwise the labels stay as the template
// has them. The view's own configuration goes before the global one.
void OutOfBirdsDailyChallengePopupView::SetAftermath(const OutOfBirdsAftermathTexts&) {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    Run::IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    if (run == nullptr || run->RunProgress() == nullptr) return;
    auto configuration = m_configuration ? m_configuration : GlobalOutOfBirdsConfiguration();
    if (!configuration || !OutOfBirdsConfigurationExtension::UsesAlternativeLayout(*configuration)) return;
    OutOfBirdsAftermathTexts texts;
    texts.TitleKey = "NewOOB-LoseWarning";
    texts.TextKey = "NewOOB-Subtitle2";
    OutOfBirdsPopupView::SetAftermath(texts);
}

OutOfBirdsPopupOffer::OutOfBirdsPopupOffer(std::shared_ptr<UI::IPopupStack> popupStack)
    : m_popupStack(std::move(popupStack)) {}

// Failures while creating the view, services or presenter become a closed result, so the caller
// gets an answer instead of an exception.
Runtime::Task<OutOfBirdsResult> OutOfBirdsPopupOffer::ShowAsync(GameStates::OutOfBirdsOfferContext context) {
    std::shared_ptr<OutOfBirdsPopupPresenter> presenter;
    try {
        // A pigs' treasure trove event run costs no saga energy to lose.
        auto treasureTrove = ::ServiceLocator<Saga::IPigsTreasureTroveEventRun>::Service();
        // Overwrites whatever the caller put in the context. With no treasure trove service the
        // bubble flag is true.
        context.ShowEnergyDeductionSpeechBubble = !(treasureTrove && treasureTrove->IsEventRun());
        auto stack = m_popupStack ? m_popupStack : std::make_shared<UI::LazyPopupStackAdapter>();
        OutOfBirdsPopupView* view = stack->CreateAndInit<OutOfBirdsPopupView>();
        if (view == nullptr) throw Runtime::InvalidOperationException("No out-of-birds popup could be made.");
        OutOfBirdsPopupServices services = m_services ? m_services() : OutOfBirdsPopupServices::FromServiceLocator();
        presenter = std::make_shared<OutOfBirdsPopupPresenter>(*view, std::move(context), std::move(services));
    } catch (...) {
        std::string reason = "unknown error";
        try {
            // Rethrown only to sort the current exception by type and get its text; a type known
            // to neither handler keeps "unknown error".
            throw;
        } catch (const Runtime::Exception& error) {
            reason = error.Message();
        } catch (const std::exception& error) {
            reason = error.what();
        } catch (...) {
        }
        Engine::Debug::LogError("[OutOfBirdsPopup] The popup could not be shown: " + reason + "; the run is given up.");
        OutOfBirdsResult closed;
        closed.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
        co_return closed;
    }
    // Showing runs detached, since the caller needs the answer and not the end of the opening. The
    // local shared pointer keeps the presenter alive in this coroutine's frame until the result
    // arrives.
    Runtime::Forget(presenter->ShowAsync());
    Runtime::Task<OutOfBirdsResult> waiting = presenter->WaitForResultAsync();
    OutOfBirdsResult result = co_await waiting;
    co_return result;
}

// Has to run before the first popup is offered, because templates name these components by string
// and the offer asks for the view by its type.
void RegisterOutOfBirdsPopupSceneComponents() {
    Engine::ComponentRegistry::Register<OutOfBirdsPopupView>("OutOfBirdsPopupView");
    Engine::ComponentRegistry::Register<OutOfBirdsDailyChallengePopupView>("OutOfBirdsDailyChallengePopupView");
    Engine::ComponentRegistry::Register<TimeoutCountdown>("TimeoutCountdown");
    // Made by its type: the name must be known before the template map is read.
    (void)UI::TypeRef::Of<OutOfBirdsPopupView>();
}

}  // namespace Brask::Tezra::RunScreens
