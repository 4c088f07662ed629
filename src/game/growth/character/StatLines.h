#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"

struct BuffTable;

// The name and the current value of one BUF row, which the scene or the owner chooses.
class MainCharStatLine : public Component
{
public:
    void UpdateWindow();
    void SetData(const BuffTable& buff);
    // Draws the record that SetData gave.
    void UpdateWindow2();

    Ref<Label> m_StatLabel;
    int m_iBUFIndex = -1;
    const BuffTable* m_pBUF = nullptr;
    bool m_AutoUpdate = false;
    Countdown m_fUpdateTime{.period = 2};

    void OnUpdate() override;
};

// A list cell with what one BUF row adds, and the feature that it comes from.
class MainCharStatLine2 : public RecordCell<const BuffTable>
{
public:
    void SetData(const BuffTable& buff) override;
    void UpdateWindow();

    Ref<Label> m_StatLabel, m_SourceLabel;
    const BuffTable* m_pBUF = nullptr;
};

// The character's finished figures. The enhancement table names its lines by their places.
class MainCharStatInfoPanel : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void UpdateLine(int line);
    void ClickStatDeepInfo();

    std::vector<Ref<MainCharStatLine>> m_MainCharStatLine;
};
