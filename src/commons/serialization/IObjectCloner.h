#pragma once
// Copies values through a representation that shares nothing with the
// original. Clone<T>(x) copies a T; Clone<TTarget>(x) with x of another type
// reads the copy as TTarget (members the target lacks are dropped, members
// the source lacks keep the target's constructor values).

#include "runtime/json/JsonFwd.h"

namespace Brask::Commons::System {

class IObjectCloner {
public:
    virtual ~IObjectCloner() = default;

    template <class TTarget, class TSource = TTarget>
    TTarget Clone(const TSource& x) {
        TTarget copy{};
        CloneCore(&::Runtime::Json::Detail::WriteThunk<TSource>, &x, &::Runtime::Json::Detail::ReadThunk<TTarget>,
                  &copy);
        return copy;
    }

    // The type-erased form: `source` points at the value `write` writes,
    // `target` at a newly made value `read` fills.
    virtual void CloneCore(::Runtime::Json::Detail::WriteFn write, const void* source,
                           ::Runtime::Json::Detail::ReadFn read, void* target) = 0;
};

}  // namespace Brask::Commons::System
