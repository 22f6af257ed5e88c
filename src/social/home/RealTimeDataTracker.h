#pragma once
// A live value by key that a screen polls every frame, with its current rate of change and the rate
// the screen compares that rate against (its normal speed).
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Social {

template <class T>
class IRealTimeDataTracker {
public:
    virtual ~IRealTimeDataTracker() = default;
    virtual int64_t ScaleReferenceValue() const = 0;
    virtual T GetCurrentValue(const std::string& key) const = 0;
    virtual int64_t GetCurrentRate(const std::string& key) const = 0;
};

}  // namespace Brask::Tezra::Social
