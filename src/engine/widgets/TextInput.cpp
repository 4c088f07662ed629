#include "engine/widgets/TextInput.h"

#include "engine/core/Strings.h"
#include "engine/draw/Painter.h"
#include "engine/widgets/Label.h"

COMPONENT(TextInput, Component, FIELDS(maxLength, label, onChange, onSubmit), OPTIONAL_FIELDS(placeholder));

namespace
{
Ref<TextInput> g_focused;
}

TextInput* TextInput::Focused()
{
    return g_focused.Get();
}

void TextInput::Focus(TextInput* input)
{
    TextInput* before = std::exchange(g_focused, input).Get();
    if (before && before != input && !before->m_composition.empty())
        before->Insert(EncodeUtf8(before->m_composition));
}

std::u32string TextInput::Composed() const
{
    return std::u32string(m_text).insert(m_caret, m_composition);
}

std::string TextInput::Text() const
{
    return EncodeUtf8(Composed());
}

void TextInput::SetText(std::string_view value)
{
    m_text.clear();
    m_caret = 0;
    Insert(value);
}

void TextInput::Insert(std::string_view typed)
{
    m_composition.clear();
    for (const char32_t code : DecodeUtf8(typed))
        if (code >= ' ' && code != 0x7f && (maxLength <= 0 || std::ssize(m_text) < maxLength))
            m_text.insert(m_caret++, 1, code);
    Show();
    onChange();
}

void TextInput::Compose(std::string_view syllable)
{
    m_composition = DecodeUtf8(syllable).substr(0, maxLength > 0 ? size_t(maxLength) - m_text.size() : syllable.npos);
    Show();
}

void TextInput::Press(Key key)
{
    // While a syllable is being put together, the keys are the input method's.
    if (!m_composition.empty() && key != Key::Enter)
        return;
    const size_t length = m_text.size();
    if (key == Key::Enter)
    {
        Focus(nullptr);
        onSubmit();
    }
    else if (key == Key::Backspace && m_caret > 0)
        m_text.erase(--m_caret, 1);
    else if (key == Key::Delete)
        m_text.erase(m_caret, 1);
    else if (key == Key::Left || key == Key::Home)
        m_caret = key == Key::Left && m_caret > 0 ? m_caret - 1 : 0;
    else if (key == Key::Right || key == Key::End)
        m_caret = key == Key::Right && m_caret < length ? m_caret + 1 : length;
    Show();
    if (key != Key::Enter && m_text.size() != length)
        onChange();
}

void TextInput::Show()
{
    label->SetLiteral(Text());
    if (placeholder)
        placeholder->SetActive(m_text.empty() && m_composition.empty());
}

void TextInput::OnPress(bool down)
{
    if (!down)
        return;
    Focus(this);
    m_caret = m_text.size();
}

void TextInput::OnDisable()
{
    if (Focused() == this)
        Focus(nullptr);
}

void TextInput::DrawOver(Painter& painter)
{
    if (Focused() != this || std::fmod(Time::UnscaledNow(), 1) > 0.6)
        return;
    const Vec2 at = label->GetNode().LocalTransform() * label->CaretPlace(m_caret + m_composition.size());
    painter.DrawBox({}, {at.x, at.y - label->fontSize * 0.6f, 2, label->fontSize * 1.2f});
}
