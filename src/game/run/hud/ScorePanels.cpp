/*
 * Runs the two full score panels over a common base that fetches services, prepares the bird-back
 * meter and owns the particle presenter. Initialize stores the card, readies the meter unless it
 * is disabled, then creates the presenter; progress goes straight to the meter until Dispose ends
 * it and drops the presenter. Services are resolved at first use and then kept, so replacements
 * have to be set before Awake or Initialize to affect what those do. Scene references are checked
 * before use, so a panel may lack some widgets.
 */
#include "game/run/hud/ScorePanels.h"

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/hud/ScoreWidgets.h"
#include "game/run/setup/CardDealerChoice.h"
#include "game/screens/hud/GUIGetBirdBackMeter.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/text/Format.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/widgets/AnimatedAnchor.h"

namespace Brask::Tezra::Run {

namespace {

// Null means no run, no start info, or start info of another type; callers have to expect all
// three.
const GameStates::StartEventRunInfo* EventInfoOf(const IRun* run) {
    if (run == nullptr) return nullptr;
    return dynamic_cast<const GameStates::StartEventRunInfo*>(run->StartRunInfo().get());
}

}  // namespace

// Without game data the result is partial: the bus, run and localisation are filled in, but the
// score visuals and the bird-back selector stay empty. CurrentRun is a plain pointer, so this
// struct does not keep the run alive.
ScorePanelServices ScorePanelServices::FromServiceLocator() {
    ScorePanelServices services;
    services.EventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (auto runInfo = ::ServiceLocator<RunInfo>::Service()) services.CurrentRun = runInfo->CurrentRun();
    services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    std::shared_ptr<Player::IGameDataProvider> data = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (data == nullptr) return services;
    if (auto master = data->GameMasterData()) services.ScoreVisuals = master->ScoreVisualsConfiguration;
    // The selector holds its own reference to the game data, so it stays callable after this
    // function returns. It asks for the tuning values on each call instead of storing them, and
    // gives a default configuration when there are none.
    services.BirdBackConfiguration = [data](const IRun& run) {
        std::shared_ptr<Configuration::TweakDataConfiguration> tweak = data->TweakData();
        if (tweak == nullptr) return Configuration::GetBirdBackConfig{};
        return SelectGetBirdBackConfig(run, *tweak);
    };
    return services;
}

// --- shared parts ---

ScorePanelServices& ScorePanelBase::Services() {
    // Later calls reuse the first result, so a change of current run goes unnoticed until
    // SetServices supplies new values.
    if (!m_services) m_services = ScorePanelServices::FromServiceLocator();
    return *m_services;
}

void ScorePanelBase::InitializeMeter() {
    if (!m_getBirdBackMeter) return;
    const std::string birdId =
        Cardgame::DestructometerBirdProvider::GetDestructometerBird(EventInfoOf(Services().CurrentRun));
    // m_getBirdBackCard is read here, so Initialize has to store the card before calling this.
    m_getBirdBackMeter->Init(m_getBirdBackCard.Get(), birdId);
}

void ScorePanelBase::CreateParticlePresenter(Engine::Transform* destructionParticleParent) {
    ScorePanelServices& services = Services();
    m_destructionParticlePresenter = std::make_unique<DestructionParticlePresenter>(
        m_destructionParticleView.Get(), services.EventManager, services.CurrentRun, services.BirdBackConfiguration);
    m_destructionParticlePresenter->Initialize(destructionParticleParent);
}

void ScorePanelBase::EndMeter() {
    if (m_getBirdBackMeter) m_getBirdBackMeter->End();
}

// The check and the reset let this run before any presenter exists, or twice.
void ScorePanelBase::DisposeParticles() {
    if (m_destructionParticlePresenter != nullptr) m_destructionParticlePresenter->Dispose();
    m_destructionParticlePresenter.reset();
}

// Only visibility changes here; the meter still gets its End call from Dispose.
void ScorePanelBase::DisableDestructometer() {
    if (m_getBirdBackMeter) m_getBirdBackMeter->GameObject()->SetActive(false);
    if (m_getBirdBackMeterLocked) m_getBirdBackMeterLocked->SetActive(true);
}

void ScorePanelBase::UpdateGetBirdBackProgress(float fraction, bool runStarting) {
    if (m_getBirdBackMeter) m_getBirdBackMeter->UpdateProgress(fraction, runStarting);
}

// --- ScorePanel ---

void ScorePanel::Awake() {
    if (!m_scoreVisualPanel) return;
    ScorePanelServices& services = Services();
    if (services.ScoreVisuals == nullptr || services.CurrentRun == nullptr) return;
    namespace Visuals = Player::ScoreVisualsConfigurationExtensions;
    int32_t offset = Visuals::GetOffsetForRunType(*services.ScoreVisuals, ToString(services.CurrentRun->RunType()));
    const GameStates::StartEventRunInfo* info = EventInfoOf(services.CurrentRun);
    // Event runs add a second offset to that of the run type: 40 for the run type and 15 for the
    // event type raise the panel by 55. An event run without event start info keeps the first
    // offset alone.
    if (services.CurrentRun->RunType() == RunType::Event && info != nullptr) {
        offset += Visuals::GetOffsetForEventType(*services.ScoreVisuals, ToString(info->EventType));
    }
    Engine::Vector3 position = m_scoreVisualPanel->Position();
    // The offset is added to the present position, so running this twice would raise the panel
    // twice.
    position.y += static_cast<float>(offset);
    m_scoreVisualPanel->SetPosition(position);
}

void ScorePanel::Initialize(GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                            bool disableDestructometer) {
    m_getBirdBackCard = Engine::Ref<GUIGetBirdBackCard>(getBirdBackCard);
    // A disabled meter is never given its bird and its object is hidden; the score background is
    // shown exactly in that case.
    if (!disableDestructometer) InitializeMeter();
    if (m_getBirdBackMeter) m_getBirdBackMeter->GameObject()->SetActive(!disableDestructometer);
    if (m_scoreCounter) m_scoreCounter->SetScoreBackground(disableDestructometer);
    CreateParticlePresenter(destructionParticleParent);
}

void ScorePanel::ShowHighScore(int32_t highScore) {
    if (m_highscoreHeaderLabel) {
        // Activates the label's parent, so whatever else sits under that parent can appear with
        // the header.
        if (Engine::Transform* parent = m_highscoreHeaderLabel->Transform()->Parent()) {
            parent->GameObject()->SetActive(true);
        }
        // Without localisation the header keeps the text it already has, and the score below is
        // still written.
        if (auto& localization = Services().Localization) {
            m_highscoreHeaderLabel->SetText(localization->Get("Clan-Event-Clan-Battle-Highscore"));
        }
    }
    if (m_highscoreLabel) m_highscoreLabel->SetText(Runtime::Format("{0:N0}", highScore));
}

void ScorePanel::Dispose() {
    EndMeter();
    DisposeParticles();
}

// --- NewSagaScorePanel ---

void NewSagaScorePanel::Initialize(GUIGetBirdBackCard* getBirdBackCard, Engine::Transform* destructionParticleParent,
                                   bool disableDestructometer) {
    m_getBirdBackCard = Engine::Ref<GUIGetBirdBackCard>(getBirdBackCard);
    if (!disableDestructometer) InitializeMeter();
    // Unlike ScorePanel, this panel does not toggle the meter object itself; it picks a named
    // layout for the two cases.
    if (m_layout) m_layout->SetLayout(disableDestructometer ? ScoreOnlyLayout : DefaultLayout);
    CreateParticlePresenter(destructionParticleParent);
}

void NewSagaScorePanel::Dispose() {
    DisposeParticles();
    EndMeter();
}

}  // namespace Brask::Tezra::Run
