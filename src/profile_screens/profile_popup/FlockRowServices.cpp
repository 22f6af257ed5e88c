// The rows' services from the service locator.
#include <any>
#include <exception>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/deck/DeckRepositories.h"
#include "flock/ports/game/FlockPickerCards.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/FeatureUnlock.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "profile_screens/profile_popup/GUIFlock.h"
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "saga/screens/HatchlingLauncher.h"
#include "server/model/costumes/BirdId.h"
#include "ui/core/UI.h"
#include "ui/ports/hatchlings/HatchlingFever.h"

namespace Brask::Tezra::Profile {

namespace {

// Works only while an exception is being handled: the bare throw raises that exception again so
// the catch clauses can sort it. Called outside a catch block it would end the program through
// std::terminate.
void LogFailure(const char* what) {
    try {
        throw;
    } catch (const std::exception& error) {
        // An exception derived from std::exception adds its own text, as in "[GUIFlock] what:
        // text"; a value of another type reaches the second clause, which has only the caller's
        // wording to log.
        Engine::Debug::LogError(std::string("[GUIFlock] ") + what + ": " + error.what());
    } catch (...) {
        Engine::Debug::LogError(std::string("[GUIFlock] ") + what + ".");
    }
}

// Expects a non-null user; the OwnedCard default handles the null case itself before coming here.
// Factory and repository are built anew on each call, so a row of five cards for another player
// makes five repositories.
std::shared_ptr<Cards::IGameCardRepository> UserCards(const std::shared_ptr<Player::TEZRAUser>& user) {
    GameCard::Repository::GameCardRepositoryFactory factory(
        ::ServiceLocator<Player::IGameDataProvider>::Service(),
        ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service());
    return factory.Create(user);
}

}  // namespace

// Fills the fields that are still empty and returns the rest untouched, so services set beforehand
// win and a second pass over the same struct changes nothing already found. Events is looked up
// right now and kept, while the function defaults look their services up on each call and so
// notice later registrations. HatchlingScoreMultiplier gets no default; UpdateHatchling then uses
// the multiplier stored in the status.
FlockRowServices DefaultFlockRowServices(FlockRowServices s) {
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.OwnedCard) {
        s.OwnedCard = [](const std::shared_ptr<Player::TEZRAUser>& user,
                         const std::string& birdId) -> std::shared_ptr<Cards::Card> {
            try {
                if (!user) {
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    // HasCard is asked first so that a bird the local player lacks gives null,
                    // which CreateCard takes to mean locked.
                    return player && player->HasCard(birdId) ? player->GetCard(birdId) : nullptr;
                }
                auto cards = UserCards(user);
                return cards ? cards->GetCard(birdId) : nullptr;
            } catch (...) {
                // A failed read is logged and turned into null, so the bird appears as a locked
                // card and the rest of the row is still built.
                LogFailure("A shown player's card could not be read");
                return nullptr;
            }
        };
    }
    if (!s.LockedCard) {
        s.LockedCard = [](const std::string& birdId) -> std::shared_ptr<Cards::Card> {
            auto provider = ::ServiceLocator<Cards::ICardProvider>::Service();
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            // With null here and no owned card, CreateCard logs the bird and leaves its slot
            // without a button.
            if (!provider || !player) return nullptr;
            return provider->CreateCard(birdId, player->GetMaxCardLevel(), 0);
        };
    }
    if (!s.DeckBirdIds) {
        s.DeckBirdIds = [](const std::shared_ptr<Player::TEZRAUser>& user) -> std::vector<std::string> {
            try {
                // The two branches differ in the factory overload: with a user it loads that
                // player's selected deck, without one the local player's. A null repository or an
                // exception both end as an empty list, which makes a row with no cards.
                if (user) {
                    auto deck = BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository(user);
                    return deck ? deck->Load().Ids() : std::vector<std::string>{};
                }
                auto deck = BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository();
                return deck ? deck->Load().Ids() : std::vector<std::string>{};
            } catch (...) {
                LogFailure("The shown player's deck could not be read");
                return {};
            }
        };
    }
    if (!s.CreateContext) {
        s.CreateContext =
            [](const std::shared_ptr<Cards::Card>& card,
               const std::shared_ptr<Player::TEZRAUser>& user) -> std::unique_ptr<Flock::CardVisualContext> {
            // Another player's costumes are drawn by the card's hat display.
            auto cards = ::ServiceLocator<Flock::IFlockPickerCards>::Service();
            // The condition groups as (cards && !user), so a shown user or an absent picker
            // service gives a blank context. The row writes card, bonus, lock state and render
            // queue into it afterwards.
            return cards && !user ? cards->CreateContext(card) : std::make_unique<Flock::CardVisualContext>();
        };
    }
    if (!s.BonusScoreMultiplier) {
        s.BonusScoreMultiplier = [](const std::shared_ptr<Cards::Card>& card,
                                    const std::shared_ptr<Player::TEZRAUser>& user,
                                    const std::optional<HatchlingStatusResponse>& hatchling) -> int32_t {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            // Zero stands for no bonus, both here and after a failed computation, so a card can
            // still be drawn when its bonus is unknown.
            if (!player || !card) return 0;
            try {
                return player->GetTotalBonusScoreMultiplier(card, user, hatchling);
            } catch (...) {
                LogFailure("A card's bonus could not be computed");
                return 0;
            }
        };
    }
    if (!s.OverrideWithTimer) {
        s.OverrideWithTimer = [](std::shared_ptr<Cards::Card> card) {
            auto overrider = ::ServiceLocator<Cards::RuleBreaking::RuleBreakingBirdCardOverrider>::Service();
            // Hands the same card back when there is no overrider, and null back for null, so the
            // caller can assign the result straight over its own card.
            return overrider && card ? overrider->OverrideWithTimer(card) : card;
        };
    }
    if (!s.CreateButton)
        s.CreateButton = [](Engine::Transform* slot) { return UI::UI::Create<Flock::CardButton>(slot); };
    if (!s.IsGettingFeverMultiplier) {
        s.IsGettingFeverMultiplier = [] {
            auto fever = ::ServiceLocator<Hatchlings::IHatchlingFeverQuery>::Service();
            // A missing fever service counts as no fever.
            return fever && fever->IsGettingFeverMultiplier();
        };
    }
    return s;
}

