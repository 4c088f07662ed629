/*
 * Plays scripted conversations between the player and a set of contacts. Each script is a list of
 * text lines that name a speaker, an answer row, a speech or the end, and two selected values per
 * contact hold the progress: the script's number and the line reached. One window lists the
 * contacts that have a script to show; the other replays what has been said and then goes on one
 * speech per tap. Answers are stored in selected values of their own, so a replay shows the same
 * choice again. Opening a conversation must finish the replay before a step is taken, as the
 * replay sets the script, speaker and bubble that the step works from.
 */
#include "game/community/Messenger.h"

#include "engine/core/Strings.h"
#include "game/community/PairList.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"

COMPONENT(BlaBlaListSlot, Component, FIELDS(m_FaceIconSprite, m_TitleName, m_LastChatLabel), HANDLERS(ClickBtn));
COMPONENT(BlaBlaWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_TabBtn, m_EmptyObj),
          HANDLERS(ClickTab0, ClickTab1, ClickTab2));
COMPONENT(BlaChatListSlot, Component, OPTIONAL_FIELDS(m_FaceIconSprite, m_NameLabel, m_TextLabel));
COMPONENT(BlaChatListSlot_My1, Component, FIELDS(m_Text1Label), HANDLERS(ClickText1));
COMPONENT(BlaChatListSlot_My2, Component, FIELDS(m_Text1Label, m_Text2Label), HANDLERS(ClickText1, ClickText2));
COMPONENT(BlaChatListSlot_Next, Component, HANDLERS(ClickBtn));
COMPONENT(BlaChatWindow, Window,
          FIELDS(m_Grid, m_UIScrollView, m_TitleLabel, m_SlotPrefab, m_fSlotHeight, m_BlaChatListSlot_My1,
                 m_BlaChatListSlot_My2, m_InputingLineObj),
          HANDLERS(ClickShowNextSpeech));

namespace
{
// Passed as the last line of a finished script. It must stay above the line count of a script, or
// the replay would stop inside it.
constexpr int WholeScript = 999;
constexpr float SlideFrom = 700, SlideSeconds = 0.15f, ScrollSeconds = 0.25f, BlockGap = 10, AnswerOffset = 50;

// Returns a reference to the stored value, so an assignment through it moves the contact's
// progress. It holds the m_SubIndex of the script under way, and LineCell the line within that
// script, where 0 means not begun.
int& StateCell(const BlaCharTable& contact)
{
    return SelValue(contact.m_BLAState_SEL);
}

int& LineCell(const BlaCharTable& contact)
{
    return SelValue(contact.m_BLALine_SEL);
}

// The scripts of a contact, in table order; those above the highest stage reached stay locked.
std::vector<const BlaBlaTable*> ScriptsOf(const BlaCharTable& contact, bool unlockedOnly)
{
    std::vector<const BlaBlaTable*> scripts;
    for (const BlaBlaTable& script : Tables().m_BLA)
        if (script.m_BCTIndex == contact.m_Index &&
            (!unlockedOnly || script.m_iShowStageIndex <= SelValue(Sel::HighestStage)))
            scripts.push_back(&script);
    return scripts;
}

const std::vector<std::string>& LinesOf(const BlaBlaTable& script)
{
    return script.TalkList[0];
}

// The answer in a row that a "b_sel=" line named; 0 when there is none or the row does not exist.
int AnswerIn(int row)
{
    return Tables().m_SEL.Has(row) ? SelValue(row) : 0;
}
}

// Splits one script line into its kind and the text after the keyword: "speech=Hi" gives Speech
// with "Hi", and "charindex=-1" gives CharIndex with "-1", the player as speaker.
ScriptLine ScriptLine::Read(std::string_view line)
{
    // Keywords count only at the start of a line, so that no speech is taken for one.
    constexpr std::pair<std::string_view, Kind> Keywords[] = {
        {"charindex=", CharIndex}, {"b_sel=", BSel}, {"speech=", Speech}};
    for (const auto& [keyword, kind] : Keywords)
        if (line.starts_with(keyword))
            return {kind, std::string(line.substr(keyword.size()))};
    if (line.starts_with("end"))
        return {End, {}};
    return {};
}

