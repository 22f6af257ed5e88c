/*
 * Fills the popup from the level data and guards the press that starts the level. UpdateLevelData
 * is the hub: it stores the data, arms the play button, dresses the header and background, starts
 * the advisor's delayed text and fills the blocks. A play press runs through awaited checks,
 * connection first and flock power second, and calls the start callback after both let it through.
 * The advisor belongs to the UI core and is only borrowed through m_advisor; its routine hangs on
 * a cancellation source that must be cancelled before the popup goes.
 */
#include "saga/screens/GUIPreLevelPopup.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "analytics/core/FeatureType.h"
#include "bootstrap/loadingtips/LoadingTipController.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "flock/ports/social/InfoPopups.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/birds/BossStates.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "game/ports/saga/EnergyServices.h"
#include "platform/connectivity/InternetChecker.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "saga/screens/WaitOnFailHelper.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kGUIPreLevelPopupLogTag = "[PreLevelPopup] ";
constexpr const char* kAdvisorCharacter = "DarEzid";
constexpr const char* kFacebookConnectedKey = "Facebook-Connect-Success-Message";
constexpr const char* kWaitOnFailAdvisorKey = "Wait-On-Fail-Group-Advisor-Message1";
constexpr const char* kGateRequirementKey = "Gate-Level-Requirement-Label";
constexpr const char* kGateAdvisorKey = "Gate-Level-Advisor-Bird-Text1";
constexpr const char* kLoadingTipPrefix = "Loading-Tip-";
// The cards a closed gate level asks for above its minimum card level.
constexpr int32_t kGateRequiredCards = 3;

// The data keeps ownership, so the pointer must not be held past the next assignment of m_data.
Level::LevelProxy* ProxyOf(const PreLevelPopupData& data) { return data.LevelData.LevelProxy.get(); }

// A level without a proxy counts as None, which gives it the default header and no score-level
// blocks.
Run::RunType RunTypeOf(const LevelData& data) {
    return data.LevelProxy ? data.LevelProxy->Metadata().RunType : Run::RunType::None;
}

bool IsBoss(const LevelData& data) { return data.LevelProxy && data.LevelProxy->IsBossLevel(); }

bool IsHard(const LevelData& data) { return data.LevelProxy && data.LevelProxy->IsHardLevel(); }

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

// --- services ---

PreLevelPopupServices PreLevelPopupServices::Resolved() const {
    // Works on a copy and fills empty members only, so a service set by hand wins and resolving an
    // already resolved set again does no harm.
    PreLevelPopupServices s = *this;
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!s.TweakData && gameData) s.TweakData = gameData->TweakData();
    if (!s.Configuration && gameData) {
        s.Configuration = std::make_shared<Player::ConfigurationDataProvider<GUIPreLevelPopupConfiguration>>(gameData);
    }
    if (!s.FlockPower) s.FlockPower = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    if (!s.LowFlockPowerPopups) {
        s.LowFlockPowerPopups = ::ServiceLocator<BuildYourDeck::ILowFlockPowerPopupPresenterFactory>::Service();
    }
    if (!s.InternetChecker) s.InternetChecker = ::ServiceLocator<Platform::IInternetChecker>::Service();
    if (!s.FeatureAccess) s.FeatureAccess = ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::Service();
    if (!s.Energy) s.Energy = ::ServiceLocator<IEnergyProvider>::Service();
    if (!s.Localization) s.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!s.Locale) s.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!s.Cards && player) s.Cards = player;
    if (!s.Bosses) s.Bosses = ::ServiceLocator<Run::IBossStateController>::Service();
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.InfoPopups) s.InfoPopups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
    if (!s.Assets) s.Assets = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!s.UICore) s.UICore = ::ServiceLocator<UI::IUICore>::Service();
    // The core may be registered under its interface or under its own class; this second lookup
    // runs only when the first found nothing.
    if (!s.UICore) s.UICore = ::ServiceLocator<UI::UICore>::Service();
    if (!s.LoadingTip) {
        auto tips = ::ServiceLocator<LoadingTips::LoadingTipController>::Service();
        // The tip function holds the player weakly and looks it up at each call, so the function
        // alone does not keep the controller alive. Once the controller is gone the tip is empty.
        std::weak_ptr<Player::PlayerController> weakPlayer = player;
        s.LoadingTip = [tips, weakPlayer]() -> std::string {
            auto controller = weakPlayer.lock();
            auto progress = controller ? controller->GetProgress() : nullptr;
            if (!tips || !progress) return {};
            try {
                return tips->GetLocalizedLoadingTip(progress->LastLevelUnlocked());
            } catch (const Runtime::InvalidOperationException& error) {
                Engine::Debug::LogError(std::string(kGUIPreLevelPopupLogTag) +
                                        "No loading tip for the advisor: " + error.Message());
                // An empty tip makes SetAdvisorText skip its call to the advisor, so a failed tip
                // costs the text and not the popup.
                return {};
            }
        };
    }
    if (!s.Random) s.Random = [](int32_t minimum, int32_t maximum) { return Engine::Random::Range(minimum, maximum); };
    return s;
}

