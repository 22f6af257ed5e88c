#pragma once
// Values of T stored under text keys, implemented by features that keep a
// few named values. Unrelated to the record repositories of data access.

#include <string>

namespace Brask::Tezra::Commons::Repositories {

template <class T>
class IRepository {
public:
    virtual ~IRepository() = default;
    virtual void SetValue(const std::string& key, T value) = 0;
    virtual T GetValue(const std::string& key) = 0;
};

}  // namespace Brask::Tezra::Commons::Repositories
