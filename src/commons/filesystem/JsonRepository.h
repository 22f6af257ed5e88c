#pragma once
// IRepository<T> over an IFileSystem: each document is one file holding the
// serializer's JSON text of it, in UTF-8 without a byte-order mark (before
// whatever encryption the file system applies to its path). Whether a
// document is encrypted depends only on its path ("secure/..." is).
//
// T is any value the JSON record mapping knows; a record declared with
// TEZRA_JSON_RECORD is mapped by its own source, so this header needs only
// the light JSON header.
//
// Threads: no state of its own; two writes of one path at once are the
// callers' to avoid. Errors of the file system and the serializer pass
// through unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commons/filesystem/IFileSystem.h"
#include "commons/filesystem/IRepository.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Exception.h"

namespace Brask::Frameworks::FileSystem {

template <class T>
class JsonRepository : public Persistence::IRepository<T> {
public:
    using Interfaces = std::tuple<Persistence::IRepository<T>>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::System::Serialization::Json::IJsonSerializer>,
                                    std::shared_ptr<IFileSystem>>;

    JsonRepository(std::shared_ptr<Commons::System::Serialization::Json::IJsonSerializer> jsonSerializer,
                   std::shared_ptr<IFileSystem> fileSystem)
        : m_jsonSerializer(std::move(jsonSerializer)), m_fileSystem(std::move(fileSystem)) {
        if (!m_jsonSerializer) throw Runtime::ArgumentNullException("jsonSerializer");
        if (!m_fileSystem) throw Runtime::ArgumentNullException("fileSystem");
    }

    bool TryGet(const std::string& path, T& document) override {
        if (!m_fileSystem->Exists(path)) {
            document = T{};
            return false;
        }
        const std::vector<uint8_t> bytes = m_fileSystem->ReadAllBytes(path);
        document = m_jsonSerializer->template Deserialize<T>(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    }

    void Set(const std::string& path, const T& document) override {
        const std::string text = m_jsonSerializer->Serialize(document);
        m_fileSystem->WriteAllBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    }

    void Delete(const std::string& path) override { m_fileSystem->Delete(path); }

    bool Exists(const std::string& path) override { return m_fileSystem->Exists(path); }

private:
    std::shared_ptr<Commons::System::Serialization::Json::IJsonSerializer> m_jsonSerializer;
    std::shared_ptr<IFileSystem> m_fileSystem;
};

}  // namespace Brask::Frameworks::FileSystem