// A '}' separates two wordings of one line. "Yes}No" gives "Yes" for answer 1, "No" for answer 2
// and nothing for 0, which tells the callers that the choice is still open. Text without '}' comes
// back whole, whatever the answer.
std::optional<std::string> PickAlternative(const std::string& text, int answer)
{
    const size_t split = text.find('}');
    if (split == std::string::npos)
        return text;
    if (answer == 1)
        return text.substr(0, split);
    if (answer == 2)
        return text.substr(split + 1);
    return std::nullopt;
}

void BlaBlaListSlot::SetData(const BlaCharTable& contact)
{
    m_pBCT = &contact;
    UpdateWindow();
}

void BlaBlaListSlot::UpdateWindow()
{
    m_FaceIconSprite->SetSprite(m_pBCT->m_FaceIconName);
    m_TitleName->SetText(m_pBCT->m_Name.Get());
    m_LastChatLabel->SetText(GetLastMSG());
}

// Finds the preview text for the contact list. It looks in the script under way first, and turns
// to the one just finished only if no script carries the current number.
std::string BlaBlaListSlot::GetLastMSG() const
{
    const int state = StateCell(*m_pBCT), line = LineCell(*m_pBCT);
    const auto speechOf = [](const std::string& text) {
        const ScriptLine read = ScriptLine::Read(text);
        // Both answers of a two-answer line, as a preview cannot know which is meant.
        return read.kind == ScriptLine::Speech ? ReplaceAll(read.value, "}", " / ") : std::string();
    };
    bool inScript = false;
    for (const BlaBlaTable* script : ScriptsOf(*m_pBCT, true))
    {
        if (script->m_SubIndex != state)
            continue;
        inScript = true;
        const auto& lines = LinesOf(*script);
        std::string text;
        if (line != 0)
        {
            for (int at = std::min(line, int(lines.size()) - 1); at >= 1 && text.empty(); --at)
                text = speechOf(lines[at]);
        }
        else
        {
            // A script not begun previews its first speech, the same one the conversation shows as
            // soon as it is opened.
            for (size_t at = 0; at < lines.size() && text.empty(); ++at)
                text = speechOf(lines[at]);
        }
        if (!text.empty())
            return text;
    }
    // The current script exists but gave no speech, so the preview stays empty instead of falling
    // back to an older script.
    if (inScript)
        return {};
    for (const BlaBlaTable* script : ScriptsOf(*m_pBCT, true))
    {
        // Ending a script raises the state by one. After script 3 the state is 4, and if no script
        // 4 is offered, the last speech of script 3 is shown.
        if (script->m_SubIndex + 1 != state)
            continue;
        const auto& lines = LinesOf(*script);
        for (int at = int(lines.size()) - 1; at >= 1; --at)
            if (std::string text = speechOf(lines[at]); !text.empty())
                return text;
    }
    return {};
}

void BlaBlaListSlot::ClickBtn()
{
    Main::m_BlaChatWindow->OpenWindow(*m_pBCT);
}

void BlaBlaWindow::OnAwake()
{
    SavedList& saved = Main::m_UserData->m_bTextState;
    saved.load = [this](const std::string& text) { LoadbTextState(text); };
    saved.write = [this] { return CreatebTextState(); };
}

void BlaBlaWindow::OpenWindow()
{
    Show();
    ShowTab(m_BlaBlaWindowTab);
}

void BlaBlaWindow::ShowTab(BlaBlaWindowTab tab)
{
    m_BlaBlaWindowTab = tab;
    m_TabBtn[size_t(tab)]->SetValue(true, false);
    UpdateList();
}

