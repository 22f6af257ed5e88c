// The device preferences as found in the data folder (PlayerPrefs.json and its last good copy),
// perhaps damaged or hostile. The first byte picks where the rest goes:
//   0  the file alone;
//   1  the last good copy alone;
//   2  the file, with a copy of other, readable preferences beside it;
//   3  the file and the copy, the same text.
// Reading never crashes; whatever was read saves a file that reads back with no error and saves
// the same text again, and a key set on top reads back.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Fail.h"
#include "FuzzInput.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "runtime/File.h"

namespace {

// A folder of the process's own for the preferences' files.
std::string g_folder;
int g_errors = 0;

constexpr std::string_view kReadableCopy =
    "{\"strings\":{\"name\":\"Red\"},\"ints\":{\"level\":3},\"floats\":{\"volume\":0.5}}";

std::string FileText(const std::string& path) {
    return Runtime::File::Exists(path) ? Runtime::File::ReadAllText(path) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Errors are counted, never printed: a fuzzer feeds the reader little but damage.
    Engine::Debug::SetSink([](Engine::LogType type, std::string_view, std::string_view) {
        if (type == Engine::LogType::Error || type == Engine::LogType::Exception) ++g_errors;
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-player-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fuzz::Fail("no folder for the preferences", pattern);
    g_folder = pattern;
    Engine::Application::SetPersistentDataPath(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t form = input.TakeByte() % 4;
    const std::string text(input.Rest());
    const std::string file = (std::filesystem::path(g_folder) / "PlayerPrefs.json").string();
    const std::string copy = file + ".last-good";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder, ignored))
        std::filesystem::remove(entry.path(), ignored);
    if (form != 1) Runtime::File::WriteAllText(file, text);
    if (form == 1 || form == 3) Runtime::File::WriteAllText(copy, text);
    if (form == 2) Runtime::File::WriteAllText(copy, kReadableCopy);

    // Read, and saved whole (a key set and deleted makes the store changed, whatever it read).
    Engine::PlayerPrefs::Unload();
    Engine::PlayerPrefs::SetString("fuzz", "probe");
    Engine::PlayerPrefs::DeleteKey("fuzz");
    if (!Engine::PlayerPrefs::Save()) Fuzz::Fail("the preferences read could not be saved", text);
    const std::string saved = FileText(file);
    if (FileText(copy) != saved) Fuzz::Fail("the saved file and its copy differ", text);
    // What was saved reads with no error and saves the same text again.
    Engine::PlayerPrefs::Unload();
    g_errors = 0;
    Engine::PlayerPrefs::SetString("fuzz", "probe");
    if (g_errors != 0) Fuzz::Fail("saved preferences read with an error", saved);
    Engine::PlayerPrefs::DeleteKey("fuzz");
    if (!Engine::PlayerPrefs::Save()) Fuzz::Fail("read-back preferences could not be saved", saved);
    if (FileText(file) != saved) Fuzz::Fail("saved preferences change when saved again", saved);
    Engine::PlayerPrefs::SetInt("fuzz", 7);
    if (!Engine::PlayerPrefs::Save()) Fuzz::Fail("a key set on top could not be saved", saved);
    Engine::PlayerPrefs::Unload();
    if (Engine::PlayerPrefs::GetInt("fuzz", 0) != 7) Fuzz::Fail("a key set on top does not read back", saved);
    return 0;
}
