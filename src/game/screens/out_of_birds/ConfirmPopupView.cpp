#include "game/screens/out_of_birds/ConfirmPopupView.h"

#include <exception>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Grid.h"
#include "game/deck/ports/store/GemShop.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/screens/out_of_birds/ConfirmPopupLaunchers.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::RunScreens {

namespace {

constexpr const char* kConfirmPopupViewLogTag = "[ConfirmPopupView] ";

void Activate(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

Runtime::Task<void> ShowLogged(UI::IPopupView* popupView) {
    try {
        Runtime::Task<bool> showing = popupView->ShowAsync();
        co_await showing;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kConfirmPopupViewLogTag) + "The popup could not be shown: " + error.what());
    }
}

template <class T>
T SectionOr(const std::shared_ptr<Player::IGameDataProvider>& gameData,
            std::shared_ptr<T> Player::GameMasterData::*member) {
    auto master = gameData ? gameData->GameMasterData() : nullptr;
    if (master && (*master).*member) return *((*master).*member);
    return T{};
}

}  // namespace

// --- speech bubble ---

void SpeechBubbleView::Awake() {
    SetActive(m_speechBubble, false);
    SetActive(m_brokenBulb, false);
    SetActive(m_streakBulbs, false);
    SetActive(m_grxSpot, false);
}

void SpeechBubbleView::SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    Activate(object, active);
}

void SpeechBubbleView::SetText(const std::string& text) {
    if (auto* label = m_speechBubbleText.Get()) label->SetText(text);
}

void SpeechBubbleView::SetHeartText(const std::string& text) {
    if (auto* label = m_heartLabel.Get()) label->SetText(text);
}

void SpeechBubbleView::SetStreakBulbsText(const std::string& text) {
    if (auto* label = m_streakBulbsLabel.Get()) label->SetText(text);
}

// --- reward display ---

void ConfirmRewardDisplayView::Show() { Activate(m_rewardDisplay, true); }

void ConfirmRewardDisplayView::Hide() { Activate(m_rewardDisplay, false); }

void ConfirmRewardDisplayView::ReparentCharacter() {
    Engine::GameObject* parent = m_characterParent.Get();
    Engine::GameObject* content = m_characterContent.Get();
    if (parent == nullptr || content == nullptr) return;
    UI::Widgets::Helper::ParentAndResetTransform(content->Transform(), parent->Transform());
}

void ConfirmRewardDisplayView::SetRewardScale(float scale) {
    if (Engine::GameObject* grid = m_rewardGridParent.Get()) grid->Transform()->SetLocalScale({scale, scale, scale});
}

void ConfirmRewardDisplayView::AddReward(Engine::Transform* reward) {
    Engine::GameObject* grid = m_rewardGridParent.Get();
    if (reward == nullptr || grid == nullptr) return;
    UI::Widgets::Helper::ParentAndResetTransform(reward, grid->Transform());
}

void ConfirmRewardDisplayView::ShowCharacter() { Activate(m_characterContent, true); }

// --- popup view ---

void ConfirmPopupView::Init(ButtonSources sources) {
    m_sources = std::move(sources);
    // The bundle strip shows only once its bundles are loaded.
    Activate(m_bundleHandler, false);
}

void ConfirmPopupView::Show() {
    if (m_popupView == nullptr) {
        Engine::Debug::LogError(std::string(kConfirmPopupViewLogTag) + "The popup has no frame to show.");
        return;
    }
    Runtime::Forget(ShowLogged(m_popupView));
}

void ConfirmPopupView::SetGiveUpButtonVisibility(bool visible) {
    if (UI::GUI::Button* button = m_giveUpButton.Get()) button->GameObject()->SetActive(visible);
    if (m_popupView != nullptr) m_popupView->SetBackButtonActive(!visible);
}

Runtime::Task<void> ConfirmPopupView::BackAfterTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void ConfirmPopupView::Dismiss() { Engine::Object::Destroy(GameObject()); }

void ConfirmPopupView::ShowCharacter(bool show) { Activate(m_character, show); }

void ConfirmPopupView::ShowCustomContent(Engine::GameObject* content) {
    Engine::GameObject* root = m_contentRoot.Get();
    if (content == nullptr || root == nullptr) return;
    UI::Widgets::Helper::ParentAndResetTransform(content->Transform(), root->Transform());
}

void ConfirmPopupView::SetBossLevel() { Activate(m_bossLevelSprite, true); }

