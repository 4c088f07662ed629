/*
 * Moves content through a clipped view by a single offset, and makes list cells and pooled slots
 * from templates. Drags, glides and requests change the offset, while SetContentLength, called
 * from the layout, brings the content's length and hands the offset back, so clamping rests on the
 * last layout. A place asked for by share or by row waits for that call. A recycling list makes,
 * fills and places its cells in PlaceCells, within a layout run.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/core/Checks.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Screen.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Layout.h"

#include <algorithm>

COMPONENT(ScrollView, Component, FIELDS(horizontal));
COMPONENT(ListCell, Component);
COMPONENT(RecyclingList, ScrollView, FIELDS(cell, cellHeight));
COMPONENT(SlotPool, Component, FIELDS(cell));

namespace
{
void RequireTemplate(const std::string& name)
{
    if (!Scene::HasTemplate(name))
        throw std::runtime_error("there is no template \"" + name + "\"");
}

// Cells are made only when a list is filled, so their faults would otherwise wait for a player to find them.
void CheckCells(Checks::Faults& faults)
{
    // The try sits inside the loop, so one broken template does not hide the faults of the nodes
    // after it.
    for (Node* node : Scene::Root().Subtree())
        try
        {
            if (const auto* list = node->Get<RecyclingList>())
                node->Instantiate(list->cell).Destroy();
            if (const auto* pool = node->Get<SlotPool>())
                node->Instantiate(pool->cell).Destroy();
        }
        catch (const std::exception& error)
        {
            faults.push_back(error.what());
        }
}
REGISTER_CHECK(CheckCells);
}

void ScrollView::OnAwake()
{
    Node& node = GetNode();
    node.measured.scroller = this;
    node.clip = true;
    if (node.style.flow == Flow::Stack)
        node.style.flow = horizontal ? Flow::Row : Flow::Column;
    node.Relayout();
}

float ScrollView::Range() const
{
    return std::max(0.f, m_length - (horizontal ? GetNode().size.x : GetNode().size.y));
}

float ScrollView::Value() const
{
    return m_wanted.value_or(Range() > 0 ? m_offset / Range() : 0);
}

// Only notes the share, which SetContentLength turns into an offset once the length is known. A
// NaN fails the comparison and counts as 0.
void ScrollView::SetValue(float share)
{
    m_wanted = share > 0 ? std::min(share, 1.f) : 0;
    m_speed = 0;
}

void ScrollView::ScrollBy(float units)
{
    m_offset = std::clamp(m_offset + units, 0.f, Range());
}

void ScrollView::ScrollIntoView(const Node& node)
{
    Screen::Layout();
    const Rect box = (GetNode().WorldTransform().Inverse() * node.WorldTransform()).Bounds(Rect::Centred(node.size));
    const Vec2 view = GetNode().size;
    // `start` is how far the node begins past the view's start, and `past` how far it ends beyond
    // the view's end. In a column 400 high, a node 80 high with `start` 350 has `past` 30 and
    // scrolls by 30. One 500 high with `start` 50 has `past` 150, but the clamp stops at 50 to
    // keep its start in sight.
    const float start = horizontal ? box.x + view.x / 2 : view.y / 2 - box.y - box.h;
    const float past = start + (horizontal ? box.w - view.x : box.h - view.y);
    m_speed = 0;
    ScrollBy(start < 0 ? start : std::clamp(past, 0.f, start));
}

float ScrollView::SetContentLength(float length)
{
    m_length = length;
    if (const auto wanted = std::exchange(m_wanted, std::nullopt))
        m_offset = *wanted * Range();
    // Clamps again even when no place was asked for, as the content may have shrunk.
    ScrollBy(0);
    return m_offset;
}

void ScrollView::OnUpdate()
{
    if (m_speed == 0)
        return;
    // While held, only OnDrag moves the content, and the speed halves at each update: drags of 10
    // before each one settle it at 10. Let go, it glides by 10, 8.8, 7.7 and so on, until the
    // speed falls below 0.5.
    if (!m_held)
        ScrollBy(m_speed);
    m_speed *= std::abs(m_speed) < 0.5f ? 0 : m_held ? 0.5f : 0.88f;
}

void ScrollView::OnPress(bool down)
{
    m_held = down;
    if (down)
        m_speed = 0;
}

void ScrollView::OnDrag(Vec2 step)
{
    const float along = horizontal ? -step.x : step.y;
    ScrollBy(along);
    m_speed += along;
}

void ScrollView::DrawOver(Painter& painter)
{
    if (Range() < 1)
        return;
    constexpr float thickness = 4;
    const Vec2 size = GetNode().size;
    const float view = horizontal ? size.x : size.y, length = std::max(24.f, view * view / m_length);
    const float at = (view - length) * Value() - view / 2;
    const Color color = Color::Hex(0xb9b0dc, 0.55f);
    painter.DrawBox({color, color, {}, thickness / 2},
                    horizontal ? Rect{at, -size.y / 2, length, thickness}
                               : Rect{size.x / 2 - thickness, -at - length, thickness, length});
}

void RecyclingList::Refresh()
{
    for (Shown& shown : m_cells)
        shown.row = -1;
    // Cells are filled at once, so that what they do never depends on whether the screen is drawn.
    if (ActiveInHierarchy())
        Screen::Layout();
}

void RecyclingList::ScrollToRow(int row)
{
    // A share still waiting would override the row's offset in SetContentLength.
    m_wanted.reset();
    m_wantedRow = row;
}

bool RecyclingList::PlaceCells()
{
    Node& node = GetNode();
    const LayoutStyle& style = node.style;
    const int columns = style.columns, lines = (Count() + columns - 1) / columns;
    const float pitch = cellHeight + style.gap;
    const float width = (node.size.x - style.pad[1] - style.pad[3] - style.gap * float(columns - 1)) / float(columns);
    if (m_wantedRow >= 0)
        m_offset = float(std::exchange(m_wantedRow, -1) / columns) * pitch;
    const float offset =
        SetContentLength(float(lines) * pitch - style.gap + style.pad[0] + style.pad[2]) - style.pad[0];
    // With one column, a pitch of 90, an offset of 200 and a view 300 high, `first` is 2 and `end`
    // is 6.
    const int first = std::max(0, int(offset / pitch)) * columns;
    const int end = std::min(Count(), int(std::ceil((offset + node.size.y) / pitch)) * columns);

    while (std::ssize(m_cells) < end - first)
    {
        Node& made = node.Instantiate(cell);
        if (!made.Get<ListCell>())
            throw std::runtime_error("the root of template " + cell + " is no ListCell");
        m_cells.push_back({made.Get<ListCell>()});
    }
    const int pool = int(m_cells.size());
    for (int row = first; row < first + pool; ++row)
    {
        // A row keeps its cell while the pool keeps its size. With 4 cells, going from rows 2 to 5
        // on to rows 3 to 6 refills only slot 2, which changes from row 2 to row 6.
        Shown& shown = m_cells[size_t(row % pool)];
        Node& cellNode = shown.cell->GetNode();
        if (row >= end)
        {
            cellNode.SetActive(false);
            // Makes the cell be shown and filled again even if the same row comes back.
            shown.row = -1;
            continue;
        }
        // The row is noted before the fill, so a fill that throws is not repeated at every layout.
        if (std::exchange(shown.row, row) != row)
        {
            cellNode.SetActive(true);
            Guarded(shown.cell.Get(), [&] { shown.cell->UpdateData(m_rows[size_t(row)].get()); });
        }
        cellNode.placed = {style.pad[3] + float(row % columns) * (width + style.gap) + (width - node.size.x) / 2,
                           (node.size.y - cellHeight) / 2 + offset - float(row / columns) * pitch};
        Layout::Arrange(cellNode, {width, cellHeight});
    }
    return true;
}

void RecyclingList::Validate() const
{
    RequireTemplate(cell);
}

std::vector<Node*> SlotPool::ShowNodes(size_t count)
{
    while (m_slots.size() < count)
        m_slots.emplace_back(&GetNode().Instantiate(cell));
    std::vector<Node*> shown;
    for (const Ref<Node>& slot : m_slots)
    {
        // Spare slots are kept: after 5 were shown, asking for 2 hides the last 3 for later use.
        slot->SetActive(shown.size() < count);
        if (shown.size() < count)
            shown.push_back(slot.Get());
    }
    return shown;
}

void SlotPool::Validate() const
{
    RequireTemplate(cell);
}
