#pragma once
// A keyed store of whole documents: the key is a relative file path, the
// value one document of type T. No ids, no lists, no caching.

#include <string>

namespace Brask::Frameworks::Persistence {

template <class T>
class IRepository {
public:
    virtual ~IRepository() = default;

    // True, with the document in `document`, when the file exists; false,
    // with `document` reset to T{}, when it does not. A file that cannot be
    // read or parsed raises that error rather than answering false.
    virtual bool TryGet(const std::string& path, T& document) = 0;
    virtual void Set(const std::string& path, const T& document) = 0;
    // A missing file is no error.
    virtual void Delete(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
};

}  // namespace Brask::Frameworks::Persistence
