#include "game/screens/in_run/ShuffleDeckPopup.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/deck/hand/Hand.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "game/screens/hud/ICardPanelHolder.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

namespace {

const std::vector<int32_t>& BuiltInShuffleCosts() {
    static const std::vector<int32_t> costs = Configuration::TweakDataConfiguration().ShuffleCosts;
    return costs;
}

}  // namespace

ShuffleDeckPopupPresenter::ShuffleDeckPopupPresenter(IShuffleDeckPopupView& view, InGameActionServices services,
                                                     ICardPanelHolder* holder, int32_t shuffleCount, Settings settings)
    : m_view(view),
      m_services(std::move(services)),
      m_cardPanelHolder(holder),
      m_settings(settings),
      m_shuffleCount(shuffleCount),
      m_self(std::make_shared<ShuffleDeckPopupPresenter*>(this)) {}

ShuffleDeckPopupPresenter::~ShuffleDeckPopupPresenter() {
    *m_self = nullptr;
    TearDown();
}

void ShuffleDeckPopupPresenter::Open() {
    if (m_services.FreeUsage)
        m_freeUsageLabelPresenter = m_services.FreeUsage->CreateLabelPresenter(m_view.FreeUsageLabel());
    if (m_services.Tutorials) {
        m_tutorialPresenter =
            m_services.Tutorials->BuildPresenter(this, "Reshuffle-Advisory", Tutorials::InGameAction::ShuffleDeck);
    }
    m_prices = CheckedPrices(m_services.TweakData ? m_services.TweakData->ShuffleCosts : BuiltInShuffleCosts(),
                             BuiltInShuffleCosts(), "ShuffleCosts");
    UpdateCost();
    if (m_services.GemsBar) m_gemsBar = m_services.GemsBar();
    if (Profile::GUIInfoBar* bar = m_gemsBar.Get()) bar->AddDependency(this, true);
    if (m_cardPanelHolder != nullptr) {
        m_cardPanelHolder->SetRenderQueueForSlots(m_settings.CardsStartRenderQueue, m_settings.StepsBetweenCards);
        m_cardPanelHolder->MoveToPanel(m_view.CardPanelParent());
    }
    m_toggled.Take([events = m_services.Events](bool enabled) {
        if (events) events->Send(GameStates::ShuffleDeckToggledEventArgs{enabled});
    });
    m_view.SetShuffleLabel(m_services.Text("Shuffle-Deck-Popup-Shuffle-Button-Text"));
}

void ShuffleDeckPopupPresenter::OnShown() {
    if (m_tutorialPresenter && !m_tutorialPresenter->HasShownTutorial()) m_tutorialPresenter->StartTutorial();
}

bool ShuffleDeckPopupPresenter::IsFree() const {
    return m_freeUsageLabelPresenter && m_freeUsageLabelPresenter->IsFreeUsageStatusConsumable();
}

bool ShuffleDeckPopupPresenter::HasSeenTutorial() const {
    return !m_tutorialPresenter || m_tutorialPresenter->HasShownTutorial();
}

void ShuffleDeckPopupPresenter::UpdateCost() {
    const int32_t price = PriceForUse(m_prices, m_shuffleCount);
    if (m_freeUsageLabelPresenter) {
        m_freeUsageLabelPresenter->UpdateFreeUsageStatus(Configuration::FreeUsageFeature::ShuffleDeck, [self = m_self] {
            if (*self != nullptr) (*self)->UpdateCost();
        });
    }
    const bool free = IsFree();
    m_cost = free ? 0 : price;
    const bool seen = HasSeenTutorial();
    m_view.ShowCost(seen && m_cost != 0, m_cost);
    m_view.ShowZeroCostIcon(!free && (!seen || m_cost == 0));
}

std::shared_ptr<UI::UIOperation> ShuffleDeckPopupPresenter::OnShufflePressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (IsFree()) {
        if (auto controller = m_services.FreeUsage->Controller()) {
            controller->ConsumeFreeUsage(Configuration::FreeUsageFeature::ShuffleDeck);
        }
        StartShuffle(operation, 0);
    } else if (HasSeenTutorial()) {
        auto spend = [self = m_self, operation] {
            if (*self != nullptr) {
                (*self)->SpendGems(operation);
            } else {
                operation->MarkAsFinished();
            }
        };
        if (m_services.Confirmation) {
            m_services.Confirmation->ShowConfirmation(
                operation,
                std::make_shared<
                    Code::GUI::Popup::InGameAction::ShuffleDeck::ConfirmationStrategies::ShuffleDeckStrategy>(),
                m_cost, spend, true, 0);
        } else {
            spend();
        }
    } else {
        m_tutorialPresenter->SetTutorialShown();
        StartShuffle(operation, 0);
    }
    return operation;
}

void ShuffleDeckPopupPresenter::SpendGems(std::shared_ptr<UI::AsyncOperation> operation) {
    Player::PurchaseStatus status = Player::PurchaseStatus::Failed;
    if (m_services.Player) {
        status = m_services.Player->RequestGemWithdrawal(m_cost, Player::InventoryChangeType::CardSwap, "");
    } else {
        Engine::Debug::LogError("[GUIShuffleDeck] No player to pay the shuffle with.");
    }
    if (status != Player::PurchaseStatus::Success) {
        OpenGemShop(m_services, Shop::IAPScreenEntryPointType::ShuffleDeck, std::move(operation));
        return;
    }
    RecordGemsSpent(m_services, "CardSwap", m_cost);
    StartShuffle(std::move(operation), m_cost);
}

