#include "game/screens/in_run/ReloadRoomPopup.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/ports/progression/FreeUsage.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/hud/OutOfBirdsHelpers.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

namespace {

const std::vector<int32_t>& BuiltInReloadRoomCosts() {
    static const std::vector<int32_t> costs = Configuration::TweakDataConfiguration().ReloadRoomCosts;
    return costs;
}

}  // namespace

ReloadRoomPopupPresenter::ReloadRoomPopupPresenter(IReloadRoomPopupView& view, InGameActionServices services)
    : m_view(view), m_services(std::move(services)), m_self(std::make_shared<ReloadRoomPopupPresenter*>(this)) {}

ReloadRoomPopupPresenter::~ReloadRoomPopupPresenter() {
    *m_self = nullptr;
    TearDown();
}

void ReloadRoomPopupPresenter::Open() {
    if (m_services.FreeUsage)
        m_freeUsageLabelPresenter = m_services.FreeUsage->CreateLabelPresenter(m_view.FreeUsageLabel());
    if (m_services.Tutorials) {
        m_tutorialPresenter =
            m_services.Tutorials->BuildPresenter(this, "Reload-Advisory", Tutorials::InGameAction::ReloadRoom);
    }
    Run::RunProgress* progress = m_services.CurrentRun ? m_services.CurrentRun->RunProgress() : nullptr;
    m_reloadCount = progress ? progress->TimesRoomReloaded : 0;
    m_prices = CheckedPrices(m_services.TweakData ? m_services.TweakData->ReloadRoomCosts : BuiltInReloadRoomCosts(),
                             BuiltInReloadRoomCosts(), "ReloadRoomCosts");
    UpdateCost();
    if (m_services.GemsBar) m_gemsBar = m_services.GemsBar();
    if (Profile::GUIInfoBar* bar = m_gemsBar.Get()) bar->AddDependency(this, true);
    m_toggled.Take([events = m_services.Events](bool enabled) {
        if (events) events->Send(GameStates::ReloadRoomToggledEventArgs{enabled});
    });
}

void ReloadRoomPopupPresenter::OnShown() {
    if (m_tutorialPresenter && !m_tutorialPresenter->HasShownTutorial()) m_tutorialPresenter->StartTutorial();
}

bool ReloadRoomPopupPresenter::IsFree() const {
    return m_freeUsageLabelPresenter && m_freeUsageLabelPresenter->IsFreeUsageStatusConsumable();
}

bool ReloadRoomPopupPresenter::HasSeenTutorial() const {
    return !m_tutorialPresenter || m_tutorialPresenter->HasShownTutorial();
}

void ReloadRoomPopupPresenter::UpdateCost() {
    const int32_t price = PriceForUse(m_prices, m_reloadCount);
    if (m_freeUsageLabelPresenter) {
        m_freeUsageLabelPresenter->UpdateFreeUsageStatus(Configuration::FreeUsageFeature::ReloadRoom, [self = m_self] {
            if (*self != nullptr) (*self)->UpdateCost();
        });
    }
    const bool free = IsFree();
    m_cost = free ? 0 : price;
    if (HasSeenTutorial()) {
        m_view.ShowCost(m_cost != 0, m_cost);
        m_view.ShowZeroCostIcon(!free && m_cost == 0);
    } else {
        m_view.ShowCost(false, m_cost);
        m_view.ShowZeroCostIcon(!free);
    }
}

std::shared_ptr<UI::UIOperation> ReloadRoomPopupPresenter::OnReloadPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Run::IRun* run = m_services.CurrentRun;
    std::string details =
        Runtime::Format("{0};{1}", run ? std::string(ToString(run->RunType())) : std::string(),
                        m_services.LastPlayedLevelId ? m_services.LastPlayedLevelId() : std::string());
    if (IsFree()) {
        if (auto controller = m_services.FreeUsage->Controller()) {
            controller->ConsumeFreeUsage(Configuration::FreeUsageFeature::ReloadRoom);
        }
        StartReload(operation);
    } else if (HasSeenTutorial()) {
        auto purchase = [self = m_self, details, operation] {
            if (*self != nullptr) {
                (*self)->ProceedToPurchase(details, operation);
            } else {
                operation->MarkAsFinished();
            }
        };
        if (m_services.Confirmation) {
            m_services.Confirmation->ShowConfirmation(
                operation,
                std::make_shared<
                    Code::GUI::Popup::InGameAction::ReloadRoom::ConfirmationStrategies::ReloadRoomStrategy>(),
                m_cost, purchase, true, 0);
        } else {
            purchase();
        }
    } else {
        m_tutorialPresenter->SetTutorialShown();
        StartReload(operation);
    }
    return operation;
}

void ReloadRoomPopupPresenter::ProceedToPurchase(std::string details, std::shared_ptr<UI::AsyncOperation> operation) {
    Player::PurchaseStatus status = Player::PurchaseStatus::Failed;
    if (m_services.Player) {
        status = m_services.Player->RequestGemWithdrawal(m_cost, Player::InventoryChangeType::ReloadRoom, details);
    } else {
        Engine::Debug::LogError("[GUIReloadRoomPopup] No player to pay the reload with.");
    }
    if (status != Player::PurchaseStatus::Success) {
        OpenGemShop(m_services, Shop::IAPScreenEntryPointType::ReloadRoom, std::move(operation));
        return;
    }
    RecordGemsSpent(m_services, "ReloadRoom", m_cost);
    StartReload(std::move(operation));
}

void ReloadRoomPopupPresenter::StartReload(std::shared_ptr<UI::AsyncOperation> operation) {
    Engine::Behaviour* host = m_view.RoutineHost();
    if (host == nullptr) {
        operation->MarkAsFinished();
        return;
    }
    host->StartCoroutine(Reload(std::move(operation)));
}

