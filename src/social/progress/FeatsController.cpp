/*
 * Keeps each configured feat in step with the player's saved feat data. A game feat reports a
 * value to UpdateFeat, which writes it into the saved tier, moves the feat on through the tiers it
 * has reached, hands the live game feat its new context and sends events. The screen side reads
 * the same saved data through GetFeats and GetFeat as fresh models, and ClaimReward marks tiers
 * there. Two positions exist side by side: the saved current tier, which receives values, and the
 * first unclaimed tier, which is shown. The proxy must be initialized before it can forward calls.
 */
#include "social/progress/FeatsController.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Feats {

namespace {

using Progression::FeatConfigTier;
using Progression::FeatConfiguration;
using Progression::PersistentFeatData;
using Progression::PersistentFeatTierData;

// The ids of the game's feats.
constexpr const char* kFeatsControllerIds[] = {
    "SlingshotUpgrade",
    "DefeatBoss",
    "OpenChestCommon",
    "OpenChestRare",
    "OpenChestLegendary",
    "UnlockTrivo",
    "UnlockZipp",
    "UnlockWrenna",
    "UnlockQuilla",
    "UnlockDunmor",
    "UnlockBrumble",
    "PopPigs",
    "Spell",
    "WeeklyTournament",
    "ArenaWinStreak",
    "ArenaWin",
    "Login",
    "JoinClan",
    "DailyChallenge",
    "DailyQuest",
    "RezidEdUrereru",
    "BirdLevel",
    "PlayClanEvent",
    "CompleteHatTier1",
    "CompleteHatTier2",
    "CompleteHatTier3",
    "CompleteHatTier4",
    "GruntharPanic",
};

// Sizes become signed here so that they compare directly with the saved tier indices, which may be
// negative.
int32_t FeatsControllerCount(size_t size) { return static_cast<int32_t>(size); }

// A string comes back without its JSON quotes, null as empty text, and other values as their JSON
// text, so the number 12 gives "12".
std::string FeatsControllerText(const Runtime::Json::JsonValue& value) {
    const auto& json = value.Get();
    if (json.is_string()) return json.get<std::string>();
    return json.is_null() ? std::string() : json.dump();
}

// Integers outside the 32-bit range are clamped instead of wrapping. Everything else, including
// 2.5 or the text "5", counts as 0.
int32_t FeatsControllerAmount(const Runtime::Json::JsonValue& value) {
    const auto& json = value.Get();
    if (json.is_number_integer()) {
        const auto amount = json.get<int64_t>();
        return static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
    }
    return 0;
}

}  // namespace

// Each id starts with an empty creation function, so Knows accepts it while CreateFeat returns
// null for it until Set supplies one.
GameFeatFactory::GameFeatFactory() {
    for (const char* id : kFeatsControllerIds) m_table.emplace(id, Create());
}

void GameFeatFactory::Set(const std::string& featId, Create create) { m_table[featId] = std::move(create); }

// Two different outcomes: an unlisted id throws, while a listed id with an empty function gives
// null, which the controller takes as a feat without a listener.
std::unique_ptr<IGameFeat> GameFeatFactory::CreateFeat(const std::string& featId, IFeatsController& controller) const {
    auto found = m_table.find(featId);
    if (found == m_table.end()) throw Runtime::NotImplementedException(featId + " not implemented.");
    return found->second ? found->second(controller) : nullptr;
}

// The services are checked first because creating the game feats at the end already reads saved
// data and can send events. An exception in the loop leaves before saved data has been touched.
FeatsController::FeatsController(const Progression::FeatsConfiguration& config, FeatsServices services)
    : m_services(std::move(services)) {
    if (!m_services.Data) throw Runtime::ArgumentNullException("dataProvider");
    if (!m_services.EventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_services.GameFeats) throw Runtime::ArgumentNullException("gameFeats");
    for (const FeatConfiguration& feat : config.Feats) {
        if (!feat.Id) {
            if (m_services.Logger)
                m_services.Logger->LogError("[Feats] A feat configuration has no Id: it is left out.");
            continue;
        }
        if (m_configDictionary.count(*feat.Id) != 0)
            throw Runtime::ArgumentException("The feat " + *feat.Id + " is configured more than once.", "config");
        if (!m_services.GameFeats->Knows(*feat.Id))
            throw Runtime::NotImplementedException(*feat.Id + " not implemented.");
        // The size before the push is the position the feat is about to take. m_configs is not
        // changed after construction, so these positions and references into it stay valid.
        m_configDictionary.emplace(*feat.Id, m_configs.size());
        m_configs.push_back(feat);
    }
    CreateGameFeats();
}

