/*
 * Builds the saga's chapters, levels and themes from packaged text assets and answers lookups on
 * them. The constructor reads the metadata, then the chapters it lists, and from both makes one
 * proxy per level. The proxies are held twice, grouped by chapter and in a flat list ordered by
 * total level number, which starts at 1 and runs on across chapters. Tutorial levels are made at
 * the first request for one. Once the game master data is set up, alternative chapters can replace
 * chapter definitions, while the levels built earlier stay in place.
 */
#include "saga/levels/LevelCatalogue.h"

#include <algorithm>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/level/LevelReplacement.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Saga {

namespace {

// The text of the asset; InvalidOperationException naming `what` and the path when there is none.
std::string RequireText(::Brask::Frameworks::Assets::IAssetLoader& loader, const std::string& path,
                        const std::string& what) {
    auto asset = loader.Load<::Brask::Frameworks::Assets::TextAsset>(path);
    if (!asset) throw Runtime::InvalidOperationException("The " + what + " '" + path + "' is missing.");
    return asset->Text();
}

// Reads the text with `read`, turning a reader's error into one that names the asset.
template <class Read>
auto ReadAsset(::Brask::Frameworks::Assets::IAssetLoader& loader, const std::string& path, const std::string& what,
               Read read) {
    // Read outside the try, so that a missing asset keeps its own message and isn't reported as
    // unreadable.
    const std::string text = RequireText(loader, path, what);
    try {
        return read(text);
    } catch (const Runtime::Exception& error) {
        throw Runtime::InvalidOperationException("The " + what + " '" + path + "' is unreadable: " + error.Message());
    }
}

// A packaged asset name: not empty, not absolute, no backslash and no ".." component.
bool IsPackagedAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // A colon would allow a drive or a scheme in front of the path.
    if (name.find(':') != std::string::npos) return false;
    size_t start = 0;
    // Walks the components between slashes. "a/../b" fails at its second component, while "a..b"
    // passes because only a whole ".." counts. With <=, the empty component after a trailing slash
    // is visited too, and the step past the end finishes the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// "ReferenceFiles/Levels/x" gives "x"; a path without a slash is returned whole.
std::string LastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TextAssetLevelDefinitionLoader::TextAssetLevelDefinitionLoader(
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader, std::string path)
    : m_assetLoader(std::move(assetLoader)), m_path(std::move(path)) {
    // Tests the member, since the parameter has been moved from. Load dereferences the loader
    // without a check of its own; a wrong path, by contrast, shows only when Load runs.
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

// Reads and parses the asset anew on every call and returns a separate definition each time. The
// name comes from the path and replaces whatever the reader put there.
std::shared_ptr<Level::LevelDefinition> TextAssetLevelDefinitionLoader::Load() {
    auto level = ReadAsset(*m_assetLoader, m_path, "level definition",
                           [](const std::string& text) { return Level::LevelDefinitionJson::Read(text); });
    level.Name = LastComponent(m_path);
    return std::make_shared<Level::LevelDefinition>(std::move(level));
}

// Without an asset loader the catalogue stays empty and nothing is read. Without bird ids only the
// tutorial levels are left out.
LevelCatalogue::LevelCatalogue(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                               std::shared_ptr<BirdIds> birdIdRepository)
    : m_assetLoader(std::move(assetLoader)), m_birdIdRepository(std::move(birdIdRepository)) {
    if (m_assetLoader) Construct();
}

std::string LevelCatalogue::GetLevelResourcePath(const std::string& fileName) {
    return "ReferenceFiles/Levels/" + fileName;
}

LevelCatalogue::~LevelCatalogue() = default;

void LevelCatalogue::Construct() {
    Engine::PlayerPrefs::DeleteKey("AddressablesRuntimeDataPath");
    // Has to come first: the metadata lists the chapter assets to load and holds the records
    // BuildLevels looks up.
    m_metadata = ReadAsset(*m_assetLoader, Level::LevelProxyMetadataCollection::GetAssetPath(), "level metadata",
                           [](const std::string& text) { return Level::LevelCatalogueJson::ReadMetadata(text); });
    // The order of this list fixes the chapter numbers, and through them the total level numbers.
    for (const std::string& reference : m_metadata.Chapters) {
        auto chapter = ReadAsset(*m_assetLoader, reference, "chapter",
                                 [](const std::string& text) { return Level::LevelCatalogueJson::ReadChapter(text); });
        chapter.Name = LastComponent(reference);
        m_chapters.push_back(std::make_shared<ChapterDefinition>(std::move(chapter)));
    }
    BuildLevels();
    // Level zero stands outside the numbering: it is in neither the chapter collections nor the
    // flat list, and its definition is loaded at once.
    TextAssetLevelDefinitionLoader levelZero(m_assetLoader, kLevelZeroPath);
    m_levelZero = std::make_shared<Level::LevelProxy>(levelZero.Load());
    LoadThemes();
}

// Called by the tutorial lookups, not by Construct. It is const because those lookups are.
void LevelCatalogue::BuildTutorialLevels() const {
    if (m_tutorialLevelsBuilt || !m_birdIdRepository || !m_assetLoader) return;
    // Set before the loop, so the birds are walked at most once, even when a tutorial's error
    // leaves this method.
    m_tutorialLevelsBuilt = true;
    for (const auto& bird : m_birdIdRepository->Get()) {
        if (bird.Id == kNoTutorialBird || m_tutorialsLevels.count(bird.Id) != 0) continue;
        const std::string path = GetLevelResourcePath(kTutorialPrefix + bird.Id);
        // A bird without a tutorial asset is normal and is passed over. The check is needed
        // because the loader below throws when the asset is missing.
        if (!m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(path)) continue;
        TextAssetLevelDefinitionLoader tutorial(m_assetLoader, path);
        m_tutorialsLevels.emplace(bird.Id, std::make_shared<Level::LevelProxy>(tutorial.Load()));
    }
}

void LevelCatalogue::LoadThemes() {
    auto themes = ReadAsset(*m_assetLoader, Level::ThemeDefinitionCollection::AssetPath, "theme collection",
                            [](const std::string& text) { return Level::LevelCatalogueJson::ReadThemes(text); });
    for (ThemeDefinition& theme : themes.Themes) {
        m_themes.push_back(std::make_shared<const ThemeDefinition>(std::move(theme)));
    }
}

// Numbers everything from the order of the lists. With chapters of 20 and 15 levels, the first
// level of the second chapter gets total number 21, level number 1 and chapter number 2.
void LevelCatalogue::BuildLevels() {
    for (size_t i = 0; i < m_chapters.size(); ++i) {
        ChapterDefinition& chapter = *m_chapters[i];
        const auto chapterNumber = static_cast<int32_t>(i + 1);
        chapter.ChapterNumber = chapterNumber;
        Level::LevelProxyCollection collection;
        for (size_t j = 0; j < chapter.LevelDefinitions.size(); ++j) {
            const Level::LevelDefinitionMetadata* metadata = nullptr;
            try {
                // The metadata is addressed by positions from 0, while the error message below
                // counts the level from 1.
                metadata = &m_metadata.GetMetadata(static_cast<int32_t>(i), static_cast<int32_t>(j));
            } catch (const Runtime::ArgumentOutOfRangeException&) {
                throw Runtime::InvalidOperationException("The level metadata has no record for level " +
                                                         std::to_string(j + 1) + " of chapter '" + chapter.Name + "'.");
            }
            // The loader keeps only the path; the level's text is read when its Load runs.
            auto loader = std::make_shared<TextAssetLevelDefinitionLoader>(m_assetLoader, chapter.LevelDefinitions[j]);
            auto proxy = std::make_shared<Level::LevelProxy>(*metadata, std::move(loader));
            collection.Levels.push_back(proxy);
            // Raised before use, so the first level is number 1 and level n sits at index n - 1 of
            // the flat list, which GetLevelDataForTotalLevelNumber relies on.
            ++m_totalLevelCount;
            m_cachedLevelData.push_back({proxy, m_totalLevelCount, static_cast<int32_t>(j + 1), chapterNumber});
            // A later level with the same id takes the id's entry.
            m_cachedLevelDataIndex[metadata->ID] = m_cachedLevelData.size() - 1;
        }
        m_levelProxyDataCollections.push_back(std::move(collection));
    }
}

std::shared_ptr<ChapterDefinition> LevelCatalogue::GetChapterByChapterNumber(int32_t chapterNumber) const {
    // The lower bound is tested first; a negative number cast to size_t would turn into a huge
    // one.
    if (chapterNumber < 1 || static_cast<size_t>(chapterNumber) > m_chapters.size()) {
        throw Runtime::ArgumentOutOfRangeException("chapterNumber");
    }
    return m_chapters[static_cast<size_t>(chapterNumber - 1)];
}

// Adds up chapter sizes until the number fits. With 20 and 15 levels, 21 is above 20 but within
// 35, so the second chapter answers. A number below 1 fits the first chapter; one past the last
// level gives null.
std::shared_ptr<ChapterDefinition> LevelCatalogue::GetChapter(int32_t totalLevelNumber) const {
    int32_t levelsSoFar = 0;
    for (size_t i = 0; i < m_chapters.size() && i < m_levelProxyDataCollections.size(); ++i) {
        levelsSoFar += static_cast<int32_t>(m_levelProxyDataCollections[i].Levels.size());
        if (totalLevelNumber <= levelsSoFar) return m_chapters[i];
    }
    return nullptr;
}

std::shared_ptr<Level::LevelProxy> LevelCatalogue::GetLevel(int32_t totalLevelNumber) const {
    if (totalLevelNumber < 1) throw Runtime::ArgumentOutOfRangeException("totalLevelNumber");
    int32_t levelsBefore = 0;
    for (const Level::LevelProxyCollection& collection : m_levelProxyDataCollections) {
        const auto count = static_cast<int32_t>(collection.Levels.size());
        if (totalLevelNumber <= levelsBefore + count) {
            // For level 21 after a chapter of 20, the index is 21 - 20 - 1 = 0, the first level of
            // the second chapter.
            return collection.Levels[static_cast<size_t>(totalLevelNumber - levelsBefore - 1)];
        }
        levelsBefore += count;
    }
    return nullptr;
}

// Goes by the chapter's number alone, so a replaced definition finds the same levels. The pointer
// leads into the catalogue and stays the catalogue's property.
const Level::LevelProxyCollection* LevelCatalogue::GetLevels(const ChapterDefinition& chapter) const {
    if (chapter.ChapterNumber < 1 || static_cast<size_t>(chapter.ChapterNumber) > m_levelProxyDataCollections.size()) {
        return nullptr;
    }
    return &m_levelProxyDataCollections[static_cast<size_t>(chapter.ChapterNumber - 1)];
}

// Answers null outside the range, where GetLevel throws for numbers below 1. The lookups that must
// not throw on an unknown level are built on this one.
const LevelData* LevelCatalogue::GetLevelDataForTotalLevelNumber(int32_t totalLevelNumber) const {
    if (totalLevelNumber < 1 || static_cast<size_t>(totalLevelNumber) > m_cachedLevelData.size()) return nullptr;
    return &m_cachedLevelData[static_cast<size_t>(totalLevelNumber - 1)];
}

// 0 means the id is unknown, which is unambiguous because the numbers start at 1. If two levels
// share an id, the later one's number is returned.
int32_t LevelCatalogue::GetTotalLevelNumber(const std::string& levelId) const {
    auto found = m_cachedLevelDataIndex.find(levelId);
    return found == m_cachedLevelDataIndex.end() ? 0 : m_cachedLevelData[found->second].TotalLevelNumber;
}

std::shared_ptr<LevelDefinition> LevelCatalogue::LoadDefinition(int32_t totalLevelNumber) {
    const LevelData* data = GetLevelDataForTotalLevelNumber(totalLevelNumber);
    return data != nullptr ? data->LevelProxy->LoadDefinition() : nullptr;
}

// An unknown level counts as a normal run, so callers can't tell the two apart here.
Run::RunType LevelCatalogue::GetRunType(int32_t totalLevelNumber) {
    const LevelData* data = GetLevelDataForTotalLevelNumber(totalLevelNumber);
    return data != nullptr ? data->LevelProxy->Metadata().RunType : Run::RunType::Normal;
}

bool LevelCatalogue::IsLastLevelInChapter(int32_t totalLevelNumber) {
    const LevelData* data = GetLevelDataForTotalLevelNumber(totalLevelNumber);
    if (data == nullptr) return false;
    // The index holds because BuildLevels set the chapter number and an override replaces a
    // chapter without changing how many there are.
    const Level::LevelProxyCollection* chapter = GetLevels(*m_chapters[static_cast<size_t>(data->ChapterNumber - 1)]);
    return chapter != nullptr && !chapter->Levels.empty() &&
           chapter->Levels.back()->LevelIdentifier() == data->LevelProxy->LevelIdentifier();
}

std::optional<Level::LevelType> LevelCatalogue::TryGetLevelType(int32_t totalLevelNumber) {
    const LevelData* data = GetLevelDataForTotalLevelNumber(totalLevelNumber);
    if (data == nullptr) return std::nullopt;
    return data->LevelProxy->GetLevelType();
}

// Expects a level's id, not a chapter's, and returns the first chapter that contains it, searching
// level by level.
std::shared_ptr<ChapterDefinition> LevelCatalogue::GetChapterById(const std::string& levelId) const {
    for (size_t i = 0; i < m_levelProxyDataCollections.size() && i < m_chapters.size(); ++i) {
        for (const auto& level : m_levelProxyDataCollections[i].Levels) {
            if (level->LevelIdentifier() == levelId) return m_chapters[i];
        }
    }
    return nullptr;
}

// Finds the current level by identifier, so it needn't be the catalogue's own proxy. Null means
// either that it is the chapter's last level or that it isn't in this chapter.
std::shared_ptr<Level::LevelProxy> LevelCatalogue::GetNextLevelInChapter(const ChapterDefinition& chapter,
                                                                         const Level::ILevelProxy& current) const {
    const Level::LevelProxyCollection* levels = GetLevels(chapter);
    if (levels == nullptr) return nullptr;
    const std::string id = current.LevelIdentifier();
    for (size_t i = 0; i < levels->Levels.size(); ++i) {
        if (levels->Levels[i]->LevelIdentifier() == id) {
            return i + 1 < levels->Levels.size() ? levels->Levels[i + 1] : nullptr;
        }
    }
    return nullptr;
}

std::string LevelCatalogue::GetLastLevelIDForChapter(const ChapterDefinition& chapter) const {
    const Level::LevelProxyCollection* levels = GetLevels(chapter);
    if (levels == nullptr || levels->Levels.empty()) {
        throw Runtime::InvalidOperationException("The chapter " + std::to_string(chapter.ChapterNumber) +
                                                 " has no levels in the catalogue.");
    }
    return levels->Levels.back()->LevelIdentifier();
}

std::shared_ptr<Level::LevelProxy> LevelCatalogue::GetTutorialLevel(const std::string& birdId) const {
    // Shares the lookup with TryGetTutorialLevel and differs only in throwing when the bird has no
    // tutorial level.
    auto level = TryGetTutorialLevel(birdId);
    if (!level) throw Runtime::KeyNotFoundException("The bird '" + birdId + "' has no tutorial level.");
    return level;
}

std::shared_ptr<Level::LevelProxy> LevelCatalogue::TryGetTutorialLevel(const std::string& birdId) const {
    // Must precede the search, since the map is empty until the first request fills it.
    BuildTutorialLevels();
    auto found = m_tutorialsLevels.find(birdId);
    return found == m_tutorialsLevels.end() ? nullptr : found->second;
}

std::shared_ptr<const ThemeDefinition> LevelCatalogue::TryGetTheme(const std::string& themeId) {
    for (const auto& theme : m_themes) {
        if (theme->ThemeId == themeId) return theme;
    }
    return nullptr;
}

std::shared_ptr<const ThemeDefinition> LevelCatalogue::TryGetTheme(Level::Setting setting) {
    // The bamboo-forest setting's theme goes by its short name.
    if (setting == Level::Setting::Jungle) return TryGetTheme(std::string("Bamboo"));
    // For the remaining settings a theme is found only if its id equals the setting's name as
    // ToString writes it.
    return TryGetTheme(std::string(ToString(setting)));
}

// Entries apply in order, so when two differently named ones target the same chapter, the later
// one that loads stays.
void LevelCatalogue::OverrideChapters(const std::vector<ChapterOverrideData>& overrides) {
    for (const ChapterOverrideData& entry : overrides) OverrideChapter(entry);
}

void LevelCatalogue::OverrideChapter(const ChapterOverrideData& entry) {
    const std::string& name = entry.ChapterDefinitionOverride;
    // A name is applied once, so a repeated setup event doesn't load it again. Names that failed
    // aren't recorded and are tried again next time.
    if (name.empty() || m_chapterDefinitionOverrides.count(name) != 0) return;
    if (entry.ChapterNumber < 1 || static_cast<size_t>(entry.ChapterNumber) > m_chapters.size()) {
        Engine::Debug::LogError("The alternative chapter '" + name + "' names chapter " +
                                std::to_string(entry.ChapterNumber) + ", outside the " +
                                std::to_string(m_chapters.size()) + " chapters; it is skipped.");
        return;
    }
    // Stays null if the name is refused, the asset is missing or its text can't be read; all three
    // end in the check below, which leaves the current chapter in place.
    std::shared_ptr<ChapterDefinition> chapter;
    if (IsPackagedAssetName(name) && m_assetLoader) {
        if (auto asset = m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(name)) {
            try {
                chapter = std::make_shared<ChapterDefinition>(Level::LevelCatalogueJson::ReadChapter(asset->Text()));
            } catch (const Runtime::Exception& error) {
                Engine::Debug::LogError("The chapter definition override '" + name +
                                        "' is unreadable: " + error.Message());
            }
        }
    }
    if (!chapter) {
        Engine::Debug::LogError("Failed to load chapter definition override: " + name);
        return;
    }
    chapter->Name = LastComponent(name);
    // BuildLevels doesn't run again, so the number has to be set here; GetLevels finds the
    // chapter's levels by it.
    chapter->ChapterNumber = entry.ChapterNumber;
    // Only the definition in this slot changes. Whoever still holds the former chapter keeps that
    // object.
    m_chapters[static_cast<size_t>(entry.ChapterNumber - 1)] = std::move(chapter);
    m_chapterDefinitionOverrides.insert(name);
}

void LevelCatalogue::FollowAlternativeChapters(std::shared_ptr<Player::IGameDataProvider> gameData) {
    m_gameMasterDataSetup = Runtime::Connection();
    m_gameData = gameData;
    if (!gameData) return;
    // Subscribes first and then applies at once if the data is already there, so a setup that
    // happened before this call isn't missed.
    m_gameMasterDataSetup = gameData->OnGameMasterDataSetupEvent().Subscribe([this] { ApplyAlternativeChapters(); });
    if (gameData->IsInitialized()) ApplyAlternativeChapters();
}

void LevelCatalogue::ApplyAlternativeChapters() {
    // The game data is held weakly, so the catalogue doesn't keep it alive and must check that it
    // still exists.
    auto gameData = m_gameData.lock();
    if (!gameData || !gameData->IsInitialized()) return;
    auto master = gameData->GameMasterData();
    if (master && master->SagaMapConfiguration) OverrideChapters(master->SagaMapConfiguration->AlternativeChapters);
}

void LevelCatalogue::ReplaceLevels(const std::vector<Level::LevelDefinition>* levels) {
    // The Level:: prefix is needed: inside the class the plain name would find this method instead
    // of the free function.
    Level::ReplaceLevels(m_levelProxyDataCollections, m_levelZero.get(), levels);
}

void LevelCatalogue::Dispose() {
    // The flat list has one entry per chapter level. The entries stay in it, so lookups still find
    // them afterwards.
    for (const LevelData& data : m_cachedLevelData) data.LevelProxy->Dispose();
}

}  // namespace Brask::Tezra::Saga