std::string PreLevelPopupServices::Localize(const std::string& key) const {
    return Localization ? Localization->Get(key) : key;
}

std::string PreLevelPopupServices::LocalizeFormat(const std::string& key,
                                                  const std::vector<std::string>& arguments) const {
    std::vector<Runtime::FormatArg> args(arguments.begin(), arguments.end());
    if (Localization) return Localization->Format(key, args);
    // Without localisation the bare key comes back and the arguments are dropped.
    return key;
}

// --- flock power ---

GUIPreLevelPopupFlockPowerHelper::GUIPreLevelPopupFlockPowerHelper(const LevelData& levelData,
                                                                   const PreLevelPopupServices& services) {
    // Gathers the inputs and leaves the decision to LowFlockPowerCheck. A lacking service leaves
    // its input at the struct's default, so a result comes out even when several are absent.
    BuildYourDeck::LowFlockPowerCheck::Inputs inputs;
    inputs.RunType = RunTypeOf(levelData);
    if (services.Configuration) {
        try {
            // The configuration is read whole before either field is assigned, so a throw here
            // leaves both inputs at their defaults.
            const GUIPreLevelPopupConfiguration configuration = services.Configuration->GetConfiguration();
            inputs.IsRecommendedFlockPowerEnabled = configuration.IsRecommendedFlockPowerEnabled;
            inputs.DefaultRecommendedFlockPower = configuration.DefaultRecommendedFlockPower;
        } catch (const Runtime::Exception& error) {
            Engine::Debug::LogError(std::string(kGUIPreLevelPopupLogTag) +
                                    "No pre-level popup configuration; the recommendation is off: " + error.Message());
        }
    }
    if (services.FlockPower) {
        if (auto calculator = services.FlockPower->CreateTotalFlockPowerCalculator()) {
            inputs.CurrentFlockPower = calculator->Calculate();
        }
    }
    // The level's own recommendation is asked for only after LoadDefinition has returned true;
    // otherwise that input keeps its default.
    if (levelData.LevelProxy && levelData.LevelProxy->LoadDefinition()) {
        inputs.LevelRecommendedFlockPower = levelData.LevelProxy->GetRecommendedFlockPower();
    }
    // The results are kept as plain values, a snapshot of this moment. Later changes to the cards
    // do not show in it, so callers build a new helper when they need current numbers.
    m_current = inputs.CurrentFlockPower;
    m_recommended = BuildYourDeck::LowFlockPowerCheck::RecommendedFlockPower(inputs);
    m_enabled = BuildYourDeck::LowFlockPowerCheck::IsOn(inputs);
}

// --- play button ---

GUIPreLevelPopupPlayButtonClickHandler::GUIPreLevelPopupPlayButtonClickHandler(std::optional<PreLevelPopupData> data,
                                                                               std::function<void()> startLevelPressed,
                                                                               PreLevelPopupServices services)
    : m_data(std::move(data)), m_startLevelPressed(std::move(startLevelPressed)), m_services(services.Resolved()) {}

// True means that no check stopped the start, and it is also the answer when the start callback is
// empty. The coroutine reads members after its awaits, so the handler has to live until the task
// ends; OnPlayButtonClick keeps it as a local while awaiting.
Runtime::Task<bool> GUIPreLevelPopupPlayButtonClickHandler::HandleAsync() {
    // The connection is checked only under this setting; without tweak data the check is skipped.
    if (m_services.TweakData && m_services.TweakData->UseFakeAlwaysOnlineChecks) {
        if (!m_services.InternetChecker) {
            Engine::Debug::LogError(std::string(kGUIPreLevelPopupLogTag) +
                                    "No internet checker: the level starts without the connection check.");
        } else {
            Runtime::Task<bool> connected = m_services.InternetChecker->IsConnectedAsync(CONNECTION_CHECK_TIMEOUT);
            // Without a connection the press ends here: the handler shows nothing itself and the
            // start callback is not called.
            if (!co_await connected) co_return false;
        }
    }
    // Level data is needed from here on; without it nothing starts, even with a good connection.
    if (!m_data) co_return false;
    // Computed at the press, after the connection wait, and not taken over from what the blocks
    // show, so it compares the power the player has now.
    const GUIPreLevelPopupFlockPowerHelper flockPower(m_data->LevelData, m_services);
    // The comparison is strict: with 500 recommended, a power of 500 starts at once and 499 asks
    // first.
    if (flockPower.IsRecommendedFlockPowerEnabled() &&
        flockPower.FlockPowerCurrent() < flockPower.FlockPowerRecommended()) {
        if (!m_services.LowFlockPowerPopups) {
            // A needed confirmation that cannot be shown is a failure, not a silent start;
            // OnPlayButtonClick passes the exception on after its tracking.
            throw Runtime::InvalidOperationException("No low flock power popup to confirm the level's start.");
        }
        // The local pointer keeps the presenter alive while the answer is awaited.
        std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenter> presenter =
            m_services.LowFlockPowerPopups->Create();
        presenter->SetFlockPower(flockPower.FlockPowerCurrent(), flockPower.FlockPowerRecommended());
        Runtime::Task<BuildYourDeck::LowFlockPowerPopupAnswer> answer = presenter->ShowAsync();
        // Only No stops the start; every other answer goes on to the callback.
        if (co_await answer == BuildYourDeck::LowFlockPowerPopupAnswer::No) co_return false;
    }
    if (m_startLevelPressed) m_startLevelPressed();
    co_return true;
}