// Gives the script under way, else the one just finished, else null. UpdateList leaves out a
// contact with null, so a contact appears once one of its scripts is unlocked and reached. If
// several rows match, the last in table order wins.
const BlaBlaTable* BlaBlaWindow::GetCurBLA(const BlaCharTable& contact)
{
    const int state = StateCell(contact);
    const BlaBlaTable *current = nullptr, *finished = nullptr;
    for (const BlaBlaTable* script : ScriptsOf(contact, true))
    {
        if (script->m_SubIndex == state)
            current = script;
        if (script->m_SubIndex + 1 == state)
            finished = script;
    }
    return current ? current : finished;
}

void BlaBlaWindow::UpdateList()
{
    std::vector<const BlaCharTable*> listed;
    // The tab's enum value is compared with the contact's m_TabType and also indexes the tab
    // buttons, so the three must keep the same order.
    for (const BlaCharTable& contact : Tables().m_BCT)
        if (contact.m_TabType == int(m_BlaBlaWindowTab) && GetCurBLA(contact))
            listed.push_back(&contact);
    size_t next = 0;
    for (BlaBlaListSlot* slot : m_Grid->Show<BlaBlaListSlot>(listed.size()))
        slot->SetData(*listed[next++]);
    m_UIScrollView->ScrollToTop();
    m_EmptyObj->SetActive(listed.empty());
}

std::string BlaBlaWindow::CreatebTextState() const
{
    std::vector<std::string> pairs;
    for (const bTextState& pair : m_bTextState)
        pairs.push_back(Format("{0},{1}", pair.m_id, pair.m_bState));
    return Join(pairs, '|');
}

void BlaBlaWindow::LoadbTextState(const std::string& text)
{
    for (const auto& [idText, stateText] : ReadPairList(text))
    {
        // Both halves must read as numbers; otherwise the pair is dropped and the rest of the text
        // is still loaded.
        const auto id = Parse<int>(idText), state = Parse<int>(stateText);
        if (id && state)
            m_bTextState.push_back({*id, *state});
    }
}

void BlaChatListSlot::SetData(const std::string& face, const std::string& name, const std::string& text)
{
    // The slot templates differ in what they contain, so each part is filled only if it exists.
    if (m_FaceIconSprite)
        m_FaceIconSprite->SetSprite(face);
    if (m_NameLabel)
        m_NameLabel->SetText(name);
    if (m_TextLabel)
        m_TextLabel->SetText(text);
}

void BlaChatListSlot::ShowEffect()
{
    const auto type = BlaChatLineType(m_iType);
    if (type == BlaChatLineType::end)
        return;
    Node& node = GetNode();
    // The player's bubbles start 700 to the right and slide to 0, those of others start 700 to the
    // left. The end mark has already returned and does not move.
    node.position.x = type == BlaChatLineType::mychat ? SlideFrom : -SlideFrom;
    Tween::MoveX(node, 0, SlideSeconds);
}

void BlaChatListSlot_My1::ClickText1()
{
    SetActive(false);
    // Step -1 says that the single offered line was tapped. The line number still points at it,
    // and the step now shows it as a bubble.
    Main::m_BlaChatWindow->ClickShowNextSpeech(-1);
}

void BlaChatListSlot_My2::Choose(int answer)
{
    // The answer has to be stored before the step below, which reads it back to pick the wording
    // for the player's bubble.
    if (Tables().m_SEL.Has(m_bSELIndex))
        SelValue(m_bSELIndex) = answer;
    // Hidden before the step, because the step may reach another open question and show this same
    // box again.
    SetActive(false);
    Main::m_BlaChatWindow->ClickShowNextSpeech(1);
}

void BlaChatListSlot_Next::ClickBtn()
{
    SetActive(false);
    // Step 0 goes on from the stored line without moving it first.
    Main::m_BlaChatWindow->ClickShowNextSpeech(0);
}