Engine::Routine ReloadRoomPopupPresenter::Reload(std::shared_ptr<UI::AsyncOperation> operation) {
    m_reloading = true;
    ++m_reloadCount;
    if (Run::RunProgress* progress = m_services.CurrentRun ? m_services.CurrentRun->RunProgress() : nullptr) {
        progress->IncrementTimesRoomReloaded();
    }
    if (m_tutorialPresenter && m_tutorialPresenter->IsShowingTutorial()) m_tutorialPresenter->FinishTutorial();
    SendGemsVisually(m_services);
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeDecision);
    m_toggled.Release();
    Decide(true);
    co_yield Engine::WaitForSecondsRealtime(kDelayBeforeClosing);
    m_view.CloseAfterTween();
    operation->MarkAsFinished();
}

std::shared_ptr<UI::UIOperation> ReloadRoomPopupPresenter::CancelReload() {
    if (!m_decided && !m_reloading) {
        Decide(false);
        m_view.CloseAfterTween();
        m_toggled.Release();
    }
    return std::make_shared<UI::FinishedOperation>();
}

void ReloadRoomPopupPresenter::OnClosingWithoutDecision() {
    if (m_decided) return;
    Decide(false);
    m_toggled.Release();
}

void ReloadRoomPopupPresenter::Decide(bool reload) {
    if (m_decided) return;
    m_decided = true;
    m_userDecision.Raise(reload);
}

void ReloadRoomPopupPresenter::TearDown() {
    if (Profile::GUIInfoBar* bar = m_gemsBar.Get()) bar->RemoveDependency(this, true);
    m_gemsBar = nullptr;
    if (m_tutorialPresenter && m_tutorialPresenter->IsShowingTutorial()) m_tutorialPresenter->FinishTutorial();
    OnClosingWithoutDecision();
    m_toggled.Release();
}

GUIReloadRoomPopup::GUIReloadRoomPopup() = default;
GUIReloadRoomPopup::~GUIReloadRoomPopup() = default;

void GUIReloadRoomPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    InGameActionServices services = own && own->Services ? *own->Services : InGameActionServices::FromServiceLocator();
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    m_presenter = std::make_unique<ReloadRoomPopupPresenter>(*this, services);
    m_presenter->Open();
    BindButtons();
    InitContent();
}

void GUIReloadRoomPopup::BindButtons() {
    auto layer = GetInteractionLayer();
    auto coordinator = GetUICoordinator();
    if (auto* reload = m_reloadButton.Get()) {
        reload->SetClickDelegate(
            layer, [this] { return m_presenter->OnReloadPressed(); }, coordinator);
    }
    if (auto* cancel = m_cancelButton.Get()) {
        cancel->SetClickDelegate(
            layer, [this] { return m_presenter->CancelReload(); }, coordinator);
    }
}

void GUIReloadRoomPopup::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    if (m_presenter) m_presenter->OnShown();
}

std::shared_ptr<UI::UIOperation> GUIReloadRoomPopup::BackAfterTween() {
    if (m_presenter) m_presenter->OnClosingWithoutDecision();
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void GUIReloadRoomPopup::TearDown() {
    if (m_presenter) m_presenter->TearDown();
    UI::GUIFullscreenPopup::TearDown();
}

void GUIReloadRoomPopup::InitContent() {
    Engine::Transform* parent = backgroundParent.Get();
    if (parent == nullptr) return;
    Run::IRun* run = m_presenter ? m_presenter->CurrentRun() : nullptr;
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) return;
    Run::PopupBackgroundFactory factory(run, loader);
    auto background = factory.Create();
    if (!background) {
        Engine::Debug::LogError("[GUIReloadRoomPopup] The background " + factory.PathProvider().Get() +
                                " could not be loaded.");
        return;
    }
    Engine::Templates::InstantiateText(background->Text(), factory.PathProvider().Get(), parent);
}

Runtime::EventSource<bool>& GUIReloadRoomPopup::UserDecision() {
    if (!m_presenter) throw Runtime::InvalidOperationException("The reload room popup is not initialised.");
    return m_presenter->UserDecision();
}

void GUIReloadRoomPopup::ShowCost(bool shown, int32_t cost) {
    Engine::Widgets::Label* label = m_costLabel.Get();
    if (label == nullptr) return;
    label->GameObject()->SetActive(shown);
    if (shown) label->SetText(Runtime::Format("{0}", cost));
}

void GUIReloadRoomPopup::ShowZeroCostIcon(bool shown) {
    if (Engine::GameObject* icon = m_zeroCostIcon.Get()) icon->SetActive(shown);
}

void GUIReloadRoomPopup::EnableReloadButton(bool enable) {
    if (auto* button = m_reloadButton.Get()) button->SetEnabled(enable);
}

Engine::Transform* GUIReloadRoomPopup::ReloadButtonTransform() {
    auto* button = m_reloadButton.Get();
    return button ? button->Transform() : nullptr;
}

void GUIReloadRoomEffect::Awake() {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ReloadRoomAudioEventArgs{"Start"});
    }
}

void GUIReloadRoomEffect::EndEffect() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("EndLoop");
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(ReloadRoomAudioEventArgs{"Stop"});
    }
    // Without a closing animation nothing would call back: the effect ends here.
    if (m_animator.Get() == nullptr) AnimationOutCompleted();
}

void GUIReloadRoomEffect::AnimationOutCompleted() { Engine::GameObject::Destroy(GameObject()); }

}  // namespace Brask::Tezra::RunScreens
