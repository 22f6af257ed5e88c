/*
 * Checks how Application derives its paths and language from environment variables, and how an
 * explicitly set value takes precedence over them. Environment changes the variables for the
 * length of a test and restores them when it goes out of scope. It doesn't cover what is stored in
 * Application itself, such as fixed paths, the quit request and the list of opened links. That
 * state is shared by the whole process, so the tests that change it also reset it.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A saved nullopt means the variable didn't exist before, so it is removed again; setting it
    // to an empty string would not be the same state.
    ~Environment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set() of a name saves the old value. A test may set the same variable
        // several times, and saving again would keep the test's own value as the one to restore.
        if (!m_saved.contains(name)) {
            // The pointer from getenv may become invalid once the variable changes, so the value
            // is copied into the map before the setenv or unsetenv below.
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // Names that aren't in the map were never touched; a name with nullopt was unset before the
    // test.
    std::map<std::string, std::optional<std::string>> m_saved;
};

// Walks up the precedence: HOME, then XDG_DATA_HOME, then TEZRA_DATA_DIR, then a path set in code.
// The results change between calls, so the environment has to be read each time and not once at
// startup.
TEST(ApplicationTests, PersistentDataPathFollowsTheEnvironmentUnlessSet) {
    Environment environment;
    environment.Set("TEZRA_DATA_DIR", std::nullopt);
    environment.Set("XDG_DATA_HOME", std::nullopt);
    environment.Set("HOME", "/home/player");
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/tezra");

    // A relative XDG_DATA_HOME counts as not set, so the path still comes from HOME.
    environment.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Application::PersistentDataPath(), "/home/player/.local/share/tezra");
    environment.Set("XDG_DATA_HOME", "/xdg/data/");
    EXPECT_EQ(Application::PersistentDataPath(), "/xdg/data/tezra");

    // This variable names the folder itself, so no "tezra" is appended, unlike with XDG_DATA_HOME.
    // The path is normalised: "/./" and the trailing slash disappear.
    environment.Set("TEZRA_DATA_DIR", "/data/tezra/./saves/");
    EXPECT_EQ(Application::PersistentDataPath(), "/data/tezra/saves");

    Application::SetPersistentDataPath("/tmp/fixed");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/fixed");
    // Drops the fixed path, and the environment decides again.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), "/data/tezra/saves");
}

TEST(ApplicationTests, TemporaryCachePathFollowsTheEnvironmentUnlessSet) {
    Environment environment;
    environment.Set("XDG_CACHE_HOME", std::nullopt);
    environment.Set("HOME", "/home/player");
    EXPECT_EQ(Application::TemporaryCachePath(), "/home/player/.cache/tezra");
    environment.Set("XDG_CACHE_HOME", "/xdg/cache");
    EXPECT_EQ(Application::TemporaryCachePath(), "/xdg/cache/tezra");
    // With neither variable there is no home to build on, so the cache goes to the system's
    // temporary folder.
    environment.Set("XDG_CACHE_HOME", std::nullopt);
    environment.Set("HOME", std::nullopt);
    EXPECT_EQ(Application::TemporaryCachePath(),
              (std::filesystem::temp_directory_path() / "tezra-cache").lexically_normal().string());

    Application::SetTemporaryCachePath("/tmp/cache");
    EXPECT_EQ(Application::TemporaryCachePath(), "/tmp/cache");
    Application::SetTemporaryCachePath({});
}

TEST(ApplicationTests, AssetsFolderComesFromTheBuildOrTheEnvironment) {
    Environment environment;
    environment.Set("TEZRA_ASSETS_DIR", std::nullopt);
    EXPECT_EQ(Application::StreamingAssetsPath(), std::filesystem::path(TEZRA_ASSETS_DIR).lexically_normal().string());
    environment.Set("TEZRA_ASSETS_DIR", "/opt/tezra/assets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/tezra/assets");
    EXPECT_EQ(Application::DataPath(), "/opt/tezra/assets");
}

// Clears first because a request made earlier in the process would still count. The second Quit()
// must not replace the code 3 of the first.
TEST(ApplicationTests, TheFirstQuitRequestDecidesTheExitCode) {
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit(3);
    Application::Quit(5);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

// Encoding and modifier suffixes don't matter, and "-" separates as well as "_". Chinese is the
// case where the rest of the name decides: TW, HK and Hant give Traditional, CN or no region gives
// Simplified.
TEST(ApplicationTests, SystemLanguageOfLocaleNames) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"hi_IN", SystemLanguage::Hindi},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
    }
}

// LC_ALL comes before LC_MESSAGES, which comes before LANG. LC_ALL is unset first, otherwise the
// value of the machine running the test would win. After the reset LC_ALL is still ko_KR, hence
// Korean again.
TEST(ApplicationTests, SystemLanguageReadsTheLocaleVariablesInOrder) {
    Environment environment;
    environment.Set("LC_ALL", std::nullopt);
    environment.Set("LC_MESSAGES", "fr_FR.UTF-8");
    environment.Set("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::French);
    environment.Set("LC_ALL", "ko_KR");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Korean);

    Application::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_STREQ(SystemLanguageName(Application::GetSystemLanguage()), "ChineseTraditional");
    Application::ResetSystemLanguage();
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Korean);
}

TEST(ApplicationTests, RunsAsTheLinuxPlayer) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_STREQ(RuntimePlatformName(Application::Platform()), "LinuxPlayer");
    // Pins the numeric value, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(RuntimePlatform::Android), 11);
    EXPECT_FALSE(Application::IsMobilePlatform());
}

}  // namespace
}  // namespace Engine

TEST(ApplicationTests, OpensOnlyWebAndStoreLinksAndRecordsThem) {
    Engine::Application::ClearOpenedURLs();
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/help?a=1&b=2", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.brask.quon", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n; rm -rf /", false},
        {"example.org", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Application::OpenURL(c.url), c.opened) << c.url;
        // Links are recorded as they were given and in call order, "HTTP" staying in capitals;
        // refused ones leave no entry.
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(Engine::Application::OpenedURLs(), expected);
    Engine::Application::ClearOpenedURLs();
    EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
}