void BlaChatWindow::OpenWindow()
{
    // Returns to the contact shown last, or else takes the first one in table order that has a
    // script. If there is none, the window does not open.
    if (m_pBCT)
        return OpenWindow(*m_pBCT);
    for (const BlaCharTable& contact : Tables().m_BCT)
        if (BlaBlaWindow::GetCurBLA(contact))
            return OpenWindow(contact);
}

void BlaChatWindow::OpenWindow(const BlaCharTable& contact)
{
    m_pBCT = &contact;
    Show();
    m_TitleLabel->SetText(contact.m_Name.Get());
    // Clears what the previous conversation left. The speaker becomes 0 and not -1, so that no
    // speech counts as the player's until a line says so, and the answer row becomes -1, meaning
    // none named.
    m_fLineHeight = 0;
    m_pCurSlot = nullptr;
    m_strFaceImage.clear();
    m_strName.clear();
    m_LastBCTIndex = 0;
    m_LastBSelIndex = -1;
    SetPreTalk();
    UpdateScroll();
}

void BlaChatWindow::RedrawTexts()
{
    // The bubbles hold finished texts, so the conversation is replayed from the stored progress to
    // redraw them.
    if (m_pBCT)
        OpenWindow(*m_pBCT);
}

void BlaChatWindow::SetPreTalk()
{
    // Slots are handed back to the pool and not destroyed; GetEmptySlot takes them again during
    // the replay.
    for (BlaChatListSlot* slot : m_SlotList)
    {
        slot->m_isUse = false;
        slot->SetActive(false);
    }
    m_BlaChatListSlot_My1->SetActive(false);
    m_BlaChatListSlot_My2->SetActive(false);
    m_InputingLineObj->SetActive(false);
    m_CurBLA = nullptr;

    int &state = StateCell(*m_pBCT), &line = LineCell(*m_pBCT);
    // Only scripts that the highest stage has reached are replayed, as only they are offered.
    const std::vector<const BlaBlaTable*> scripts = ScriptsOf(*m_pBCT, true);
    // A script not begun shows its first speech at once, and the first step goes on after it, whichever script it is.
    if (line == 0 &&
        std::ranges::count(scripts, state, [](const BlaBlaTable* script) { return script->m_SubIndex; }) > 0)
        line = 1;
    for (const BlaBlaTable* script : scripts)
    {
        // Scripts below the state are replayed whole, the current one up to its stored line, and
        // later ones are skipped. With state 2, scripts 0 and 1 run to their end. The last one
        // replayed stays in m_CurBLA, where the next step goes on.
        if (script->m_SubIndex > state)
            continue;
        m_CurBLA = script;
        AddPreTalk(*script, script->m_SubIndex < state ? WholeScript : line);
    }
}

void BlaChatWindow::AddPreTalk(const BlaBlaTable& script, int lastLine)
{
    const auto& lines = LinesOf(script);
    for (int at = 0; at < int(lines.size()); ++at)
    {
        const ScriptLine line = ScriptLine::Read(lines[at]);
        switch (line.kind)
        {
        case ScriptLine::CharIndex: StartBlock(Parse<int>(line.value).value_or(0), false); break;
        case ScriptLine::BSel: m_LastBSelIndex = Parse<int>(line.value).value_or(-1); break;
        case ScriptLine::Speech: {
            const std::optional<std::string> text = PickAlternative(line.value, AnswerIn(m_LastBSelIndex));
            if (!text || (m_LastBCTIndex == -1 && at >= lastLine))
            {
                // An answer not given yet: the replay stops before it, and a tap on the indicator offers it.
                if (m_pCurSlot && BlaChatLineType(m_pCurSlot->m_iType) == BlaChatLineType::mychat)
                    m_pCurSlot->SetActive(false);
                PlaceLast(*m_InputingLineObj);
                return;
            }
            FillBubble(*text);
            if (at >= lastLine)
            {
                PlaceLast(*m_InputingLineObj);
                return;
            }
            break;
        }
        case ScriptLine::End: AddEnd(); break;
        case ScriptLine::Other: break;
        }
    }
}

