#pragma once
// The pre-level popup: the full-screen popup the saga map shows before a level, with the level's
// number and kind, the stars and best score earned, a score level's flock power against its
// recommendation, an advisor tip, the saga-energy badge and the play button. The UI core creates
// it hidden at each start-up of the map and it is reopened for every level: Show, then
// UpdateLevelData; the play press runs the checks of GUIPreLevelPopupPlayButtonClickHandler and
// then StartLevelPressed. The press never closes the popup; the run's loading screen follows.
//
// Also the pieces the level lobby reuses: the popup data, the play-button handler, the
// flock-power values and the score and stars blocks.
//
// Services the popup does not get from its owner are the service locator's, read at each use;
// without one a step does what the missing service implies (no advisor, the bare key as text, no
// energy check, no recommendation) and a step that cannot do its job logs why.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/Texture.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/saga/config/GUIPreLevelPopupConfiguration.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/screens/EnergyBadge.h"
#include "saga/screens/GUIWaitOnFailButtonController.h"
#include "ui/core/Button.h"
#include "ui/ports/saga/PreLevelPopup.h"

namespace Engine {
class GameObject;
}
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class ILocale;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::BuildYourDeck {
class ILowFlockPowerPopupPresenterFactory;
}
namespace Brask::Tezra::Platform {
class IInternetChecker;
}
namespace Brask::Tezra::Analytics {
class IFeatureAccessTrackingService;
}
namespace Brask::Tezra::Social {
class IMoreInfoPopups;
}
namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Run {
class IBossStateController;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class IUICore;
class GUIAdvisorCharacter;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class IEnergyProvider;

// The name the template gives the popup's play button.
inline constexpr const char* kPreLevelPopupPlayButtonName = "PreLevelPopupPlayButton";

// The level a screen before a level shows, and the player's saved score of it (none for a level
// never played). Built by the opener for each showing; the screens only read it.
struct PreLevelPopupData {
    Saga::LevelData LevelData;
    std::optional<Player::LevelScore> Score;

    // Completions and failures of the score; 0 without one.
    int32_t RetryCount() const { return Score ? Score->TimesCompleted + Score->TimesFailed : 0; }
};

// Sent on the event manager each time a stars block is filled; the audio plays the stars' sound.
struct GUIPreLevelPopUpScreenEventArgs {
    int32_t StarCount = 0;
};

// What the popup and its handlers use besides their data. Null members are the service
// locator's, read at each use (see Resolved).
struct PreLevelPopupServices {
    std::shared_ptr<Configuration::TweakDataConfiguration> TweakData;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<GUIPreLevelPopupConfiguration>> Configuration;
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
    std::shared_ptr<BuildYourDeck::ILowFlockPowerPopupPresenterFactory> LowFlockPowerPopups;
    std::shared_ptr<Platform::IInternetChecker> InternetChecker;
    std::shared_ptr<Analytics::IFeatureAccessTrackingService> FeatureAccess;
    std::shared_ptr<IEnergyProvider> Energy;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Frameworks::Localization::ILocale> Locale;
    std::shared_ptr<Cards::IGameCardRepository> Cards;
    std::shared_ptr<Run::IBossStateController> Bosses;
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<Social::IMoreInfoPopups> InfoPopups;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> Assets;
    std::shared_ptr<UI::IUICore> UICore;
    // The localised loading tip for the player's progress.
    std::function<std::string()> LoadingTip;
    // A whole number in [minimum, maximumExclusive).
    std::function<int32_t(int32_t minimum, int32_t maximumExclusive)> Random;

    // These members, with the null ones filled from the service locator where it has them.
    PreLevelPopupServices Resolved() const;
    // The key's text, or the key itself without localisation.
    std::string Localize(const std::string& key) const;
    std::string LocalizeFormat(const std::string& key, const std::vector<std::string>& arguments) const;
};

// A score level's flock power against its recommendation, computed once from the level's data.
class GUIPreLevelPopupFlockPowerHelper {
public:
    // Loads the level's definition for its recommendation. Without a calculator the current flock
    // power is 0; without the configuration the recommendation is off.
    GUIPreLevelPopupFlockPowerHelper(const LevelData& levelData, const PreLevelPopupServices& services);

    bool IsRecommendedFlockPowerEnabled() const noexcept { return m_enabled; }
    int32_t FlockPowerCurrent() const noexcept { return m_current; }
    int32_t FlockPowerRecommended() const noexcept { return m_recommended; }

private:
    bool m_enabled = false;
    int32_t m_current = 0;
    int32_t m_recommended = 0;
};

// The checks between a play press and the start, in order: the connection (only with the tuning's
// fake always-online checks), the presence of data, and a score level's recommended flock power
// (the low-flock-power popup, where No stops). Saga energy is not checked.
class GUIPreLevelPopupPlayButtonClickHandler {
public:
    static constexpr float CONNECTION_CHECK_TIMEOUT = 3.0f;

    GUIPreLevelPopupPlayButtonClickHandler(std::optional<PreLevelPopupData> data,
                                           std::function<void()> startLevelPressed,
                                           PreLevelPopupServices services = {});
    // True when the start action ran.
    Runtime::Task<bool> HandleAsync();

    static bool CheckIfUserCanPlayLevel(int32_t) { return true; }
    static bool IsPlayerOutOfEnergy(int32_t) { return false; }

private:
    std::optional<PreLevelPopupData> m_data;
    std::function<void()> m_startLevelPressed;
    PreLevelPopupServices m_services;
};

// Shows the flock-power info popup; true once it has closed.
class GUIPreLevelPopupFlockPowerInfoButtonClickHandler {
public:
    static constexpr const char* FLOCK_POWER_INFO_POPUP_HEADER_LOCALIZATION_KEY = "Flock-Power-Info-Header";
    // Faults (InvalidOperationException) without the info popups.
    static Runtime::Task<bool> HandleAsync(std::shared_ptr<Social::IMoreInfoPopups> popups);
};

class GUIPreLevelPopupHeader : public KXBehaviour {
public:
    // "{0} - {1}": the number first, or with the title first.
    void SetLabelText(int32_t levelNumber, const std::string& title);
    void SetLabelText(const std::string& title, int32_t levelNumber);
    // Exactly `visuals` of the four groups is active afterwards (none for null).
    void SetVisualsActive(Engine::GameObject* visuals);
    void SetAsDefault() { SetVisualsActive(_normalVisuals.Get()); }
    void SetAsHardLevel() { SetVisualsActive(_hardVisuals.Get()); }
    void SetAsBossLevel() { SetVisualsActive(_bossVisuals.Get()); }
    void SetAsScoreLevel() { SetVisualsActive(_scoreVisuals.Get()); }
    void SetAsGateLevel() { SetVisualsActive(nullptr); }

    Engine::Ref<Engine::Widgets::Label> _levelNameLabel;
    Engine::Ref<Engine::GameObject> _normalVisuals;
    Engine::Ref<Engine::GameObject> _hardVisuals;
    Engine::Ref<Engine::GameObject> _bossVisuals;
    Engine::Ref<Engine::GameObject> _scoreVisuals;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_levelNameLabel", s._levelNameLabel);
        v("_normalVisuals", s._normalVisuals);
        v("_hardVisuals", s._hardVisuals);
        v("_bossVisuals", s._bossVisuals);
        v("_scoreVisuals", s._scoreVisuals);
    }
};

