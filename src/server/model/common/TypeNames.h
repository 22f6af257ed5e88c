#pragma once
// Names of C++ types in the system's dotted form, for the messages that name
// a configuration class. Thread-safe.

#include <string>
#include <typeinfo>

namespace Brask::Tezra::GameServer::Common {

class TypeNames {
public:
    // "Brask.Tezra.GameServer.Common.Models.Events.EventConfiguration".
    static std::string FullName(const std::type_info& type);
    // The last segment of FullName: "EventConfiguration".
    static std::string SimpleName(const std::type_info& type);
};

}  // namespace Brask::Tezra::GameServer::Common