// The service is taken by value so that the coroutine's frame owns a share of it until the info
// popup has closed. The caller passes it from a temporary set of services that is gone before
// then.
Runtime::Task<bool> GUIPreLevelPopupFlockPowerInfoButtonClickHandler::HandleAsync(
    std::shared_ptr<Social::IMoreInfoPopups> popups) {
    if (!popups) throw Runtime::InvalidOperationException("No info popups for the flock power info.");
    Social::MoreInfoPopupRequest request;
    request.Type = Social::InfoPopupType::FlockpowerInfo;
    request.HeaderKey = FLOCK_POWER_INFO_POPUP_HEADER_LOCALIZATION_KEY;
    Runtime::Task<void> closed = popups->ShowAsync(std::move(request));
    co_await closed;
    co_return true;
}

// --- header and background ---

void GUIPreLevelPopupHeader::SetLabelText(int32_t levelNumber, const std::string& title) {
    if (auto* label = _levelNameLabel.Get()) label->SetText(Runtime::Format("{0} - {1}", levelNumber, title));
}

// The argument order picks the overload and so the text: (12, "Boss") gives "12 - Boss", while
// ("Level", 12) gives "Level - 12". Swapped arguments still compile.
void GUIPreLevelPopupHeader::SetLabelText(const std::string& title, int32_t levelNumber) {
    if (auto* label = _levelNameLabel.Get()) label->SetText(Runtime::Format("{0} - {1}", title, levelNumber));
}

void GUIPreLevelPopupHeader::SetVisualsActive(Engine::GameObject* visuals) {
    for (Engine::GameObject* group :
         {_normalVisuals.Get(), _hardVisuals.Get(), _bossVisuals.Get(), _scoreVisuals.Get()}) {
        // At most one group stays on. Null switches all of them off, and a group not set in the
        // scene is passed over by the helper.
        SetActive(group, visuals != nullptr && group == visuals);
    }
}

// One border colour for each gate tier, read at tier - 1. The clamp in SetAsGateLevel keeps that
// index within 0 to 2, so the array and the clamp have to change together.
const Engine::Color GUIPreLevelPopupBackground::m_borderColors[3] = {
    {0.63f, 0.23f, 0.02f, 1.0f}, {0.71f, 0.79f, 0.83f, 1.0f}, {1.0f, 0.76f, 0.0f, 1.0f}};

void GUIPreLevelPopupBackground::SetKindColor(Engine::Color color) {
    // The same background serves one level after another, so the gate picture and the tinted
    // border of an earlier gate level are undone before the new colour is set.
    if (auto* gate = _gateLevelBackground.Get()) gate->GameObject()->SetActive(false);
    if (auto* border = _borderSprite.Get()) border->SetColor(Engine::Color::White());
    if (auto* background = _popupBackground.Get()) background->SetColor(color);
}

void GUIPreLevelPopupBackground::SetAsGateLevel(
    int32_t minimumCardLevel, const std::string& levelId,
    const std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>& assets) {
    // The tier picks both the texture and the border colour. A minimum card level of 5 becomes
    // tier 3 and reads m_borderColors[2]; 0 becomes tier 1.
    const int32_t tier = std::clamp(minimumCardLevel, 1, 3);
    const std::string path = Runtime::Format(GateLevelBackgroundTexturePath, tier);
    // A missing loader is handled like a texture that failed to load.
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> texture =
        assets ? assets->Load<::Brask::Frameworks::Assets::Asset>(path) : nullptr;
    if (auto* gate = _gateLevelBackground.Get()) {
        if (texture) {
            // The headless renderer draws no pixels: the widget keeps the texture's name.
            gate->SetMainTexture(std::make_shared<Engine::Texture2D>(1, 1, texture->Name()));
            gate->GameObject()->SetActive(true);
        } else {
            Engine::Debug::LogError(std::string(kGUIPreLevelPopupLogTag) + "The gate level " + levelId +
                                    " has no background: \"" + path + "\" could not be loaded.");
            // The picture is hidden on failure because the widget may still hold an earlier gate's
            // texture. The tier's border colour is applied all the same.
            gate->GameObject()->SetActive(false);
        }
    }
    if (auto* border = _borderSprite.Get()) border->SetColor(m_borderColors[tier - 1]);
    // Replaces the kind colour that SetKindColor may have left from the level before.
    if (auto* background = _popupBackground.Get()) background->SetColor(Engine::Color::White());
}