class GUIPreLevelPopupBackground : public KXBehaviour {
public:
    static constexpr const char* GateLevelBackgroundTexturePath = "GateLevels/popup_{0}";
    // One border colour per gate tier, tier 1 first.
    static const Engine::Color m_borderColors[3];

    void SetAsDefault() { SetKindColor(_defaultColor); }
    void SetAsHardLevel() { SetKindColor(_hardColor); }
    void SetAsBossLevel() { SetKindColor(_bossColor); }
    void SetAsScoreLevel() { SetKindColor(_scoreColor); }
    // The tier is the minimum card level clamped to 1 to 3; a texture that cannot be loaded leaves
    // the gate background hidden (logged).
    void SetAsGateLevel(int32_t minimumCardLevel, const std::string& levelId,
                        const std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader>& assets);

    Engine::Ref<Engine::Widgets::Sprite> _popupBackground;
    Engine::Ref<Engine::Widgets::Texture> _gateLevelBackground;
    Engine::Ref<Engine::Widgets::Sprite> _borderSprite;
    Engine::Color _defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _hardColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _bossColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _scoreColor{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_popupBackground", s._popupBackground);
        v("_gateLevelBackground", s._gateLevelBackground);
        v("_borderSprite", s._borderSprite);
        v("_defaultColor", s._defaultColor);
        v("_hardColor", s._hardColor);
        v("_bossColor", s._bossColor);
        v("_scoreColor", s._scoreColor);
    }

private:
    void SetKindColor(Engine::Color color);
};

