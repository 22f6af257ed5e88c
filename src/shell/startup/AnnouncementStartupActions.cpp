/*
 * Each action here answers whether its news is due and then runs a routine that shows it, or just
 * passes a frame. Default constructors fill a set of hooks and services from the service locator,
 * while the other constructors take them ready made, so the conditions and routines work the same
 * over either. ConditionPassed is meant to come before Execute: the new-content action keeps two
 * flags from the first for the second. A missing service or hook ends in a false condition or a
 * logged, skipped popup. The popup routines poll once per frame until their popup or task is done.
 */
#include "shell/startup/AnnouncementStartupActions.h"

#include <exception>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "flock/costumes/AnnouncementPopups.h"
#include "flock/deck/DeckAnnouncement.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/orchestration/directors/Director.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "runtime/Exception.h"
#include "saga/catalogue/GuestBirds.h"
#include "saga/screens/GUINewContentPopup.h"
#include "shell/startup/StartupActionTasks.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::StartScreen {

namespace {

// Looked up anew on each call, so hooks built in a constructor use whatever UI core is registered
// when they run. Null when there is no core, so callers test the result before using it.
UI::IFullScreenPopupStack* PopupStack() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    return core ? core->GetFullScreenPopupStack() : nullptr;
}

// The deck announcement's view component, held by handle: once the popup is gone, the presenter's
// calls do nothing.
class AnnouncementViewHandle final : public Flock::IAnnouncementView {
public:
    explicit AnnouncementViewHandle(Flock::AnnouncementView* view) : m_view(view) {}
    void Initialize(UI::GUIPopup* popupView) override {
        if (auto* view = m_view.Get()) view->Initialize(popupView);
    }
    void SetPresenter(std::weak_ptr<Flock::IAnnouncementPresenter> presenter) override {
        if (auto* view = m_view.Get()) view->SetPresenter(std::move(presenter));
    }
    Runtime::Task<void> Show() override {
        // A vanished view yields a completed task rather than an empty one, so a presenter waiting
        // on it carries on at once instead of waiting for a popup that no longer exists.
        auto* view = m_view.Get();
        return view ? view->Show() : Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTween() override {
        auto* view = m_view.Get();
        return view ? view->BackAfterTween() : Runtime::CompletedTask();
    }

private:
    Engine::Ref<Flock::AnnouncementView> m_view;
};

// Gives the functions below that are not coroutines themselves a real routine to return when there
// is nothing to show: it yields once and ends.
Engine::Routine OneFrame() { co_yield nullptr; }

// Shows a full-screen popup of T and ends once it has gone.
template <class T>
Engine::Routine ShowAndWait(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context) {
    // The stack and the popup it returns may each be null; both cases fall into the single logged
    // exit below, before anything is subscribed.
    UI::IFullScreenPopupStack* stack = PopupStack();
    T* popup = stack ? stack->Show<T>(std::move(context)) : nullptr;
    if (popup == nullptr) {
        Engine::Debug::LogError("[StartupActions]: A popup could not be shown.");
        co_return;
    }
    // Two things can end the wait: the Exited event, or the popup object disappearing without
    // raising it. The handle covers the second case, which the raw pointer could not detect.
    const Engine::Ref<T> handle(popup);
    // The flag is shared with the event handler, not a plain local captured by reference. If this
    // routine is dropped while the popup is still open, a later Exited still writes to live
    // memory.
    auto showing = std::make_shared<bool>(true);
    popup->Exited.Add([showing] { *showing = false; });
    while (*showing && handle.Get() != nullptr) co_yield nullptr;
}

}  // namespace

// --- deck building