// --- blocks ---

void GUIPreLevelPopupBlockScore::SetActive(bool active) { GameObject()->SetActive(active); }

void GUIPreLevelPopupBlockScore::SetScore(int32_t score, const std::string& text) {
    if (auto* label = _runTopScoreLabel.Get()) label->SetText(text);
    // The qualifier is needed: inside this class the plain name finds the member SetActive(bool),
    // which hides the free helper. With a score of 0 the label is still written but its container
    // is off.
    Saga::SetActive(_container.Get(), score > 0);
}

void GUIPreLevelPopupBlockStars::SetActive(bool active) { GameObject()->SetActive(active); }

void GUIPreLevelPopupBlockStars::SetUnlockedStars(int32_t stars,
                                                  const std::shared_ptr<GameStates::IEventManager>& events) {
    if (auto* tween = _starsTween.Get()) tween->Play(true);
    for (size_t i = 0; i < _cardStarSprites.size(); ++i) {
        if (auto* star = _cardStarSprites[i].Get()) {
            // The index counts from 0 and the stars from 1: with 2 stars, sprites 0 and 1 get the
            // earned colour and sprite 2 the missing one.
            star->SetColor(stars >= static_cast<int32_t>(i) + 1 ? kEarnedColor : kMissingColor);
        }
    }
    // Sent at each fill, also with 0 stars and also when the block is switched off. The event goes
    // out through this block, so a template without it sends none.
    if (events) events->Send(GUIPreLevelPopUpScreenEventArgs{stars});
}

void GUIPreLevelPopupBlockFlockPower::SetActive(bool active) { GameObject()->SetActive(active); }

void GUIPreLevelPopupBlockFlockPower::SetFlockPower(int32_t current, int32_t recommended) {
    if (auto* label = _flockPowerCurrent.Get()) {
        label->SetText(std::to_string(current));
        // The same strict test as in the play handler, so while the recommendation is on, the "not
        // enough" colour shows when a press would ask for confirmation.
        label->SetColor(current < recommended ? _colorNotEnoughPower : _colorEnoughPower);
    }
    if (auto* label = _flockPowerRecommended.Get()) label->SetText(std::to_string(recommended));
}

void GUIPreLevelPopupBlockFlockPowerBadge::SetActive(bool active) { GameObject()->SetActive(active); }

void GUIPreLevelPopupBlockFlockPowerBadge::SetFlockPower(int32_t recommended) {
    if (auto* label = _flockPowerLabel.Get()) label->SetText(std::to_string(recommended));
}

void GUIPreLevelPopupBlocks::SetBlockStarsActive(bool active) {
    if (auto* block = _blockStars.Get()) block->SetActive(active);
}

void GUIPreLevelPopupBlocks::SetBlockFlockPowerActive(bool active) {
    if (auto* block = _blockFlockPower.Get()) block->SetActive(active);
}

void GUIPreLevelPopupBlocks::SetBlockFlockPowerBadgeActive(bool active) {
    if (auto* block = _blockFlockPowerBadge.Get()) block->SetActive(active);
}

void GUIPreLevelPopupBlocks::SetScore(int32_t score, const std::string& text) {
    if (auto* block = _blockScore.Get()) block->SetScore(score, text);
}

void GUIPreLevelPopupBlocks::SetUnlockedStars(int32_t stars, const std::shared_ptr<GameStates::IEventManager>& events) {
    if (auto* block = _blockStars.Get()) block->SetUnlockedStars(stars, events);
}

// Both blocks are filled whichever is shown; the badge has room for the recommended value only.
void GUIPreLevelPopupBlocks::SetFlockPower(int32_t current, int32_t recommended) {
    if (auto* block = _blockFlockPower.Get()) block->SetFlockPower(current, recommended);
    if (auto* block = _blockFlockPowerBadge.Get()) block->SetFlockPower(recommended);
}

void GUIPreLevelPopupBlocks::SetFlockPowerInfoButtonListener(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                             UI::ClickAsyncDelegate handler) {
    // Either info button gets the same handler, so the shown block does not matter. The block and
    // its button are both tested because a template may lack either.
    if (auto* block = _blockFlockPower.Get(); block && block->_infoButton.Get()) {
        block->_infoButton->SetClickAsyncDelegate(layer, handler);
    }
    if (auto* block = _blockFlockPowerBadge.Get(); block && block->_infoButton.Get()) {
        block->_infoButton->SetClickAsyncDelegate(layer, handler);
    }
}

// --- the popup ---

