// The player document as the device or the cloud hands it back. The first
// byte picks the form:
//   0    the whole document: one JSON object of section texts;
//   1    the level-score text of the progress section;
//   2..  one section's JSON, of the section (byte - 2) in key order.
// What is read is written again, and that text must read back: a document
// that reads but cannot be saved and reopened would lose the player's state.

#include <string>

#include <nlohmann/json.hpp>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

using Brask::Tezra::Player::LevelScoreCollection;

namespace {

// The document made of `sections` must write a text that reads back.
void WriteAndReadBack(const std::map<std::string, std::shared_ptr<PlayerData::ConflictHandlingData>>& sections) {
    PlayerData document(sections, false);
    const std::string written = document.GetCombinedPlayerDataJson();
    try {
        PlayerData again(PlayerData::ReadSections(written), false);
        if (again.GetCombinedPlayerDataJson().empty()) Fuzz::Fail("a written document wrote nothing", written);
    } catch (const Runtime::Exception& error) {
        Fuzz::Fail("a written document does not read back", error.Message() + "\n" + written);
    }
}

void LevelScores(std::string_view text) {
    LevelScoreCollection scores;
    scores.RawData = std::string(text);
    (void)scores.Count();
    scores.SaveScoresToRawData();
    LevelScoreCollection again;
    again.RawData = scores.RawData;
    (void)again.Count();
    again.SaveScoresToRawData();
    if (again.RawData != scores.RawData) Fuzz::Fail("level scores change when written twice", scores.RawData);
}

void OneSection(size_t index, std::string_view text) {
    const auto& keys = PlayerData::GetAllKeys();
    const auto& [key, type] = keys[index % keys.size()];
    std::shared_ptr<PlayerData::ConflictHandlingData> section;
    try {
        section = type.Read(Runtime::Json::Deserialize<Runtime::Json::JsonValue>(text).Get());
    } catch (const Runtime::Exception&) {
        return;
    }
    if (section) WriteAndReadBack({{key, section}});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t form = input.TakeByte();
    if (form == 0) {
        std::map<std::string, std::shared_ptr<PlayerData::ConflictHandlingData>> sections;
        try {
            sections = PlayerData::ReadSections(input.Rest());
        } catch (const Runtime::Exception&) {
            return 0;
        }
        WriteAndReadBack(sections);
    } else if (form == 1) {
        LevelScores(input.Rest());
    } else {
        OneSection(form - 2u, input.Rest());
    }
    return 0;
}
