#pragma once
// A store of at most one value per type. The typed members key a value by
// the type argument they are called with; the untyped ones take the type as
// a Runtime::TypeInfo (Runtime::TypeOf<T>()) and the value as an Object.

#include <memory>

#include "commons/collections/Object.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Commons::System::Collections {

class ITypeDictionary {
public:
    virtual ~ITypeDictionary() = default;

    // Stores `data` under T (not under the value's own type). A value under
    // T already raises ArgumentException.
    template <class T>
    void Add(std::shared_ptr<T> data) {
        AddAs(Runtime::TypeOf<T>(), Object::From(std::move(data)));
    }
    // Whether an entry was removed.
    template <class T>
    bool Remove() {
        return Remove(Runtime::TypeOf<T>());
    }
    template <class T>
    bool Contains() const {
        return Contains(Runtime::TypeOf<T>());
    }
    // The value under T; none raises KeyNotFoundException.
    template <class T>
    std::shared_ptr<T> Get() const {
        return Cast<T>(Item(Runtime::TypeOf<T>()));
    }
    // The value under T, or null when there is none.
    template <class T>
    std::shared_ptr<T> GetOrDefault() const {
        Object value;
        if (!TryGetValue(Runtime::TypeOf<T>(), value)) return nullptr;
        return Cast<T>(value);
    }

    // The value under `key`; none raises KeyNotFoundException.
    virtual Object Item(const Runtime::TypeInfo& key) const = 0;
    // Stores `value` under its own type, which must be exactly `key`
    // (ArgumentException otherwise, ArgumentNullException for an absent
    // value), replacing any value there.
    virtual void SetItem(const Runtime::TypeInfo& key, Object value) = 0;
    virtual bool Remove(const Runtime::TypeInfo& key) = 0;
    virtual bool Contains(const Runtime::TypeInfo& key) const = 0;
    // Whether any stored value equals `item` by the stored value's own
    // equality (Object::Equals).
    template <class T>
    bool Contains(std::shared_ptr<T> item) const {
        return ContainsValue(Object::From(std::move(item)));
    }
    virtual bool TryGetValue(const Runtime::TypeInfo& key, Object& value) const = 0;

protected:
    // Add<T> and Contains(item) without the typing.
    virtual void AddAs(const Runtime::TypeInfo& type, Object value) = 0;
    virtual bool ContainsValue(const Object& item) const = 0;

    // A stored value seen as a T: null when absent; a present value that is
    // not a T raises InvalidCastException.
    template <class T>
    static std::shared_ptr<T> Cast(const Object& value) {
        if (!value) return nullptr;
        std::shared_ptr<T> typed = value.template As<T>();
        if (!typed) ThrowInvalidCast(value, Runtime::TypeOf<T>());
        return typed;
    }
    [[noreturn]] static void ThrowInvalidCast(const Object& value, const Runtime::TypeInfo& target);
};

}  // namespace Brask::Commons::System::Collections
