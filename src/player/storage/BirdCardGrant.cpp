#include "player/storage/BirdCardGrant.h"

#include <memory>

#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/CardSpecification.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

BirdCardGrant GiveBirdCards(LocalClientStorageProvider& store, const std::vector<std::string>& birds) {
    const Flock::CardsConfiguration cards;
    auto templateOf = [&cards](const std::string& bird) -> const Cards::CardTemplate* {
        for (const auto& cardTemplate : cards.CardTemplates)
            if (cardTemplate.Identifier == bird && !cardTemplate.IsSpell) return &cardTemplate;
        return nullptr;
    };
    for (const std::string& bird : birds)
        if (templateOf(bird) == nullptr) throw Runtime::ArgumentException("'" + bird + "' names no bird card.");
    const std::string key(PlayerData::PRIVATE_DATA_KEY);
    std::string text;
    if (!store.LoadSync(key, text, true) || text.empty())
        throw Runtime::InvalidOperationException("The store holds no player document.");
    PlayerData document(PlayerData::ReadSections(text), false);
    BirdCardGrant grant;
    for (const std::string& bird : birds) {
        auto& collection = templateOf(bird)->IsGuest ? document.GuestBirdCollection : document.CardSpecCollection;
        if (!collection) collection = std::make_shared<Cards::CardSpecificationCollection>();
        if (collection->Find(bird)) continue;
        collection->Add(std::make_shared<Cards::CardSpecification>(bird, 1));
        grant.Given.push_back(bird);
    }
    if (!store.SaveSync(key, document.GetCombinedPlayerDataJson(), true))
        throw Runtime::InvalidOperationException("The player document could not be written.");
    return grant;
}

}  // namespace Brask::Tezra::Player::Storage