ActionBuildYourDeckAnnouncement::ActionBuildYourDeckAnnouncement() {
    // The director serves as the flag store. This strong reference keeps it alive for the action;
    // the presenter hook below holds it only weakly.
    m_services.HasSeenAnnouncement = ::ServiceLocator<GameStates::Director>::Service();
    std::weak_ptr<Commons::Repositories::IRepository<bool>> flags = m_services.HasSeenAnnouncement;
    m_services.CreatePresenter = [flags]() -> std::shared_ptr<Flock::IAnnouncementPresenter> {
        UI::IFullScreenPopupStack* stack = PopupStack();
        auto director = flags.lock();
        // Both are tested before the view is created, so a failure here leaves no hidden popup
        // behind on the stack. The null result makes Execute log and skip.
        if (stack == nullptr || !director) return nullptr;
        auto* view = stack->CreateAndInitButDontShow<Flock::AnnouncementView>();
        if (view == nullptr) return nullptr;
        // The presenter reaches the view through the handle, so it may outlive the popup. The
        // GUIPopup is the component on the view's own game object.
        return Flock::AnnouncementFactory(std::make_shared<AnnouncementViewHandle>(view),
                                          view->GameObject()->GetComponent<UI::GUIPopup>(), director)
            .CreatePresenter();
    };
}

ActionBuildYourDeckAnnouncement::ActionBuildYourDeckAnnouncement(Services services) : m_services(std::move(services)) {}

bool ActionBuildYourDeckAnnouncement::ConditionPassed() {
    // Tested first, so the bird condition is neither built nor asked once the announcement has
    // been seen. A missing flag store also counts as no announcement.
    if (!m_services.HasSeenAnnouncement ||
        m_services.HasSeenAnnouncement->GetValue(Flock::kHasSeenBuildYourDeckAnnouncement))
        return false;
    // Built on first need and then kept. If building throws, the member stays empty and the next
    // evaluation tries again; the exception goes no further than the log and a false answer.
    if (!m_services.PlayerHasEnoughBirdsCondition) {
        try {
            m_services.PlayerHasEnoughBirdsCondition =
                BuildYourDeck::BuildYourDeckConditionFactory::CreatePlayerHasEnoughBirdsCondition();
        } catch (...) {
            Engine::Debug::LogError("[ActionBuildYourDeckAnnouncement]: The owned birds cannot be counted: " +
                                    StartupTasks::FaultOf(std::current_exception()));
            return false;
        }
    }
    return m_services.PlayerHasEnoughBirdsCondition->IsMet();
}

Engine::Routine ActionBuildYourDeckAnnouncement::Execute(std::shared_ptr<StartupActionContext>) {
    // Held in the coroutine's frame, so the presenter stays alive for the whole wait below.
    std::shared_ptr<Flock::IAnnouncementPresenter> presenter =
        m_services.CreatePresenter ? m_services.CreatePresenter() : nullptr;
    if (!presenter) {
        Engine::Debug::LogError("[ActionBuildYourDeckAnnouncement]: The announcement could not be created.");
        co_return;
    }
    Runtime::Task<bool> closed = presenter->Show();
    while (!closed.IsCompleted()) co_yield nullptr;
    // Only failure matters here; the task's bool result is not read. The loop has already ended,
    // so the task is complete and its exception can be taken.
    if (!closed.IsCompletedSuccessfully())
        Engine::Debug::LogError("[ActionBuildYourDeckAnnouncement]: The announcement failed: " +
                                StartupTasks::FaultOf(closed.Exception()));
}

// --- the arena shop

ActionArenaShopAnnouncement::ActionArenaShopAnnouncement() {
    m_services.FeatureAccessController = ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service();
}

// The tests run from the general switch to the player's own flag, and the first no ends them. An
// empty hook or missing service counts as a no, so nothing is called through an empty one.
bool ActionArenaShopAnnouncement::ConditionPassed() {
    if (!m_services.ShopAnnouncementEnabled || !m_services.ShopAnnouncementEnabled()) return false;
    if (!m_services.FeatureAccessController ||
        !m_services.FeatureAccessController->HasAccess(Backend::Compliance::ArenaFeature::Arena))
        return false;
    if (!m_services.IsArenaAlreadyUnlocked || !m_services.IsArenaAlreadyUnlocked()) return false;
    return m_services.HasSeenAnnouncement && !m_services.HasSeenAnnouncement->GetValue(HAS_SEEN_KEY);
}