// Game feats hold a reference to this controller, so they are disposed while it still exists.
FeatsController::~FeatsController() { Shutdown(); }

Progression::PersistentFeatsData* FeatsController::Saved() const { return m_services.Data->Value().get(); }

// The pointer leads into the saved vector and is good until that vector grows. Callers look it up
// again after anything that may report a value for another feat.
PersistentFeatData* FeatsController::SavedFeat(const std::string& featId) const {
    Progression::PersistentFeatsData* saved = Saved();
    if (!saved) return nullptr;
    for (PersistentFeatData& feat : saved->Feats)
        if (feat.Id == featId) return &feat;
    return nullptr;
}

// Brings a saved index back into the configured range, for example after tiers were removed. With
// 3 configured tiers, a saved index of 5 and 6 saved tiers, the index becomes 2 and the saved
// tiers are cut to 3. With an index already in range, surplus saved tiers stay.
void FeatsController::LimitTierIndex(const FeatConfiguration& config, PersistentFeatData& data) {
    const int32_t configured = FeatsControllerCount(config.Tiers.size());
    // A negative index does not come from this controller: it counts as the first tier.
    if (data.CurrentTierIndex < 0) data.CurrentTierIndex = 0;
    if (data.CurrentTierIndex >= configured) {
        data.CurrentTierIndex = std::max(0, configured - 1);
        if (FeatsControllerCount(data.Tiers.size()) > configured) data.Tiers.resize(config.Tiers.size());
    }
}

// Settles each feat's saved tier and then creates its listener. A feat the player has no data for
// starts at tier 0 with value 0.
void FeatsController::CreateGameFeats() {
    for (const FeatConfiguration& config : m_configs) {
        const std::string& id = *config.Id;
        int32_t tier = 0;
        if (PersistentFeatData* data = SavedFeat(id)) {
            LimitTierIndex(config, *data);
            // Reporting the saved value again moves the feat on if the configured target is now at
            // or below it. The listener is not in m_gameFeats yet, so this pass gives it no
            // context.
            if (data->CurrentTierIndex < FeatsControllerCount(data->Tiers.size()))
                UpdateFeat(id, data->Tiers[static_cast<size_t>(data->CurrentTierIndex)].CurrentValue);
            data = SavedFeat(id);
            tier = data->CurrentTierIndex;
            // The listener starts at the first unclaimed tier, even if the saved index was further
            // on: with tier 0 claimed, tier 1 unclaimed and index 2, it goes back to 1. If all
            // saved tiers are claimed, the index stays.
            for (size_t i = 0; i < data->Tiers.size(); ++i) {
                if (!data->Tiers[i].HasClaimedReward) {
                    tier = FeatsControllerCount(i);
                    break;
                }
            }
            data->CurrentTierIndex = tier;
        }
        // A feat configured without tiers ends up here and gets no listener.
        if (tier < 0 || tier >= FeatsControllerCount(config.Tiers.size())) continue;
        const FeatConfigTier& configured = config.Tiers[static_cast<size_t>(tier)];
        GameFeatContext context{id, configured.Parameter, 0, configured.TargetValue};
        if (PersistentFeatData* data = SavedFeat(id); data && tier < FeatsControllerCount(data->Tiers.size()))
            context.Value = data->Tiers[static_cast<size_t>(tier)].CurrentValue;
        std::unique_ptr<IGameFeat> feat = m_services.GameFeats->CreateFeat(id, *this);
        if (!feat) continue;
        // Listed before it resolves, so that a tier its first report passes reaches it.
        IGameFeat& created = *feat;
        // Moving the pointer into the map does not move the object, so the reference taken above
        // stays valid.
        m_gameFeats[id] = std::move(feat);
        created.SetContext(context);
    }
}

