#pragma once

#include "game/shell/Window.h"

struct BlaCharTable;
struct BlaBlaTable;

enum class BlaBlaWindowTab
{
    Quest,
    PERSONAL,
    GROUP
};

enum class BlaChatLineType
{
    withName,
    oneline,
    mychat,
    end
};

// A pair that the player state keeps for a later use of the messenger; it is only loaded and saved back.
struct bTextState
{
    int m_id = 0, m_bState = 0;
};

// One contact of the messenger's list, with the last line of its conversation.
class BlaBlaListSlot : public Component
{
public:
    Ref<Sprite> m_FaceIconSprite;
    Ref<Label> m_TitleName, m_LastChatLabel;
    const BlaCharTable* m_pBCT = nullptr;

    void SetData(const BlaCharTable& contact);
    void UpdateWindow();
    std::string GetLastMSG() const;
    void ClickBtn();
};

// The messenger's contacts, by tab.
class BlaBlaWindow : public Window
{
public:
    BlaBlaWindowTab m_BlaBlaWindowTab = BlaBlaWindowTab::Quest;
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    std::vector<Ref<Toggle>> m_TabBtn;
    Ref<Node> m_EmptyObj;
    std::vector<bTextState> m_bTextState;

    void OpenWindow() override;
    void ClickTab0() { ShowTab(BlaBlaWindowTab::Quest); }
    void ClickTab1() { ShowTab(BlaBlaWindowTab::PERSONAL); }
    void ClickTab2() { ShowTab(BlaBlaWindowTab::GROUP); }
    void UpdateList();
    // The contact's current script: the one it is in, else the one it has just finished; none hides the contact.
    static const BlaBlaTable* GetCurBLA(const BlaCharTable& contact);
    std::string CreatebTextState() const;
    void LoadbTextState(const std::string& text);

    void OnAwake() override;

protected:
    void RedrawTexts() override { UpdateList(); }

private:
    void ShowTab(BlaBlaWindowTab tab);
};

// A bubble of a conversation, or its end marker.
class BlaChatListSlot : public Component
{
public:
    bool m_isUse = false;
    int m_iType = 0;
    Ref<Sprite> m_FaceIconSprite;
    Ref<Label> m_NameLabel, m_TextLabel;

    void SetData(const std::string& face, const std::string& name, const std::string& text);
    void ShowEffect();
};

// The player's one-answer button.
class BlaChatListSlot_My1 : public Component
{
public:
    Ref<Label> m_Text1Label;

    void ClickText1();
};

// The player's two-answer box. The choice goes into a selected-value row.
class BlaChatListSlot_My2 : public Component
{
public:
    int m_bSELIndex = -1;
    Ref<Label> m_Text1Label, m_Text2Label;

    void ClickText1() { Choose(1); }
    void ClickText2() { Choose(2); }

private:
    void Choose(int answer);
};

// The typing indicator under the last bubble, which is also what the player taps to go on.
class BlaChatListSlot_Next : public Component
{
public:
    void ClickBtn();
};

// A contact's conversation, played line by line from its scripts, where the player left it.
class BlaChatWindow : public Window
{
public:
    const BlaCharTable* m_pBCT = nullptr;
    const BlaBlaTable* m_CurBLA = nullptr;
    Ref<Node> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Label> m_TitleLabel;
    std::vector<std::string> m_SlotPrefab;
    std::vector<float> m_fSlotHeight;
    float m_fLineHeight = 0;
    BlaChatListSlot* m_pCurSlot = nullptr;
    std::string m_strFaceImage, m_strName;
    int m_LastBCTIndex = 0, m_LastBSelIndex = -1;
    Ref<BlaChatListSlot_My1> m_BlaChatListSlot_My1;
    Ref<BlaChatListSlot_My2> m_BlaChatListSlot_My2;
    Ref<Node> m_InputingLineObj;

    void OpenWindow(const BlaCharTable& contact);
    void OpenWindow() override;
    void SetPreTalk();
    void AddPreTalk(const BlaBlaTable& script, int lastLine);
    void ClickShowNextSpeech(int step);
    BlaChatListSlot& GetEmptySlot(BlaChatLineType type);
    void UpdateScroll();

protected:
    void RedrawTexts() override;

private:
    // Puts a control after the last bubble.
    void PlaceLast(Node& node);
    void StartBlock(int speaker, bool hideMine);
    void FillBubble(const std::string& text);
    void AddEnd();

    std::vector<BlaChatListSlot*> m_SlotList;
};

// What a line of a script says: its keyword and the rest.
struct ScriptLine
{
    enum Kind
    {
        Other,
        CharIndex,
        BSel,
        Speech,
        End
    };
    Kind kind = Other;
    std::string value;

    static ScriptLine Read(std::string_view line);
};

// The alternative of a two-answer line that an answer picks, 1 the first and 2 the second; nothing for no answer.
std::optional<std::string> PickAlternative(const std::string& text, int answer);
