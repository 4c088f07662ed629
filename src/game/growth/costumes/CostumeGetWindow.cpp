/*
 * Presents a newly obtained costume or hero: Present fills the captions and shows the window, then
 * the model is built under m_CharRoot and placed to suit its shape. Grant records the ownership
 * before presenting. ShowCostume serves other windows too and needs just a root node.
 */
#include "game/growth/costumes/CostumeGetWindow.h"

#include "engine/animation/Figure.h"
#include "game/net/CharModelBuilder.h"
#include "game/shell/Game.h"

COMPONENT(CostumeGetWindow, Window, FIELDS(m_NameLabel, m_GetMethodLabel, m_CharRoot));

namespace
{
// A body stands on its origin; a weapon has its grip there, and lies on the diagonal.
void Place(Node& root, bool body)
{
    // Position, rotation and scale are all set in both cases, because the same root may have held
    // the other shape before.
    root.position = body ? Vec3{0, -150, 0} : Vec3{-75, -75, 0};
    root.rotation = body ? 0 : -45;
    root.scale = body ? Vec3{1, 1, 1} : Vec3{1.35f, 1.35f, 1};
}
}

void ShowCostume(Node& root, const CostumeTable& costume)
{
    CharModelBuilder::BuildCostume(root, costume.m_Index);
    Place(root, costume.m_Type == int(CostumeWindowOpenType::Dress));
}

void CostumeGetWindow::OpenWindow(const CostumeTable& costume)
{
    Present(costume.m_CostumeName, costume.m_iGetMethodText);
    ShowCostume(*m_CharRoot, costume);
}

void CostumeGetWindow::OpenWindow(const YongSaTable& hero)
{
    Present(hero.m_CharName, hero.m_iGetMethodText);
    // Removes the figure shown last, which would otherwise stand beside the new one.
    m_CharRoot->DestroyChildren();
    Figure::Create(*m_CharRoot, hero.m_ModelFileName).unscaled = true;
    Place(*m_CharRoot, true);
}

void CostumeGetWindow::Grant(const CostumeTable& costume)
{
    // The number is both the ownership mark and the time worn. From 0 it becomes 1, while a
    // costume at 340 stays at 340.
    if (int& state = SelValue(costume.m_BuySelIndex); state == 0)
        state = 1;
    OpenWindow(costume);
}

void CostumeGetWindow::Present(const LocalText& name, const std::string& method)
{
    const LocalText how = InEachLanguage([&] { return ErrorList::GetErrorText(method); });
    m_GetMethodLabel->SetCaption(how[Language::Korean], how[Language::English]);
    m_NameLabel->SetCaption(name[Language::Korean], name[Language::English]);
    Show();
    PlaySfx("RevealEpic");
}
