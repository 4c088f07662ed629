#pragma once

#include "engine/Engine.h"

struct CHTTable;
struct DeckInfo;
struct SkillTable;

// A skill's line at one level, lit while a value lies in that level's band. No window shows it yet.
class CharSkillSlot : public Component
{
public:
    // The skill is an SKT row, or -1 to hide the line.
    void SetData(int skill, int level, int value);
    void SetData(const SkillTable& row, int level, int value);

    Ref<Sprite> m_IconSprite;
    Ref<Label> m_NameLabel, m_ExplainLabel;
};

// A character's face to choose, locked until the character has a level. No window shows it yet.
class CharSkinListSlot : public Component
{
public:
    void SetData(const CHTTable& character);
    void ClickBtn();

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Node> m_LockObj;
    const CHTTable* m_pCHT = nullptr;
};

// The place of a deck's stat line, which has nothing to show.
class CharStatSlot : public Component
{
public:
    void SetData(const DeckInfo&) {}
    void ClickVote() {}
};
