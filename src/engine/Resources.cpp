#include "engine/Resources.h"

#include "engine/Application.h"
#include "engine/Debug.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>

namespace Engine {
namespace {

constexpr std::array<std::string_view, 10> kExtensions = {
    ".json", ".txt", ".bytes", ".csv", ".xml", ".yaml", ".yml", ".html", ".htm", ".fnt",
};

std::mutex g_rootMutex;
std::string g_root;  // empty: the streaming-assets folder

// Checks a caller's path; logs and answers false for one that could leave the
// root.
bool IsSafe(const std::string& path) {
    const char* reason = nullptr;
    if (path.empty()) {
        reason = "it is empty";
    } else if (path.find('\0') != std::string::npos) {
        reason = "it holds a NUL character";
    } else if (path.front() == '/') {
        reason = "it is absolute";
    } else {
        for (const auto& part : std::filesystem::path(path)) {
            if (part == "..") {
                reason = "it leads out of the resource folder";
                break;
            }
        }
    }
    if (!reason) return true;
    Debug::LogError("Resources: refused the path \"" + path + "\": " + reason + ".");
    return false;
}

std::optional<std::filesystem::path> FindFile(const std::string& path) {
    if (!IsSafe(path)) return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(Resources::Root()) / path;
    for (const std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

template <class Container>
std::optional<Container> ReadWhole(const std::string& path) {
    const std::optional<std::filesystem::path> file = FindFile(path);
    if (!file) return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    Container content;
    if (stream) {
        content.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    if (!stream && !stream.eof()) {
        Debug::LogError("Resources: could not read " + file->string() + ".");
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

bool Resources::Exists(const std::string& path) { return FindFile(path).has_value(); }

std::string Resources::Root() {
    {
        std::lock_guard lock(g_rootMutex);
        if (!g_root.empty()) return g_root;
    }
    return Application::StreamingAssetsPath();
}

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(g_rootMutex);
    g_root = std::move(root);
}

Routine Resources::UnloadUnusedAssets() { co_yield nullptr; }

}  // namespace Engine
