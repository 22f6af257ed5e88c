#pragma once
// The text of a caught error, for the log.

#include <exception>
#include <string>

namespace Brask::Tezra::GameStates {

inline std::string DescribeFault(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace Brask::Tezra::GameStates
