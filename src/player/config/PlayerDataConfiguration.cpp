/*
 * Builds the content a new player starts with, where the all-cards set runs the default
 * constructor first and then replaces parts of it, so what it leaves alone, such as the 90 of
 * SecondaryCurrency and the empty spell lists, comes from the defaults.
 */
#include "player/config/PlayerDataConfiguration.h"

namespace Brask::Tezra::Player {

namespace {

// Makes one specification with the value 1 per name, in the order given, and returns a collection
// even for an empty list, never null.
std::shared_ptr<Cards::CardSpecificationCollection> CardsOf(std::initializer_list<const char*> names) {
    auto collection = std::make_shared<Cards::CardSpecificationCollection>();
    for (const char* name : names) collection->Add(std::make_shared<Cards::CardSpecification>(name, 1));
    return collection;
}

}  // namespace

PlayerDataConfiguration::PlayerDataConfiguration()
    : Wallet(std::make_shared<Player::Wallet>()),
      Progress(std::make_shared<PlayerProgress>()),
      CardSpecifications(CardsOf({"DarEzid"})),
      GuestBirdSpecifications(std::make_shared<Cards::CardSpecificationCollection>()),
      Spells(std::make_shared<Cards::CardSpecificationCollection>()),
      NewSpells(std::make_shared<SpellCollection>()) {
    Wallet->Gems = 70;
    Wallet->SecondaryCurrency = 90;
    Progress->HistoricalStarsGained = 0;
    Progress->HasStoredHistoricalStarsGained = true;
}

std::shared_ptr<PlayerDataConfiguration> PlayerDataConfiguration::GetAllCardsConfiguration() {
    auto configuration = std::make_shared<PlayerDataConfiguration>();
    configuration->Wallet->Gems = 1000;
    configuration->Progress = std::make_shared<PlayerProgress>();
    // Replaces the default collection instead of adding to it, so DarEzid has to be named again
    // here.
    configuration->CardSpecifications =
        CardsOf({"DarEzid", "VudariZizu", "ZoruDevu", "RadirEvar", "PurpleBird", "DazizOvev", "BrumbleBird"});
    configuration->GuestBirdSpecifications = CardsOf({"PinkBird", "GreenBird"});
    return configuration;
}

}  // namespace Brask::Tezra::Player
