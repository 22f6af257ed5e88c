#pragma once
// The fake of IRewardFactory for every module's tests: each create call is recorded (entry point,
// type, amount, source, data) and builds what the test's `build` returns for it, null without
// one, or throws the test's `error`. CreateRewards is recorded as a batch and builds each entry as
// CreateReward(data, source) does, unless the test gives `buildList`; merge and subtract answer the
// test's functions (null without); the multiplier providers added and not removed stay in
// `multipliers`.
//
// For a call with reward data, the recorded type and amount are the data's "RewardType" (text or
// boxed) and "Amount" (a boxed int32_t or a number's text) when it holds them, else the type's
// first member and 0. The data is recorded as given: the fake adds no key.
//
// Main thread only.

#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards::Testing {

class FakeRewardFactory : public IRewardFactory {
public:
    using RewardType = RewardModels::RewardType;
    using RewardSource = RewardModels::RewardSource;

    // The entry point a call came through.
    enum class Entry {
        Data,                               // CreateReward(data, source), and CreateRewards' entries
        Typed,                              // CreateReward(type, amount, source, metadata)
        ApplyingReplacements,               // CreateRewardAndApplyReplacements
        IgnoringEventCurrencyReplacements,  // CreateRewardIgnoringEventCurrencyReplacements
        IgnoringReplacements,               // CreateRewardIgnoringReplacements
        TryCreate,                          // TryCreateReward
    };

    // One CreateRewards call.
    struct Batch {
        std::vector<RewardData> data;
        RewardSource source{};
    };

    struct Call {
        Entry entry = Entry::Data;
        RewardType type{};
        int32_t amount = 0;
        RewardSource source{};
        RewardData data;           // the reward data, or a copy of the metadata (empty without)
        bool hasMetadata = false;  // true for a data call, or when metadata was given
        std::string typeText;      // TryCreateReward's type text
    };

    RewardPtr CreateReward(const RewardData& metadata, RewardSource source) override {
        Call call{Entry::Data, TypeOf(metadata), AmountOf(metadata), source, metadata, true, {}};
        return Build(std::move(call));
    }
    RewardPtr CreateReward(RewardType type, int32_t amount, RewardSource source,
                           const RewardData* metadata = nullptr) override {
        return Build(Typed(Entry::Typed, type, amount, source, metadata));
    }
    RewardPtr CreateRewardAndApplyReplacements(RewardType type, int32_t amount, RewardSource source,
                                               const RewardData* metadata = nullptr) override {
        return Build(Typed(Entry::ApplyingReplacements, type, amount, source, metadata));
    }
    RewardPtr CreateRewardIgnoringEventCurrencyReplacements(RewardType type, int32_t amount, RewardSource source,
                                                            const RewardData* metadata = nullptr) override {
        return Build(Typed(Entry::IgnoringEventCurrencyReplacements, type, amount, source, metadata));
    }
    RewardPtr CreateRewardIgnoringReplacements(RewardType type, int32_t amount, RewardSource source,
                                               RewardData* metadata = nullptr) override {
        return Build(Typed(Entry::IgnoringReplacements, type, amount, source, metadata));
    }
    RewardList CreateRewards(const std::vector<RewardData>& data, RewardSource source) override {
        batches.push_back({data, source});
        if (buildList) {
            if (error) std::rethrow_exception(error);
            return buildList(data, source);
        }
        RewardList rewards;
        for (const RewardData& entry : data) rewards.push_back(CreateReward(entry, source));
        return rewards;
    }
    // Recorded; false and null for a text that names no reward type, else whether `build` made one.
    bool TryCreateReward(const std::string& rewardTypeString, int32_t amount, RewardSource source,
                         const RewardData* data, RewardPtr& reward) override {
        RewardType type{};
        const bool named = Runtime::EnumTryParse(rewardTypeString, type);
        Call call = Typed(Entry::TryCreate, type, amount, source, data);
        call.typeText = rewardTypeString;
        if (!named) {
            calls.push_back(std::move(call));
            reward = nullptr;
            return false;
        }
        reward = Build(std::move(call));
        return reward != nullptr;
    }
    void AddRewardMultipliers(std::shared_ptr<IRewardMultiplierProvider> rewardMultiplierProvider) override {
        multipliers.push_back(std::move(rewardMultiplierProvider));
    }
    void RemoveRewardMultipliers(const std::shared_ptr<IRewardMultiplierProvider>& rewardMultiplierProvider) override {
        for (auto it = multipliers.begin(); it != multipliers.end(); ++it) {
            if (*it == rewardMultiplierProvider) {
                multipliers.erase(it);
                return;
            }
        }
    }
    RewardPtr MergeRewards(const RewardPtr& left, const RewardPtr& right, RewardSource, bool) override {
        return merge ? merge(left, right) : nullptr;
    }
    RewardPtr SubtractFromReward(const RewardPtr& reward, int32_t amount, RewardSource, bool) override {
        return subtract ? subtract(reward, amount) : nullptr;
    }

    // Every create call, in order (those of CreateRewards without buildList among them).
    std::vector<Call> calls;
    // Every CreateRewards call, in order.
    std::vector<Batch> batches;
    // The reward of each call, after it is recorded; null without.
    std::function<RewardPtr(const Call&)> build;
    // When set, each create call (and CreateRewards with buildList) throws it instead, once recorded.
    std::exception_ptr error;
    // What CreateRewards answers, when given (nothing recorded then).
    std::function<RewardList(const std::vector<RewardData>&, RewardSource)> buildList;
    std::function<RewardPtr(const RewardPtr& left, const RewardPtr& right)> merge;
    std::function<RewardPtr(const RewardPtr& reward, int32_t amount)> subtract;
    std::vector<std::shared_ptr<IRewardMultiplierProvider>> multipliers;

    // The calls through one entry point, in order.
    std::vector<Call> CallsOf(Entry entry) const {
        std::vector<Call> through;
        for (const Call& call : calls)
            if (call.entry == entry) through.push_back(call);
        return through;
    }
    // The source of each call, in order.
    std::vector<RewardSource> Sources() const {
        std::vector<RewardSource> sources;
        for (const Call& call : calls) sources.push_back(call.source);
        return sources;
    }

    // The data's "RewardType" as a type, or the first member.
    static RewardType TypeOf(const RewardData& data) {
        RewardType type{};
        if (auto found = data.find(RewardDataKeys::RewardType); found != data.end())
            Runtime::EnumTryParse(ValueText(found->second), type);
        return type;
    }
    // The data's "Amount", or 0.
    static int32_t AmountOf(const RewardData& data) {
        auto found = data.find(RewardDataKeys::Amount);
        if (found == data.end()) return 0;
        if (auto boxed = found->second.As<int32_t>()) return *boxed;
        const std::string text = ValueText(found->second);
        int32_t amount = 0;
        std::from_chars(text.data(), text.data() + text.size(), amount);
        return amount;
    }

private:
    static Call Typed(Entry entry, RewardType type, int32_t amount, RewardSource source, const RewardData* metadata) {
        return Call{entry, type, amount, source, metadata ? *metadata : RewardData(), metadata != nullptr, {}};
    }
    RewardPtr Build(Call call) {
        calls.push_back(std::move(call));
        if (error) std::rethrow_exception(error);
        // A copy: `build` may call the factory again, which grows `calls`.
        const Call recorded = calls.back();
        return build ? build(recorded) : nullptr;
    }
};

}  // namespace Brask::Tezra::Rewards::Testing
