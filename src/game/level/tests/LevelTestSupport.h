#pragma once
// Fakes shared by the level data tests: an asset loader over texts in memory
// and a capture of the engine's log.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Level::Testing {

class TextAssetLoader final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    void Add(const std::string& key, const std::string& text) { m_texts[key] = text; }
    void Remove(const std::string& key) { m_texts.erase(key); }
    std::vector<std::string> requests;

    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(const std::string& key,
                                                                  ::Brask::Frameworks::Assets::AssetType) override {
        requests.push_back(key);
        auto found = m_texts.find(key);
        if (found == m_texts.end()) return nullptr;
        return ::Brask::Frameworks::Assets::TextAsset::Create(
            key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, ::Brask::Frameworks::Assets::AssetType type) override {
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }

private:
    std::map<std::string, std::string> m_texts;
};

struct LogLine {
    Engine::LogType type;
    std::string message;
};

// Collects what the engine logs while it exists, and passes errors, asserts and exceptions on
// to the sink it replaced, the test main's, so that one the test did not declare with
// TestSupport::ExpectLoggedErrors fails it.
class LogCapture {
public:
    LogCapture() {
        m_previous =
            Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view stackTrace) {
                lines.push_back({type, std::string(message)});
                if (type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                    type == Engine::LogType::Exception) {
                    if (m_previous) m_previous(type, message, stackTrace);
                }
            });
    }
    ~LogCapture() { Engine::Debug::SetSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : lines) count += line.message.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<LogLine> lines;

private:
    Engine::Debug::Sink m_previous;
};

}  // namespace Brask::Tezra::Level::Testing
