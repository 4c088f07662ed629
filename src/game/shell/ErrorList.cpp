#include "game/shell/ErrorList.h"

#include "game/shell/Main.h"
#include "game/tables/GameTableManager.h"

std::string ErrorList::GetErrorText(std::string_view text)
{
    if (Main::m_GameTableManager)
        for (const PassiveText* row : Main::m_GameTableManager->m_PTXTList)
            if (row->m_Name[Language::Korean] == text)
                return row->m_Name.Get();
    return std::string(text);
}