void ConfirmPopupView::SetHardLevel() { Activate(m_hardLevelSprite, true); }

void ConfirmPopupView::AddCloseButtonsClickDelegate(ClickAsync onClose) {
    if (m_popupView != nullptr) m_popupView->SetBackClickAsyncDelegate(onClose);
    if (UI::GUI::Button* button = m_giveUpButton.Get()) {
        auto layer = m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
        auto coordinator = m_popupView ? m_popupView->GetUICoordinator() : nullptr;
        button->SetClickAsyncDelegate(std::move(layer), std::move(onClose), std::move(coordinator));
    }
}

void ConfirmPopupView::HideAllGiveUpStates() {
    for (GiveUpState& state : m_giveUpStates) state.SetActive(false);
    if (SpeechBubbleView* bubble = m_speechBubbleView.Get()) bubble->Hide();
    Activate(m_giveUpSpeechBubble, false);
    Activate(m_loseEnergySpeechBubble, false);
}

GiveUpState* ConfirmPopupView::GetGiveUpState(GiveUpType type) {
    for (GiveUpState& state : m_giveUpStates) {
        if (state.Type == type) return &state;
    }
    return nullptr;
}

void ConfirmPopupView::ShowGiveUpSpeechBubble(const std::string& text) {
    Engine::GameObject* bubble = m_giveUpSpeechBubble.Get();
    if (bubble == nullptr) return;
    if (auto* label = bubble->GetComponentInChildren<Engine::Widgets::Label>(true)) label->SetText(text);
    bubble->SetActive(true);
}

void ConfirmPopupView::ShowLoseEnergySpeechBubble() { Activate(m_loseEnergySpeechBubble, true); }

void ConfirmPopupView::SetLabel(const std::string& text) {
    if (auto* label = m_label.Get()) label->SetText(text);
}

void ConfirmPopupView::SetupCountDown(bool useCountdown, int32_t totalSeconds, int32_t redFromSecond,
                                      int32_t currentSecond, std::function<void()> onTimeOut) {
    TimeoutCountdown* countdown = m_timeoutCountdown.Get();
    if (countdown == nullptr) return;
    m_timeOutConnection = countdown->OnTimeOut().Subscribe(std::move(onTimeOut));
    countdown->Init(useCountdown, totalSeconds, redFromSecond, currentSecond);
}

void ConfirmPopupView::StopCountdown() {
    if (TimeoutCountdown* countdown = m_timeoutCountdown.Get()) countdown->DisableTimer();
}

OutOfBirdsContinueButton* ConfirmPopupView::InstantiateContinueButton(ClickAsync onClick,
                                                                      Player::InventoryChangeType type) {
    ContinueButtonFactory byRun(m_sources.CurrentRun, m_sources.Loader, m_sources.Configuration);
    std::shared_ptr<IAssetPathProvider> path(std::shared_ptr<void>(), &byRun.PathProvider());
    return InstantiateButton(std::move(path), std::move(onClick), type);
}

OutOfBirdsContinueButton* ConfirmPopupView::InstantiateSelectBirdsButton(ClickAsync onClick,
                                                                         Player::InventoryChangeType type) {
    return InstantiateButton(std::make_shared<SelectBirdsContinueButtonPathProvider>(), std::move(onClick), type);
}

OutOfBirdsContinueButton* ConfirmPopupView::InstantiateButton(std::shared_ptr<IAssetPathProvider> pathProvider,
                                                              ClickAsync onClick, Player::InventoryChangeType type) {
    Engine::GameObject* grid = m_buttonGrid.Get();
    if (grid == nullptr) return nullptr;
    const std::string path = pathProvider->Get();
    auto asset = ContinueButtonFactory(std::move(pathProvider), m_sources.Loader).Create();
    if (!asset) return nullptr;
    Engine::GameObject* copy = nullptr;
    try {
        copy = Engine::Templates::InstantiateText(asset->Text(), path, grid->Transform());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kConfirmPopupViewLogTag) + "The button at " + path +
                                " cannot be built: " + error.what());
        return nullptr;
    }
    auto* button = copy ? copy->GetComponent<OutOfBirdsContinueButton>() : nullptr;
    if (button == nullptr) {
        Engine::Debug::LogError(std::string(kConfirmPopupViewLogTag) + "The template at " + path +
                                " is no continue button.");
        if (copy) Engine::Object::Destroy(copy);
        return nullptr;
    }
    auto layer = m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
    auto coordinator = m_popupView ? m_popupView->GetUICoordinator() : nullptr;
    button->Init(std::move(layer), std::move(coordinator), std::move(onClick), type);
    RepositionGrid();
    return button;
}

