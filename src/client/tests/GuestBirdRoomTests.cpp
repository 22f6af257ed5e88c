// A guest bird's extra room, in the whole client as `tezra --play-level` plays: with the tuning's
// "InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked" on (a fetched app configuration), a player
// without a guest bird plays a saga level with its own rooms, and once a guest bird is unlocked the
// same level brings one more room, built from a terrain of the chapter's theme that the level does
// not use. With the flag off, as the shipped configuration has it, a guest bird brings no room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bootstrap/ports/level/ChapterDefinition.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/LaunchPlayTest.h"
#include "engine/PlayerPrefs.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelDefinitions.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "player/storage/BirdCardGrant.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "runtime/di/LifetimeScope.h"
#include "saga/levels/LevelCatalogue.h"

namespace {

using namespace Brask::Tezra;

// What a level's run was given to play (the terrains of its rooms, in order), beside the level's own
// rooms and the terrains of its chapter's theme, as the client's level catalogue has them.
struct GuestBirdRoomTestsRun {
    std::vector<std::string> terrains;
    std::vector<std::string> own;
    std::vector<std::string> theme;
};

class GuestBirdRoomTests : public ClientTests::LaunchPlayTest {
protected:
    GuestBirdRoomTests() : LaunchPlayTest("tezra-guest-bird-room") {}

    // A launch playing level `level` with the shot plan `shots`; what its run was given to play.
    GuestBirdRoomTestsRun PlayAndWatch(int32_t level, Played& played,
                                       const std::string& shots = std::string(Play::DefaultShotPlan())) {
        GuestBirdRoomTestsRun run;
        played = PlayLevel(level, shots, [&](const Play::LaunchPlay& play, Runtime::DI::LifetimeScope& container) {
            if (play.Level() == nullptr || !run.terrains.empty()) return;
            Run::IRun* current = container.Resolve<Run::RunInfo>()->CurrentRun();
            if (current == nullptr) return;
            const auto& info = current->StartRunInfo();
            if (!info || info->TotalLevelNumber != level || !info->LevelDefinition) return;
            for (const Level::RoomDefinition& room : *info->LevelDefinition->m_roomDefinitions)
                run.terrains.push_back(room.m_terrain);
            EXPECT_EQ(current->NumRooms(), static_cast<int32_t>(run.terrains.size()));
            auto catalogue = container.Resolve<Saga::LevelCatalogue>();
            if (auto own = catalogue->LoadDefinition(level))
                for (const Level::RoomDefinition& room : *own->m_roomDefinitions) run.own.push_back(room.m_terrain);
            auto chapter = catalogue->GetChapter(level);
            if (auto theme = chapter ? catalogue->TryGetTheme(chapter->Setting) : nullptr)
                for (const Level::TerrainDefinition& terrain : theme->Terrains) run.theme.push_back(terrain.TerrainId);
        });
        return run;
    }

    // Gives the player of the device store the guest bird "PinkBird", as tezra-give-birds gives it.
    static void GiveAGuestBird() {
        auto store = Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        ASSERT_EQ(Player::Storage::GiveBirdCards(*store, {"PinkBird"}).Given, std::vector<std::string>{"PinkBird"});
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Unload();
    }

    static bool Cleared(const Played& played, size_t room) {
        const std::string line = "tezra: room " + std::to_string(room) + " cleared";
        return std::any_of(played.Lines.begin(), played.Lines.end(),
                           [&](const std::string& printed) { return printed.starts_with(line); });
    }
};

TEST_F(GuestBirdRoomTests, AnUnlockedGuestBirdBringsOneMoreRoomFromTheChaptersThemeWhenTheTuningAsksForIt) {
    nlohmann::ordered_json configuration = ClientTests::ShippedAppConfiguration();
    configuration["TweakData"]["InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked"] = true;
    ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(configuration));

    // A new player has no guest bird: level 1 plays its own rooms.
    Played played;
    const GuestBirdRoomTestsRun first = PlayAndWatch(1, played);
    ASSERT_TRUE(played.Completed) << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);
    ASSERT_FALSE(first.own.empty());
    EXPECT_EQ(first.terrains, first.own);

    // A guest bird, given as tezra-give-birds gives it, and the same level again.
    GiveAGuestBird();
    if (HasFatalFailure()) return;
    const GuestBirdRoomTestsRun again = PlayAndWatch(1, played);
    const std::vector<std::string>& own = again.own;
    ASSERT_EQ(again.terrains.size(), own.size() + 1) << ::testing::PrintToString(again.terrains);
    EXPECT_TRUE(std::equal(own.begin(), own.end(), again.terrains.begin())) << "the extra room comes last";
    const std::string& extra = again.terrains.back();
    EXPECT_EQ(std::count(own.begin(), own.end(), extra), 0) << extra << " is a terrain the level uses";
    EXPECT_EQ(std::count(again.theme.begin(), again.theme.end(), extra), 1)
        << extra << " is no terrain of the chapter's theme";
    // The player meets the room: the play clears it and the level ends completed.
    EXPECT_TRUE(Cleared(played, again.terrains.size())) << ::testing::PrintToString(played.Lines);
    EXPECT_TRUE(played.Completed) << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);
}

TEST_F(GuestBirdRoomTests, WithTheTuningOffAsShippedAnUnlockedGuestBirdBringsNoRoom) {
    const nlohmann::ordered_json configuration = ClientTests::ShippedAppConfiguration();
    ASSERT_FALSE(configuration.at("TweakData").value("InjectExtraRoomInSagaLevelsIfGuestBirdIsUnlocked", false))
        << "the shipped configuration asks for the extra room";

    // A new player's first level, then a guest bird, then the next level played as the first
    // chapter's plan plays it (scripts/tests/chapter01/Level002.plan): it runs its own rooms, the
    // play clears the last of them and the level ends completed.
    Played played;
    (void)PlayAndWatch(1, played);
    ASSERT_TRUE(played.Completed) << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);
    GiveAGuestBird();
    if (HasFatalFailure()) return;
    const GuestBirdRoomTestsRun second = PlayAndWatch(2, played, "15:1:0.9,20:1");
    ASSERT_FALSE(second.own.empty());
    EXPECT_EQ(second.terrains, second.own);
    EXPECT_TRUE(Cleared(played, second.own.size())) << ::testing::PrintToString(played.Lines);
    EXPECT_FALSE(Cleared(played, second.own.size() + 1)) << ::testing::PrintToString(played.Lines);
    EXPECT_TRUE(played.Completed) << "waiting for " << played.Waiting << "; " << ::testing::PrintToString(played.Lines);
}

}  // namespace
