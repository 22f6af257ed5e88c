/*
 * Converts the file header and the checksum index between structs and bytes, and holds the
 * process-wide maker of hashed file systems. The Append helpers write fields in a fixed order with
 * nothing to name them, and Reader takes the index fields back in that same order, so both
 * directions of a format must change together. Index bytes are also wrapped in Base64. An index
 * that does not read raises FormatException through Reader::Fail, whereas a short header raises
 * ArgumentException.
 */
#include "player/storage/HashedFileFormats.h"

#include <algorithm>
#include <cstring>

#include "runtime/Exception.h"
#include "runtime/text/Base64.h"

// Files already written are recognised by these bytes; with another value HasFileHeader would no
// longer find their headers.
const Runtime::Guid FileHeader::HeaderId = Runtime::Guid::Parse("46ea345d-0e46-4d72-9da5-30b8f0bbad3b");

namespace {

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    // Shifting the unsigned form gives the low byte first whatever the machine's order: 1 becomes
    // 01 00 00 00, and -1 becomes four FF bytes.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

void AppendGuid(std::vector<uint8_t>& out, const Runtime::Guid& guid) {
    const auto bytes = guid.ToByteArray();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, with the top bit meaning that more follow. A
    // length of 300 is written as AC 02; a length below 128 takes one byte.
    while (length >= 0x80) {
        out.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

// Reads the index bytes front to back; every read checks what is left.
class Reader {
public:
    // Keeps a reference, so the vector must outlive the reader.
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    int32_t Int32() {
        Need(4);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(m_bytes[m_position++]) << (8 * i);
        return static_cast<int32_t>(bits);
    }
    uint8_t Byte() {
        Need(1);
        return m_bytes[m_position++];
    }
    Runtime::Guid Guid() {
        Need(16);
        auto guid = Runtime::Guid::FromBytes(m_bytes.data() + m_position, 16);
        m_position += 16;
        return guid;
    }
    std::string Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0 to 28 allow five length bytes; a sixth is refused before it is read. For AC
            // 02 the sum is 44 + (2 << 7) = 300.
            if (shift > 28) Fail("a text length is longer than five bytes");
            const uint8_t part = Byte();
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        if (length > static_cast<uint32_t>(INT32_MAX)) Fail("a text length is negative");
        // Comes before the string is built, so a damaged length neither reads past the buffer nor
        // allocates for bytes that are not there.
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
        m_position += length;
        return text;
    }
    size_t Left() const { return m_bytes.size() - m_position; }

    // Static, so that Deserialize can report text that is not Base64 before a reader exists.
    [[noreturn]] static void Fail(const std::string& why) {
        throw Runtime::FormatException("The hashed file system index does not read: " + why + ".");
    }

private:
    // Compares with what is left instead of adding to the position, so a huge count cannot wrap
    // round. The position moves only after this check and so never passes the end.
    void Need(size_t count) const {
        if (Left() < count) Fail("it ends early");
    }

    const std::vector<uint8_t>& m_bytes;
    size_t m_position = 0;
};

}  // namespace

std::vector<uint8_t> FileHeader::Serialize(const FileHeader& header) {
    std::vector<uint8_t> bytes;
    bytes.reserve(Length);
    AppendGuid(bytes, HeaderId);
    AppendInt32(bytes, Version);
    AppendGuid(bytes, header.UniqueTrace);
    return bytes;
}

FileHeader FileHeader::Deserialize(std::span<const uint8_t> bytes) {
    if (bytes.size() < static_cast<size_t>(Length)) {
        throw Runtime::ArgumentException("A file header needs 36 bytes.");
    }
    FileHeader header;
    // The trace starts after the 16 identifier bytes and the 4 version bytes.
    header.UniqueTrace = Runtime::Guid::FromBytes(bytes.data() + 20, 16);
    return header;
}

bool FileHeader::HasFileHeader(std::span<const uint8_t> bytes) {
    // Also keeps the comparison below inside the span. A true result does not promise a whole
    // header: 20 bytes can pass here and still make Deserialize throw.
    if (bytes.size() < 16) return false;
    const auto id = HeaderId.ToByteArray();
    return std::equal(id.begin(), id.end(), bytes.begin());
}

std::string HashedFileSystemState::Serialize(const HashedFileSystemState& state) {
    std::vector<uint8_t> bytes;
    AppendInt32(bytes, state.Version);
    AppendGuid(bytes, state.UniqueTrace);
    bytes.push_back(state.Disabled ? 1 : 0);
    AppendInt32(bytes, static_cast<int32_t>(state.HashedFiles.size()));
    for (const auto& [path, meta] : state.HashedFiles) {
        AppendText(bytes, path);
        AppendText(bytes, meta.Hash);
    }
    return Runtime::ToBase64(bytes);
}

HashedFileSystemState HashedFileSystemState::Deserialize(std::string_view text) {
    std::vector<uint8_t> bytes;
    if (!Runtime::TryFromBase64(text, bytes)) Reader::Fail("it is not Base64");
    Reader reader(bytes);
    HashedFileSystemState state;
    state.Version = reader.Int32();
    state.UniqueTrace = reader.Guid();
    const uint8_t disabled = reader.Byte();
    if (disabled > 1) Reader::Fail("the disabled flag is neither 0 nor 1");
    state.Disabled = disabled == 1;
    const int32_t count = reader.Int32();
    // Zero is valid and gives an empty index. No memory is reserved from the count, so one that is
    // too large simply fails at the first missing entry.
    if (count < 0) Reader::Fail("the entry count is negative");
    for (int32_t i = 0; i < count; ++i) {
        std::string path = reader.Text();
        std::string hash = reader.Text();
        // A repeated path keeps its last checksum, as a dictionary filled in order would.
        state.HashedFiles.insert_or_assign(std::move(path), HashedFileMetaData{std::move(hash)});
    }
    if (reader.Left() != 0) Reader::Fail("bytes follow the last entry");
    return state;
}

namespace {
HashedFileSystemMaker& Maker() {
    // Built on the first call, so a maker can be set during static initialisation in any order. It
    // starts empty, and calling an empty std::function throws, so test it first.
    static HashedFileSystemMaker maker;
    return maker;
}
}  // namespace

// Replaces the maker for later calls; file systems already made are not touched.
void SetHashedFileSystemMaker(HashedFileSystemMaker maker) { Maker() = std::move(maker); }
const HashedFileSystemMaker& GetHashedFileSystemMaker() { return Maker(); }
