#pragma once
// A collection kept in the device's preferences as JSON text, so that it
// survives restarts of the application. The key is the short name of T (the
// type name without namespace), "_" and the collection name; the text is the
// JSON array of the values, written with the record mapping's default
// settings except that enumerations are numbers, each value in T's own JSON
// form. Nothing is saved to disk here:
// the preferences reach the disk when they are saved.
//
// Bad data never fails a call: a value that cannot be written is logged and
// nothing is stored; a stored text that does not parse is logged and reads
// as the empty collection.
//
// The source that instantiates it for a T includes "runtime/json/JsonRecord.h"
// (the list of T is mapped there).
//
// Threads: the preferences belong to the main thread.

#include <exception>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commons/persistence/ICollectionRepository.h"
#include "commons/system/TypeExtensions.h"
#include "runtime/TypeRegistry.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Commons::Repositories::Collections {

// The parts that do not depend on T.
class PlayerPrefsCollectionStore {
public:
    // Receives each error message; the engine's error log when empty.
    using ErrorLog = std::function<void(const std::string& message)>;

    static std::string ReadText(const std::string& key);
    static void WriteText(const std::string& key, const std::string& text);
    static void LogError(const ErrorLog& log, const std::string& message);
    static std::string MessageOf(const std::exception& error);
};

template <class T>
class PlayerPrefsCollectionRepository : public virtual ICollectionRepository<T> {
public:
    using Interfaces = std::tuple<ICollectionRepository<T>, IReadOnlyCollectionRepository<T>>;
    using ErrorLog = PlayerPrefsCollectionStore::ErrorLog;

    // `logError` stands for the logger's error output (an empty one writes to
    // the engine's error log).
    PlayerPrefsCollectionRepository(ErrorLog logError, std::string collectionName)
        : m_logger(std::move(logError)), m_collectionName(std::move(collectionName)) {}

    void Set(CollectionSequence<T> values) override {
        std::string serializedContent;
        if (!TrySerializeContent(values, serializedContent)) return;
        PlayerPrefsCollectionStore::WriteText(GetKey(), serializedContent);
    }

    CollectionSequence<T> Get() override {
        std::string serializedContent;
        if (!TryGetSerializedContent(serializedContent)) return CollectionSequence<T>();
        std::vector<T> values;
        if (!TryDeserializeContent(serializedContent, values)) return CollectionSequence<T>();
        return CollectionSequence<T>(std::move(values));
    }

    std::string GetKey() const { return ShortTypeName() + "_" + m_collectionName; }

    bool TrySerializeContent(const CollectionSequence<T>& values, std::string& serializedContent) {
        try {
            const std::vector<T> list = values.ToList();
            Runtime::Json::JsonSettings settings;
            settings.Enums = Runtime::Json::JsonEnumHandling::Numbers;
            serializedContent = Runtime::Json::Serialize(list, settings);
            return true;
        } catch (const std::exception& error) {
            PlayerPrefsCollectionStore::LogError(
                m_logger, Runtime::Format("Can't serialize collection of {0}, error: {1}",
                                          ::Brask::Commons::System::TypeExtensions::GetSafeName<T>(),
                                          PlayerPrefsCollectionStore::MessageOf(error)));
            return false;
        }
    }

    // False when nothing (or the empty text) is stored under the key.
    bool TryGetSerializedContent(std::string& serializedContent) {
        serializedContent = PlayerPrefsCollectionStore::ReadText(GetKey());
        return !serializedContent.empty();
    }

    bool TryDeserializeContent(const std::string& serializedContent, std::vector<T>& values) {
        try {
            values = Runtime::Json::Deserialize<std::vector<T>>(serializedContent);
            return true;
        } catch (const std::exception& error) {
            PlayerPrefsCollectionStore::LogError(
                m_logger, Runtime::Format("Can't deserialize {0} as collection of {1}, error: {2}", serializedContent,
                                          ::Brask::Commons::System::TypeExtensions::GetSafeName<T>(),
                                          PlayerPrefsCollectionStore::MessageOf(error)));
            values.clear();
            return false;
        }
    }

private:
    static std::string ShortTypeName() {
        const std::string safeName = ::Brask::Commons::System::TypeExtensions::GetSafeName<T>();
        const Runtime::TypeInfo& type = Runtime::TypeOf<T>();
        if (safeName == type.FullName()) return type.Name();
        return safeName.substr(safeName.rfind('.') + 1);
    }

    ErrorLog m_logger;
    std::string m_collectionName;
};

}  // namespace Brask::Tezra::Commons::Repositories::Collections