void GUIPreLevelPopup::Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
                            UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    // A context of another type leaves the bar references as they are, so with none set Show has
    // no bar to register with.
    if (auto* bars = dynamic_cast<InitContext*>(context.get())) {
        m_energyBar = bars->EnergyBar.Get();
        m_sagaEnergyBar = bars->SagaEnergyBar.Get();
    }
    if (auto* button = _playButton.Get()) button->SetEnabled(true, false);
    if (auto* waitOnFail = _waitOnFail.Get()) {
        waitOnFail->SetEnabled(false);
        // The subscription captures a raw this and is therefore kept in a member that OnDestroy
        // disconnects.
        m_waitOnFailChanged = waitOnFail->OnButtonStateChanged().Subscribe([this](bool) {
            // m_advisor is set before the advisor routine's delay, so a button change during that
            // delay already sets the text. After HideAdvisor it is null and the change is ignored.
            if (m_advisor.Get() != nullptr) SetAdvisorText(false);
        });
    }
    m_energyProvider = m_services.Resolved().Energy;
    if (auto* badge = _energyBadge.Get(); badge && m_energyProvider && m_energyProvider->IsSagaEnergyEnabled()) {
        badge->OnTick = [this](int32_t level) { UpdateEnergy(level); };
        // Covers data that arrived before Init; otherwise UpdateLevelData makes the first energy
        // update.
        if (m_data) UpdateEnergy(m_data->LevelData.TotalLevelNumber);
    }
}

// The first match wins: saga energy gives the saga bar, else wait-on-fail gives none, else the
// energy bar is tried. Null means that Show registers nothing.
Profile::IInfoBarView* GUIPreLevelPopup::DependentBar() const {
    if (m_energyProvider && m_energyProvider->IsSagaEnergyEnabled()) return m_sagaEnergyBar.Get();
    const PreLevelPopupServices services = m_services.Resolved();
    if (services.TweakData && services.TweakData->UseWaitOnFail) return nullptr;
    // The lives bar of this client takes no owners unless its template makes it an info bar.
    return dynamic_cast<Profile::IInfoBarView*>(m_energyBar.Get());
}

void GUIPreLevelPopup::Show(std::function<void()> onDone) {
    GUIFullscreenPopup::Show(std::move(onDone));
    if (Profile::IInfoBarView* bar = DependentBar()) {
        bar->AddDependency(GameObject(), true);
        // Remembers the bar that was really registered. Asking DependentBar again on hiding could
        // name another one if the settings had changed, and the first would keep its dependency.
        m_keptBar = bar;
    }
}

void GUIPreLevelPopup::Hide() {
    if (Profile::IInfoBarView* bar = m_keptBar.Get()) bar->RemoveDependency(GameObject(), true);
    // Clearing the reference makes the removal happen once: an OnDestroy after Hide finds no bar
    // left to release.
    m_keptBar = nullptr;
    GUIFullscreenPopup::Hide();
}

std::shared_ptr<UI::UIOperation> GUIPreLevelPopup::BackAfterTween() {
    // The advisor goes before the closing tween starts, and its pending text is cancelled with it,
    // so it cannot begin to speak while the popup is leaving.
    HideAdvisor();
    return HideAfterTween();
}

void GUIPreLevelPopup::OnDestroy() {
    // The advisor routine, the button subscription and the badge's tick all hold a raw this, so
    // they are cut before the base class takes the popup down.
    m_advisorRun.Cancel();
    m_waitOnFailChanged.Disconnect();
    if (auto* badge = _energyBadge.Get()) badge->OnTick = nullptr;
    if (Profile::IInfoBarView* bar = m_keptBar.Get()) bar->RemoveDependency(GameObject(), false);
    m_keptBar = nullptr;
    GUIPreLevelPopupBase::OnDestroy();
}

bool GUIPreLevelPopup::IsGateLevel(const PreLevelPopupServices& services) const {
    const Level::LevelProxy* proxy = m_data ? ProxyOf(*m_data) : nullptr;
    // Both the level's metadata and the setting must agree. With the setting off, or without tweak
    // data, a gate level is dressed by its ordinary kind.
    return proxy != nullptr && proxy->Metadata().IsGateLevel() && services.TweakData &&
           services.TweakData->GateLevelsEnabled;
}

void GUIPreLevelPopup::UpdateEnergy(int32_t totalLevelNumber) {
    // No energy provider counts as enough energy. Only the overlay group changes here; the play
    // button's own state is set in UpdateLevelData.
    const bool enough = !m_energyProvider || m_energyProvider->HasEnoughEnergyToEnterLevel(totalLevelNumber);
    SetActive(_disabledPlayGroup.Get(), !enough);
}

