#include "commons/serialization/GZipBinarySerializer.h"

#include <array>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include <zlib.h>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Serialization::Binary {

namespace {

constexpr int GZipWindowBits = 15 + 16;  // deflate window of 32 KiB, gzip wrapper
constexpr size_t ChunkSize = 16 * 1024;
constexpr const char* InvalidData = "Found invalid data while decoding.";

// Ends the zlib stream on every path.
struct DeflateStream {
    z_stream z{};
    ~DeflateStream() { deflateEnd(&z); }
};
struct InflateStream {
    z_stream z{};
    ~InflateStream() { inflateEnd(&z); }
};

// Writes `data` to `target` as one complete gzip member.
void Compress(const std::string& data, std::ostream& target) {
    DeflateStream deflater;
    if (deflateInit2(&deflater.z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw ::Runtime::IOException("The compressor could not be initialised.");
    }
    deflater.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    deflater.z.avail_in = static_cast<uInt>(data.size());
    std::array<char, ChunkSize> chunk;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        deflater.z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        deflater.z.avail_out = static_cast<uInt>(chunk.size());
        status = deflate(&deflater.z, Z_FINISH);
        if (status == Z_STREAM_ERROR) throw ::Runtime::IOException("The compressor failed.");
        target.write(chunk.data(), static_cast<std::streamsize>(chunk.size() - deflater.z.avail_out));
    }
    target.flush();
    if (!target) throw ::Runtime::IOException("Unable to write to the stream.");
}

// Inflates one gzip member from the source's position; the source is left
// just after it where it can seek, else further on.
std::string Decompress(std::istream& source) {
    InflateStream inflater;
    if (inflateInit2(&inflater.z, GZipWindowBits) != Z_OK) {
        throw ::Runtime::IOException("The decompressor could not be initialised.");
    }
    std::string result;
    std::array<char, ChunkSize> input;
    std::array<char, ChunkSize> output;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (inflater.z.avail_in == 0) {
            source.read(input.data(), static_cast<std::streamsize>(input.size()));
            const std::streamsize got = source.gcount();
            if (got == 0) throw ::Runtime::IOException(InvalidData);  // the member ends early
            inflater.z.next_in = reinterpret_cast<Bytef*>(input.data());
            inflater.z.avail_in = static_cast<uInt>(got);
        }
        inflater.z.next_out = reinterpret_cast<Bytef*>(output.data());
        inflater.z.avail_out = static_cast<uInt>(output.size());
        status = inflate(&inflater.z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) throw ::Runtime::IOException(InvalidData);
        result.append(output.data(), output.size() - inflater.z.avail_out);
    }
    // Give back what was read past the member, where the source can seek.
    if (inflater.z.avail_in > 0) {
        source.clear();
        source.seekg(-static_cast<std::streamoff>(inflater.z.avail_in), std::ios::cur);
        if (!source) source.clear(std::ios::eofbit);
    }
    return result;
}

}  // namespace

void GZipBinarySerializer::SerializeToStream(std::string_view typeName, ::Runtime::Json::Detail::WriteFn write,
                                             const void* value, std::ostream& stream) {
    std::ostringstream plain(std::ios::binary);
    BinarySerializer::SerializeToStream(typeName, write, value, plain);
    Compress(std::move(plain).str(), stream);
}

void GZipBinarySerializer::DeserializeFromStream(std::istream& stream, std::string_view typeName,
                                                 ::Runtime::Json::Detail::ReadFn read, void* value) {
    std::istringstream plain(Decompress(stream), std::ios::binary);
    BinarySerializer::DeserializeFromStream(plain, typeName, read, value);
}

}  // namespace Brask::Commons::System::Serialization::Binary
