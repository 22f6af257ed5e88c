#pragma once
// Reading a record that must exist: GetNonNull and GetNonNullAsync read it
// and raise ItemNotFoundException when the repository has none with that id;
// the repository's own errors pass through unchanged. One template serves
// text, GUID and any other identifier type. Thread-safe, no state.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "commons/data_access/IReadOnlyRepository.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Commons::System::DataAccess {

class ReadOnlyRepositoryExtensions {
public:
    template <class T, class TId>
    static std::shared_ptr<T> GetNonNull(IReadOnlyRepository<T, TId>& repository, const std::type_identity_t<TId>& id) {
        return VerifyFound<T>(repository.Get(id), id);
    }

    // The repository is used only before the first suspension: it need not
    // outlive the task.
    template <class T, class TId>
    static Runtime::Task<std::shared_ptr<T>> GetNonNullAsync(IReadOnlyRepositoryAsync<T, TId>& repository,
                                                             std::type_identity_t<TId> id) {
        return FoundAsync<T, TId>(&repository, std::move(id));
    }

    // `item`; a missing one raises ItemNotFoundException("Cannot find item of
    // type <T's name without namespace> with id '<id>'.", "id"). T is the type
    // the caller asked for, whatever the record's run-time type; a GUID id is
    // written in its 36-character hyphenated form.
    template <class T, class TId>
    static std::shared_ptr<T> VerifyFound(std::shared_ptr<T> item, const TId& id) {
        if (!item) ThrowNotFound(Runtime::TypeOf<T>().Name(), Runtime::Format("{0}", id));
        return item;
    }

private:
    template <class T, class TId>
    static Runtime::Task<std::shared_ptr<T>> FoundAsync(IReadOnlyRepositoryAsync<T, TId>* repository, TId id) {
        Runtime::Task<std::shared_ptr<T>> pending = repository->GetAsync(id);
        std::shared_ptr<T> item = co_await pending;
        co_return VerifyFound<T>(std::move(item), id);
    }

    [[noreturn]] static void ThrowNotFound(const std::string& typeName, const std::string& id);
};

}  // namespace Brask::Commons::System::DataAccess
