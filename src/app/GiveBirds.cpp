// tezra-give-birds: gives the player of a data folder bird cards, the way the game itself stores
// them: it opens the device store the client uses (the same folder, cipher and file checks) and
// adds a level-1 card of each named bird the player does not own yet, through the player
// document's own reader and writer. With --deck it makes the named birds, which the player must
// own, the selected deck instead (the run deck fills a short deck up from the owned birds). The
// document must exist: the client writes it on its first run. It takes the data folder's lock as
// the client does, so it is refused (exit 2) while a client runs on the folder.
//
// usage: tezra-give-birds BIRD...          (the data folder is the client's: TEZRA_DATA_DIR, ...)
//        tezra-give-birds --deck BIRD...
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/DataFolderCheck.h"
#include "engine/DataFolderLock.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "runtime/Exception.h"

int main(int argc, char** argv) {
    std::vector<std::string> birds(argv + 1, argv + argc);
    const char* usage = "usage: tezra-give-birds BIRD...\n       tezra-give-birds --deck BIRD...\n";
    if (birds.empty() || birds.front() == "-h" || birds.front() == "--help") {
        std::fputs(usage, birds.empty() ? stderr : stdout);
        return birds.empty() ? 2 : 0;
    }
    const bool deck = birds.front() == "--deck";
    if (deck) birds.erase(birds.begin());
    if (birds.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The client's lock: a running client would overwrite what this writes, or read it half made.
    const std::string folder = Engine::Application::PersistentDataPath();
    if (const auto problem = Engine::DataFolderProblem(folder)) {
        std::fprintf(stderr, "tezra-give-birds: %s\n", problem->c_str());
        return 2;
    }
    const Engine::DataFolderLock lock(folder);
    if (const auto& problem = lock.Problem()) {
        std::fprintf(stderr, "tezra-give-birds: %s\n", problem->c_str());
        return 2;
    }
    if (const auto& setAside = lock.SetAside()) std::fprintf(stderr, "tezra-give-birds: %s\n", setAside->c_str());
    try {
        Brask::Tezra::FileSystems::UseHashedFileSystemForSaves();
        auto store = Brask::Tezra::Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        if (deck) {
            Brask::Tezra::Player::Storage::SelectDeck(*store, birds);
            Engine::PlayerPrefs::Save();
            std::printf("tezra-give-birds: deck of %zu birds selected\n", birds.size());
            return 0;
        }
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