// The value is the new total for the current tier, not an increment. With targets 10, 25 and 50
// and progress kept, a report of 30 at tier 0 is stored there, passes tier 1 and stops at tier 2
// with 30 saved. With progress not kept, it stops at tier 1 with a context value of 0.
void FeatsController::UpdateFeat(const std::string& featId, int32_t value) {
    auto configIndex = m_configDictionary.find(featId);
    if (configIndex == m_configDictionary.end()) return;
    const FeatConfiguration& config = m_configs[configIndex->second];
    Progression::PersistentFeatsData* saved = Saved();
    // Without the player's document there is nowhere to keep the value.
    if (!saved) return;
    PersistentFeatData* data = SavedFeat(featId);
    if (!data) {
        PersistentFeatData created;
        created.Id = featId;
        saved->Feats.push_back(std::move(created));
        data = &saved->Feats.back();
    }
    int32_t index = data->CurrentTierIndex;
    // An index one past the saved tiers is normal: a tier reached without kept progress gets its
    // saved entry here, at its first report. An index further out throws before the value is
    // stored.
    if (index == FeatsControllerCount(data->Tiers.size())) data->Tiers.emplace_back();
    if (index < 0 || index > FeatsControllerCount(data->Tiers.size()))
        throw Runtime::InvalidOperationException("Invalid tierIndex " + std::to_string(index));
    data->Tiers[static_cast<size_t>(index)].CurrentValue = value;
    // Sent for every stored report, also when the value equals or falls below the previous one.
    m_services.EventManager->Send(FeatValueIncreasedEventArgs{featId});
    const int32_t configured = FeatsControllerCount(config.Tiers.size());
    if (index >= configured || value < config.Tiers[static_cast<size_t>(index)].TargetValue) return;

    int32_t contextValue = value;
    do {
        // The last tier has no successor, so the index stays on it and its value may exceed the
        // target.
        if (index + 1 >= configured) break;
        // Looked up on each pass, since a report made during the event or SetContext can grow the
        // saved list and leave the earlier pointer dangling.
        data = SavedFeat(featId);
        data->CurrentTierIndex = ++index;
        const FeatConfigTier& tier = config.Tiers[static_cast<size_t>(index)];
        if (config.KeepProgressBetweenTiers) {
            while (FeatsControllerCount(data->Tiers.size()) <= index) data->Tiers.emplace_back();
            data->Tiers[static_cast<size_t>(index)].CurrentValue = value;
            contextValue = value;
        } else {
            // No saved entry is made for the new tier yet. The loop then goes on only past a tier
            // whose target is 0 or less.
            contextValue = 0;
        }
        if (auto live = m_gameFeats.find(featId); live != m_gameFeats.end() && live->second)
            live->second->SetContext({featId, tier.Parameter, contextValue, tier.TargetValue});
        // Sent once per tier passed, after the index is saved and the live feat has its context.
        m_services.EventManager->Send(FeatTierChangedEventArgs{featId, index});
    } while (contextValue >= config.Tiers[static_cast<size_t>(index)].TargetValue);
}

// Hands the saved state to the existing listeners again, for use after the saved data has changed.
// Unlike creation, it does not return to the first unclaimed tier and makes no new listeners.
void FeatsController::RefreshFeats() {
    for (const FeatConfiguration& config : m_configs) {
        const std::string& id = *config.Id;
        PersistentFeatData* data = SavedFeat(id);
        if (!data) continue;
        LimitTierIndex(config, *data);
        if (data->CurrentTierIndex < FeatsControllerCount(data->Tiers.size()))
            UpdateFeat(id, data->Tiers[static_cast<size_t>(data->CurrentTierIndex)].CurrentValue);
        data = SavedFeat(id);
        const int32_t index = data->CurrentTierIndex;
        // A tier just reached without kept progress has no saved entry; UpdateFeat has already
        // given its context.
        if (index >= FeatsControllerCount(data->Tiers.size()) || index >= FeatsControllerCount(config.Tiers.size()))
            continue;
        auto live = m_gameFeats.find(id);
        if (live == m_gameFeats.end() || !live->second) continue;
        const FeatConfigTier& tier = config.Tiers[static_cast<size_t>(index)];
        live->second->SetContext(
            {id, tier.Parameter, data->Tiers[static_cast<size_t>(index)].CurrentValue, tier.TargetValue});
    }
}