// Moves the conversation on to the next speech or the next answer box. step is 0 for a tap on the
// indicator, -1 after the single offered line was tapped and 1 after a choice between two. The
// stored line is a reference, so each change to it is the new progress.
void BlaChatWindow::ClickShowNextSpeech(int step)
{
    if (!m_CurBLA || !m_pBCT)
        return;
    int &state = StateCell(*m_pBCT), &cell = LineCell(*m_pBCT);
    if (step != -1 && step != 0)
    {
        // The chosen answer shows in the player's bubble at once.
        if (m_pCurSlot && BlaChatLineType(m_pCurSlot->m_iType) == BlaChatLineType::mychat && cell >= 0 &&
            cell < int(LinesOf(*m_CurBLA).size()))
        {
            const ScriptLine chosen = ScriptLine::Read(LinesOf(*m_CurBLA)[size_t(cell)]);
            if (const auto text = PickAlternative(chosen.value, AnswerIn(m_LastBSelIndex));
                chosen.kind == ScriptLine::Speech && text)
            {
                m_pCurSlot->SetActive(true);
                FillBubble(*text);
            }
        }
        cell += step;
    }
    // Opening a new script sets its line to 1 and already shows the first speech, so the step has
    // to begin behind it.
    if (cell == 1)
        cell = 2;
    const auto& lines = LinesOf(*m_CurBLA);
    // Speaker, answer-row and end lines are handled in passing; the loop stops at a speech, by
    // showing either a bubble or an answer box.
    for (int at = std::max(cell, 0); at < int(lines.size()); ++at)
    {
        const ScriptLine line = ScriptLine::Read(lines[at]);
        switch (line.kind)
        {
        case ScriptLine::CharIndex:
            m_fLineHeight -= BlockGap;
            StartBlock(Parse<int>(line.value).value_or(0), true);
            break;
        case ScriptLine::BSel: m_LastBSelIndex = Parse<int>(line.value).value_or(-1); break;
        case ScriptLine::Speech: {
            PlaceLast(*m_InputingLineObj);
            UpdateScroll();
            const bool twoAnswers = line.value.find('}') != std::string::npos;
            if (m_LastBCTIndex == -1)
            {
                m_InputingLineObj->SetActive(false);
                // The question is still open, so both wordings are offered. The text contains '}',
                // so picking 1 and 2 always yields a value and the dereferences below hold.
                if (twoAnswers && !PickAlternative(line.value, AnswerIn(m_LastBSelIndex)))
                {
                    m_BlaChatListSlot_My1->SetActive(false);
                    BlaChatListSlot_My2& box = *m_BlaChatListSlot_My2;
                    box.m_Text1Label->SetText(*PickAlternative(line.value, 1));
                    box.m_Text2Label->SetText(*PickAlternative(line.value, 2));
                    box.m_bSELIndex = m_LastBSelIndex;
                    PlaceLast(box.GetNode());
                    // Stores the question's own line, not the one after it, since the choice has
                    // not been made and the next step has to read this line again.
                    cell = at;
                    UpdateScroll();
                    return;
                }
                // The player's next line is first offered in the answer box. A tap calls back with
                // -1, arrives at the same line and takes the branch below, which shows the bubble
                // hidden by StartBlock.
                if (!twoAnswers && step != -1)
                {
                    m_BlaChatListSlot_My2->SetActive(false);
                    m_BlaChatListSlot_My1->m_Text1Label->SetText(line.value);
                    PlaceLast(m_BlaChatListSlot_My1->GetNode());
                    cell = at;
                    UpdateScroll();
                    return;
                }
                if (!twoAnswers)
                {
                    m_BlaChatListSlot_My1->SetActive(false);
                    PlaceLast(*m_InputingLineObj);
                    if (m_pCurSlot)
                        m_pCurSlot->SetActive(true);
                    UpdateScroll();
                }
            }
            FillBubble(PickAlternative(line.value, AnswerIn(m_LastBSelIndex)).value_or(std::string()));
            PlaceLast(*m_InputingLineObj);
            cell = at + 1;
            UpdateScroll();
            return;
        }
        case ScriptLine::End:
            AddEnd();
            ++state;
            cell = 0;
            break;
        case ScriptLine::Other: break;
        }
    }
}