Engine::Routine ActionArenaShopAnnouncement::Execute(std::shared_ptr<StartupActionContext>) { return OneFrame(); }

// --- hat evolution

ActionHatEvolutionAnnouncement::ActionHatEvolutionAnnouncement()
    : ActionHatEvolutionAnnouncement(
          std::make_shared<Flock::ActionHatEvolutionAnnouncement>(nullptr, Flock::HatEvolutionCostumes{}, nullptr)) {}

// Asks about the Final tier, so a hat set released only up to an earlier tier answers false.
bool ActionHatEvolutionAnnouncement::IsMaxEvolutionReleased(const std::string& hatSetId) {
    auto evolution = ::ServiceLocator<Costumes::IEvolutionController>::Service();
    return evolution &&
           evolution->IsEvolutionReleased(hatSetId, GameServer::Common::Models::Costumes::CostumeEvolutionTier::Final);
}

bool ActionHatEvolutionAnnouncement::CanShowFinalEvolution(const std::string& hatSetId) {
    return IsMaxEvolutionReleased(hatSetId);
}

Engine::Routine ActionHatEvolutionAnnouncement::Execute(std::shared_ptr<StartupActionContext>) {
    // Null only when the explicit constructor was given a null announcement; the action then
    // passes one frame.
    if (!m_announcement) return OneFrame();
    return StartupTasks::WaitForTask(m_announcement->Execute(), "[ActionHatEvolutionAnnouncement]: The announcement");
}

// --- the prioritised guest birds' daily challenge

ActionLyssaDailyChallengeAnnouncement::ActionLyssaDailyChallengeAnnouncement(
    std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdDCCondition> condition)
    : m_prioritizedGuestBirdDcCondition(std::move(condition)) {}

bool ActionLyssaDailyChallengeAnnouncement::ConditionPassed() {
    // The presence of the key decides, not its value: even a stored 0 counts as seen.
    if (Engine::PlayerPrefs::HasKey(HAS_SEEN_PREFERENCE)) return false;
    // Fetched at the first evaluation that needs it, unless one was passed in. After an exception
    // the member is still null, so a later evaluation asks again.
    if (!m_prioritizedGuestBirdDcCondition) {
        try {
            m_prioritizedGuestBirdDcCondition = Rewards::UI::PrioritizedGuestBirdDCConditionFactory::Get();
        } catch (...) {
            Engine::Debug::LogError(
                "[ActionLyssaDailyChallengeAnnouncement]: The guest-bird condition is not available: " +
                StartupTasks::FaultOf(std::current_exception()));
            return false;
        }
    }
    return m_prioritizedGuestBirdDcCondition && m_prioritizedGuestBirdDcCondition->Get();
}

Engine::Routine ActionLyssaDailyChallengeAnnouncement::Execute(std::shared_ptr<StartupActionContext>) {
    return OneFrame();
}

// --- new content

ActionNewContentPopup::ActionNewContentPopup() {
    // The pair's order is new levels first, new card levels second; ConditionPassed unpacks it in
    // that order. Without a player controller both are false and no popup is due.
    m_services.CachedInformationUpdateResult = []() -> std::pair<bool, bool> {
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        if (!player) return {false, false};
        const auto& result = player->CachedInformationUpdateResult();
        return {result.NewLevelsReleased, result.NewCardLevelsReleased};
    };
    m_services.ShowNewContentPopup = [](ContentType type) {
        return ShowAndWait<Saga::GUINewContentPopup>(std::make_shared<Saga::GUINewContentPopup::InitContext>(type));
    };
}

bool ActionNewContentPopup::ConditionPassed() {
    const std::pair<bool, bool> result =
        m_services.CachedInformationUpdateResult ? m_services.CachedInformationUpdateResult() : std::pair{false, false};
    // Overwritten at each evaluation and kept for Execute, which does not ask again. For example
    // {true, false} passes the condition, and ContentTypeFor(true, false) later picks the popup.
    _newLevelsReleased = result.first;
    _newCardLevelsReleased = result.second;
    return _newLevelsReleased || _newCardLevelsReleased;
}

