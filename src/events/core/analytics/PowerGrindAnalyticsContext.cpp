/*
 * Adds the tower-climb position to the fields of an analytics event. AddContext reads the current
 * progress, finds the selected bird's chapter and progress entry, and lets the helper choose a
 * floor from the event name and the fields already present. That floor is clamped and labelled
 * before the results are written back, so "action" or "level_outcome" must be in the fields before
 * AddContext runs. The object keeps no progress of its own between calls.
 */
#include "events/core/analytics/PowerGrindAnalyticsContext.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventConfigurationExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/states/BirdState.h"
#include "runtime/Exception.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind::Analytics {

namespace {

using ::Brask::Tezra::Analytics::AnalyticsFields;

// Whether `key` holds one of `values`.
bool PowerGrindAnalyticsContextFieldIs(const AnalyticsFields& fields, const std::string& key,
                                       std::initializer_list<std::string_view> values) {
    // A field can be absent or present without a value, and both count as no match. The comparison
    // is exact and case-sensitive.
    const AnalyticsFields::Value* value = fields.Find(key);
    if (value == nullptr || !value->has_value()) return false;
    return std::find(values.begin(), values.end(), std::string_view(**value)) != values.end();
}

// The floor an event is about, before it is kept within the chapter.
int32_t PowerGrindAnalyticsContextTrackedLevel(const std::string& eventName, const AnalyticsFields& fields,
                                               const Events::PowerGrindEventData& progression,
                                               const Events::PowerGrindBirdProgression& bird) {
    const int32_t level = bird.Level;
    // Counts from the last played floor rather than from bird.Level: with LastPlayedLevel 3 the
    // result is 4, whatever Level holds.
    const int32_t afterLastPlayed = bird.LastPlayedLevel + 1;
    if (eventName == "event_action") {
        if (PowerGrindAnalyticsContextFieldIs(fields, "action",
                                              {"level_won", "collect", "chapter_completed", "event_completed"}))
            return level;
        if (PowerGrindAnalyticsContextFieldIs(fields, "action", {"cooldown"})) return afterLastPlayed;
    } else if (eventName == "popup_shown" || eventName == "popup_closed") {
        // Only a popup outside a run stays on the current level. During a run it falls through to
        // the last line and names the next floor.
        if (!progression.HasStartedRun) return level;
    } else if (eventName == "level_finished") {
        if (PowerGrindAnalyticsContextFieldIs(fields, "level_outcome", {"victory"})) return level;
        if (PowerGrindAnalyticsContextFieldIs(fields, "level_outcome", {"fail"})) return afterLastPlayed;
    } else if (eventName == "gacha_opened" || eventName == "token_gained") {
        return level;
    }
    // Reached by other event names and by actions or outcomes not matched above. With Level 4, the
    // action "play" gives floor 5.
    return level + 1;
}

}  // namespace

PowerGrindAnalyticsContext::PowerGrindAnalyticsContext(
    std::shared_ptr<IPowerGrindProgressionController> progressionController,
    std::shared_ptr<const GameServer::Common::Models::Events::PowerGrindEventConfiguration> configuration,
    std::shared_ptr<IBirdStateProvider> birdStateProvider)
    : m_progressionController(std::move(progressionController)),
      m_configuration(std::move(configuration)),
      m_birdStateProvider(std::move(birdStateProvider)) {
    // The checks look at the members because the parameters have been moved from by now.
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_birdStateProvider) throw Runtime::ArgumentNullException("birdStateProvider");
}

void PowerGrindAnalyticsContext::AddContext(const std::string& eventName, AnalyticsFields& fields) {
    const std::shared_ptr<const Events::PowerGrindEventData> progression =
        m_progressionController->GetCurrentProgression();
    // With no progress or no selection the bird is an empty string, and the lookups below run with
    // that.
    const std::string bird = progression && progression->SelectedBird ? *progression->SelectedBird : std::string();

    const auto& chapters = m_configuration->BirdChapters;
    // Stays -1 when no chapter has the bird's id, so that the one-based number written below
    // becomes 0.
    int32_t chapterIndex = -1;
    if (chapters) {
        const auto found = std::find_if(chapters->begin(), chapters->end(),
                                        [&bird](const auto& chapter) { return chapter.Id.Value == bird; });
        if (found != chapters->end()) chapterIndex = static_cast<int32_t>(found - chapters->begin());
    }

    // Points into the list owned by progression, which stays alive for the whole call. Being
    // non-null also proves that progression is non-null, which the dereference further down relies
    // on.
    const Events::PowerGrindBirdProgression* birdProgression = nullptr;
    if (progression && progression->BirdProgressions) {
        for (const auto& entry : *progression->BirdProgressions) {
            if (entry.BirdId && *entry.BirdId == bird) {
                birdProgression = &entry;
                break;
            }
        }
    }

    const std::optional<GameServer::Common::Models::Events::BirdChapter> chapter =
        m_progressionController->GetSelectedBirdChapter();
    // A raw pointer to floors held through the local chapter, so chapter must outlive the label
    // lookup. A missing chapter and a chapter without floors both give a count of 0.
    const auto* floors = chapter && chapter->Floors ? chapter->Floors.get() : nullptr;
    const int32_t floorCount = floors ? static_cast<int32_t>(floors->size()) : 0;

    // No floor to name without floors or without the bird's progress.
    std::optional<int32_t> level;
    // The count must be positive here, as std::clamp needs its lower bound of 1 not to exceed the
    // upper one.
    if (birdProgression != nullptr && floorCount > 0) {
        // On the top floor the next one does not exist: Level 10 of 10 gives 11, which is clamped
        // to 10. A computed 0 becomes 1.
        level = std::clamp(PowerGrindAnalyticsContextTrackedLevel(eventName, fields, *progression, *birdProgression), 1,
                           floorCount);
    }

    fields.Set("event_bird_id", bird);
    // The index counts from zero and the reported chapter from one: index 2 is sent as "3", an
    // unknown bird as "0".
    fields.Set("event_chapter_id", std::to_string(chapterIndex + 1));
    fields.Set("level_type", "Event_PowerGrind");
    if (level) {
        fields.Set("level_id", std::to_string(*level));
        std::string label = "Normal";
        // The boss check takes a zero-based index while the floor map is searched by the level
        // itself, so level 5 asks for 4 here and for 5 below. Boss is tested first and wins over
        // Bonus; a floor missing from the map stays Normal.
        if (PowerGrindEventConfigurationExtensions::IsBossLevel(*m_configuration, bird, *level - 1)) {
            label = "Boss";
        } else if (const auto floor = floors->find(*level); floor != floors->end() && floor->second.IsBonus) {
            label = "Bonus";
        }
        fields.Set("level_label", std::move(label));
    }
    std::string birdStatus;
    if (chapters) {
        for (const auto& each : *chapters) {
            // Testing for an empty string is enough to place the separator, because every entry
            // contains at least its colon. Two birds a and b give "a:" and a's state, then ";b:"
            // and b's state.
            if (!birdStatus.empty()) birdStatus += ';';
            birdStatus += each.Id.Value + ":" + ToString(m_birdStateProvider->GetState(each.Id.Value));
        }
    }
    fields.Set("event_bird_status", std::move(birdStatus));

    // Only these two events get the field; for others a "context" set by the caller is left as it
    // was.
    if (eventName == "currency_change" || eventName == "deck_updated") fields.Set("context", "PowerGrind");
}

}  // namespace Brask::Tezra::PowerGrind::Analytics