// Takes an unused slot of the wanted type from the pool, or creates one from that type's template.
// The enum value indexes both the templates and the slot heights, so those lists must follow its
// order; at() throws if an entry is missing.
BlaChatListSlot& BlaChatWindow::GetEmptySlot(BlaChatLineType type)
{
    BlaChatListSlot* slot = nullptr;
    for (BlaChatListSlot* pooled : m_SlotList)
        if (!pooled->m_isUse && pooled->m_iType == int(type))
        {
            slot = pooled;
            break;
        }
    if (!slot)
    {
        slot = m_Grid->Instantiate(m_SlotPrefab.at(size_t(type))).Get<BlaChatListSlot>();
        if (!slot)
            throw std::logic_error("a conversation slot template has no BlaChatListSlot");
        slot->m_iType = int(type);
        m_SlotList.push_back(slot);
    }
    slot->m_isUse = true;
    // Slots stand in the order they were taken.
    slot->GetNode().SetParent(*m_Grid);
    slot->SetActive(true);
    m_fLineHeight -= m_fSlotHeight.at(size_t(type));
    return *slot;
}

// Begins a new speaker's part and takes the bubble its first speech will fill. A step passes
// hideMine so that the player's bubble stays hidden while the answer box stands in for it; a
// replay shows past bubbles directly.
void BlaChatWindow::StartBlock(int speaker, bool hideMine)
{
    m_LastBCTIndex = speaker;
    if (speaker == -1)
    {
        m_strFaceImage.clear();
        m_strName = Main::m_UserData->m_NickName;
        m_pCurSlot = &GetEmptySlot(BlaChatLineType::mychat);
        if (hideMine)
            m_pCurSlot->SetActive(false);
        return;
    }
    const auto& contacts = Tables().m_BCT;
    // An unknown speaker number falls back to the contact whose conversation is open.
    const BlaCharTable& who = contacts[contacts.Has(speaker) ? speaker : m_pBCT->m_Index];
    m_strFaceImage = who.m_FaceIconName;
    m_strName = who.m_Name.Get();
    m_pCurSlot = &GetEmptySlot(BlaChatLineType::withName);
}

void BlaChatWindow::FillBubble(const std::string& text)
{
    BlaChatListSlot& slot = m_pCurSlot ? *m_pCurSlot : GetEmptySlot(BlaChatLineType::oneline);
    slot.SetData(m_strFaceImage, m_strName, text);
    slot.ShowEffect();
    // Clearing the pointer makes the next speech of the same speaker take a plain one-line slot.
    // Three speeches by a contact thus give one slot with face and name and two without.
    m_pCurSlot = nullptr;
}

void BlaChatWindow::AddEnd()
{
    m_pCurSlot = &GetEmptySlot(BlaChatLineType::end);
    // No speech follows within this script, so the indicator goes. When a later script is replayed
    // after it, PlaceLast shows it again.
    m_InputingLineObj->SetActive(false);
}

// Setting the parent again moves the node behind the slots already there, so the indicator and the
// answer boxes stay below the newest bubble.
void BlaChatWindow::PlaceLast(Node& node)
{
    node.SetParent(*m_Grid);
    node.SetActive(true);
}

void BlaChatWindow::UpdateScroll()
{
    Tween::Call(GetNode(), ScrollSeconds, [this] { m_UIScrollView->SetValue(1); });
}
