/*
 * Checks when the hat shop's notification badge lights, first for each resolver alone and then for
 * the badge that the factory puts together. The resolver tests pass their collaborators in
 * directly and walk tables of flag combinations. The factory tests publish theirs in the service
 * locator, which is shared state, so the fixture clears it again when it is destroyed. Answers are
 * read through one helper, which expects the resolver's task to be complete on return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/badge/HatShopBadgeResolvers.h"
#include "costumes/hat_shop/ftue/FtueAvailabilityProvider.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsRepository.h"
#include "costumes/ports/events/BlackPearlWhirl.h"
#include "costumes/tests/CostumeSectionFake.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/orchestration/directors/Director.h"
#include "player/config/GameMasterData.h"
#include "ui/ports/backend/OfflineAccess.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "rewards/screens/GachaServices.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::NotificationBadge {
namespace {

class HatShopBadgeTestsBlackBox final : public Rewards::Screens::IBlackBoxAvailabilityProvider {
public:
    // Counts the question before answering, so a test can tell a chest that was asked and said no
    // from one that was never asked.
    bool BlackBoxAvailable() const override {
        ++asked;
        return available;
    }
    bool available = false;
    // Mutable because the const query above has to count its calls.
    mutable int asked = 0;
};

class HatShopBadgeTestsWhirl final : public ::Brask::Tezra::Events::Currency::IBlackPearlWhirlController {
public:
    bool IsEnabled() const override { return enabled; }
    bool HasFreeSpinLeft() const override { return freeSpin; }
    // Follows the enabled flag and not the free spin, so a wheel that is on with no free spin left
    // still reports that it can be spun.
    bool CanSpinWheel() const override { return enabled; }
    bool enabled = false;
    bool freeSpin = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// No loop runs here that could finish a pending task, so a resolver that answers later fails the
// expectation.
bool HatShopBadgeTestsAnswer(UI::INotificationBadgeResolver& resolver) {
    Runtime::Task<bool> state = resolver.GetNotificationState();
    EXPECT_TRUE(state.IsCompleted()) << "the hat shop's resolvers answer at once";
    return state.Result();
}

TEST(HatShopBadge, TheChestLightsOnlyWhenTheTuningShowsTheBlackBoxAndItIsAvailable) {
    struct Case {
        bool canShow;
        bool available;
        bool lit;
        int asked;
    };
    // Each row reads tuning, availability, expected light, expected number of questions. The first
    // two rows keep the count at 0 whatever the availability; the third is also dark but with a
    // count of 1, which tells a refusal from a question never put.
    for (const Case& c : std::vector<Case>{
             {false, true, false, 0}, {false, false, false, 0}, {true, false, false, 1}, {true, true, true, 1}}) {
        // The trace is two digits, tuning then availability: 10 marks the case shown by the tuning
        // but not available.
        SCOPED_TRACE(std::to_string(c.canShow) + std::to_string(c.available));
        // The fakes are made anew for each row, so the count of questions starts at 0 every time.
        auto gameData = std::make_shared<RewardTesting::FakeGameData>();
        gameData->tweak->CanShowBlackBox = c.canShow;
        auto blackBox = std::make_shared<HatShopBadgeTestsBlackBox>();
        blackBox->available = c.available;
        BlackPearlChestBadgeResolver chest(blackBox, gameData);
        EXPECT_EQ(HatShopBadgeTestsAnswer(chest), c.lit);
        EXPECT_EQ(blackBox->asked, c.asked) << "the chest is not asked while the tuning hides it";
    }
}

TEST(HatShopBadge, TheWhirlLightsWhileEnabledWithAFreeSpinLeft) {
    struct Case {
        bool enabled;
        bool freeSpin;
        bool lit;
    };
    // The second row is dark although CanSpinWheel is true there, so the light depends on the free
    // spin and not on the wheel being spinnable. The third row shows that a leftover free spin
    // does not light a whirl that is switched off.
    for (const Case& c : std::vector<Case>{{true, true, true}, {true, false, false}, {false, true, false}}) {
        auto whirl = std::make_shared<HatShopBadgeTestsWhirl>();
        whirl->enabled = c.enabled;
        whirl->freeSpin = c.freeSpin;
        ::Brask::Tezra::Events::Currency::BlackPearlWhirlBadgeResolver resolver(whirl);
        EXPECT_EQ(HatShopBadgeTestsAnswer(resolver), c.lit) << c.enabled << c.freeSpin;
    }
    // A missing controller is refused when the resolver is made, not when it is first asked.
    EXPECT_THROW(::Brask::Tezra::Events::Currency::BlackPearlWhirlBadgeResolver(nullptr),
                 Runtime::ArgumentNullException);
}

// The two tutorials over one director's flags and the player's hats of the more-hats bird.
TEST(HatShopBadge, TheTutorialsLightWhileTheFirstIsDueOrMoreHatsIsEnabledAndNeverWhenSwitchedOff) {
    struct Case {
        const char* name;
        bool ftueEnabled;
        bool seenHatShopTutorial;
        bool moreHatsEnabled;
        bool lit;
    };
    // In the second and third rows the first tutorial has been seen, so only the more-hats flag
    // decides the light. The last row has that flag on as well, yet stays dark because the
    // configuration switch is off.
    for (const Case& c : std::vector<Case>{
             {"a new player", true, false, false, true},
             {"seen, more hats on", true, true, true, true},
             {"seen, more hats off", true, true, false, false},
             {"switched off, new player", false, false, false, false},
             {"switched off, more hats on", false, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        auto director = std::make_shared<GameStates::DefaultDirector>();
        // Both flags go into the one director that the two repositories below read, so each row
        // sets the state of both tutorials here.
        director->SetValue(Ftue::HasSeenHatEquipTutorialKey, c.seenHatShopTutorial);
        director->SetValue(Ftue::IsMoreHatsEnabledKey, c.moreHatsEnabled);
        auto configuration = std::make_shared<FakeConfigurationDataProvider<Costumes::HatShopConfiguration>>();
        configuration->value.FtueEnabled = c.ftueEnabled;
        auto costumes = std::make_shared<Costumes::Testing::CostumeSection>();
        costumes->data = std::make_shared<Costumes::PersistentCostumeData>();
        // The bird owns the same two hats in every row, so the expected light varies only with the
        // three switches of the table.
        costumes->data->OwnedParts.emplace_back("Pirate", Ftue::MoreHatsBirdId, 1,
                                                GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
        costumes->data->OwnedParts.emplace_back("Royal", Ftue::MoreHatsBirdId, 1,
                                                GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic);
        auto repository = std::make_shared<Ftue::HatShopFtueRepository>(director);
        // The provider and the controller share one configuration and one first-tutorial
        // repository, so switching FtueEnabled off reaches both tutorials at once.
        HatShopFtueBadgeResolver tutorials(
            std::make_shared<Ftue::FtueAvailabilityProvider>(configuration, repository),
            std::make_shared<Ftue::FtueMoreHatsController>(std::make_shared<Ftue::FtueMoreHatsRepository>(director),
                                                           repository, configuration, costumes));
        EXPECT_EQ(HatShopBadgeTestsAnswer(tutorials), c.lit);
    }
}

class HatShopBadgeTestsOffline final : public Backend::UIPorts::IOfflineModeChecker {
public:
    bool IsOfflineMode() override { return offline; }
    // Both offline questions answer from the same field, the asynchronous one with a task that is
    // already complete, so a test flips one flag to go offline.
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    bool offline = false;
};

// Gives the locator a player data service to hand out, though there is no load state behind it.
class HatShopBadgeTestsPlayerData final : public Player::IPlayerDataProvider {
public:
    std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return nullptr; }
};

// Offers no factory for any badge type, so the hat shop badge under test gets nothing from other
// badges.
class HatShopBadgeTestsNoProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType) override {
        return nullptr;
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType, std::any) override {
        return nullptr;
    }
};

// The badge as the badge layer makes it, over the service locator.
class HatShopBadgeFactoryTest : public ::testing::Test {
protected:
    // Leaves the whirl as the one source of light: the tutorials are switched off and the whirl is
    // on with a free spin. The new master data has to be assigned first, because the tutorial
    // switch is then set on it.
    HatShopBadgeFactoryTest() {
        gameData->master = std::make_shared<Player::GameMasterData>();
        gameData->master->HatShopConfiguration->FtueEnabled = false;
        whirl->enabled = true;
        whirl->freeSpin = true;
    }
    // Runs even for a test that registered nothing. The locator outlives the fixture, so services
    // left in it would be found by later tests.
    ~HatShopBadgeFactoryTest() override { Register(false); }

    // Publishes all six services when on and sets all six to null when off. A service that the
    // factory comes to need belongs in this list, so that setting and clearing stay paired.
    void Register(bool on) {
        ::ServiceLocator<Gachas::GachaController>::SetService(on ? gachas : nullptr);
        ::ServiceLocator<Player::IGameDataProvider>::SetService(on ? gameData : nullptr);
        ::ServiceLocator<::Brask::Tezra::Events::Currency::IBlackPearlWhirlController>::SetService(on ? whirl
                                                                                                      : nullptr);
        ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::SetService(on ? offline : nullptr);
        ::ServiceLocator<GameStates::Director>::SetService(on ? director : nullptr);
        ::ServiceLocator<Player::IPlayerDataProvider>::SetService(on ? playerData : nullptr);
    }

    // Made from an empty set of services: the badge needs a gacha controller to exist, and the
    // tests here expect no light from its chest.
    std::shared_ptr<Gachas::GachaController> gachas =
        std::make_shared<Gachas::GachaController>(Gachas::GachaControllerServices{});
    std::shared_ptr<RewardTesting::FakeGameData> gameData = std::make_shared<RewardTesting::FakeGameData>();
    std::shared_ptr<HatShopBadgeTestsWhirl> whirl = std::make_shared<HatShopBadgeTestsWhirl>();
    std::shared_ptr<HatShopBadgeTestsOffline> offline = std::make_shared<HatShopBadgeTestsOffline>();
    std::shared_ptr<GameStates::DefaultDirector> director = std::make_shared<GameStates::DefaultDirector>();
    std::shared_ptr<HatShopBadgeTestsPlayerData> playerData = std::make_shared<HatShopBadgeTestsPlayerData>();
    HatShopBadgeTestsNoProvider provider;
};

TEST_F(HatShopBadgeFactoryTest, AFreeWhirlSpinLightsTheBadgeOnlineAndNothingLightsItOffline) {
    // The services must be in the locator before Create is called, because the factory throws when
    // one is missing.
    Register(true);
    HatShopBadgeResolverFactory factory;
    std::shared_ptr<UI::INotificationBadgeResolver> badge = factory.Create(provider);
    EXPECT_TRUE(HatShopBadgeTestsAnswer(*badge));
    // The whirl still has its free spin here, so being offline is what darkens the badge. The same
    // badge object is asked again, which shows that it reads the offline state at each question
    // and not when it is made.
    offline->offline = true;
    EXPECT_FALSE(HatShopBadgeTestsAnswer(*badge));
    // Back online before the spin is taken away, so the dark answer that follows comes from the
    // spent spin alone.
    offline->offline = false;
    whirl->freeSpin = false;
    EXPECT_FALSE(HatShopBadgeTestsAnswer(*badge)) << "no chest, no tutorial, no free spin";
}

TEST_F(HatShopBadgeFactoryTest, TheFactoryNamesTheFirstMissingService) {
    // Register is not called in this test, so the locator holds none of the six services and the
    // factory stops at the first one it looks for.
    HatShopBadgeResolverFactory factory;
    try {
        factory.Create(provider);
        // Reached only when Create returns normally; FAIL then ends the test. An exception of
        // another type is not caught below and fails the test too.
        FAIL() << "a badge without its services must not be made";
    } catch (const Runtime::InvalidOperationException& error) {
        // Looks for the service's name anywhere in the message, so the wording around it may
        // change without breaking the test.
        EXPECT_NE(error.Message().find("gacha controller"), std::string::npos) << error.Message();
    }
}

}  // namespace
}  // namespace Brask::Tezra::HatShop::NotificationBadge
