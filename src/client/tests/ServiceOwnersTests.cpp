/*
 * Starts the client and checks that the objects which gameplay, screens and reward hand-outs fetch
 * from the static ServiceLocator are registered and give the right answers. Both tests call
 * StartUp() first and keep the scope it returns, since later lines resolve from it. Where the
 * container can supply the same fact, the expected value is read from there instead of being
 * written out, which ties the locator's service to the player, document and texts of the running
 * client. ASSERT guards the pointers, iterators and sizes that later lines rely on, while EXPECT
 * lets the remaining checks run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/localization/IMultiplierLocalization.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/GameLifetimeScope.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/power/BirdPower.h"
#include "game/deck/views/CardVisual.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "rewards/ports/flock/RainbowFeatherFlock.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/ports/deck/SpellCardVisuals.h"
#include "player/controller/SocialManager.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "ui/ports/deck/ShootableVisualFactory.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/ports/flock/ScoreMultipliers.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/controller/PlayerController.h"
#include "player/document/TutorialSections.h"
#include "rewards/ports/profile/CurrencyBarParticles.h"
#include "rewards/ports/profile/EnergyBar.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/system/FeatRewardSystem.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "runtime/di/LifetimeScope.h"
#include "saga/catalogue/BonusRewardController.h"
#include "shell/tutorials/InGameActionTutorial.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/NotificationBadges.h"
#include "ui/widgets/RewardIcons.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/StartScreenLanding.h"

namespace {

using namespace Brask::Tezra;

// The reads below go through the service locator only, as the scene components, the run and the
// handout visualizations that make them do; nothing is put into it by hand.
class ServiceOwnersTests : public ClientTests::StartScreenBootTest {
protected:
    ServiceOwnersTests() : StartScreenBootTest("tezra-service-owners") {}
};

TEST_F(ServiceOwnersTests, TheRunsReadsFindTheirOwners) {
    auto container = StartUp();
    ASSERT_TRUE(container);

    EXPECT_NE(ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::Service(), nullptr) << "the birds' sparkle trails";
    EXPECT_NE(ServiceLocator<Run::VisualEffectRuleBreaking>::Service(), nullptr) << "the event runs' effects";

    // A spell scores with the total card multiplier of the player's weakest core bird.
    auto spells = ServiceLocator<Flock::ISpellScoreMultiplierSource>::Service();
    ASSERT_NE(spells, nullptr);
    // The expected number comes from the container's player controller, so a change to the
    // starting birds or their balancing does not break the test.
    const int32_t lowest = container->Resolve<Player::PlayerController>()
                               ->GetCardMultiplierInfoForBirdWithLowestBirdpower(nullptr, std::nullopt)
                               .Total();
    // Without this check, a source and a controller that both answered 0 would still agree on the
    // next line.
    EXPECT_GT(lowest, 0) << "a new player owns core birds";
    EXPECT_EQ(spells->LowestBirdPowerCardMultiplier(), lowest);

    // The frames need no bundle before the first level.
    auto frames = ServiceLocator<GameStates::IFrameAssetRequirements>::Service();
    ASSERT_NE(frames, nullptr);
    // The list starts with one entry so that both kinds of change show up: an added bundle makes
    // it longer, and a cleared or replaced list loses "audio".
    std::vector<std::string> assets{"audio"};
    frames->AddRequiredAssetsTo(assets);
    EXPECT_EQ(assets, std::vector<std::string>{"audio"});

    // The card fronts of the screens show the bird's launchable visual.
    auto cardFronts = ServiceLocator<Deck::IShootableVisualFactory>::Service();
    ASSERT_NE(cardFronts, nullptr);
    const Engine::GameObject* visual = cardFronts->GetShootableVisualTemplate("DarEzid");
    // The null check is needed beside the comparison, because two missing templates would compare
    // equal. The comparison is by address: both routes must give the same template object, not two
    // alike.
    EXPECT_NE(visual, nullptr);
    EXPECT_EQ(visual, Cardgame::ShootableVisualFactory::GetShootableVisualTemplate("DarEzid"));

    // The cast gives null when nothing is registered and also when a different implementation is,
    // so one check covers both cases.
    EXPECT_NE(std::dynamic_pointer_cast<Tutorials::InGameActionTutorialPresenterBuilder>(
                  ServiceLocator<Tutorials::IInGameActionTutorialPresenterBuilder>::Service()),
              nullptr)
        << "the in-run actions' tutorials";
}

// All blocks share one running client, and what one changes stays changed for the next: the bonus
// count is raised, the food bar is left showing and the created objects remain. A failed ASSERT
// ends the whole test, so the blocks after it are not run. `player`, resolved for the spell card,
// is used again for the rainbow feathers.
TEST_F(ServiceOwnersTests, TheScreensAndHandoutsReadsFindTheirOwners) {
    auto container = StartUp();
    ASSERT_TRUE(container);

    // The start screen's bonus reward counts into the saved document.
    auto bonus = ServiceLocator<Saga::BonusRewardController>::Service();
    ASSERT_NE(bonus, nullptr);
    auto saved = container->Resolve<Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData>>()->Value();
    ASSERT_NE(saved, nullptr);
    // Both counts are taken before the increase, so the test does not depend on what a new
    // document holds. With 3 left and 2 found, the call must give 2 left and 3 found, the latter
    // read through the pointer obtained before the call.
    const int32_t left = bonus->RewardsLeft();
    const int32_t found = saved->RewardsFoundCount;
    bonus->IncreaseRewardsFoundCount();
    EXPECT_EQ(bonus->RewardsLeft(), left - 1);
    EXPECT_EQ(saved->RewardsFoundCount, found + 1);

    // A feat's rewards are built by the reward factory; a type that names no reward is left out.
    auto featRewards =
        std::dynamic_pointer_cast<Rewards::FeatRewardSystem>(ServiceLocator<Feats::IFeatRewardSystem>::Service());
    ASSERT_NE(featRewards, nullptr);
    {
        ::TestSupport::ExpectLoggedErrors unknownType("names no reward and is not handed out");
        // The unknown type stands between two known ones on purpose. A factory that stopped at it
        // would return one reward, while skipping it returns two, with the third request at index
        // 1.
        Rewards::RewardList made =
            featRewards->CreateRewards({{"HardCurrency", 5}, {"NoSuchReward", 1}, {"BlackPearl", 40}},
                                       Feats::IFeatRewardSystem::FeatsRewardSource);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[0]->RewardType(), GameServer::Common::Models::Rewards::RewardType::HardCurrency);
        EXPECT_EQ(made[0]->Amount(), 5);
        EXPECT_EQ(made[1]->RewardType(), GameServer::Common::Models::Rewards::RewardType::BlackPearl);
        EXPECT_EQ(made[1]->Amount(), 40);
    }

    // Texts: the multiplier words and the birds' name keys.
    auto localization = container->Resolve<Frameworks::Localization::ILocalizationAdapter>();
    auto multipliers = ServiceLocator<Frameworks::Localization::IMultiplierLocalization>::Service();
    ASSERT_NE(multipliers, nullptr);
    // The number at the end of a key is not the multiplier: 2 reads the key without a number, and
    // 7 reads the one ending in 4. The expected text is looked up by key, so its wording may
    // change freely.
    EXPECT_EQ(multipliers->GetMultiplierString(2), localization->Get("Feather-Frenzy-Multiplier"));
    EXPECT_EQ(multipliers->GetMultiplierString(7), localization->Get("Feather-Frenzy-Multiplier4"));
    auto birdNames = ServiceLocator<Birds::IBirdLocalizationAdapter>::Service();
    ASSERT_NE(birdNames, nullptr);
    EXPECT_EQ(birdNames->GetNameLocaKeyForBird("DarEzid"),
              container->Resolve<Flock::IBirdLocalization>()->GetNameLocaKeyForBird("DarEzid"));

    // The map button's badge, the reward containers and the hat sets' power icon.
    auto badges = ServiceLocator<UI::IBadgeResolverFactoryProvider>::Service();
    ASSERT_NE(badges, nullptr);
    EXPECT_NE(badges->GetResolverFactory(UI::NotificationBadgeType::EnterSagaMap), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Rewards::UI::RewardContainerFactory>(
                  ServiceLocator<Rewards::UI::IRewardContainerFactory>::Service()),
              nullptr);
    auto powerIcons = ServiceLocator<UI::IBirdPowerIconSpriteProvider>::Service();
    ASSERT_NE(powerIcons, nullptr);
    // A costume set that is not known must fall back to the default sprite name.
    EXPECT_EQ(powerIcons->GetSpriteNameForCostume("NoSuchSet"), UI::BirdPowerIconSpriteHelper::SPRITE_NAME_DEFAULT);

    // The hand-outs reach the player info's energy bar and fly particles into its currency bars.
    auto uiCore = ServiceLocator<UI::IUICore>::Service();
    // A missing UI core is turned into a null info, so the assertion below reports either absence
    // without a crash.
    Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr;
    ASSERT_NE(info, nullptr);
    auto energy = ServiceLocator<Profile::IEnergyBarProvider>::Service();
    ASSERT_NE(energy, nullptr);
    EXPECT_NE(energy->EnergyBar(), nullptr);
    // The cast brings the player info's bar to the provider's interface before the addresses are
    // compared. A failed cast gives null, which the check above keeps from matching a null
    // provider.
    EXPECT_EQ(energy->EnergyBar(), dynamic_cast<Profile::IEnergyBar*>(info->EnergyBar()));
    auto particles = ServiceLocator<Profile::ICurrencyBarParticles>::Service();
    ASSERT_NE(particles, nullptr);
    Profile::IInfoBarView* food = info->FoodBar();
    ASSERT_NE(food, nullptr);
    // The bar is hidden first, so that only SendParticles can account for its being active
    // afterwards.
    food->BarObject()->SetActive(false);
    particles->SendParticles(Profile::CurrencyBar::Food, Engine::Vector3{}, 5, 0.25f);
    EXPECT_TRUE(food->BarObject()->ActiveSelf()) << "the food bar shows for its particles";

    // A spell reward's card: the spell at the level of the player's bird with the lowest final
    // score multiplier, drawn under its slot.
    auto spellCards = ServiceLocator<Deck::ISpellCardVisuals>::Service();
    ASSERT_NE(spellCards, nullptr);
    // An unknown spell gives a null card and no exception, so callers have to check the result
    // before drawing it.
    EXPECT_EQ(spellCards->CreateSpellCard("NoSuchSpell"), nullptr);
    auto player = container->Resolve<Player::PlayerController>();
    std::shared_ptr<Cards::Card> chili = spellCards->CreateSpellCard("Chili");
    ASSERT_NE(chili, nullptr);
    EXPECT_TRUE(chili->IsSpell());
    EXPECT_EQ(chili->Level(), player->GetLevelOfLowestFinalScoreMultiplierBird());
    EXPECT_EQ(spellCards->TotalBonusScoreMultiplier(chili),
              player->GetTotalBonusScoreMultiplier(chili, nullptr, std::nullopt));
    auto* slot = Engine::GameObject::Create("SpellSlot");
    ASSERT_TRUE(spellCards->CreateCardVisual(slot->Transform(), chili, 3, 4000));
    // Searching below the slot also proves that the visual was attached there. It must hold the
    // very card passed in, and the render queue 4000 given above.
    auto* visual = slot->GetComponentInChildren<Run::CardVisual>(true);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->Card, chili);
    EXPECT_EQ(visual->GetRenderQueue(), 4000);

    // The rainbow feathers' pick lays out every obtainable bird, the player's own card in its
    // place, owned birds open and the others caged.
    auto rainbow = ServiceLocator<Flock::IRainbowFeatherFlock>::Service();
    ASSERT_NE(rainbow, nullptr);
    const std::vector<std::shared_ptr<Cards::Card>> obtainable = rainbow->ObtainableBirdCards();
    // Entries may be null, hence the test of `card` before its identifier is read.
    auto ownCard = std::find_if(obtainable.begin(), obtainable.end(),
                                [](const auto& card) { return card && card->CardTemplateIdentifier() == "DarEzid"; });
    ASSERT_NE(ownCard, obtainable.end());
    const auto owned = player->GetCards(std::vector<std::string>{"DarEzid"});
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ((*ownCard)->Level(), owned.front()->Level());
    EXPECT_EQ((*ownCard)->Tokens(), owned.front()->Tokens());
    // The locked bird is searched for, not named, so the test keeps working if the starting flock
    // changes, as long as one bird is still missing.
    auto locked = std::find_if(obtainable.begin(), obtainable.end(), [&](const auto& card) {
        return card && !rainbow->HasCard(card->CardTemplateIdentifier());
    });
    ASSERT_NE(locked, obtainable.end()) << "a new player lacks some birds";
    EXPECT_TRUE(rainbow->HasCard("DarEzid"));
    auto* layoutObject = Engine::GameObject::Create("RainbowFlock");
    layoutObject->AddComponent<Flock::GUIBirdSelectLayout>();
    std::vector<Engine::Transform*> slots, parents;
    // Slots and parents run parallel to the cards: index 0 belongs to the owned bird and index 1
    // to the locked one, and the IDs checked below are these positions.
    for (int i = 0; i < 2; ++i) {
        slots.push_back(Engine::GameObject::Create("Slot")->Transform());
        parents.push_back(Engine::GameObject::Create("Parent")->Transform());
    }
    const std::vector<std::shared_ptr<Cards::Card>> pair{*ownCard, *locked};
    // LayOut receives a raw pointer, so this local keeps the layer alive for the checks that
    // follow.
    auto handoutLayer = std::make_shared<UI::UIInteractionLayer>("RewardHandout");
    auto laidOut = rainbow->LayOut(layoutObject, pair, slots, parents, handoutLayer.get(), 4760);
    ASSERT_EQ(laidOut.size(), 2u);
    EXPECT_EQ(laidOut[0]->CardTemplateIdentifier(), "DarEzid");
    EXPECT_EQ(laidOut[0]->ID(), 0);
    EXPECT_EQ(laidOut[1]->ID(), 1);
    EXPECT_EQ(laidOut[1]->CardTemplateIdentifier(), (*locked)->CardTemplateIdentifier());
    EXPECT_EQ(laidOut[0]->CardTransform()->Parent(), parents[0]);
    EXPECT_EQ(rainbow->Feeder(layoutObject), nullptr) << "no levelling-up component there";
    // The card parents are those the object's bird card transforms name, in their order.
    EXPECT_TRUE(rainbow->BirdCardParents(layoutObject).empty());
    auto* cardTransforms = layoutObject->AddComponent<Flock::Birds::BirdCardTransforms>();
    // The parents are added in reverse of their creation, so a result in creation order would fail
    // the check.
    for (Engine::Transform* parent : {parents[1], parents[0]})
        cardTransforms->birdCardTransforms.push_back({"", Engine::Ref<Engine::Transform>(parent)});
    // The parentheses round the vector are required: the macro would otherwise split its arguments
    // at the comma inside the braces.
    EXPECT_EQ(rainbow->BirdCardParents(layoutObject), (std::vector<Engine::Transform*>{parents[1], parents[0]}));

    // Another player's deck reads that player's hats through a controller of its own.
    auto deckCostumes = ServiceLocator<Costumes::IDeckCostumeControllerFactory>::Service();
    ASSERT_NE(deckCostumes, nullptr);
    auto other = deckCostumes->CreateCostumeController(Player::TEZRAUser("other-player"));
    EXPECT_NE(other, nullptr);
    // If the factory returned the registered controller itself, both decks would read their hats
    // from the same one.
    EXPECT_NE(other, ServiceLocator<Costumes::IDeckCostumeController>::Service());

    // The feather meter's bird tutorial: a return state that is no game state is refused before
    // anything is shown.
    auto tutorials = ServiceLocator<Flock::IBirdTutorialLauncher>::Service();
    ASSERT_NE(std::dynamic_pointer_cast<Birds::HandoutBirdTutorialLauncher>(tutorials), nullptr);
    // The bird is a real one, used throughout this test, which leaves the state name as the
    // argument to be refused.
    EXPECT_THROW(tutorials->Show("DarEzid", "NoSuchState", true, 1.5f), Runtime::ArgumentException);
}

}  // namespace
