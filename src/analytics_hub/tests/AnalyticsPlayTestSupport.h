#pragma once
// The fixture of the hub's play and purchase events: a launched hub over the recording service,
// a frame loop for the run-end routine, device preferences in a folder of their own, and the
// snapshot services the test fills (none by default, so only the session fields precede an
// event's own keys).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics_hub/tests/AnalyticsHubTestSupport.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/RunProgress.h"

namespace Brask::Tezra::Analytics::Hub::HubTestSupport {

class AnalyticsPlayTests : public AnalyticsHubTests {
protected:
    void SetUp() override {
        AnalyticsHubTests::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-hubplay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        Engine::PlayerPrefs::Unload();
        loop = std::make_unique<Engine::EngineLoop>();
        hub = Launch();
        Serve();
    }
    void TearDown() override {
        hub.reset();
        loop.reset();
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(m_folder);
        AnalyticsHubTests::TearDown();
    }

    // Hands the hub the services as they stand now.
    void Serve() { hub->SetPlayerStateServices(services); }
    void Frame() { loop->Step(0.1); }

    // The logged events of that name, in order.
    std::vector<Sent> Logged(const std::string& name) const {
        std::vector<Sent> found;
        for (const auto& [event, parameters] : service->events) {
            if (event == name) found.push_back(parameters);
        }
        return found;
    }
    static bool HasKey(const Sent& parameters, const std::string& key) {
        return ValueOf(parameters, key) != "<absent>";
    }
    static bool HasKeyStartingWith(const Sent& parameters, const std::string& prefix) {
        for (const auto& key : Keys(parameters)) {
            if (key.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    static size_t IndexOf(const Sent& parameters, const std::string& key) {
        const auto keys = Keys(parameters);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return i;
        }
        return keys.size();
    }

    // A saga level run of one chapter: level "L1" with rooms of the given terrain ids, one seed.
    static std::shared_ptr<Run::StartRunInfo> SagaRun(Run::RunType type = Run::RunType::Normal,
                                                      std::vector<std::string> terrains = {"t0", "t1"}) {
        auto info = std::make_shared<Run::StartRunInfo>();
        info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>();
        info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        info->LevelDefinition->ID = "L1";
        info->LevelDefinition->m_runType = type;
        for (const auto& terrain : terrains) {
            Level::RoomDefinition room;
            room.m_terrain = terrain;
            info->LevelDefinition->m_roomDefinitions->push_back(room);
        }
        info->TotalLevelNumber = 1;
        info->RandomizationSeeds = {Run::RunSeed(42)};
        return info;
    }
    static GameStates::RunFinishedEventArgs End(GameStates::RunFinishedEventType type,
                                                std::shared_ptr<Run::StartRunInfo> info,
                                                std::shared_ptr<Run::RunProgress> progress = nullptr,
                                                float arenaRatio = 0.0f) {
        if (!progress) progress = std::make_shared<Run::RunProgress>();
        return GameStates::RunFinishedEventArgs(type, std::move(info), nullptr, false, 0, std::move(progress), {},
                                                arenaRatio);
    }

    std::unique_ptr<Engine::EngineLoop> loop;
    std::unique_ptr<Analytics> hub;
    PlayerStateServices services;

private:
    std::filesystem::path m_folder;
};

}  // namespace Brask::Tezra::Analytics::Hub::HubTestSupport
