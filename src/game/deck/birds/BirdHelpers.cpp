/*
 * Gathers small services around birds: visual templates, localized names, id lists, the guest bird
 * tutorial and the choice of a bird back configuration. The tutorial has the longest path: a
 * handout's text arguments are parsed, the helper collects services from the locator, the factory
 * makes a launcher, and the launcher shows the advisor, waits with interaction locked and then
 * starts the tutorial. The other classes are thin adapters over services handed to them.
 */
#include "game/deck/birds/BirdHelpers.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/IUICore.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "flock/cards/FlockCardServices.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/IRun.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Birds {

namespace {
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;

// Only released guest birds count. Without a repository no id is a guest bird, so both the factory
// and the launcher refuse every id.
bool IsGuestBird(IBirdIdRepository* birdIds, const std::string& birdId) {
    if (!birdIds) return false;
    const auto guests = Cards::ReleasedBirdIds(*birdIds, BirdType::Guest);
    return std::find(guests.begin(), guests.end(), birdId) != guests.end();
}

// Holds the coordinator's interaction lock until it goes.
class InteractionLock final {
public:
    explicit InteractionLock(std::shared_ptr<UI::UICoordinator> coordinator) : m_coordinator(std::move(coordinator)) {
        if (m_coordinator) m_coordinator->LockInteraction();
    }
    // Running in the destructor, the release also happens when the wait ends with an exception, so
    // the interface does not stay locked.
    ~InteractionLock() {
        if (m_coordinator) m_coordinator->ResetInteractionFilter();
    }
    // A copy would release the interaction a second time, possibly while the other holder still
    // needs the lock.
    InteractionLock(const InteractionLock&) = delete;
    InteractionLock& operator=(const InteractionLock&) = delete;

private:
    std::shared_ptr<UI::UICoordinator> m_coordinator;
};
}  // namespace

BirdVisualTemplateProvider::BirdVisualTemplateProvider(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> loader)
    : m_loader(std::move(loader)) {
    if (!m_loader) throw Runtime::ArgumentNullException("loader");
}

std::shared_ptr<Brask::Frameworks::Assets::TextAsset> BirdVisualTemplateProvider::Load(const std::string& path) {
    return m_loader->Load<Brask::Frameworks::Assets::TextAsset>(path);
}

std::shared_ptr<Brask::Frameworks::Assets::TextAsset> BirdVisualTemplateProvider::Get(const std::string& birdId) {
    // For an id "X" the asset path is "X_DefaultVisuals".
    return Load(birdId + "_DefaultVisuals");
}

const std::vector<std::string>& BirdCustomVisualTemplateProvider::BirdsWithCustomTemplates() {
    // Built on first use and kept until the program ends, so the returned reference stays valid. A
    // bird added here needs its asset under the custom path prefix.
    static const std::vector<std::string> birds{"ZoruDevu"};
    return birds;
}

std::shared_ptr<Brask::Frameworks::Assets::TextAsset> BirdCustomVisualTemplateProvider::Get(const std::string& birdId) {
    const auto& custom = BirdsWithCustomTemplates();
    // Birds outside the list take the plain path. The qualified call bypasses virtual dispatch; an
    // unqualified Get would call this method again without end.
    if (std::find(custom.begin(), custom.end(), birdId) == custom.end()) return BirdVisualTemplateProvider::Get(birdId);
    return Load(std::string(CUSTOM_TEMPLATE_PATH_PREFIX) + birdId + "_DefaultVisuals");
}

