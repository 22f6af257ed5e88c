#pragma once
// Base classes of stored records. IdItemBase<T> holds the identifier;
// RepositoryItemBase<T> (only for deriving) adds the creation and last-change
// times. A new record has T's default identifier (the all-zero GUID, the
// empty text), the zero date (0001-01-01 00:00:00) as CreatedAt and no
// ModifiedAt.
//
// In JSON the three appear as "Id", "CreatedAt" and "ModifiedAt" beside the
// record's own members: a record's JsonFields calls its base's JsonFields,
//
//     template <class V, class Self>
//     static void JsonFields(V& v, Self& s) {
//         RepositoryItemBase<std::string>::JsonFields(v, s);
//         v("Name", s.Name);
//     }

#include <optional>
#include <utility>

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"

namespace Brask::Commons::System::DataAccess {

template <class T = Runtime::Guid>
class IdItemBase : public virtual IIdItem<T> {
public:
    IdItemBase() = default;

    T Id() const override { return m_id; }
    void SetId(T value) override { m_id = std::move(value); }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.IdItemBase::m_id);
    }

private:
    T m_id{};
};

template <class T = Runtime::Guid>
class RepositoryItemBase : public IdItemBase<T>, public virtual IRepositoryItem<T> {
public:
    Runtime::DateTime CreatedAt() const override { return m_createdAt; }
    void SetCreatedAt(Runtime::DateTime value) override { m_createdAt = value; }
    std::optional<Runtime::DateTime> ModifiedAt() const override { return m_modifiedAt; }
    void SetModifiedAt(std::optional<Runtime::DateTime> value) override { m_modifiedAt = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        IdItemBase<T>::JsonFields(v, s);
        v("CreatedAt", s.RepositoryItemBase::m_createdAt);
        v("ModifiedAt", s.RepositoryItemBase::m_modifiedAt);
    }

protected:
    RepositoryItemBase() = default;

private:
    Runtime::DateTime m_createdAt;
    std::optional<Runtime::DateTime> m_modifiedAt;
};

}  // namespace Brask::Commons::System::DataAccess
