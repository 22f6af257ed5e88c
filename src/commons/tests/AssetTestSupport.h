#pragma once
// Shared by the asset and bundle tests: a scratch folder that serves as the
// resource root and the streaming-assets folder, a capture of the engine's
// log, and a pump of the main-thread queue (where asynchronous bundle
// operations complete).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commons/assets/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/Task.h"

namespace AssetTests {

class AssetTest : public ::testing::Test {
protected:
    AssetTest()
        : m_root((std::filesystem::temp_directory_path() / ("tezra-assets-" + Runtime::Guid::NewGuid().ToString()))
                     .string()) {
        Runtime::File::CreateDirectory(m_root);
        Engine::Resources::SetRoot(m_root);
        if (const char* previous = std::getenv("TEZRA_ASSETS_DIR")) m_previousAssetsDir = previous;
        ::setenv("TEZRA_ASSETS_DIR", m_root.c_str(), 1);
        m_previousSink =
            Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
                m_log.push_back({type, std::string(message)});
            });
    }
    ~AssetTest() override {
        Pump();
        Brask::Frameworks::Assets::AssetBundles::AssetBundle::UnloadAllAssetBundles(true);
        Engine::Debug::SetSink(m_previousSink);
        if (m_previousAssetsDir) {
            ::setenv("TEZRA_ASSETS_DIR", m_previousAssetsDir->c_str(), 1);
        } else {
            ::unsetenv("TEZRA_ASSETS_DIR");
        }
        Engine::Resources::SetRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // Runs what the main-thread queue holds, as a frame would.
    static void Pump() { Runtime::MainThreadDispatcher::RunPending(); }

    std::string PathOf(const std::string& relative) const { return Runtime::File::Combine(m_root, relative); }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path(PathOf(relative));
        Runtime::File::CreateDirectory(path.parent_path().string());
        Runtime::File::WriteAllText(path.string(), text);
    }
    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    // The message of a faulted task's error (empty when it has not faulted);
    // reading it observes the error.
    template <class T>
    static std::string FaultOf(const Runtime::Task<T>& task) {
        if (!task.IsFaulted()) return {};
        try {
            std::rethrow_exception(task.Exception());
        } catch (const Runtime::AggregateException& error) {
            return Runtime::MessageOf(error.InnerExceptions().at(0));
        }
    }

    bool Logged(Engine::LogType type, std::string_view part) const {
        for (const auto& [entryType, message] : m_log) {
            if (entryType == type && message.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::string m_root;
    std::optional<std::string> m_previousAssetsDir;
    Engine::Debug::Sink m_previousSink;
    std::vector<std::pair<Engine::LogType, std::string>> m_log;
};

}  // namespace AssetTests