BirdLocalizationAdapter::BirdLocalizationAdapter(
    std::shared_ptr<Flock::IBirdLocalization> keys,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_keys(std::move(keys)), m_localization(std::move(localization)) {
    // Only the keys are required; without a localization adapter GetBirdName falls back to the
    // key.
    if (!m_keys) throw Runtime::ArgumentNullException("keys");
}

std::string BirdLocalizationAdapter::GetPossessiveLocaKeyForBird(const std::string& birdId) {
    return m_keys->GetPossessiveLocaKeyForBird(birdId);
}

std::string BirdLocalizationAdapter::GetNameLocaKeyForBird(const std::string& birdId) {
    return m_keys->GetNameLocaKeyForBird(birdId);
}

std::string BirdLocalizationAdapter::GetBirdName(const std::string& birdId) {
    const std::string key = GetNameLocaKeyForBird(birdId);
    // The fallback returns the raw key, so the caller gets some text even without localization.
    return m_localization ? m_localization->Get(key) : key;
}

BirdIdentifierConfigurationAdapter::BirdIdentifierConfigurationAdapter(std::shared_ptr<IBirdIdRepository> birdIds)
    : m_birdIds(std::move(birdIds)) {
    if (!m_birdIds) throw Runtime::ArgumentNullException("birdIds");
}

std::vector<std::string> BirdIdentifierConfigurationAdapter::GetAllBirds() {
    // The repository is asked at each call and nothing is cached here; the same holds for the core
    // and guest lists below.
    return Cards::AllReleasedBirdIds(*m_birdIds);
}
std::vector<std::string> BirdIdentifierConfigurationAdapter::GetCoreBirds() {
    return Cards::ReleasedBirdIds(*m_birdIds, BirdType::Core);
}
std::vector<std::string> BirdIdentifierConfigurationAdapter::GetGuestBirds() {
    return Cards::ReleasedBirdIds(*m_birdIds, BirdType::Guest);
}

GuestBirdTutorialLauncher::GuestBirdTutorialLauncher(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                                                     std::shared_ptr<Saga::IGuestBirdController> guestBirdController,
                                                     std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter,
                                                     std::shared_ptr<IBirdIdRepository> birdIds,
                                                     std::shared_ptr<UI::UICoordinator> coordinator)
    : m_advisoryBird(std::move(advisoryBird)),
      m_guestBirdController(std::move(guestBirdController)),
      m_timeAwaiter(std::move(timeAwaiter)),
      m_birdIds(std::move(birdIds)),
      m_coordinator(std::move(coordinator)) {
    // The other three may be null: without an advisor no message is shown though the wait still
    // takes place, without a coordinator nothing is locked, and without bird ids each launch is
    // refused.
    if (!m_guestBirdController) throw Runtime::ArgumentNullException("guestBirdController");
    if (!m_timeAwaiter) throw Runtime::ArgumentNullException("timeAwaiter");
}

// The id is taken by value because the coroutine outlives the caller's statement; a reference
// could dangle by the time the tutorial starts after the wait.
Runtime::Task<void> GuestBirdTutorialLauncher::LaunchBirdTutorial(std::string birdId, Code::System::GameState after,
                                                                  StartScreen::AdvisorSide side, float waitSeconds) {
    if (!IsGuestBird(m_birdIds.get(), birdId)) throw Runtime::ArgumentException(birdId + " isn't a guest bird");
    // The launch keeps what it uses: a caller may let the launcher go while the launch waits.
    std::shared_ptr<Saga::IGuestBirdController> guestBirds = m_guestBirdController;
    {
        // The block limits the lock to the message and the wait. Interaction is released before
        // the tutorial starts, so the tutorial does not begin under this lock.
        InteractionLock lock(m_coordinator);
        if (m_advisoryBird)
            m_advisoryBird->Show(ADVISOR_TUTORIAL_MESSAGE_KEY, waitSeconds, side, "DarEzid", Engine::Vector3());
        // The wait lasts as long as the message was asked to show, since both get waitSeconds.
        // After it no member is read, just the parameters and the local copy of the controller.
        auto wait = m_timeAwaiter->WaitForSecondsAsync(waitSeconds);
        co_await wait;
    }
    // The bird is made the selected guest before its tutorial is started.
    guestBirds->SetSelectedGuestBird(birdId);
    guestBirds->StartGuestBirdTutorial(birdId, after);
}

// Nothing is checked here. A missing controller or time awaiter surfaces in CreateLauncher, as the
// ArgumentNullException of the launcher's constructor.
BirdTutorialLauncherFactory::BirdTutorialLauncherFactory(
    std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
    std::shared_ptr<Saga::IGuestBirdController> guestBirdController,
    std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter, std::shared_ptr<IBirdIdRepository> birdIds)
    : m_coordinator(std::move(coordinator)),
      m_advisoryBird(std::move(advisoryBird)),
      m_guestBirdController(std::move(guestBirdController)),
      m_timeAwaiter(std::move(timeAwaiter)),
      m_birdIds(std::move(birdIds)) {}

std::shared_ptr<IBirdTutorialLauncher> BirdTutorialLauncherFactory::CreateLauncher(const std::string& birdId) {
    // The bird is checked before the launcher is built, so an unsupported id is reported first
    // even if services are missing as well. The launcher repeats the check for callers that create
    // it directly.
    if (!IsGuestBird(m_birdIds.get(), birdId))
        throw Runtime::NotImplementedException("Tutorial launcher for " + birdId + " isn't supported yet");
    return std::make_shared<GuestBirdTutorialLauncher>(m_advisoryBird, m_guestBirdController, m_timeAwaiter, m_birdIds,
                                                       m_coordinator);
}

Runtime::Task<void> BirdTutorialLauncherHelper::Show(std::string birdId, Code::System::GameState after,
                                                     StartScreen::AdvisorSide side, float waitSeconds) {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    auto presenters = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
    // A missing UI core or presenter factory becomes a null argument, which the launcher tolerates
    // by skipping the lock or the message.
    BirdTutorialLauncherFactory factory(
        uiCore ? uiCore->Coordinator() : nullptr, presenters ? presenters->Create() : nullptr,
        ::ServiceLocator<Saga::IGuestBirdController>::Service(), std::make_shared<Commons::Tick::TaskTimeWaiter>(),
        ::ServiceLocator<IBirdIdRepository>::Service());
    // The language evaluates the object expression before the arguments, so CreateLauncher reads
    // birdId before it is moved from. Factory and launcher are both gone once this returns, while
    // the task may still be waiting; that is why the launch must not touch its members after the
    // wait.
    return factory.CreateLauncher(birdId)->LaunchBirdTutorial(std::move(birdId), after, side, waitSeconds);
}

Runtime::Task<void> HandoutBirdTutorialLauncher::Show(std::string birdId, std::string returnState, bool advisorOnLeft,
                                                      float advisorTime) {
    ::Code::System::GameState after{};
    // An unknown state name is refused before any message is shown or interaction locked.
    if (!Runtime::EnumTryParse(returnState, after))
        throw Runtime::ArgumentException("\"" + returnState + "\" is no game state", "returnState");
    return BirdTutorialLauncherHelper::Show(
        std::move(birdId), after, advisorOnLeft ? StartScreen::AdvisorSide::Left : StartScreen::AdvisorSide::Right,
        advisorTime);
}

namespace {
std::optional<Run::EventRunType> EventTypeOf(const Run::IRun& run) {
    // The cast gives null both for a run without start information and for one started with
    // another kind, and either way the event type is empty.
    if (auto info = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(run.StartRunInfo()))
        return info->EventType;
    return std::nullopt;
}
}  // namespace

BirdBackConfigHelper::BirdBackConfigHelper(const Run::IRun& run, const Configuration::TweakDataConfiguration& tuning)
    : BirdBackConfigHelper(run.RunType(), EventTypeOf(run), tuning) {}

BirdBackConfigHelper::BirdBackConfigHelper(Run::RunType runType, std::optional<Run::EventRunType> eventRunType,
                                           const Configuration::TweakDataConfiguration& tuning) {
    // Event runs have their own overrides and their own default; the overrides by run type are not
    // consulted for them, even when their event type is unknown.
    if (runType == Run::RunType::Event) {
        // An empty event type is given the end iterator, so the test below treats it like a type
        // without an override. Both cases end at DefaultEventRunBirdBackConfig.
        const auto found = eventRunType ? tuning.EventRunBirdBackConfigOverride.find(ToString(*eventRunType))
                                        : tuning.EventRunBirdBackConfigOverride.end();
        m_config =
            found != tuning.EventRunBirdBackConfigOverride.end() ? found->second : tuning.DefaultEventRunBirdBackConfig;
        // Without this return the general lookup below would overwrite the event configuration.
        return;
    }
    // The maps are keyed by the text of the enum value, so an override applies only if its key
    // equals what ToString gives for the run type.
    const auto found = tuning.RunTypeBirdBackConfigOverride.find(ToString(runType));
    m_config = found != tuning.RunTypeBirdBackConfigOverride.end() ? found->second : tuning.DefaultBirdBackConfig;
}

}  // namespace Brask::Tezra::Birds