class GUIPreLevelPopupBlockScore : public KXBehaviour {
public:
    void SetActive(bool active);
    // `text` is the score as the locale writes it; the container shows only above 0.
    void SetScore(int32_t score, const std::string& text);

    Engine::Ref<Engine::Widgets::Label> _runTopScoreLabel;
    Engine::Ref<Engine::GameObject> _container;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_runTopScoreLabel", s._runTopScoreLabel);
        v("_container", s._container);
    }
};

class GUIPreLevelPopupBlockStars : public KXBehaviour {
public:
    static constexpr Engine::Color kEarnedColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kMissingColor{0.5f, 0.5f, 0.5f, 1.0f};

    void SetActive(bool active);
    // Plays the tween, colours the stars and sends GUIPreLevelPopUpScreenEventArgs on `events`.
    void SetUnlockedStars(int32_t stars, const std::shared_ptr<GameStates::IEventManager>& events);

    Engine::Ref<Engine::PlayTween> _starsTween;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> _cardStarSprites;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_starsTween", s._starsTween);
        v("_cardStarSprites", s._cardStarSprites);
    }
};

class GUIPreLevelPopupBlockFlockPower : public KXBehaviour {
public:
    void SetActive(bool active);
    void SetFlockPower(int32_t current, int32_t recommended);

    Engine::Ref<UI::GUI::Button> _infoButton;
    Engine::Ref<Engine::Widgets::Label> _flockPowerCurrent;
    Engine::Ref<Engine::Widgets::Label> _flockPowerRecommended;
    Engine::Color _colorEnoughPower{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _colorNotEnoughPower{1.0f, 0.19f, 0.0f, 1.0f};

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_infoButton", s._infoButton);
        v("_flockPowerCurrent", s._flockPowerCurrent);
        v("_flockPowerRecommended", s._flockPowerRecommended);
        v("_colorEnoughPower", s._colorEnoughPower);
        v("_colorNotEnoughPower", s._colorNotEnoughPower);
    }
};

class GUIPreLevelPopupBlockFlockPowerBadge : public KXBehaviour {
public:
    void SetActive(bool active);
    // The badge shows the recommendation.
    void SetFlockPower(int32_t recommended);

    Engine::Ref<UI::GUI::Button> _infoButton;
    Engine::Ref<Engine::Widgets::Label> _flockPowerLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_infoButton", s._infoButton);
        v("_flockPowerLabel", s._flockPowerLabel);
    }
};

class GUIPreLevelPopupBlocks : public KXBehaviour {
public:
    void SetBlockStarsActive(bool active);
    void SetBlockFlockPowerActive(bool active);
    void SetBlockFlockPowerBadgeActive(bool active);
    void SetScore(int32_t score, const std::string& text);
    void SetUnlockedStars(int32_t stars, const std::shared_ptr<GameStates::IEventManager>& events);
    void SetFlockPower(int32_t current, int32_t recommended);
    void SetFlockPowerInfoButtonListener(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickAsyncDelegate handler);

    Engine::Ref<GUIPreLevelPopupBlockScore> _blockScore;
    Engine::Ref<GUIPreLevelPopupBlockStars> _blockStars;
    Engine::Ref<GUIPreLevelPopupBlockFlockPower> _blockFlockPower;
    Engine::Ref<GUIPreLevelPopupBlockFlockPowerBadge> _blockFlockPowerBadge;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_blockScore", s._blockScore);
        v("_blockStars", s._blockStars);
        v("_blockFlockPower", s._blockFlockPower);
        v("_blockFlockPowerBadge", s._blockFlockPowerBadge);
    }
};

