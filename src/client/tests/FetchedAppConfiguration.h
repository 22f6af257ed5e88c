#pragma once
// The backend platform's app configuration as a fetch leaves it on the device: the master document
// under "VantorAppConfig" in the device store, enciphered. The platform is not on this machine, so
// the client's local binding fails every fetch and takes the configuration from there, as a device
// does that fetched once and is offline now. A test writes it into its persistent folder before it
// starts the client, and every later start in that folder reads it again.

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/config/AppConfigProvider.h"
#include "engine/Resources.h"
#include "game/orchestration/filesystem/HashedFileSystem.h"
#include "player/storage/AppConfigLocalStore.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"

namespace ClientTests {

// The master document shipped with the build: what a device reads before its first fetch.
inline nlohmann::ordered_json ShippedAppConfiguration() {
    const std::optional<std::string> shipped =
        Engine::Resources::LoadText(Brask::Tezra::Player::Storage::AppConfigLocalStore::ShippedCopyPath);
    EXPECT_TRUE(shipped) << "no shipped app configuration";
    return shipped ? nlohmann::ordered_json::parse(*shipped) : nlohmann::ordered_json::object();
}

// The shipped document with each section of `sections` (a JSON object's text) in place of its own.
inline nlohmann::ordered_json ShippedAppConfigurationWith(const std::string& sections) {
    nlohmann::ordered_json document = ShippedAppConfiguration();
    const nlohmann::ordered_json replacing = nlohmann::ordered_json::parse(sections);
    for (const auto& [name, section] : replacing.items()) document[name] = section;
    return document;
}

// The shipped document with one pickup configured on level 1, `{"Type", "Amount", "Identifier"}`
// as the configuration writes it, and level 1 left out of the core birds' key levels (a key
// outranks a configured pickup on its level, and level 1 is the level a new player's bird wins).
inline nlohmann::ordered_json ShippedAppConfigurationWithLevelOnePickup(const nlohmann::ordered_json& pickup) {
    nlohmann::ordered_json document = ShippedAppConfiguration();
    nlohmann::ordered_json& keyLevels = document["BirdUnlockConfiguration"]["CoreBirdUnlockLevels"];
    nlohmann::ordered_json later = nlohmann::ordered_json::array();
    for (const auto& level : keyLevels)
        if (level.get<int32_t>() != 1) later.push_back(level);
    keyLevels = later;
    document["LevelPickupsConfiguration"] = {{"Enabled", true}, {"Pickups", {{"1", pickup}}}};
    return document;
}

// Keeps `document` in the device store, through the store the client opens, as a fetch keeps it;
// false when the store refuses it.
inline bool KeepFetchedAppConfiguration(const nlohmann::ordered_json& document) {
    using namespace Brask::Tezra;
    FileSystems::UseHashedFileSystemForSaves();
    bool kept = false;
    Player::Storage::AppConfigLocalStore(Player::Storage::LocalStorageProviderFactory(nullptr).Create())
        .Save(
            Commons::Vantor::VantorAppConfigProvider::LocalCopyKey, document.dump(), [&kept] { kept = true; }, [] {});
    return kept;
}

}  // namespace ClientTests
