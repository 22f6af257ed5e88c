#pragma once
// The on-device formats of the hashed file system: the 36-byte header before
// every file body it writes, and its index of body checksums, kept Base64 in
// the preference store under "fidx". The hashed file system itself belongs to
// the game-state subsystem; the device store and the start-up check reach it
// through IHashedFileSystem.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"

class IFileSystem;
class IFileSystemImpl;
class IObjectStore;

// Written before the body: HeaderId (16 bytes, the identifier's platform byte
// order), Version (int32 little-endian), UniqueTrace (16 bytes).
struct FileHeader {
    static constexpr int32_t Length = 36;
    static constexpr int32_t Version = 1;
    static const Runtime::Guid HeaderId;  // 46ea345d-0e46-4d72-9da5-30b8f0bbad3b

    Runtime::Guid UniqueTrace;

    static std::vector<uint8_t> Serialize(const FileHeader& header);
    // Reads the first 36 bytes and keeps only UniqueTrace (identifier and
    // version unchecked). ArgumentException for fewer than 36 bytes.
    static FileHeader Deserialize(std::span<const uint8_t> bytes);
    // At least 16 bytes, the first 16 equal to HeaderId.
    static bool HasFileHeader(std::span<const uint8_t> bytes);
};

struct HashedFileMetaData {
    // SHA-1 of the body, 40 lower-case hexadecimal digits.
    std::string Hash;
};

struct HashedFileSystemState {
    static constexpr std::string_view IndexFileKey = "fidx";

    int32_t Version = 1;
    Runtime::Guid UniqueTrace;
    bool Disabled = false;
    // Relative path (as the device store passes it) to its body's checksum.
    Runtime::OrderedDictionary<std::string, HashedFileMetaData> HashedFiles;

    // Base64 of: Version (int32 LE), UniqueTrace (16 bytes), Disabled (1 byte),
    // the entry count (int32 LE), then each path and hash as a 7-bit encoded
    // byte length and its UTF-8 bytes.
    static std::string Serialize(const HashedFileSystemState& state);
    // FormatException for a text that is not Base64 or bytes that do not
    // read as the layout above (short, a negative count, a length past the
    // end, trailing bytes).
    static HashedFileSystemState Deserialize(std::string_view text);
};

struct HashedFileSystemConstants {
    static constexpr std::string_view PlayerPrefsEnabledKey = "EnableHashedFileSystem";
    static constexpr std::string_view AnalyticsKey = "hfs_error";

    enum class ErrorCodes : int32_t {
        FileDoesNotExist = 0,
        FileHeaderDoesNotExist = 1,
        ChecksumFailed = 2,
        TraceCheckFailed = 3,
        UnknownFileHadFileHeader = 4,
        IntegrityCheckFailed = 5,
    };
    TEZRA_NESTED_ENUM(ErrorCodes, FileDoesNotExist, FileHeaderDoesNotExist, ChecksumFailed, TraceCheckFailed,
                      UnknownFileHadFileHeader, IntegrityCheckFailed)
};

// A diagnostics record of the platform services, sent on the event bus and
// logged by analytics under the name EventType. An argument left unset is
// not sent at all.
struct GenericDiagnosticsEventArgs {
    GenericDiagnosticsEventArgs(std::string eventType = {}, std::optional<std::string> arg0 = std::nullopt,
                                std::optional<std::string> arg1 = std::nullopt,
                                std::optional<std::string> arg2 = std::nullopt,
                                std::optional<std::string> arg3 = std::nullopt,
                                std::optional<std::string> arg4 = std::nullopt,
                                std::optional<std::string> arg5 = std::nullopt)
        : EventType(std::move(eventType)),
          Arg0(std::move(arg0)),
          Arg1(std::move(arg1)),
          Arg2(std::move(arg2)),
          Arg3(std::move(arg3)),
          Arg4(std::move(arg4)),
          Arg5(std::move(arg5)) {}

    std::string EventType;
    std::optional<std::string> Arg0;
    std::optional<std::string> Arg1;
    std::optional<std::string> Arg2;
    std::optional<std::string> Arg3;
    std::optional<std::string> Arg4;
    std::optional<std::string> Arg5;

    friend bool operator==(const GenericDiagnosticsEventArgs&, const GenericDiagnosticsEventArgs&) = default;
};

struct IntegrityCheckResult {
    bool IsSuccessful = true;
    std::vector<GenericDiagnosticsEventArgs> Diagnostics;
};

// What the device store and its start-up check use of a hashed file system.
class IHashedFileSystem {
public:
    virtual ~IHashedFileSystem() = default;
    virtual IntegrityCheckResult CheckFileSystemIntegrity() = 0;
    // Strips the header of every listed file and deletes "fidx".
    virtual void RevertAndDisable() = 0;
};

// Makes a hashed file system over a device implementation and an index
// store. Bound by the subsystem that implements it; until then the device
// store runs on the plain file system.
using HashedFileSystemMaker = std::function<std::shared_ptr<IFileSystem>(std::shared_ptr<IFileSystemImpl> impl,
                                                                         std::shared_ptr<IObjectStore> store)>;
void SetHashedFileSystemMaker(HashedFileSystemMaker maker);
const HashedFileSystemMaker& GetHashedFileSystemMaker();
