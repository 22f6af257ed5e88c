// A file of the encrypted area as read back from the device, perhaps
// tampered with: the key store opens it (or refuses it) and what opens is
// read as the JSON the area keeps. The key is a fixed one, kept where the
// desktop key store keeps its keys, so that the seeds (sealed with it) open.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "commons/crypto/LinuxAesKeyStore.h"
#include "commons/filesystem/EncryptedFileSystem.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace FileSystem = Brask::Frameworks::FileSystem;
namespace Cryptography = Brask::Frameworks::Security::Cryptography;

namespace {

// The device's files as one file holding the fuzz input.
class OneFile final : public FileSystem::IFileSystem {
public:
    void Delete(const std::string&) override {}
    void WriteAllBytes(const std::string&, const std::vector<uint8_t>& content) override { bytes = content; }
    std::vector<uint8_t> ReadAllBytes(const std::string&) override { return bytes; }
    bool Exists(const std::string&) override { return true; }
    std::vector<uint8_t> bytes;
};

struct Area {
    std::shared_ptr<OneFile> device = std::make_shared<OneFile>();
    std::unique_ptr<FileSystem::EncryptedFileSystem> files;
    std::string keyFolder;
};

Area& TheArea() {
    static Area area;
    return area;
}

}  // namespace

// The key every seed is sealed with (32 bytes: 0x00, 0x01, ... 0x1f).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Area& area = TheArea();
    const char* folder = std::getenv("TMPDIR");
    area.keyFolder = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_keys_" + std::to_string(::getpid());
    std::filesystem::create_directories(area.keyFolder);
    std::filesystem::permissions(area.keyFolder, std::filesystem::perms::owner_all);
    std::vector<uint8_t> key(Cryptography::AesGcmKeyStore::KeySize);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    const std::string keyFile = area.keyFolder + "/" + FileSystem::EncryptedFileSystem::KEY_ALIAS + ".key";
    Runtime::File::WriteAllBytes(keyFile, key);
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    area.files = std::make_unique<FileSystem::EncryptedFileSystem>(
        area.device, std::make_shared<Cryptography::LinuxAesKeyStore>(area.keyFolder));
    std::atexit([] { std::filesystem::remove_all(TheArea().keyFolder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Area& area = TheArea();
    area.device->bytes.assign(data, data + size);
    std::vector<uint8_t> content;
    try {
        content = area.files->ReadAllBytes("secure/state");
    } catch (const Runtime::Exception&) {
        return 0;
    }
    try {
        Runtime::Json::Deserialize<Runtime::Json::JsonValue>(
            std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