void GUIPreLevelPopup::UpdateLevelData(PreLevelPopupData data, bool justConnectedToFacebook) {
    const PreLevelPopupServices services = m_services.Resolved();
    m_energyProvider = services.Energy;
    // Stored before the rest because the energy, header, advisor and block steps below all read
    // m_data.
    m_data = std::move(data);
    if (auto* button = _playButton.Get()) {
        // The delegate holds a reference that turns null with the popup, so a click delivered
        // after its end completes without doing anything.
        Engine::Ref<GUIPreLevelPopup> self = this;
        button->SetClickAsyncDelegate(GetInteractionLayer(), [self]() -> Runtime::Task<void> {
            if (self.Get() == nullptr) return Runtime::CompletedTask();
            return self->OnPlayButtonClick();
        });
    }
    // The sign and, below, the play button go back to their open state first, because
    // SetUpWindowForGateLevel may have changed both for the level before. This has to come before
    // the header set-up, which can close the gate again.
    SetActive(_levelClosedSign.Get(), false);
    // A gate's text is for its own showing; a showing closed or refilled before its advisor spoke
    // (which clears it) must not hand it to this level.
    m_enforcedLocalizedAdvisorString.reset();
    if (auto* button = _playButton.Get()) {
        button->GameObject()->SetActive(true);
        button->SetEnabled(true, true);
    }
    const int32_t n = m_data->LevelData.TotalLevelNumber;
    if (auto* badge = _energyBadge.Get()) badge->SetLevelNumber(n);
    UpdateEnergy(n);
    SetUpHeaderAndBackground(services);

    if (auto* waitOnFail = _waitOnFail.Get()) {
        // A level without a score record counts as never completed. This block runs before
        // StartAdvisor because the advisor's text depends on the button's state.
        const bool neverCompleted = !m_data->Score || m_data->Score->TimesCompleted == 0;
        if (services.TweakData && services.TweakData->UseWaitOnFail && neverCompleted) {
            waitOnFail->SetEnabled(true);
            waitOnFail->ResetState(n);
        } else {
            waitOnFail->SetEnabled(false);
        }
    }
    // Started after the header set-up, which may have stored a gate text; the routine picks its
    // text once the delay is over.
    StartAdvisor(justConnectedToFacebook, ADVISOR_DELAY);
    // A level number of 0 or less stops here: the header and advisor are set up, but the blocks
    // stay as they were.
    if (n <= 0) return;
    UpdateBlocks(services);
}

void GUIPreLevelPopup::SetUpHeaderAndBackground(const PreLevelPopupServices& services) {
    const LevelData& level = m_data->LevelData;
    const int32_t n = level.TotalLevelNumber;
    GUIPreLevelPopupHeader* header = _popupHeader.Get();
    GUIPreLevelPopupBackground* background = _popupBackground.Get();
    // The gate test comes first, so a gate level that is also a boss or score level gets the
    // gate's look.
    if (IsGateLevel(services)) {
        SetUpWindowForGateLevel(services);
        return;
    }
    const Run::RunType runType = RunTypeOf(level);
    enum class Kind { Boss, Score, Hard, Hunt, Other };
    Kind kind = Kind::Other;
    // The order settles overlaps: a boss level that is also hard becomes Boss, and a hunt level
    // marked hard becomes Hard.
    if (IsBoss(level)) {
        kind = Kind::Boss;
    } else if (runType == Run::RunType::ScoreLevel) {
        kind = Kind::Score;
    } else if (IsHard(level)) {
        kind = Kind::Hard;
    } else if (runType == Run::RunType::HuntLevel) {
        kind = Kind::Hunt;
    }
    if (header != nullptr) {
        switch (kind) {
            case Kind::Boss:
                header->SetAsBossLevel();
                header->SetLabelText(n, services.Localize(BOSS_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY));
                break;
            case Kind::Score:
                header->SetAsScoreLevel();
                header->SetLabelText(n, services.Localize(SCORE_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY));
                break;
            case Kind::Hard:
                header->SetAsHardLevel();
                header->SetLabelText(n, services.Localize(HARD_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY));
                break;
            case Kind::Hunt:
                header->SetAsDefault();
                header->SetLabelText(n, services.Localize(HUNT_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY));
                break;
            case Kind::Other:
                // The one label with its title first.
                header->SetAsDefault();
                header->SetLabelText(services.Localize(DEFAULT_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY), n);
                break;
        }
    }
    if (background != nullptr) {
        switch (kind) {
            case Kind::Boss:
                background->SetAsBossLevel();
                break;
            case Kind::Score:
                background->SetAsScoreLevel();
                break;
            case Kind::Hard:
                background->SetAsHardLevel();
                break;
            // Hunt levels share the default background and differ from other levels only in the
            // header's label.
            case Kind::Hunt:
            case Kind::Other:
                background->SetAsDefault();
                break;
        }
    }
}

