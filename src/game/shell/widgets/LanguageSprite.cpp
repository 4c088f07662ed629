/*
 * Picks a picture by the selected language's index, checked against the list's size so that a
 * short list is not read past its end.
 */
#include "game/shell/widgets/LanguageSprite.h"

COMPONENT(LanguageSprite, Component, FIELDS(m_Target, m_Sprite), HANDLERS(UpdateSprite));
COMPONENT(LanguageUISprite, LanguageSprite);

void LanguageSprite::UpdateSprite()
{
    const size_t language = size_t(Language::Index());
    m_Target->SetSprite(language < m_Sprite.size() ? m_Sprite[language] : "");
}
