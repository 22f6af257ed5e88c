/*
 * Replaces DefaultGameMasterData.json in the source tree with the JSON of a default-constructed
 * GameMasterData and asserts nothing, so running it changes test data.
 */
#include <gtest/gtest.h>

#include "player/config/DeploymentAddresses.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"
#include "runtime/File.h"
#include "tezra/BuildPaths.h"

TEST(ZzGoldenWriter, Write) {
    Brask::Tezra::Configuration::DeploymentAddresses::Set({});
    Runtime::File::WriteAllText(std::string(TEZRA_SOURCE_DIR) + "/src/player/tests/data/DefaultGameMasterData.json",
                                Brask::Tezra::Player::GameMasterData().ToJson(true) + "\n");
}
