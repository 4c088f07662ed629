#pragma once

#include "engine/widgets/Input.h"

// Clips its children and scrolls them by drag and wheel: a column, or a row when it is horizontal.
class ScrollView : public Touchable
{
public:
    // 0 is the start and 1 the end.
    float Value() const;
    void SetValue(float share);
    void ScrollToTop() { SetValue(0); }
    void ScrollBy(float units);
    void ScrollIntoView(const Node& node);
    float Offset() const { return m_offset; }

    bool horizontal = false;

    // From the layout, which learns how far the content is scrolled.
    float SetContentLength(float length);
    // Places the children itself, if it can.
    virtual bool PlaceCells() { return false; }

    void OnAwake() override;
    void OnUpdate() override;
    void OnPress(bool down) override;
    bool TakesDrag() const override { return true; }
    void OnDrag(Vec2 step) override;
    void DrawOver(Painter& painter) override;
    // It learns the content's length at every layout, and may fill and place its cells.
    bool LayoutKey(Fingerprint&) override { return false; }

protected:
    float Range() const;

    float m_offset = 0, m_length = 0, m_speed = 0;
    // A place asked for by share, kept until the next layout knows the content.
    std::optional<float> m_wanted;
    bool m_held = false;
};

// What a recycling list keeps for each row.
struct CellData
{
    virtual ~CellData() = default;
};

// A cell of a recycling list.
class ListCell : public Component
{
public:
    virtual void UpdateData(const CellData* data) = 0;
};

// A scroll view of any length that keeps only the cells in view, made from the template `cell`.
class RecyclingList : public ScrollView
{
public:
    // Neither redraws the cells; Refresh does.
    void Clear() { m_rows.clear(); }
    template <class T>
    void Add(T data)
    {
        m_rows.push_back(std::make_unique<T>(std::move(data)));
    }
    void Refresh();
    int Count() const { return int(m_rows.size()); }
    // Puts the row at the start of the view, as far as the content allows.
    void ScrollToRow(int row);

    std::string cell;
    // The height of a line of cells; the node's `columns` and `gap` apply too.
    float cellHeight = 80;

    bool PlaceCells() override;
    void Validate() const override;

private:
    struct Shown
    {
        Ref<ListCell> cell;
        int row = -1;
    };

    std::vector<std::unique_ptr<CellData>> m_rows;
    std::vector<Shown> m_cells;
    int m_wantedRow = -1;
};

// Keeps as many children of the template `cell` as are needed, and hides the spare ones.
class SlotPool : public Component
{
public:
    // The first `count` slots, shown.
    template <class T>
    std::vector<T*> Show(size_t count)
    {
        std::vector<T*> slots;
        for (Node* node : ShowNodes(count))
            slots.push_back(node->Get<T>());
        return slots;
    }
    std::vector<Node*> ShowNodes(size_t count);

    std::string cell;

    void Validate() const override;

private:
    std::vector<Ref<Node>> m_slots;
};