Engine::Routine ActionNewContentPopup::Execute(std::shared_ptr<StartupActionContext>) {
    return ShowNewCardLevelPopup();
}

// Relies on the flags of the latest ConditionPassed; before any evaluation both are still false.
Engine::Routine ActionNewContentPopup::ShowNewCardLevelPopup() {
    if (!m_services.ShowNewContentPopup) {
        Engine::Debug::LogError("[ActionNewContentPopup]: The new-content popup is not available.");
        return OneFrame();
    }
    return m_services.ShowNewContentPopup(
        Saga::GUINewContentPopup::ContentTypeFor(_newLevelsReleased, _newCardLevelsReleased));
}

// --- guest birds unlocked with keys

ActionGuestBirdUnlockPatchingNotes::ActionGuestBirdUnlockPatchingNotes() {
    // A missing collection counts as everything unlocked, because that answer keeps the notice
    // from showing.
    m_services.AreAllGuestBirdsUnlocked = [] {
        auto collection = ::ServiceLocator<Saga::GuestBirdCollectionController>::Service();
        return !collection || collection->AreAllGuestBirdsUnlocked();
    };
    m_services.GuestBirds = ::ServiceLocator<Saga::GuestBirdController>::Service();
    // Without player data the answer is 0, which is below MINIMUM_LEVEL and so fails the
    // condition.
    m_services.LastLevelUnlocked = [] {
        auto playerData = ::ServiceLocator<Player::PlayerDataController>::Service();
        return playerData ? playerData->NumUnlockedLevels() : 0;
    };
    // Without game data the configuration's built-in default decides.
    m_services.UseSpecificBirdUnlocks = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        if (!gameData) return Flock::BirdUnlockConfiguration().UseSpecificBirdUnlocks;
        return Player::ConfigurationDataProvider<Flock::BirdUnlockConfiguration>(gameData)
            .GetConfiguration()
            .UseSpecificBirdUnlocks;
    };
    // The hook shares ownership of the notice. With no notice registered the hook stays empty, and
    // Execute logs that instead of calling it.
    if (auto notice = ::ServiceLocator<IGuestBirdsNowUnlockWithKeysPopup>::Service())
        m_services.ShowGuestBirdsNowUnlockWithKeysPopup = [notice] { return notice->ShowAndWaitUntilClosed(); };
}

bool ActionGuestBirdUnlockPatchingNotes::ConditionPassed() {
    // Without the handler there is nowhere to record the evaluation, so this exit marks nothing.
    if (!m_services.GuestBirds) return false;
    // Must be worked out before the flag is set below, or it would read its own mark and never
    // pass. The level bound is inclusive: 45 passes, 44 does not. A player first evaluated at 44
    // is marked all the same, so a later evaluation at 45 finds HasShownPatchingStepPopup true and
    // answers false.
    const bool passed = m_services.AreAllGuestBirdsUnlocked && !m_services.AreAllGuestBirdsUnlocked() &&
                        !m_services.GuestBirds->HasShownPatchingStepPopup() && m_services.LastLevelUnlocked &&
                        m_services.LastLevelUnlocked() >= MINIMUM_LEVEL && m_services.UseSpecificBirdUnlocks &&
                        !m_services.UseSpecificBirdUnlocks();
    // Considered once per player, whatever the answer.
    m_services.GuestBirds->SetHasShownPatchingStepPopup(true);
    return passed;
}

Engine::Routine ActionGuestBirdUnlockPatchingNotes::Execute(std::shared_ptr<StartupActionContext>) {
    if (!m_services.ShowGuestBirdsNowUnlockWithKeysPopup) {
        Engine::Debug::LogError("[ActionGuestBirdUnlockPatchingNotes]: The guest-bird notes popup is not available.");
        return OneFrame();
    }
    return m_services.ShowGuestBirdsNowUnlockWithKeysPopup();
}

}  // namespace Brask::Tezra::StartScreen
