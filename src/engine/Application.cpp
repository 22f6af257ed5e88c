/*
 * Answers questions about the running application from three sources: values set by the program,
 * environment variables, and built-in defaults, tried in that order where more than one applies.
 * Texts and the language override sit in one mutex-guarded State, while single numbers and flags
 * are atomics that need no lock. Paths and the language are worked out afresh on each call and not
 * cached, so a changed environment shows at the next read. Quit requests and opened links are only
 * recorded here, for other code to poll.
 */
#include "engine/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "tezra/BuildPaths.h"

namespace Engine {
namespace {

constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kIdentifier = "com.brask.quon";
// Appended to the XDG and home folders and to the working directory. Changing it makes the game
// look for existing data and caches somewhere else.
constexpr const char* kFolderName = "tezra";

// Every access holds the mutex, and the getters hand out copies, so no reference to a member
// outlives the lock.
struct State {
    std::mutex mutex;
    std::string persistentDataPath;  // empty: follow the environment
    std::string temporaryCachePath;  // empty: follow the environment
    std::string version = kDefaultVersion;
    // Empty means detect from the environment. An explicitly set Unknown still counts as set.
    std::optional<SystemLanguage> systemLanguage;
};

// A function-local static is built on first use and its initialisation is thread-safe, so start-up
// code in other translation units can call this before the globals below are ready.
State& GetState() {
    static State state;
    return state;
}

// Serialises Quit and ClearQuitRequest, which each touch both quit values. Readers use the atomics
// without it.
std::mutex g_quitMutex;
std::atomic<bool> g_quitRequested{false};
std::atomic<int32_t> g_quitExitCode{0};
// This value and the four after it stand alone, with no rule tying one to another, so separate
// atomics are enough.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::atomic<int32_t> g_targetFrameRate{-1};
std::atomic<int32_t> g_vSyncCount{1};
std::atomic<bool> g_runInBackground{false};
std::atomic<ThreadPriority> g_backgroundLoadingPriority{ThreadPriority::Normal};

// An unset variable and one set to nothing both come back empty, and callers treat them alike. The
// copy matters because a later change of the environment may invalidate the pointer from getenv.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Absolute, normalised, without a trailing separator.
std::string Normalise(const std::filesystem::path& path) {
    // The folding of "." and ".." is purely textual: the path need not exist and symbolic links
    // are not followed.
    std::filesystem::path result = std::filesystem::absolute(path).lexically_normal();
    // Normalising keeps a trailing slash: "/data/x/../save/" becomes "/data/save/" here, and the
    // loop then trims it to "/data/save". The size test keeps the root "/" from becoming empty.
    std::string text = result.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// $<xdgVariable>/tezra, else ~/<homeRelative>/tezra; empty when neither is known.
std::string XdgFolder(const char* xdgVariable, const char* homeRelative) {
    // XDG base directories must be absolute; a relative value is ignored.
    const std::string xdg = Environment(xdgVariable);
    // For example, "/srv/data" gives "/srv/data/tezra".
    if (!xdg.empty() && xdg.front() == '/') return Normalise(std::filesystem::path(xdg) / kFolderName);
    const std::string home = Environment("HOME");
    // homeRelative must not start with a slash, because joining an absolute path would replace the
    // home folder instead of extending it.
    if (!home.empty()) return Normalise(std::filesystem::path(home) / homeRelative / kFolderName);
    return {};
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can be.
std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

// The result is a string literal, so it stays valid for the life of the program and must not be
// freed. With no default label, a compiler that checks enum coverage can point out a case left
// out.
const char* RuntimePlatformName(RuntimePlatform platform) noexcept {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::WSAPlayerX86:
            return "WSAPlayerX86";
        case RuntimePlatform::WSAPlayerX64:
            return "WSAPlayerX64";
        case RuntimePlatform::WSAPlayerARM:
            return "WSAPlayerARM";
        case RuntimePlatform::PS4:
            return "PS4";
        case RuntimePlatform::XboxOne:
            return "XboxOne";
        case RuntimePlatform::tvOS:
            return "tvOS";
        case RuntimePlatform::Switch:
            return "Switch";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "";
}

const char* SystemLanguageName(SystemLanguage language) noexcept {
    switch (language) {
        case SystemLanguage::Afrikaans:
            return "Afrikaans";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Basque:
            return "Basque";
        case SystemLanguage::Belarusian:
            return "Belarusian";
        case SystemLanguage::Bulgarian:
            return "Bulgarian";
        case SystemLanguage::Catalan:
            return "Catalan";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Danish:
            return "Danish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Estonian:
            return "Estonian";
        case SystemLanguage::Faroese:
            return "Faroese";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Icelandic:
            return "Icelandic";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Latvian:
            return "Latvian";
        case SystemLanguage::Lithuanian:
            return "Lithuanian";
        case SystemLanguage::Norwegian:
            return "Norwegian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::SerboCroatian:
            return "SerboCroatian";
        case SystemLanguage::Slovak:
            return "Slovak";
        case SystemLanguage::Slovenian:
            return "Slovenian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::Hindi:
            return "Hindi";
    }
    // A value outside the enum gets the same text as Unknown, unlike the platform names, which
    // fall back to an empty text.
    return "Unknown";
}

// Strips the suffixes, splits language from territory, handles Chinese by territory or script, and
// looks up the rest by language alone. "de_DE.UTF-8" is cut to "de_DE", split into "de" and "de",
// and found as German.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    // language[_TERRITORY][.codeset][@modifier]; some systems write "-" for "_".
    std::string_view text(locale);
    // When neither mark occurs, find_first_of gives npos and the whole text is kept.
    text = text.substr(0, text.find_first_of(".@"));
    // Must follow the cut, so that "C.UTF-8" is recognised too. The comparison is case-sensitive,
    // as nothing is lowered yet.
    if (text == "C" || text == "POSIX") return SystemLanguage::English;
    const size_t separator = text.find_first_of("_-");
    const std::string language = Lower(text.substr(0, separator));
    // Everything after the first separator, so "zh-Hant-TW" leaves "hant-tw"; this is why the
    // script is tested below as a prefix and the territories as whole words.
    const std::string rest = separator == std::string_view::npos ? std::string() : Lower(text.substr(separator + 1));

    if (language == "zh") {
        const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant");
        // A bare "zh" has an empty rest and so counts as Simplified. The general Chinese value is
        // never returned from here.
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    // Codes must be lower case to match the lowered input. Several codes may share a language:
    // "iw" and "in" are older codes for Hebrew and Indonesian, and "nb" and "nn" are the two
    // written forms of Norwegian.
    static constexpr Entry kCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi},
    };
    for (const Entry& entry : kCodes) {
        // Compares the whole code, so "fil" does not match "fi".
        if (language == entry.code) return entry.language;
    }
    // An empty locale ends here as well, since no entry has an empty code.
    return SystemLanguage::Unknown;
}

// The lock covers only the look at the override; reading the environment and building paths happen
// after it is released.
std::string Application::PersistentDataPath() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (!state.persistentDataPath.empty()) return state.persistentDataPath;
    }
    // Used as the data folder itself, with no "tezra" added. A relative value is resolved against
    // the working directory at the time of each call.
    const std::string fromEnvironment = Environment("TEZRA_DATA_DIR");
    if (!fromEnvironment.empty()) return Normalise(fromEnvironment);
    std::string xdg = XdgFolder("XDG_DATA_HOME", ".local/share");
    if (!xdg.empty()) return xdg;
    // Without a home the working directory is the only place we may assume.
    return Normalise(std::filesystem::current_path() / kFolderName);
}

