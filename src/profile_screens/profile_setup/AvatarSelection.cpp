/*
 * Turns reward identifiers and chapter sizes into row data for an avatar list and tracks which
 * avatar is picked. The callbacks placed in each row lead back into the selection object: a tap
 * goes to OnAvatarSelected and a reused icon to OnIconRefresh, both working on the same selected
 * id and marker. The rows must therefore not be used once the object that built them is gone.
 * Confirm or Abandon finally reports the outcome through the AvatarChanged service.
 */
#include "profile_screens/profile_setup/AvatarSelection.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Profile {

std::vector<int32_t> ParseAvatarRewardIds(const std::vector<std::string>& identifiers,
                                          const std::function<void(const std::string& identifier)>& skipped) {
    std::vector<int32_t> ids;
    ids.reserve(identifiers.size());
    for (const std::string& identifier : identifiers) {
        int32_t id = 0;
        const char* begin = identifier.data();
        const char* end = begin + identifier.size();
        auto [at, error] = std::from_chars(begin, end, id);
        // The whole string has to parse: "5003" is kept, while "50a" stops before the end and a
        // value beyond int32_t sets an error, so both are skipped. Duplicates stay in the list.
        if (identifier.empty() || error != std::errc() || at != end) {
            if (skipped) skipped(identifier);
            continue;
        }
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// With chapters of 10, 15 and 20 levels, level 25 gives index 1, level 26 gives 2 and level 46
// gives 3, one past the last chapter. Level 0 gives 0.
int32_t LatestChapterIndex(const std::vector<int32_t>& levelsPerChapter, int32_t lastUnlockedLevel) {
    int64_t sum = 0;
    for (size_t i = 0; i < levelsPerChapter.size(); ++i) {
        sum += levelsPerChapter[i];
        if (sum >= lastUnlockedLevel) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(levelsPerChapter.size());
}

AvatarSelection::AvatarSelection(int32_t initialAvatarId, Engine::GameObject* marker, Services services)
    : m_initialAvatarId(initialAvatarId),
      m_selectedAvatarId(initialAvatarId),
      m_marker(marker),
      m_services(std::move(services)) {}

std::vector<std::shared_ptr<UI::Widgets::BaseInfiniteElementData>> AvatarSelection::BuildRows(
    const std::vector<int32_t>& specialIds, int32_t chapterCount, int32_t latestChapter,
    const std::shared_ptr<UI::UIInteractionLayer>& layer) {
    std::vector<std::shared_ptr<UI::Widgets::BaseInfiniteElementData>> rows;
    auto select = [this](int32_t id, Engine::Transform* icon) { OnAvatarSelected(id, icon); };
    auto refresh = [this](int32_t id, Engine::Transform* icon) { return OnIconRefresh(id, icon); };
    if (!specialIds.empty()) {
        const auto count = static_cast<int32_t>(std::ceil(static_cast<float>(specialIds.size()) * 0.25f));
        // The bound is inclusive to add the locked row: 5 ids give a count of 2, so the rows hold
        // 4, 1 and 0 ids.
        for (int32_t i = 0; i <= count; ++i) {
            auto row = std::make_shared<ChapterIconsRowElementData>();
            std::vector<int32_t> ids;
            for (size_t at = static_cast<size_t>(4 * i); at < specialIds.size() && ids.size() < 4; ++at)
                ids.push_back(specialIds[at]);
            row->VisibleIcons = static_cast<int32_t>(ids.size());
            // VisibleIcons is taken before this padding, so the filler ids are not counted as
            // visible.
            ids.resize(4, 1);
            row->AnimatedAvatarIds = std::move(ids);
            row->Layer = layer;
            row->Locked = i == count;
            row->SelectionCallback = select;
            row->OnRefresh = refresh;
            rows.push_back(std::move(row));
        }
    }
    for (int32_t i = 0; i < chapterCount && i < kAvatarChapters; ++i) {
        auto row = std::make_shared<ChapterIconsRowElementData>();
        row->VisibleIcons = 4;
        row->DataListIndex = i;
        row->IconStartIndex = 4 * i;
        row->Layer = layer;
        row->Locked = latestChapter < i;
        row->SelectionCallback = select;
        row->OnRefresh = refresh;
        rows.push_back(std::move(row));
    }
    return rows;
}

void AvatarSelection::OnAvatarSelected(int32_t avatarId, Engine::Transform* icon) {
    // Without a HasPurchasedAvatar service every special avatar counts as unowned. A refusal
    // returns before anything changes, so the earlier choice and marker stay.
    if (avatarId >= kAnimatedAvatarBase &&
        !(m_services.HasPurchasedAvatar && m_services.HasPurchasedAvatar(avatarId))) {
        if (m_services.Advise) m_services.Advise("Unique-Avatar-Find", 2.0f);
        return;
    }
    m_selectedAvatarId = avatarId;
    Engine::GameObject* marker = m_marker.Get();
    if (marker == nullptr) return;
    // OnIconRefresh may have hidden the marker, so it is switched on again before it moves.
    marker->SetActive(true);
    marker->Transform()->SetParent(icon, false);
    marker->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    marker->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

bool AvatarSelection::OnIconRefresh(int32_t avatarId, Engine::Transform* icon) {
    Engine::GameObject* marker = m_marker.Get();
    if (marker != nullptr && icon != nullptr && marker->Transform()->Parent() == icon && avatarId != m_selectedAvatarId)
        marker->SetActive(false);
    return avatarId == m_selectedAvatarId;
}

void AvatarSelection::Confirm() {
    if (m_services.AvatarChanged) m_services.AvatarChanged(m_selectedAvatarId, m_initialAvatarId);
}

// Sends the initial id as both values, so listeners see no change whatever was tapped.
void AvatarSelection::Abandon() {
    if (m_services.AvatarChanged) m_services.AvatarChanged(m_initialAvatarId, m_initialAvatarId);
}

}  // namespace Brask::Tezra::Profile