void GUIPreLevelPopup::SetUpWindowForGateLevel(const PreLevelPopupServices& services) {
    const LevelData& level = m_data->LevelData;
    // The proxy is used without a test here and below; IsGateLevel, which the caller has checked,
    // is true only with a proxy.
    const int32_t m = level.LevelProxy->Metadata().MinCardLevel;
    // Two steps: the card level is first put into the key, and the finished key is then localised
    // without arguments.
    const std::string cardLevelName = services.LocalizeFormat(Runtime::Format(CARD_LEVEL_LOCALIZATION_KEY, m), {});
    // Stays 0 without a card service, which leaves the gate closed.
    int32_t above = 0;
    if (services.Cards) {
        above = static_cast<int32_t>(GameCard::Extensions::CardListExtensions::GetAllCardsAboveLevel(
                                         services.Cards->GetCards(Cards::CardTypes::CoreBirds), m)
                                         .size());
    }
    // Two matching cards keep the gate closed and three open it. Only core bird cards are counted.
    if (above < kGateRequiredCards) {
        if (Engine::GameObject* sign = _levelClosedSign.Get()) {
            // The sign is still hidden at this point, so its label is written first and the sign
            // then appears with the right text.
            if (auto* label = sign->GetComponentInChildren<Engine::Widgets::Label>(true)) {
                label->SetText(
                    services.LocalizeFormat(kGateRequirementKey, {std::to_string(kGateRequiredCards), cardLevelName}));
            }
            sign->SetActive(true);
        }
        // A closed gate takes the whole button away, so the level cannot be started from here; the
        // next UpdateLevelData brings it back.
        if (auto* button = _playButton.Get()) button->GameObject()->SetActive(false);
    }
    // Set for open and closed gates alike. For a minimum level of 2 the arguments are the name of
    // card level 2 and "3". SetAdvisorText uses it after the delay unless a wait-on-fail or boss
    // text comes first.
    m_enforcedLocalizedAdvisorString = services.LocalizeFormat(kGateAdvisorKey, {cardLevelName, std::to_string(m + 1)});
    if (auto* header = _popupHeader.Get()) {
        header->SetAsGateLevel();
        header->SetLabelText(level.TotalLevelNumber,
                             services.LocalizeFormat(GATE_LEVEL_TITLE_LOCALIZATION_KEY, {cardLevelName}));
    }
    if (auto* background = _popupBackground.Get()) {
        background->SetAsGateLevel(m, level.LevelProxy->LevelIdentifier(), services.Assets);
    }
}

void GUIPreLevelPopup::UpdateBlocks(const PreLevelPopupServices& services) {
    const LevelData& level = m_data->LevelData;
    const int32_t score = m_data->Score ? m_data->Score->Score : 0;
    const int32_t stars = m_data->Score ? m_data->Score->Stars : 0;
    const Run::RunType runType = RunTypeOf(level);
    const GUIPreLevelPopupFlockPowerHelper flockPower(level, services);
    const bool isScoreLevel = runType == Run::RunType::ScoreLevel;
    const bool recommendation = flockPower.IsRecommendedFlockPowerEnabled();
    GUIPreLevelPopupBlocks* blocks = _blocks.Get();
    if (blocks == nullptr) return;
    // With the recommendation on, a score level without a score shows the power block alone, and
    // one with a score of 500 shows the stars and the badge. In every other case only the stars
    // show.
    blocks->SetBlockStarsActive(!isScoreLevel || !recommendation || score > 0);
    blocks->SetBlockFlockPowerActive(isScoreLevel && score < 1 && recommendation);
    blocks->SetBlockFlockPowerBadgeActive(isScoreLevel && score > 0 && recommendation);
    // Without a locale the score is written as plain digits.
    blocks->SetScore(score, services.Locale ? services.Locale->ConvertNumberToString(score) : std::to_string(score));
    blocks->SetUnlockedStars(stars, services.Events);
    blocks->SetFlockPower(flockPower.FlockPowerCurrent(), flockPower.FlockPowerRecommended());
    Engine::Ref<GUIPreLevelPopup> self = this;
    blocks->SetFlockPowerInfoButtonListener(GetInteractionLayer(), [self]() -> Runtime::Task<void> {
        if (self.Get() == nullptr) return Runtime::CompletedTask();
        return self->OnFlockPowerInfoButtonClick();
    });
}

Runtime::Task<void> GUIPreLevelPopup::OnPlayButtonClick() {
    HideAdvisor();
    const PreLevelPopupServices services = m_services.Resolved();
    // The handler gets its own copies of the data, the callback and the services, so it does not
    // depend on the popup while it waits.
    GUIPreLevelPopupPlayButtonClickHandler handler(m_data, StartLevelPressed, services);
    // Nothing of the popup is read after the checks: the press may have left the map.
    std::exception_ptr failure;
    try {
        Runtime::Task<bool> handled = handler.HandleAsync();
        co_await handled;
    } catch (...) {
        // The exception is parked so that the tracking below still runs, and is thrown on
        // afterwards.
        failure = std::current_exception();
    }
    // Reported whatever the checks answered.
    if (services.TweakData && services.TweakData->ShouldPlaySagaLevelsFromStartScreen && services.FeatureAccess) {
        services.FeatureAccess->FeatureAccessed(Analytics::FeatureType::Saga);
    }
    if (failure) std::rethrow_exception(failure);
}