class GUIPreLevelPopup : public GUIPreLevelPopupBase {
public:
    static constexpr const char* DEFAULT_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY = "Level-Number-Label";
    static constexpr const char* HARD_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY = "Hard-Level-Number-Label";
    static constexpr const char* BOSS_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY = "Boss-Level-Number-Label";
    static constexpr const char* SCORE_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY = "Score-Level-Number-Label";
    static constexpr const char* HUNT_LEVEL_NUMBER_LABEL_LOCALIZATION_KEY = "Rescue-Level-Number-Label";
    static constexpr const char* GATE_LEVEL_TITLE_LOCALIZATION_KEY = "Gate-Level-Title";
    static constexpr const char* CARD_LEVEL_LOCALIZATION_KEY = "CardLevel{0}";
    // Seconds from the filling to the advisor's tip.
    static constexpr float ADVISOR_DELAY = 0.35f;

    void Init(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context,
              UI::FullScreenPopupStack& popupStack) override;
    // Keeps the saga-energy bar open (energy feature on), else none with wait on fail, else the
    // lives bar (where it is an info bar).
    void Show(std::function<void()> onDone = {}) override;
    void Hide() override;
    // Releases the advisor and closes with the tween, keeping the popup for the next level.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    // Fills the popup for one level; called by the opener right after Show.
    void UpdateLevelData(PreLevelPopupData data, bool justConnectedToFacebook);
    // Run when the checks let the level start.
    std::function<void()> StartLevelPressed;

    // For tests and owners that build the popup in code; the service locator fills the rest.
    void SetServices(PreLevelPopupServices services) { m_services = std::move(services); }
    const std::optional<PreLevelPopupData>& Data() const noexcept { return m_data; }
    // The play press: the checks, the start, then the feature-access report.
    Runtime::Task<void> OnPlayButtonClick();
    Runtime::Task<void> OnFlockPowerInfoButtonClick();
    void HideAdvisor();

    Engine::Ref<UI::GUI::Button> _playButton;
    Engine::Ref<Engine::GameObject> _disabledPlayGroup;
    Engine::Ref<Engine::GameObject> _levelClosedSign;
    Engine::Ref<GUIWaitOnFailButtonController> _waitOnFail;
    Engine::Ref<GUIPreLevelPopupHeader> _popupHeader;
    Engine::Ref<GUIPreLevelPopupBackground> _popupBackground;
    Engine::Ref<GUIPreLevelPopupBlocks> _blocks;
    Engine::Ref<EnergyBadge> _energyBadge;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("_playButton", s._playButton);
        v("_disabledPlayGroup", s._disabledPlayGroup);
        v("_levelClosedSign", s._levelClosedSign);
        v("_waitOnFail", s._waitOnFail);
        v("_popupHeader", s._popupHeader);
        v("_popupBackground", s._popupBackground);
        v("_blocks", s._blocks);
        v("_energyBadge", s._energyBadge);
    }

protected:
    void OnDestroy() override;

private:
    bool IsGateLevel(const PreLevelPopupServices& services) const;
    void UpdateEnergy(int32_t totalLevelNumber);
    void SetUpHeaderAndBackground(const PreLevelPopupServices& services);
    void SetUpWindowForGateLevel(const PreLevelPopupServices& services);
    void UpdateBlocks(const PreLevelPopupServices& services);
    void StartAdvisor(bool justConnectedToFacebook, float delaySeconds);
    Runtime::Task<void> AdvisorRoutine(bool justConnectedToFacebook, float delaySeconds,
                                       Runtime::CancellationToken cancellation);
    void SetAdvisorText(bool justConnectedToFacebook);
    // The bar the popup keeps open while it is open; null for none.
    Profile::IInfoBarView* DependentBar() const;

    PreLevelPopupServices m_services;
    std::optional<PreLevelPopupData> m_data;
    Engine::Ref<UI::GUIAdvisorCharacter> m_advisor;
    std::optional<std::string> m_enforcedLocalizedAdvisorString;
    Engine::Ref<Profile::IEnergyBarView> m_energyBar;
    Engine::Ref<Profile::ISagaEnergyBarView> m_sagaEnergyBar;
    std::shared_ptr<IEnergyProvider> m_energyProvider;
    // The bar Show asked to stay open, released by Hide.
    Engine::Ref<Profile::IInfoBarView> m_keptBar;
    Runtime::CancellationTokenSource m_advisorRun;
    Runtime::Connection m_waitOnFailChanged;
};

}  // namespace Brask::Tezra::Saga