// Shows the first unclaimed saved tier, or the last saved one when all are claimed; the saved
// current index plays no part. The model is a copy, so later reports do not alter it.
std::shared_ptr<FeatModel> FeatsController::GetFeat(const std::string& featId) {
    auto configIndex = m_configDictionary.find(featId);
    if (configIndex == m_configDictionary.end()) return nullptr;
    const FeatConfiguration& config = m_configs[configIndex->second];
    const PersistentFeatData* data = SavedFeat(featId);
    int32_t index = 0;
    if (data && !data->Tiers.empty()) {
        index = FeatsControllerCount(data->Tiers.size()) - 1;
        for (size_t i = 0; i < data->Tiers.size(); ++i) {
            if (!data->Tiers[i].HasClaimedReward) {
                index = FeatsControllerCount(i);
                break;
            }
        }
    }
    if (index >= FeatsControllerCount(config.Tiers.size())) return nullptr;
    const FeatConfigTier& tier = config.Tiers[static_cast<size_t>(index)];
    auto model = std::make_shared<FeatModel>();
    model->Id = featId;
    model->Icon = tier.Icon ? *tier.Icon : config.Icon.value_or("");
    model->TierIndex = index;
    model->TargetValue = tier.TargetValue;
    model->DisplayTierProgressInSteps = config.DisplayTierProgressInSteps;
    model->CanRefresh = index + 1 < FeatsControllerCount(config.Tiers.size());
    const auto localize = [this](const std::string& key) {
        return m_services.Localize ? m_services.Localize(key) : key;
    };
    const std::string target = std::to_string(tier.TargetValue);
    // The title text is a format whose argument is the target: "50" alone, or "levels 50" when the
    // parameter key's text is "levels".
    model->Title =
        Runtime::Format(localize(config.Title),
                        tier.TitleParameterKey.empty() ? target : localize(tier.TitleParameterKey) + " " + target);
    for (const auto& reward : tier.Rewards) {
        FeatReward made;
        if (auto type = reward.find("RewardType"); type != reward.end())
            made.RewardType = FeatsControllerText(type->second);
        if (auto amount = reward.find("Amount"); amount != reward.end())
            made.Amount = FeatsControllerAmount(amount->second);
        if (auto identifier = reward.find("Identifier"); identifier != reward.end())
            made.Identifier = FeatsControllerText(identifier->second);
        model->Rewards.push_back(std::move(made));
    }
    if (data && index < FeatsControllerCount(data->Tiers.size())) {
        const PersistentFeatTierData& saved = data->Tiers[static_cast<size_t>(index)];
        // Capped for display: a saved 30 against a target of 25 shows 25, and still counts as
        // completed below.
        model->CurrentValue = std::min(saved.CurrentValue, tier.TargetValue);
        model->HasClaimedReward = saved.HasClaimedReward;
    }
    model->IsCompleted = model->CurrentValue >= model->TargetValue;
    return model;
}