void ConfirmPopupView::RepositionGrid() {
    Engine::GameObject* grid = m_buttonGrid.Get();
    if (auto* layout = grid ? grid->GetComponent<Engine::Widgets::Grid>() : nullptr) layout->Reposition();
}

void ConfirmPopupView::SetSubtitle(const std::string& text) {
    if (auto* label = m_subtitle.Get()) label->SetText(text);
}

void ConfirmPopupView::SetLayout(const std::string& layoutName) {
    if (auto* switcher = m_layoutSwitcher.Get()) switcher->SetLayout(layoutName);
}

void ConfirmPopupView::InitShopBundleHandler() {
    // The shop's bundle strip is not part of the client yet: the widget stays hidden.
}

ConfirmRewardDisplayView* ConfirmPopupView::RewardDisplayView() const {
    const std::string active = m_layoutSwitcher.Get() ? m_layoutSwitcher.Get()->ActiveLayout() : std::string();
    for (const ConfirmRewardLayoutEntry& entry : m_rewardLayoutReference) {
        if (entry.LayoutName == active) return entry.Display.Get();
    }
    return nullptr;
}

void ConfirmPopupView::OnDestroy() {
    m_timeOutConnection.Disconnect();
    if (auto presenter = m_presenter.lock()) presenter->OnViewDestroyed();
}

// --- factory ---

ConfirmPopupFactory::ConfirmPopupFactory(Parts parts, std::shared_ptr<IContinueCostProvider> costProvider,
                                         std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
                                         std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
                                         std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider)
    : m_parts(std::move(parts)),
      m_costProvider(std::move(costProvider)),
      m_selectBirdsCostProvider(std::move(selectBirdsCostProvider)),
      m_cardAmountProvider(std::move(cardAmountProvider)),
      m_birdIdProvider(std::move(birdIdProvider)) {
    if (!m_costProvider) throw Runtime::ArgumentNullException("costProvider");
    if (!m_cardAmountProvider) throw Runtime::ArgumentNullException("cardAmountProvider");
}

std::shared_ptr<ISpeechBubblePresenter> ConfirmPopupFactory::CreateSpeechBubblePresenter(SpeechBubbleView& view,
                                                                                         ConfirmPopupVariant variant) {
    if (variant == ConfirmPopupVariant::Saga) {
        auto master = m_parts.GameData ? m_parts.GameData->GameMasterData() : nullptr;
        return std::make_shared<SagaSpeechBubblePresenter>(view, view,
                                                           master ? master->ConfirmationPopupConfiguration : nullptr);
    }
    return std::make_shared<DefaultSpeechBubblePresenter>(view);
}

