#pragma once
// The running application as the engine describes it: where its data lives,
// what it runs on, and the requests the game makes of the player loop.
//
// Threads: every read may come from any thread. The setters are meant for
// start-up and for tests; Quit may be called from any thread and the frame
// loop reads IsQuitRequested once a frame.
//
// Paths are absolute texts without a trailing separator. Reading a path never
// creates the directory; whoever writes into it creates it first.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The engine's platform names and numbers (a subset: the platforms the game
// is built for or developed on).
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    WSAPlayerX86 = 18,
    WSAPlayerX64 = 19,
    WSAPlayerARM = 20,
    PS4 = 25,
    XboxOne = 27,
    tvOS = 31,
    Switch = 32,
};
const char* RuntimePlatformName(RuntimePlatform platform) noexcept;

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};
const char* SystemLanguageName(SystemLanguage language) noexcept;
// The language of a POSIX locale name such as "de_DE.UTF-8", "zh_TW" or
// "pt-BR": Chinese of Taiwan, Hong Kong or Macau (or with the Hant script) is
// ChineseTraditional, other Chinese ChineseSimplified; "C" and "POSIX" are
// English; anything unrecognised is Unknown.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

enum class ThreadPriority {
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
};

class Application {
public:
    // Where the game keeps what survives restarts: TEZRA_DATA_DIR when set,
    // else $XDG_DATA_HOME/tezra, else ~/.local/share/tezra. A path set with
    // SetPersistentDataPath wins over all of them; setting the empty text
    // returns to the environment's rule.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Where the game keeps what it may lose: $XDG_CACHE_HOME/tezra, else
    // ~/.cache/tezra, else tezra-cache in the system's temporary directory.
    // Settable as the persistent-data path is.
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(const std::string& path);
    // The shipped assets/ folder: TEZRA_ASSETS_DIR from the environment when
    // set, else the folder the build names. Both names give the same folder.
    static std::string StreamingAssetsPath();
    static std::string DataPath();

    static RuntimePlatform Platform() noexcept { return RuntimePlatform::LinuxPlayer; }
    static bool IsMobilePlatform() noexcept;
    static bool IsEditor() noexcept { return false; }
    // The game always runs in the player.
    static bool IsPlaying() noexcept { return true; }

    // The application's version text (major.minor.patch), "1.0.0" unless set.
    static std::string Version();
    static void SetVersion(std::string version);
    // The application's store identifier.
    static std::string Identifier();

    // The language of the device: the one set with SetSystemLanguage, else the
    // language of LC_ALL, LC_MESSAGES or LANG (the first one set), English
    // when none is set (the POSIX default locale).
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static void ResetSystemLanguage();

    // ReachableViaLocalAreaNetwork unless set.
    static NetworkReachability InternetReachability() noexcept;
    static void SetInternetReachability(NetworkReachability reachability) noexcept;

    // Asks the player loop to stop after the current frame. The first request
    // decides the exit code.
    static void Quit(int32_t exitCode = 0) noexcept;
    static bool IsQuitRequested() noexcept;
    static int32_t QuitExitCode() noexcept;
    // Withdraws a quit request: for a host that runs several sessions in one
    // process, tests among them.
    static void ClearQuitRequest() noexcept;

    // Asks the system to open a link in its browser (or, for a "market:"
    // link, its store). Only http, https and market links are accepted, and
    // never through a shell: anything else is refused with a warning and
    // answers false. The headless player opens nothing; it records each
    // accepted link, in order, for OpenedURLs.
    static bool OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();
    static void ClearOpenedURLs();

    // Frames per second the loop aims at; -1 (the default) leaves it to the
    // platform.
    static int32_t TargetFrameRate() noexcept;
    static void SetTargetFrameRate(int32_t framesPerSecond) noexcept;
    // Vertical blanks to wait between frames (0: none); recorded only, headless. 1 unless set.
    static int32_t VSyncCount() noexcept;
    static void SetVSyncCount(int32_t count) noexcept;
    // Whether the loop keeps running while the application is not in focus;
    // false unless set.
    static bool RunInBackground() noexcept;
    static void SetRunInBackground(bool value) noexcept;
    // Normal unless set.
    static ThreadPriority BackgroundLoadingPriority() noexcept;
    static void SetBackgroundLoadingPriority(ThreadPriority priority) noexcept;
};

}  // namespace Engine
