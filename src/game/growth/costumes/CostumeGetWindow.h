#pragma once

#include "game/shell/Window.h"
#include "game/tables/Cells.h"

struct CostumeTable;
struct YongSaTable;

enum class CostumeWindowOpenType
{
    Dress,
    RightWeapon,
    LeftWeapon
};

// Presents a costume or a stat hero that has just been obtained.
class CostumeGetWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(const CostumeTable& costume);
    void OpenWindow(const YongSaTable& hero);
    // Makes the costume the player's and presents it. One that is owned already keeps the time it was worn.
    void Grant(const CostumeTable& costume);

    Ref<Label> m_NameLabel, m_GetMethodLabel;
    Ref<Node> m_CharRoot;

private:
    // Both in each language, so that they follow a switch while it shows.
    void Present(const LocalText& name, const std::string& method);
};

// Builds the costume alone, centred on the root's place and about 300 units across.
void ShowCostume(Node& root, const CostumeTable& costume);
