#include "game/shell/HelpWindow.h"

COMPONENT(HelpWindow, Window, FIELDS(m_HelpTextLabel));
