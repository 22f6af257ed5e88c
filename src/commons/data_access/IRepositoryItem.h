#pragma once
// The record contracts of the repositories: a record with an identifier, and
// one that also carries its creation and last-change times. The identifier
// type defaults to a GUID, so IIdItem<> and IRepositoryItem<> are the
// GUID-keyed records.
//
// Bases are virtual: a record class meets each contract once, however many
// of its bases bring it.

#include <optional>

#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::DataAccess {

template <class T = Runtime::Guid>
class IIdItem {
public:
    virtual ~IIdItem() = default;
    virtual T Id() const = 0;
    virtual void SetId(T value) = 0;
};

class IModifiableItem {
public:
    virtual ~IModifiableItem() = default;
    virtual Runtime::DateTime CreatedAt() const = 0;
    virtual void SetCreatedAt(Runtime::DateTime value) = 0;
    // Unset until the record is first changed after its creation.
    virtual std::optional<Runtime::DateTime> ModifiedAt() const = 0;
    virtual void SetModifiedAt(std::optional<Runtime::DateTime> value) = 0;
};

template <class T = Runtime::Guid>
class IRepositoryItem : public virtual IIdItem<T>, public virtual IModifiableItem {};

}  // namespace Brask::Commons::System::DataAccess