std::vector<std::shared_ptr<FeatModel>> FeatsController::GetFeats() {
    std::vector<std::shared_ptr<FeatModel>> claimable;
    std::vector<std::shared_ptr<FeatModel>> inProgress;
    std::vector<std::shared_ptr<FeatModel>> finished;
    for (const FeatConfiguration& config : m_configs) {
        std::shared_ptr<FeatModel> model = GetFeat(*config.Id);
        if (!model) continue;
        // A claimed tier with another one configured after it is not finished; it falls through to
        // the in-progress group.
        if (model->HasClaimedReward && !model->CanRefresh) {
            finished.push_back(model);
        } else if (model->CurrentValue >= model->TargetValue && !model->HasClaimedReward) {
            claimable.push_back(model);
        } else {
            inProgress.push_back(model);
        }
    }
    // A target of 0 or less counts as a full share, which also avoids dividing by zero. Otherwise
    // 7 of 10 (0.7) sorts ahead of 30 of 100 (0.3).
    const auto share = [](const FeatModel& model) {
        if (model.TargetValue <= 0) return 1.0f;
        return static_cast<float>(model.CurrentValue) / static_cast<float>(model.TargetValue);
    };
    std::stable_sort(inProgress.begin(), inProgress.end(),
                     [&share](const auto& a, const auto& b) { return share(*a) > share(*b); });
    claimable.insert(claimable.end(), inProgress.begin(), inProgress.end());
    claimable.insert(claimable.end(), finished.begin(), finished.end());
    return claimable;
}

// Judges each feat by its first unclaimed tier, the one GetFeat shows. If that tier is below its
// target, later tiers are not looked at.
bool FeatsController::HasUnclaimedRewards() {
    for (const FeatConfiguration& config : m_configs) {
        const PersistentFeatData* data = SavedFeat(*config.Id);
        if (!data) continue;
        for (size_t i = 0; i < data->Tiers.size(); ++i) {
            if (data->Tiers[i].HasClaimedReward) continue;
            if (i < config.Tiers.size() && data->Tiers[i].CurrentValue >= config.Tiers[i].TargetValue) return true;
            break;
        }
    }
    return false;
}

// Marks the tier and nothing more: no reward is granted, no event is sent and the current tier
// does not move. A second claim of the same tier returns false, so a caller can grant on true.
bool FeatsController::ClaimReward(const std::string& featId, int32_t tierIndex) {
    auto configIndex = m_configDictionary.find(featId);
    PersistentFeatData* data = SavedFeat(featId);
    if (!data || configIndex == m_configDictionary.end()) return false;
    if (tierIndex < 0 || tierIndex >= FeatsControllerCount(data->Tiers.size())) return false;
    const FeatConfiguration& config = m_configs[configIndex->second];
    if (tierIndex >= FeatsControllerCount(config.Tiers.size())) return false;
    PersistentFeatTierData& tier = data->Tiers[static_cast<size_t>(tierIndex)];
    if (tier.HasClaimedReward || tier.CurrentValue < config.Tiers[static_cast<size_t>(tierIndex)].TargetValue)
        return false;
    tier.HasClaimedReward = true;
    return true;
}

// Can be called repeatedly, as the destructor does after an explicit call: the map is empty by
// then. Later reports are still saved, but no listener receives a context.
void FeatsController::Shutdown() {
    for (auto& [id, feat] : m_gameFeats)
        if (feat) feat->Dispose();
    m_gameFeats.clear();
}

void FeatsControllerProxy::Initialize(ConfigurationProvider& configuration, FeatsServices services) {
    const Progression::FeatsConfiguration config = configuration.GetConfiguration();
    if (!config.Enabled) {
        m_controller = std::make_shared<NullFeatsController>();
        return;
    }
    // Copied before the services are moved into the controller, because the start-up events below
    // still need it.
    auto events = services.EventManager;
    auto controller = std::make_shared<Feats::FeatsController>(config, std::move(services));
    if (config.ShouldSendAnalyticsProgressAtStartup) {
        for (const auto& model : controller->GetFeats())
            events->Send(FeatProgressEventArgs{model->Id, model->TierIndex + 1, model->CurrentValue,
                                               model->CurrentValue >= model->TargetValue});
    }
    // Assigned last, so calls through the proxy during a first construction or its start-up events
    // still throw. If construction throws, the previous controller remains.
    m_controller = std::move(controller);
}

IFeatsController& FeatsControllerProxy::Controller() const {
    if (!m_controller) throw Runtime::InvalidOperationException("The Feats Controller has not initialized.");
    return *m_controller;
}

}  // namespace Brask::Tezra::Feats