Runtime::Task<void> GUIPreLevelPopup::OnFlockPowerInfoButtonClick() {
    HideAdvisor();
    Runtime::Task<bool> shown =
        GUIPreLevelPopupFlockPowerInfoButtonClickHandler::HandleAsync(m_services.Resolved().InfoPopups);
    co_await shown;
}

void GUIPreLevelPopup::HideAdvisor() {
    // Cancelled before the advisor is hidden, or a routine still in its delay would set a text
    // later. The cleared reference also stops the wait-on-fail subscription from speaking.
    m_advisorRun.Cancel();
    if (UI::GUIAdvisorCharacter* advisor = m_advisor.Get()) advisor->ManualHide(true);
    m_advisor = nullptr;
}

void GUIPreLevelPopup::StartAdvisor(bool justConnectedToFacebook, float delaySeconds) {
    m_advisorRun.Cancel();
    // A cancelled source stays cancelled, so each run needs a new one. Cancelling the old one
    // first keeps two routines from setting texts in turn.
    m_advisorRun = Runtime::CancellationTokenSource();
    Runtime::Forget(AdvisorRoutine(justConnectedToFacebook, delaySeconds, m_advisorRun.Token()));
}

Runtime::Task<void> GUIPreLevelPopup::AdvisorRoutine(bool justConnectedToFacebook, float delaySeconds,
                                                     Runtime::CancellationToken cancellation) {
    const PreLevelPopupServices services = m_services.Resolved();
    UI::GUIAdvisorCharacter* advisor = services.UICore ? services.UICore->Advisor() : nullptr;
    // An advisor still showing from elsewhere is sent off first, so an old text does not stand
    // through the delay.
    if (advisor != nullptr && advisor->IsOnScreenOrEntering()) advisor->ManualHide(true);
    m_advisor = advisor;
    Runtime::Task<> delay = Runtime::Delay(Runtime::TimeSpan::FromSeconds(delaySeconds), cancellation);
    try {
        co_await delay;
    } catch (const Runtime::OperationCanceledException&) {
        // Leaves without touching a member, because the cancellation may come from OnDestroy and
        // the popup may be gone.
        co_return;
    }
    // Cancelled on destroy, so the popup is still here.
    if (cancellation.IsCancellationRequested()) co_return;
    SetAdvisorText(justConnectedToFacebook);
    // The gate text is used for one speech. A later call, such as one from the wait-on-fail
    // button, picks from the remaining texts.
    m_enforcedLocalizedAdvisorString.reset();
}

void GUIPreLevelPopup::SetAdvisorText(bool justConnectedToFacebook) {
    UI::GUIAdvisorCharacter* advisor = m_advisor.Get();
    // Does nothing once the advisor is gone or hidden by this popup, or before any level data has
    // come.
    if (advisor == nullptr || !m_data) return;
    const PreLevelPopupServices services = m_services.Resolved();
    const Level::LevelProxy* proxy = ProxyOf(*m_data);
    const Level::BossType levelBoss = proxy ? proxy->Metadata().BossType : Level::BossType::None;
    std::string character = kAdvisorCharacter;
    Level::BossType boss = Level::BossType::None;
    if (levelBoss != Level::BossType::None && services.Bosses) {
        // The boss has to be made active first, since the two queries below answer for the active
        // boss. Without a boss controller the default character speaks and the boss texts are
        // passed over.
        services.Bosses->SetActiveBoss(levelBoss);
        character = services.Bosses->GetAdvisorPrefabIdForActiveBoss();
        boss = services.Bosses->ActiveBossType();
    }
    std::string text;
    GUIWaitOnFailButtonController* waitOnFail = _waitOnFail.Get();
    // The first match wins: waiting, boss, gate, new Facebook connection, loading tip. The
    // character was chosen separately, so on a boss level the boss's advisor also speaks the
    // waiting text.
    if (waitOnFail != nullptr && waitOnFail->Enabled() && !waitOnFail->IsAllowed()) {
        text = services.Localize(kWaitOnFailAdvisorKey);
    } else if (boss != Level::BossType::None) {
        // The key is the prefix, the boss's name and a random number, so a draw of 2 ends the key
        // in 2.
        text = services.Localize(kLoadingTipPrefix + ToString(boss) + std::to_string(services.Random(1, 4)));
    } else if (m_enforcedLocalizedAdvisorString) {
        text = *m_enforcedLocalizedAdvisorString;
    } else if (justConnectedToFacebook) {
        text = services.Localize(kFacebookConnectedKey);
    } else {
        text = services.LoadingTip ? services.LoadingTip() : std::string();
    }
    // With no text the advisor is not called at all, so it keeps whatever state it had.
    if (!text.empty()) {
        // With an infinite time the text does not run out by itself; a call such as the one in
        // HideAdvisor takes it away.
        advisor->SetText(std::move(text), std::numeric_limits<float>::infinity(), UI::GUIAdvisorCharacter::Side::Right,
                         character);
    }
}

}  // namespace Brask::Tezra::Saga
