// tezra-give-birds: gives the player of a data folder bird cards, the way the game itself stores
// them: it opens the device store the client uses (the same folder, cipher and file checks), reads
// the player document, adds a level-1 card of each named bird the player does not own yet (a guest
// bird to the guest collection, any other bird to the card collection) and writes the document
// back through its own writer. The document must exist: the client writes it on its first run.
//
// usage: tezra-give-birds BIRD...   (the data folder is the client's: TEZRA_DATA_DIR, ...)
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/CardSpecification.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"

namespace {

using Brask::Tezra::Cards::CardSpecification;
using Brask::Tezra::Cards::CardSpecificationCollection;

constexpr const char* kUsage = "usage: tezra-give-birds BIRD...\n";

int Give(const std::vector<std::string>& birds) {
    const Brask::Tezra::Flock::CardsConfiguration cards;
    for (const std::string& bird : birds) {
        bool known = false;
        for (const auto& cardTemplate : cards.CardTemplates)
            known |= cardTemplate.Identifier == bird && !cardTemplate.IsSpell;
        if (!known) {
            std::fprintf(stderr, "tezra-give-birds: '%s' names no bird card.\n", bird.c_str());
            return 2;
        }
    }
    Brask::Tezra::FileSystems::UseHashedFileSystemForSaves();
    auto store = Brask::Tezra::Player::Storage::LocalStorageProviderFactory(nullptr).Create();
    const std::string key(PlayerData::PRIVATE_DATA_KEY);
    std::string text;
    if (!store->LoadSync(key, text, true) || text.empty()) {
        std::fprintf(stderr, "tezra-give-birds: no player document in %s (run the client once first).\n",
                     Engine::Application::PersistentDataPath().c_str());
        return 1;
    }
    PlayerData document(PlayerData::ReadSections(text), false);
    for (const std::string& bird : birds) {
        bool guest = false;
        for (const auto& cardTemplate : cards.CardTemplates)
            guest |= cardTemplate.Identifier == bird && cardTemplate.IsGuest;
        auto& collection = guest ? document.GuestBirdCollection : document.CardSpecCollection;
        if (!collection) collection = std::make_shared<CardSpecificationCollection>();
        if (collection->Find(bird)) continue;
        collection->Add(std::make_shared<CardSpecification>(bird, 1));
        std::printf("tezra-give-birds: %s given\n", bird.c_str());
    }
    if (!store->SaveSync(key, document.GetCombinedPlayerDataJson(), true)) {
        std::fprintf(stderr, "tezra-give-birds: the player document could not be written.\n");
        return 1;
    }
    Engine::PlayerPrefs::Save();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> birds(argv + 1, argv + argc);
    if (birds.empty() || birds.front() == "-h" || birds.front() == "--help") {
        std::fputs(kUsage, birds.empty() ? stderr : stdout);
        return birds.empty() ? 2 : 0;
    }
    try {
        return Give(birds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezra-give-birds: %s\n", e.what());
        return 1;
    }
}
