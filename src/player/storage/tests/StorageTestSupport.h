#pragma once
// Fakes shared by the storage tests: preferences in memory, a logger that
// keeps what it is given, and a temporary folder removed with the fixture.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage::Testing {

class MemoryObjectStore final : public IObjectStore {
public:
    void SetString(const std::string& key, const std::string& data) override { strings[key] = data; ints.erase(key); }
    std::string GetString(const std::string& key) override { return GetString(key, {}); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; strings.erase(key); }
    bool HasKey(const std::string& key) override { return strings.contains(key) || ints.contains(key); }
    void Persist() override { ++persisted; }
    void DeleteKey(const std::string& key) override { strings.erase(key); ints.erase(key); }

    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> ints;
    int persisted = 0;
};

class RecordingLogger final : public Commons::Logging::IDebugLogger {
public:
    void Log(std::string_view message) override { infos.emplace_back(message); }
    void Log(std::string_view message, const std::vector<Runtime::FormatArg>&) override { infos.emplace_back(message); }
    void LogWarning(std::string_view message, const std::vector<Runtime::FormatArg>&) override {
        infos.emplace_back(message);
    }
    void LogError(std::string_view message) override { errors.emplace_back(message); }
    void LogException(const std::exception_ptr& ex) override { errors.push_back(Runtime::MessageOf(ex)); }

    bool HasError(std::string_view part) const {
        for (const auto& error : errors) {
            if (error.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

// A fresh folder under the system's temporary directory, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezra-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw Runtime::IOException("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace Brask::Tezra::Player::Storage::Testing