void Application::SetPersistentDataPath(const std::string& path) {
    // An empty text must stay empty, since that is the mark for following the environment.
    // Normalising before taking the lock keeps file system calls outside it, and if one throws,
    // the stored path is unchanged.
    std::string normalised = path.empty() ? std::string() : Normalise(path);
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.persistentDataPath = std::move(normalised);
}

// Same order as the persistent path, but with no TEZRA variable of its own.
std::string Application::TemporaryCachePath() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        if (!state.temporaryCachePath.empty()) return state.temporaryCachePath;
    }
    std::string xdg = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (!xdg.empty()) return xdg;
    // temp_directory_path throws a filesystem_error when the system's temporary path is not an
    // existing directory.
    return Normalise(std::filesystem::temp_directory_path() / "tezra-cache");
}

void Application::SetTemporaryCachePath(const std::string& path) {
    std::string normalised = path.empty() ? std::string() : Normalise(path);
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.temporaryCachePath = std::move(normalised);
}

std::string Application::StreamingAssetsPath() {
    const std::string fromEnvironment = Environment("TEZRA_ASSETS_DIR");
    if (!fromEnvironment.empty()) return Normalise(fromEnvironment);
    // The unquoted name is a build-time constant, while the quoted one above names the environment
    // variable.
    return Normalise(TEZRA_ASSETS_DIR);
}