std::shared_ptr<ConfirmPopupPresenter> ConfirmPopupFactory::Create(bool /*showVideoAd*/, ConfirmPopupVariant variant) {
    auto stack = m_parts.PopupStack ? m_parts.PopupStack : std::make_shared<UI::LazyPopupStackAdapter>();
    ConfirmPopupView* view = stack->CreateAndInit<ConfirmPopupView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("No give-up confirmation popup could be made.");

    Run::IRun* run = m_parts.CurrentRun ? m_parts.CurrentRun->GetCurrentRun() : nullptr;
    const Player::InventoryChangeType changeType = GetInventoryChangeTypeForVariant(variant);
    auto outOfBirds = std::make_shared<const OutOfBirdsConfiguration>(
        SectionOr(m_parts.GameData, &Player::GameMasterData::OutOfBirdsConfiguration));
    view->Init({run, m_parts.Loader, outOfBirds});

    // A run without progress prices its first continue.
    Run::RunProgress noProgress;
    const Run::RunProgress& progress = run && run->RunProgress() ? *run->RunProgress() : noProgress;
    ConfirmPopupPresenter::Offer offer;
    offer.Cost = m_costProvider->GetCost(progress);
    if (m_selectBirdsCostProvider) offer.SelectBirdsCost = m_selectBirdsCostProvider->GetCost(progress);
    offer.PurchaseCount = progress.TimesExtraBirdsWasBought;
    offer.SelectBirdsPurchaseCount = progress.GetTimesSelectExtraBirdsWasBought();
    offer.NumberOfCardsReceived = m_cardAmountProvider->Get(progress.TimesExtraBirdsWasBought, false);
    offer.BirdId = m_birdIdProvider ? m_birdIdProvider->Get() : std::string();

    view->SetLayout(outOfBirds->PopupVersion);

    ConfirmPopupPresenter::Services services = m_parts.Presenter;
    services.Analytics = m_parts.Analytics;
    services.Purchase = std::make_shared<PurchaseHandler>(m_parts.Purchase, changeType);
    if (ConfirmRewardDisplayView* display = view->RewardDisplayView()) {
        services.RewardDisplay =
            std::make_shared<ConfirmRewardDisplayPresenter>(*display, m_parts.RewardArt, m_parts.Locale);
    } else {
        Engine::Debug::LogWarning(std::string(kConfirmPopupViewLogTag) + "No reward display for the layout " +
                                  outOfBirds->PopupVersion + ": the rewards to lose are not shown.");
    }
    if (SpeechBubbleView* bubble = view->SpeechBubble())
        services.SpeechBubble = CreateSpeechBubblePresenter(*bubble, variant);

    auto presenter = std::make_shared<ConfirmPopupPresenter>(
        *view, std::move(offer), std::move(services),
        SectionOr(m_parts.GameData, &Player::GameMasterData::DailyChallengeConfiguration),
        SectionOr(m_parts.GameData, &Player::GameMasterData::RunConfiguration), changeType, *outOfBirds);
    view->SetPresenter(presenter);
    return presenter;
}

ConfirmPopupFactory::Parts ConfirmPopupFactoryConstructor::PartsFromServiceLocator() {
    ConfirmPopupFactory::Parts parts;
    parts.GameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    parts.CurrentRun = ::ServiceLocator<Run::ICurrentRunProvider>::Service();
    parts.Purchase = PurchaseHandler::Services::FromServiceLocator();
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    parts.Analytics = std::make_shared<ConfirmationPopupAnalytics>(events, ConfirmationConfigurationOf(parts.GameData));
    parts.RewardArt = ::ServiceLocator<Rewards::UI::IRewardArtFactory>::Service();
    if (!parts.RewardArt) {
        parts.RewardArt = std::make_shared<Rewards::UI::RewardArtFactory>(
            ::ServiceLocator<Rewards::Mapping::RewardMapper>::Service());
    }
    parts.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    parts.Loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();

    ConfirmPopupPresenter::Services& presenter = parts.Presenter;
    presenter.Events = events;
    presenter.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (auto handlers = ::ServiceLocator<Compliance::PaymentServicesAct::UI::ConfirmationHandlerFactory>::Service()) {
        presenter.SpendingConfirmation = handlers->Create();
    }
    presenter.ArenaContent = std::make_shared<ArenaOutOfBirdsConfirmationContentProvider>();
    presenter.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    presenter.PurchaseHistory = ::ServiceLocator<Shop::IPurchaseHistoryService>::Service();
    presenter.SelectBirds = DefaultSelectBirdsFlow();
    return parts;
}

std::shared_ptr<ConfirmPopupFactory> ConfirmPopupFactoryConstructor::Construct(
    std::shared_ptr<IContinueCostProvider> costProvider, std::shared_ptr<IContinueCostProvider> selectBirdsCostProvider,
    std::shared_ptr<IOutOfBirdsCardAmountProvider> cardAmountProvider,
    std::shared_ptr<IOutOfBirdsBirdIdProvider> birdIdProvider) {
    return std::make_shared<ConfirmPopupFactory>(PartsFromServiceLocator(), std::move(costProvider),
                                                 std::move(selectBirdsCostProvider), std::move(cardAmountProvider),
                                                 std::move(birdIdProvider));
}

void RegisterConfirmPopupSceneComponents() {
    Engine::ComponentRegistry::Register<ConfirmPopupView>("ConfirmPopupView");
    Engine::ComponentRegistry::Register<SpeechBubbleView>("SpeechBubbleView");
    Engine::ComponentRegistry::Register<ConfirmRewardDisplayView>("ConfirmRewardDisplayView");
    // Made by its type: the name must be known before the template map is read.
    (void)UI::TypeRef::Of<ConfirmPopupView>();
}

}  // namespace Brask::Tezra::RunScreens
