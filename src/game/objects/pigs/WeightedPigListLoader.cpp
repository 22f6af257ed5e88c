/*
 * Turns the text of a JSON asset into a list of plain entries. Load fetches the asset and hands
 * its text to Parse, which checks that the text opens an object, reads it into the file structs
 * and copies those field by field into the result. Both report failure as a logged error and a
 * null result, so a caller has to test for null.
 */
#include "game/objects/pigs/WeightedPigListLoader.h"

#include <utility>
#include <vector>

#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Objects {

namespace Detail {

// The file form of an entry: the size as flags, so that names and numbers both read.
struct WeightedPigListFileElement {
    std::string m_GUID;
    int32_t m_weight = 0;
    int32_t m_maxPerRoom = 0;
    int32_t m_maxPerLevel = 0;
    PigSize m_size = static_cast<PigSize>(0);
    Level::PigSpecialCondition m_specialCondition = Level::PigSpecialCondition::None;
    bool m_shouldSpawnUnderWater = false;
    WeightedPigType m_type = WeightedPigType::Grubling;

    // The quoted names are the keys in the asset, so renaming one cuts off existing lists: the old
    // key is then skipped and the field keeps its default.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_weight", s.m_weight);
        v("m_maxPerRoom", s.m_maxPerRoom);
        v("m_maxPerLevel", s.m_maxPerLevel);
        v("m_size", s.m_size);
        v("m_specialCondition", s.m_specialCondition);
        v("m_shouldSpawnUnderWater", s.m_shouldSpawnUnderWater);
        v("m_type", s.m_type);
    }
};

struct WeightedPigListFile {
    std::vector<WeightedPigListFileElement> m_contents;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_contents", s.m_contents);
    }
};

}  // namespace Detail

namespace {

const Runtime::Json::JsonSettings& ListSettings() {
    // Built once, at the first call. A key has to match its field name exactly, and one that
    // matches none is passed over.
    static const Runtime::Json::JsonSettings settings = [] {
        Runtime::Json::JsonSettings s;
        s.Members = Runtime::Json::JsonMemberMatching::Exact;
        s.UnknownMembers = Runtime::Json::JsonUnknownMembers::Ignore;
        return s;
    }();
    return settings;
}

// Looks at the first character that is not white space: "\n {" gives true, while "[1]", "null" and
// an empty text give false.
bool StartsAnObject(std::string_view text) {
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{';
    }
    return false;
}

}  // namespace

WeightedPigListLoader::WeightedPigListLoader(std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_assetLoader(std::move(assetLoader)) {
    // The member is tested because the parameter has already been moved from.
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

std::shared_ptr<const WeightedListData> WeightedPigListLoader::Load(const std::string& filePath) {
    auto asset = m_assetLoader->Load<::Brask::Frameworks::Assets::TextAsset>(filePath);
    if (!asset) {
        Engine::Debug::LogError(Runtime::Format("[WeightedPigListLoader] No weighted pig list at '{0}'.", filePath));
        return nullptr;
    }
    return Parse(asset->Text(), filePath);
}

std::shared_ptr<const WeightedListData> WeightedPigListLoader::Parse(std::string_view text,
                                                                     const std::string& filePath) {
    if (!StartsAnObject(text)) {
        Engine::Debug::LogError(
            Runtime::Format("[WeightedPigListLoader] The text at '{0}' is not a weighted pig list.", filePath));
        return nullptr;
    }
    Detail::WeightedPigListFile file;
    try {
        // An object without entries, such as "{}", is no failure: it gives a list that is empty
        // but not null.
        file = Runtime::Json::Deserialize<Detail::WeightedPigListFile>(text, ListSettings());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError(Runtime::Format(
            "[WeightedPigListLoader] The weighted pig list at '{0}' is unreadable: {1}", filePath, error.Message()));
        return nullptr;
    }
    auto list = std::make_shared<WeightedListData>();
    list->m_contents.reserve(file.m_contents.size());
    for (const auto& entry : file.m_contents) {
        // The values go in by position, so their order must follow the fields of
        // WeightedPigListElement; swapped neighbours of type int32_t would still compile. Order,
        // duplicates and zero weights are kept as read.
        list->m_contents.push_back({entry.m_GUID, entry.m_weight, entry.m_maxPerRoom, entry.m_maxPerLevel,
                                    static_cast<int32_t>(entry.m_size), entry.m_specialCondition,
                                    entry.m_shouldSpawnUnderWater, entry.m_type});
    }
    return list;
}

}  // namespace Brask::Tezra::Objects
