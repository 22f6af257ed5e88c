#pragma once
// Start-up actions that tell the player about something new, most of them once: deck building, the
// arena shop, hat evolution, the daily challenge for prioritised guest birds, new levels or card
// levels after a content update, and guest birds that can now be unlocked with keys.
//
// The arena-shop, hat-evolution and prioritised-guest-bird announcements show nothing (the hat
// evolution's condition is always false). The guest-bird patching notes are considered once per
// player: the first evaluation marks them shown whatever its answer. An action answers false where
// a service it needs is missing; a screen that cannot be shown is logged and skipped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/tasks/Task.h"
#include "saga/screens/GUINewContentPopup.h"

namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::BuildYourDeck {
class IDeckCondition;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Flock {
class ActionHatEvolutionAnnouncement;
class IAnnouncementPresenter;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Rewards::UI {
class IPrioritizedGuestBirdDCCondition;
}
namespace Brask::Tezra::Saga {
class IGuestBirdLegacyDataHandler;
}

namespace Brask::Tezra::StartScreen {

class ActionBuildYourDeckAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "ActionBuildYourDeckAnnouncement";

    struct Services {
        std::shared_ptr<BuildYourDeck::IDeckCondition> PlayerHasEnoughBirdsCondition;
        // The director's flags, read under "hasSeenBuildYourDeckAnnouncement".
        std::shared_ptr<Commons::Repositories::IRepository<bool>> HasSeenAnnouncement;
        // A presenter over a new announcement popup, not shown yet; its Show sets the flag.
        std::function<std::shared_ptr<Flock::IAnnouncementPresenter>()> CreatePresenter;
    };

    ActionBuildYourDeckAnnouncement();
    explicit ActionBuildYourDeckAnnouncement(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

class ActionArenaShopAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "ActionArenaShopAnnouncement";

    struct Services {
        // The arena shop is enabled and announced on the start screen.
        std::function<bool()> ShopAnnouncementEnabled;
        std::shared_ptr<Backend::Compliance::IFeatureAccessController> FeatureAccessController;
        std::function<bool()> IsArenaAlreadyUnlocked;
        // Without it the condition stops before the flag and answers false.
        std::shared_ptr<Commons::Repositories::IRepository<bool>> HasSeenAnnouncement;
    };

    static constexpr const char* HAS_SEEN_KEY = "hasSeenArenaShopAnnouncement";

    ActionArenaShopAnnouncement();
    explicit ActionArenaShopAnnouncement(Services services) : m_services(std::move(services)) {}
    bool ConditionPassed() override;
    // One frame; nothing is shown.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

// The hat-evolution announcement as a start-up action; its popup and presenter are the costumes'
// (Flock::ActionHatEvolutionAnnouncement). Its condition never holds.
class ActionHatEvolutionAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "ActionHatEvolutionAnnouncement";

    // Over the service locator's director flags, costume controllers and popup stack.
    ActionHatEvolutionAnnouncement();
    explicit ActionHatEvolutionAnnouncement(std::shared_ptr<Flock::ActionHatEvolutionAnnouncement> announcement)
        : m_announcement(std::move(announcement)) {}

    // Whether the hat set is released up to its final evolution, as the service locator's evolution
    // controller answers; false without one.
    static bool CanShowFinalEvolution(const std::string& hatSetId);
    static bool IsMaxEvolutionReleased(const std::string& hatSetId);

    bool ConditionPassed() override { return false; }
    // The popup, made with its presenter but not shown, until it has closed.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Flock::ActionHatEvolutionAnnouncement> m_announcement;
};

class ActionLyssaDailyChallengeAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "ActionLyssaDailyChallengeAnnouncement";
    static constexpr const char* HAS_SEEN_PREFERENCE = "hasSeenLyssaDailyChallengeAnnouncement";

    // Null: the condition of the service locator's services.
    explicit ActionLyssaDailyChallengeAnnouncement(
        std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdDCCondition> condition = nullptr);
    bool ConditionPassed() override;
    // One frame; nothing is shown and no flag is set.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Rewards::UI::IPrioritizedGuestBirdDCCondition> m_prioritizedGuestBirdDcCondition;
};

class ActionNewContentPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionNewContentPopup";

    using ContentType = Saga::GUINewContentPopup::ContentType;

    struct Services {
        // The last version-information update: new levels, new card levels.
        std::function<std::pair<bool, bool>()> CachedInformationUpdateResult;
        // The new-content popup of the kind; ends once it has closed.
        std::function<Engine::Routine(ContentType)> ShowNewContentPopup;
    };

    ActionNewContentPopup();
    explicit ActionNewContentPopup(Services services) : m_services(std::move(services)) {}
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
    // The popup of the kind the two flags give.
    Engine::Routine ShowNewCardLevelPopup();

private:
    Services m_services;
    bool _newCardLevelsReleased = false;
    bool _newLevelsReleased = false;
};

// The notice that guest birds can now be unlocked with keys, as the composition root serves it in
// the service locator; the action below shows it through its hook.
class IGuestBirdsNowUnlockWithKeysPopup {
public:
    virtual ~IGuestBirdsNowUnlockWithKeysPopup() = default;
    // Shows the notice and ends once it has closed (at once, logged, when it cannot be shown).
    virtual Engine::Routine ShowAndWaitUntilClosed() = 0;
};

class ActionGuestBirdUnlockPatchingNotes final : public StartupAction {
public:
    static constexpr const char* Id = "ActionGuestBirdUnlockPatchingNotes";
    static constexpr int32_t MINIMUM_LEVEL = 45;

    struct Services {
        std::function<bool()> AreAllGuestBirdsUnlocked;
        // Keeps HasShownPatchingStepPopup with the player's guest-bird data.
        std::shared_ptr<Saga::IGuestBirdLegacyDataHandler> GuestBirds;
        std::function<int32_t()> LastLevelUnlocked;
        std::function<bool()> UseSpecificBirdUnlocks;
        // The notes popup; ends once it has closed.
        std::function<Engine::Routine()> ShowGuestBirdsNowUnlockWithKeysPopup;
    };

    // Over the service locator's services; the popup is the locator's notice.
    ActionGuestBirdUnlockPatchingNotes();
    explicit ActionGuestBirdUnlockPatchingNotes(Services services) : m_services(std::move(services)) {}
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::StartScreen
