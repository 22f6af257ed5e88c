#pragma once
// Equality tests and hash codes for values of T, for code that compares by
// something other than the values' own equality (records by their JSON form,
// cards by their id). IEqualityComparer<> is the untyped form, over values
// of any type seen as objects.
//
// Two values that are equal must have the same hash code. Comparers keep no
// state that a comparison changes; whether one may be used from several
// threads at once is the implementation's to say.

#include <cstdint>

#include "commons/collections/Object.h"

namespace Brask::Commons::System::Collections::Generic {

template <class T = void>
class IEqualityComparer {
public:
    virtual ~IEqualityComparer() = default;
    // An absent value is a null pointer.
    virtual bool Equals(const T* x, const T* y) const = 0;
    virtual int32_t GetHashCode(const T& obj) const = 0;
};

template <>
class IEqualityComparer<void> {
public:
    virtual ~IEqualityComparer() = default;
    virtual bool Equals(const Collections::Object& x, const Collections::Object& y) const = 0;
    virtual int32_t GetHashCode(const Collections::Object& obj) const = 0;
};

}  // namespace Brask::Commons::System::Collections::Generic
