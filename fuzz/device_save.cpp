// The device save as found on the device, perhaps damaged or tampered with.
// The first byte picks the form:
//   0  the save folder: two bytes (a 15-bit little-endian length, its top
//      bit set for a plain value, clear for an enciphered one), that many
//      bytes of "save/index", then the body of the player document's file.
//      A value that reads saves and reads back unchanged.
//   1  the hashed file system's index text ("fidx"): what reads writes a
//      text that reads back to the same state and text;
//   2  a file body that may start with the hashed file system's header.

#include <memory>
#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "runtime/Exception.h"

using Brask::Tezra::Player::Storage::LocalClientStorageProvider;

namespace {

constexpr const char* Key = "CombinedPlayerData";

void SaveFolder(Fuzz::Input& input) {
    const uint8_t low = input.TakeByte();
    const uint8_t high = input.TakeByte();
    const bool encrypted = (high & 0x80) == 0;
    const size_t indexLength = low | (high & 0x7F) << 8;
    const std::string_view rest = input.Rest();
    const std::string_view index = rest.substr(0, indexLength);
    const std::string_view body = rest.substr(index.size());

    auto files = std::make_shared<MemoryFileSystemImpl>();
    files->CreateDir(std::string(LocalClientStorageProvider::SaveDirectory));
    files->WriteAllBytes(std::string(LocalClientStorageProvider::SaveDirectory) + "/index",
                         std::vector<uint8_t>(index.begin(), index.end()));
    files->WriteAllBytes(LocalClientStorageProvider::PathOfKey(Key), std::vector<uint8_t>(body.begin(), body.end()));
    LocalClientStorageProvider store(std::make_shared<FileSystem<MemoryFileSystemImpl>>(files), nullptr, nullptr,
                                     files);

    std::string value;
    if (!store.LoadSync(Key, value, encrypted)) return;
    if (!store.SaveSync(Key, value, encrypted)) Fuzz::Fail("a value read could not be saved", value);
    std::string again;
    if (!store.LoadSync(Key, again, encrypted)) Fuzz::Fail("a value saved does not read back", value);
    if (again != value) Fuzz::Fail("a value changes when saved and read", value + "\n" + again);
}

void HashedIndex(std::string_view text) {
    HashedFileSystemState state;
    try {
        state = HashedFileSystemState::Deserialize(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    const std::string written = HashedFileSystemState::Serialize(state);
    try {
        const HashedFileSystemState back = HashedFileSystemState::Deserialize(written);
        if (HashedFileSystemState::Serialize(back) != written)
            Fuzz::Fail("the hashed index changes when written twice", written);
    } catch (const Runtime::Exception& error) {
        Fuzz::Fail("a written hashed index does not read back", error.Message() + "\n" + written);
    }
}

void HeaderedBody(const std::vector<uint8_t>& bytes) {
    if (!FileHeader::HasFileHeader(bytes)) return;
    try {
        const FileHeader header = FileHeader::Deserialize(bytes);
        const std::vector<uint8_t> written = FileHeader::Serialize(header);
        if (FileHeader::Deserialize(written).UniqueTrace != header.UniqueTrace) Fuzz::Fail("a file header changes", "");
    } catch (const Runtime::ArgumentException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte() % 3) {
        case 0:
            SaveFolder(input);
            break;
        case 1:
            HashedIndex(input.Rest());
            break;
        default:
            HeaderedBody(input.RestBytes());
            break;
    }
    return 0;
}
