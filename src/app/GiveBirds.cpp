// tezra-give-birds: gives the player of a data folder bird cards, the way the game itself stores
// them: it opens the device store the client uses (the same folder, cipher and file checks) and
// adds a level-1 card of each named bird the player does not own yet, through the player
// document's own reader and writer. The document must exist: the client writes it on its first run.
//
// usage: tezra-give-birds BIRD...   (the data folder is the client's: TEZRA_DATA_DIR, ...)
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "runtime/Exception.h"

int main(int argc, char** argv) {
    std::vector<std::string> birds(argv + 1, argv + argc);
    if (birds.empty() || birds.front() == "-h" || birds.front() == "--help") {
        std::fputs("usage: tezra-give-birds BIRD...\n", birds.empty() ? stderr : stdout);
        return birds.empty() ? 2 : 0;
    }
    try {
        Brask::Tezra::FileSystems::UseHashedFileSystemForSaves();
        auto store = Brask::Tezra::Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        for (const std::string& bird : Brask::Tezra::Player::Storage::GiveBirdCards(*store, birds).Given)
            std::printf("tezra-give-birds: %s given\n", bird.c_str());
        Engine::PlayerPrefs::Save();
        return 0;
    } catch (const Runtime::ArgumentException& e) {
        std::fprintf(stderr, "tezra-give-birds: %s\n", e.Message().c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tezra-give-birds: %s (data folder %s)\n", e.what(),
                     Engine::Application::PersistentDataPath().c_str());
        return 1;
    }
}