void ShuffleDeckPopupPresenter::StartShuffle(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) {
    Engine::Behaviour* host = m_view.RoutineHost();
    if (host == nullptr) {
        operation->MarkAsFinished();
        return;
    }
    host->StartCoroutine(Shuffle(std::move(operation), gemsPaid));
}

Engine::Routine ShuffleDeckPopupPresenter::Shuffle(std::shared_ptr<UI::AsyncOperation> operation, int32_t gemsPaid) {
    m_shuffling = true;
    if (m_freeUsageLabelPresenter) m_freeUsageLabelPresenter->ForceHideLabel();
    ++m_shuffleCount;
    Run::IRun* run = m_services.CurrentRun;
    if (Run::RunProgress* progress = run ? run->RunProgress() : nullptr) progress->IncrementTimesShuffledDeck();
    m_view.EnableBackButton(false);
    m_view.EnableShuffleButton(false);
    if (m_services.Events) m_services.Events->Send(ShuffleDeckEventArgs{gemsPaid});
    SendGemsVisually(m_services);
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->PlayShuffleAnimation();
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeMulligan);
    if (Run::Hand* hand = m_cardPanelHolder ? m_cardPanelHolder->Hand() : nullptr)
        hand->Mulligan(kMulliganDrawingPause);
    Cardgame::ICardDealer* dealer = run ? run->CardDealer() : nullptr;
    if (m_cardPanelHolder != nullptr && dealer != nullptr) m_cardPanelHolder->FakeCardCount(dealer->CountCardsToDraw());
    co_yield Engine::WaitForSecondsRealtime(m_settings.DelayBetweenShuffles);
    if (m_tutorialPresenter && m_tutorialPresenter->IsShowingTutorial()) m_tutorialPresenter->FinishTutorial();
    m_view.SetShuffleLabel(m_services.Text("Shuffle-Deck-Popup-Shuffle-Button-Text2"));
    m_view.EnableBackButton(true);
    m_view.EnableShuffleButton(true);
    m_shuffling = false;
    UpdateCost();
    operation->MarkAsFinished();
}

void ShuffleDeckPopupPresenter::OnClosing() {
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->MoveBack();
}

void ShuffleDeckPopupPresenter::TearDown() {
    if (m_tornDown) return;
    m_tornDown = true;
    if (Profile::GUIInfoBar* bar = m_gemsBar.Get()) bar->RemoveDependency(this, true);
    m_gemsBar = nullptr;
    if (m_cardPanelHolder != nullptr) m_cardPanelHolder->ResetRenderQueueForSlots();
    if (m_tutorialPresenter && m_tutorialPresenter->IsShowingTutorial()) m_tutorialPresenter->FinishTutorial();
    m_toggled.Release();
}

GUIShuffleDeck::GUIShuffleDeck() = default;
GUIShuffleDeck::~GUIShuffleDeck() = default;

void GUIShuffleDeck::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    InGameActionServices services = own && own->Services ? *own->Services : InGameActionServices::FromServiceLocator();
    ICardPanelHolder* holder = own ? own->CardPanelHolder : nullptr;
    const int32_t count = own ? own->ShuffleCount : 0;
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_presenter = std::make_unique<ShuffleDeckPopupPresenter>(
        *this, services, holder, count,
        ShuffleDeckPopupPresenter::Settings{m_cardsStartRenderQueue, m_stepsBetweenCards, m_delayBetweenShuffles});
    if (auto* shuffle = m_shuffleButton.Get()) {
        shuffle->SetClickDelegate(
            GetInteractionLayer(), [this] { return m_presenter->OnShufflePressed(); }, GetUICoordinator());
    }
    m_presenter->Open();
}

void GUIShuffleDeck::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    if (m_presenter) m_presenter->OnShown();
}

std::shared_ptr<UI::UIOperation> GUIShuffleDeck::BackAfterTween() {
    if (m_presenter) m_presenter->OnClosing();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIShuffleDeck::TearDown() {
    UI::GUIFullscreenPopup::TearDown();
    if (m_presenter) m_presenter->TearDown();
}

void GUIShuffleDeck::ShowCost(bool shown, int32_t cost) {
    Engine::Widgets::Label* label = m_costLabel.Get();
    if (label == nullptr) return;
    label->GameObject()->SetActive(shown);
    if (shown) label->SetText(Runtime::Format("{0}", cost));
}

void GUIShuffleDeck::ShowZeroCostIcon(bool shown) {
    if (Engine::GameObject* icon = m_zeroCostIcon.Get()) icon->SetActive(shown);
}

void GUIShuffleDeck::EnableShuffleButton(bool enable) {
    if (auto* button = m_shuffleButton.Get()) button->SetEnabled(enable);
}

void GUIShuffleDeck::EnableBackButton(bool enable) {
    if (auto* button = BackButton()) button->SetEnabled(enable);
}

void GUIShuffleDeck::SetShuffleLabel(const std::string& text) {
    if (auto* label = m_shuffleLabel.Get()) label->SetText(text);
}

Engine::Transform* GUIShuffleDeck::ShuffleButtonTransform() {
    auto* button = m_shuffleButton.Get();
    return button ? button->Transform() : nullptr;
}

}  // namespace Brask::Tezra::RunScreens