std::string Application::DataPath() { return StreamingAssetsPath(); }

// Follows Platform(), which is fixed to LinuxPlayer, so the answer is false as long as that holds.
bool Application::IsMobilePlatform() noexcept {
    const RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

std::string Application::Version() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.version;
}

// The text is stored as given; its format is not checked.
void Application::SetVersion(std::string version) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.version = std::move(version);
}

std::string Application::Identifier() { return kIdentifier; }

SystemLanguage Application::GetSystemLanguage() {
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        // Copies the value while the lock is held, because ResetSystemLanguage may empty the
        // optional at any moment.
        if (state.systemLanguage) return *state.systemLanguage;
    }
    // The first variable with a value decides, even when its locale is not recognised: LC_ALL=C
    // with LANG=de_DE gives English, and an unrecognised LC_ALL gives Unknown without trying LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = Environment(name);
        if (!locale.empty()) return SystemLanguageFromLocale(locale);
    }
    return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.systemLanguage = language;
}

void Application::ResetSystemLanguage() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.systemLanguage.reset();
}

// Reports the last value set; nothing here probes the network.
NetworkReachability Application::InternetReachability() noexcept { return g_reachability.load(); }

void Application::SetInternetReachability(NetworkReachability reachability) noexcept {
    g_reachability.store(reachability);
}

void Application::Quit(int32_t exitCode) noexcept {
    // Makes the test and both stores one step, so of two threads that quit at once exactly one
    // sets the code and the other returns without effect.
    std::lock_guard lock(g_quitMutex);
    if (g_quitRequested.load()) return;
    // The code is stored before the flag, so a reader that sees the request
    // also sees its code.
    g_quitExitCode.store(exitCode);
    g_quitRequested.store(true);
}

bool Application::IsQuitRequested() noexcept { return g_quitRequested.load(); }

// Gives 0 both before any request and after Quit(0), so check IsQuitRequested first.
int32_t Application::QuitExitCode() noexcept { return g_quitExitCode.load(); }

// Takes the same mutex as Quit, so it cannot run in the middle of a request. Afterwards the next
// Quit counts as the first again and sets its own code.
void Application::ClearQuitRequest() noexcept {
    std::lock_guard lock(g_quitMutex);
    g_quitRequested.store(false);
    g_quitExitCode.store(0);
}

namespace {

std::mutex g_openedUrlsMutex;
// Grows by one for each accepted link, repeats included, until ClearOpenedURLs.
std::vector<std::string> g_openedUrls;

// http://, https:// or market:// (any case), then at least one character, and
// nothing that is a space or a control character anywhere.
bool IsOpenableUrl(std::string_view url) {
    for (unsigned char c : url) {
        // Refuses bytes up to the space (0x20) and DEL (0x7f). As c is unsigned, bytes from 0x80
        // up, such as those of UTF-8 text, pass.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon + 3 >= url.size()) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    // Checked before the lock is taken, so the warning is logged without holding it.
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("Refused to open the link '" + url + "': only http, https and market links are opened.");
        return false;
    }
    std::lock_guard lock(g_openedUrlsMutex);
    g_openedUrls.push_back(url);
    return true;
}

std::vector<std::string> Application::OpenedURLs() {
    std::lock_guard lock(g_openedUrlsMutex);
    // The copy is made before the lock is released, so the caller can walk it while other threads
    // add links.
    return g_openedUrls;
}

void Application::ClearOpenedURLs() {
    std::lock_guard lock(g_openedUrlsMutex);
    g_openedUrls.clear();
}

int32_t Application::TargetFrameRate() noexcept { return g_targetFrameRate.load(); }

// Stored without a range check, as are the other loop settings below; whoever reads the value has
// to interpret it.
void Application::SetTargetFrameRate(int32_t framesPerSecond) noexcept { g_targetFrameRate.store(framesPerSecond); }

int32_t Application::VSyncCount() noexcept { return g_vSyncCount.load(); }

void Application::SetVSyncCount(int32_t count) noexcept { g_vSyncCount.store(count); }

bool Application::RunInBackground() noexcept { return g_runInBackground.load(); }

void Application::SetRunInBackground(bool value) noexcept { g_runInBackground.store(value); }

ThreadPriority Application::BackgroundLoadingPriority() noexcept { return g_backgroundLoadingPriority.load(); }

void Application::SetBackgroundLoadingPriority(ThreadPriority priority) noexcept {
    g_backgroundLoadingPriority.store(priority);
}

}  // namespace Engine
