#pragma once

#include "game/shell/Window.h"

class InvenListSlot;
struct QuestCharTable;
struct QuestTable;

// A quest giver on the map. It shows only while its quest is the current one.
class QuestIcon : public Component
{
public:
    QuestCharTable* m_pQCT = nullptr;
    QuestTable* m_pQST = nullptr;
    Ref<Label> m_NameLabel, m_ShortText;
    Ref<Sprite> m_FaceSprite;

    void SetData(QuestCharTable& giver);
    void UpdateWindow();
    void ClickBtn();
};

// The map of the quest givers, which finds the quest to do next.
class QuestMapWindow : public Window
{
public:
    std::vector<Ref<QuestIcon>> m_QuestIcons;
    Ref<Node> m_NoQuestObj;
    // The quest to do next, and during a quest battle the one being fought.
    QuestTable* pCurQST = nullptr;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void SetCurQuest();
    void UpdateWindow();

protected:
    void RedrawTexts() override { OpenWindow(); }
};

// The quest hub. Its map is its only page.
class MainQuestWindow : public Window
{
public:
    Ref<QuestMapWindow> m_QuestMapWindow;
    int m_LastClickTab = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void CloseWindow() override;
    void ClickTab0();
    void ClickTab1() { m_LastClickTab = 1; }
};

// What a quest asks and pays, with the button that takes it on.
class QuestEnterWindow : public Window
{
public:
    QuestCharTable* m_pQCT = nullptr;
    QuestTable* m_pQST = nullptr;
    Ref<Label> m_TitleName, m_NameLabel, m_TextLabel, m_RecomStageLabel;
    Ref<Sprite> m_BGSprite, m_CharSprite;
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    bool m_FirstOpen = true;

    using Window::OpenWindow;
    void OpenWindow(QuestCharTable& giver, QuestTable& quest);
    void ClickOk();

protected:
    void RedrawTexts() override;
};

// The end of a quest battle, which pays the quest on a win.
class QuestEndWindow : public Window
{
public:
    bool m_isWin = false;
    Ref<Label> m_DungeonNameLabel;
    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Node> m_WinRoot, m_LoseRoot;

    void OpenWindow(bool isWin);
    void ClickClose();
};
