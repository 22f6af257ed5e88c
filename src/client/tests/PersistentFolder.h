#pragma once
// A fresh persistent-data folder for one test: the application's persistent path points at it and
// the device preferences are unloaded while it exists; it is removed with them at the end.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace ClientTests {

class PersistentFolder {
public:
    explicit PersistentFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        Engine::Application::SetPersistentDataPath(m_path.string());
        Engine::PlayerPrefs::Unload();
    }
    ~PersistentFolder() {
        Engine::Application::SetPersistentDataPath("");
        Engine::PlayerPrefs::Unload();
        std::filesystem::remove_all(m_path);
    }
    PersistentFolder(const PersistentFolder&) = delete;
    PersistentFolder& operator=(const PersistentFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace ClientTests
