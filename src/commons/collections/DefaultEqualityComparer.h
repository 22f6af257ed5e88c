#pragma once
// The base of comparers that decide equality by the content of two values of
// T: it settles identity, absent values and values of different run-time
// types itself and asks the subclass (IsEqual, GetHashCode) only about two
// present values of one type.
//
// A subclass that overrides one GetHashCode or Equals overload hides the
// others from its own scope; callers reach them through the contracts, or
// the subclass brings them back with `using`.

#include <cstdint>
#include <string>

#include "commons/collections/IEqualityComparer.h"
#include "commons/collections/Object.h"
#include "commons/system/TypeExtensions.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Commons::System::Collections::Generic {

template <class T>
class DefaultEqualityComparer : public IEqualityComparer<T>, public IEqualityComparer<> {
public:
    // ObjectsEqual of the two values.
    bool Equals(const T* x, const T* y) const override {
        return ObjectsEqual(Collections::Object::View(x), Collections::Object::View(y));
    }
    // Whether the two values have exactly the same run-time type.
    virtual bool TypesEquals(const Collections::Object& x, const Collections::Object& y) const {
        return x.Type() == y.Type();
    }
    // Two present values of T whose types TypesEquals accepted.
    virtual bool IsEqual(const T& x, const T& y) const = 0;
    int32_t GetHashCode(const T& obj) const override = 0;

    // The same value or both absent: equal. One absent: not. Otherwise equal
    // only when TypesEquals holds, both are T and IsEqual says so.
    virtual bool ObjectsEqual(const Collections::Object& x, const Collections::Object& y) const {
        if (Collections::Object::ReferenceEquals(x, y)) return true;
        if (!x || !y) return false;
        if (!TypesEquals(x, y)) return false;
        const auto typedX = x.template As<T>();
        const auto typedY = y.template As<T>();
        if (!typedX || !typedY) return false;
        return IsEqual(*typedX, *typedY);
    }

    bool Equals(const Collections::Object& x, const Collections::Object& y) const override {
        return ObjectsEqual(x, y);
    }
    // The typed hash of a T; anything else (an absent value too) raises
    // ArgumentException naming "obj".
    int32_t GetHashCode(const Collections::Object& obj) const override {
        const auto typed = obj.template As<T>();
        if (!typed) throw Runtime::ArgumentException("Object is not of type " + ShortTypeName() + ".", "obj");
        return GetHashCode(*typed);
    }

private:
    // T's name without its namespace ("Int32" for the platform's kinds).
    static std::string ShortTypeName() {
        const std::string safeName = TypeExtensions::GetSafeName<T>();
        const Runtime::TypeInfo& type = Runtime::TypeOf<T>();
        if (safeName == type.FullName()) return type.Name();
        return safeName.substr(safeName.rfind('.') + 1);
    }
};

}  // namespace Brask::Commons::System::Collections::Generic