// Follows the same rule of filling only empty fields. SetDeckIndicatorLocked has no default, so
// its caller tests it before use.
StartScreenFlockServices DefaultStartScreenFlockServices(StartScreenFlockServices s) {
    if (!s.CreateCardBadge) {
        // Unlike the other defaults, the badge factory is looked up once and captured, which keeps
        // it alive with the function. If none is registered the field stays empty, cards get no
        // badges, and the next Init looks again.
        if (auto factory = ::ServiceLocator<StartScreen::INotificationBadgePresenterFactory>::Service()) {
            s.CreateCardBadge = [factory](UI::INotificationBadgeView* view, const std::string& birdId) {
                // The id travels in the std::any as a std::string, so whoever unpacks it must cast
                // to exactly that type.
                return factory->CreatePresenter(UI::NotificationBadgeType::StartScreenBirdCard, view, std::any(birdId));
            };
        }
    }
    if (!s.IsHatchlingUnlocked) {
        s.IsHatchlingUnlocked = [] {
            auto gates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service();
            auto gate = gates ? gates->GetGate(FeatureUnlock::FeatureUnlock::Hatchling) : nullptr;
            // A missing locator or gate reads as not unlocked, which makes InitContent hide the
            // pet.
            return gate && gate->RequestAccess().IsUnlocked;
        };
    }
    if (!s.ShowUnlockInformation) {
        s.ShowUnlockInformation = [](const std::string& birdId) {
            if (auto cards = ::ServiceLocator<Flock::IFlockPickerCards>::Service())
                cards->ShowUnlockInformation(birdId);
        };
    }
    if (!s.ShowDeckPopup) {
        s.ShowDeckPopup = []() -> Runtime::Task<void> {
            auto factory = ::ServiceLocator<BuildYourDeck::IBuildYourDeckPopupLauncherFactory>::Service();
            auto launcher = factory ? factory->Create() : nullptr;
            if (!launcher) {
                Engine::Debug::LogError("[GUIStartScreenFlock] No deck popup launcher to open the deck with.");
                // The completed task lets an awaiting caller carry on at once instead of handling
                // a null task.
                return Runtime::CompletedTask();
            }
            return launcher->Launch();
        };
    }
    if (!s.OpenHatchling) {
        s.OpenHatchling = [](Engine::Transform* origin) -> Runtime::Task<void> {
            auto launcher = ::ServiceLocator<Hatchling::IHatchlingLauncher>::Service();
            if (!launcher) {
                Engine::Debug::LogError("[GUIStartScreenFlock] No hatchling launcher to open the pet with.");
                // Because this task is already complete, OpenHatchlingPopup shows the pet again
                // and finishes its operation without waiting.
                return Runtime::CompletedTask();
            }
            return launcher->OpenHatchlingAsync(origin);
        };
    }
    return s;
}

}  // namespace Brask::Tezra::Profile
