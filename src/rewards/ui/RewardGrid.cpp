/*
 * Lays out reward widgets in centred rows and keeps the infinite-hearts icon in step with its
 * boost. SetRewards empties the root, fills it through the factory and ends in Layout, which takes
 * its positions from RewardGridPositions. On the icon side, Initialize, EnableIcon, Refresh and
 * TearDown go through ApplyTickRule, which compares the wanted state with the ticker's own state
 * instead of keeping a flag.
 */
#include "rewards/ui/RewardGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Brask::Tezra::Rewards::UI {

std::vector<Engine::Vector3> RewardGridPositions(int32_t count, int32_t maxRows, float cellWidth, float cellHeight) {
    std::vector<Engine::Vector3> positions;
    // Besides the empty result, this keeps rows at 1 or more below, so the division by rows is
    // defined.
    if (count <= 0) return positions;
    // With 7 items and no row limit, √7 ≈ 2.65 rounds to 3 rows, so there are 3 columns and 2
    // empty slots. The rows then hold 2, 3 and 2 items.
    int32_t rows = static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(count))));
    if (maxRows >= 1 && rows > maxRows) rows = maxRows;
    const int32_t columns = (count + rows - 1) / rows;
    const int32_t empty = columns * rows - count;
    int32_t left = count;
    for (int32_t row = 0; row < rows && left > 0; ++row) {
        int32_t inRow = std::min(columns, left);
        // Shortening the first row drops no item, because at least one other slot is still free
        // for the one moved on.
        if (row == 0 && empty > 1) --inRow;
        // Rows are centred on zero: 3 rows of height 100 sit at -100, 0 and 100.
        const float y =
            cellHeight / 2 - cellHeight * static_cast<float>(rows) / 2 + cellHeight * static_cast<float>(row);
        float x = cellWidth / 2 - cellWidth * static_cast<float>(inRow) / 2;
        for (int32_t i = 0; i < inRow; ++i, x += cellWidth) positions.emplace_back(x, y, 0.0f);
        left -= inRow;
    }
    return positions;
}

// The first entry with exactly this count wins. The pointer refers into m_overridePerItemCount, so
// it holds only while that vector is unchanged.
const SizeOverride* RewardGrid::OverrideFor(int32_t count) const {
    for (const SizeOverride& entry : m_overridePerItemCount)
        if (entry.ItemCount == count) return &entry;
    return nullptr;
}

void RewardGrid::SetRewards(const RewardList& rewards, IRewardContainerFactory& factory, int32_t renderQueue,
                            Frameworks::Localization::ILocale& locale) {
    Engine::Transform* root = m_rewardRoot.Get();
    if (!root) return;
    while (root->ChildCount() > 0) {
        Engine::Transform* child = root->GetChild(0);
        if (Engine::Application::IsPlaying()) {
            // Detaching is what lowers ChildCount here, so the loop ends and Layout does not count
            // old children, whenever Destroy takes effect.
            child->SetParent(nullptr);
            Engine::Object::Destroy(child->GameObject());
        } else {
            Engine::Object::DestroyImmediate(child->GameObject());
        }
    }
    m_rewardContainers.clear();
    for (const RewardPtr& reward : rewards) {
        std::shared_ptr<IRewardContainer> container =
            factory.Create(reward, m_rewardContainerSize, m_rewardContainerType, renderQueue, locale);
        container->Transform()->SetParent(root, false);
        m_rewardContainers.push_back(std::move(container));
    }
    Layout();
}

// Relies on SetRewards having checked the root. The scale is looked up by the number of
// containers, the cell size by the number of children.
void RewardGrid::Layout() {
    Engine::Transform* root = m_rewardRoot.Get();
    const SizeOverride* sized = OverrideFor(static_cast<int32_t>(m_rewardContainers.size()));
    const float scale = sized ? sized->GridScale : m_gridScale;
    root->SetLocalScale(Engine::Vector3(scale, scale, scale));

    const int32_t count = root->ChildCount();
    const SizeOverride* cells = OverrideFor(count);
    const float height = cells ? cells->CellHeight : m_cellHeight;
    const float width = cells ? cells->CellWidth : m_cellWidth;
    std::vector<Engine::Vector3> positions = RewardGridPositions(count, m_maxRows, width, height);
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(positions.size()); ++i)
        root->GetChild(i)->SetLocalPosition(positions[static_cast<size_t>(i)]);
}

InfiniteHeartIconPresenter::InfiniteHeartIconPresenter(
    std::shared_ptr<IInfiniteHeartIconView> view, std::shared_ptr<Commons::Tick::ITimeTicker> timeTicker,
    std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> controller,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_view(std::move(view)),
      m_timeTicker(std::move(timeTicker)),
      m_controller(std::move(controller)),
      m_eventManager(std::move(eventManager)) {
    m_view->SetPresenter(this);
}

// The view outlives its presenter when the presenter's owner goes first: it must not tear a
// destroyed presenter down later.
InfiniteHeartIconPresenter::~InfiniteHeartIconPresenter() {
    TearDown();
    m_view->SetPresenter(nullptr);
}

bool InfiniteHeartIconPresenter::IsOn() { return m_controller->IsActive() && m_iconEnabled; }

void InfiniteHeartIconPresenter::ApplyTickRule(bool on) {
    // A call that changes nothing returns here, so repeated calls neither subscribe twice nor
    // restart the ticker.
    if (on == m_timeTicker->IsTicking()) return;
    if (on) {
        m_tickConnection = m_timeTicker->OnTick().Subscribe([this] { Refresh(); });
        m_timeTicker->StartTick(REFRESH_TIME_IN_SECONDS);
    } else {
        m_timeTicker->StopTick();
        m_tickConnection.Disconnect();
    }
}

void InfiniteHeartIconPresenter::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    ApplyTickRule(IsOn());
    m_playerDataChangedKey = m_eventManager->RegisterHandler<Commons::Persistence::EventArguments::PlayerDataChanged>(
        [this](const Commons::Persistence::EventArguments::PlayerDataChanged&) {
            // While the ticker is stopped no tick can notice that the boost has begun, so a change
            // of player data triggers the refresh instead.
            if (m_controller->IsActive() && !m_timeTicker->IsTicking()) Refresh();
        });
}

void InfiniteHeartIconPresenter::EnableIcon(bool enable) {
    m_iconEnabled = enable;
    ApplyTickRule(IsOn());
}

void InfiniteHeartIconPresenter::Refresh() {
    const bool on = IsOn();
    const bool visible = m_view->IsVisible();
    // Runs before the early return, so ticking is corrected even when the icon's visibility is
    // already right.
    ApplyTickRule(on);
    if (on == visible) return;
    if (on) m_view->Show();
    else m_view->Hide();
}

void InfiniteHeartIconPresenter::TearDown() {
    if (!m_initialized) return;
    ApplyTickRule(false);
    // ApplyTickRule returns early when the ticker has already stopped, so the connection is
    // dropped here in either case. Clearing m_initialized afterwards lets Initialize run again.
    m_tickConnection.Disconnect();
    if (m_playerDataChangedKey)
        m_eventManager->RemoveHandler<Commons::Persistence::EventArguments::PlayerDataChanged>(*m_playerDataChangedKey);
    m_playerDataChangedKey.reset();
    m_initialized = false;
}

}  // namespace Brask::Tezra::Rewards::UI
