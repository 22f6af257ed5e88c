#pragma once
// A value of a per-player key-value store as the store reports it after a
// read or a write: the value, the value it replaced and whether the write
// took place. PersistentObject<> holds an untyped value (any JSON).
//
// The extension operations read a record that may be absent (a null
// pointer): absent reads as not updated, with T's default value.

#include <memory>
#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Commons::System::DataAccess::Persistence::ObjectStore {

template <class T = Runtime::Json::JsonValue>
class PersistentObject : public RepositoryItemBase<std::string> {
public:
    Runtime::Guid PlayerId;
    std::string Key;
    T Value{};
    // The previous value, as the store reports it.
    T OldValue{};
    // The store's updated flag for the write that returned the record.
    bool Updated = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("PlayerId", s.PlayerId);
        v("Key", s.Key);
        v("Value", s.Value);
        v("OldValue", s.OldValue);
        v("Updated", s.Updated);
    }
};

class PersistentObjectExtensions {
public:
    template <class T>
    static bool IsUpdated(const std::shared_ptr<PersistentObject<T>>& obj) {
        return obj != nullptr && obj->Updated;
    }
    template <class T>
    static T GetValue(const std::shared_ptr<PersistentObject<T>>& obj) {
        return obj != nullptr ? obj->Value : T{};
    }
    template <class T>
    static T GetOldValue(const std::shared_ptr<PersistentObject<T>>& obj) {
        return obj != nullptr ? obj->OldValue : T{};
    }
};

}  // namespace Brask::Commons::System::DataAccess::Persistence::ObjectStore
