/*
 * Shows either a plain text or a caption in two languages, whichever was set last. Text picks the
 * string, Shaped keeps a TextLayout for it until the string or its markup mode changes, and Fitted
 * sizes that layout to the node's box for drawing and for the tools. Measuring goes through Shaped
 * alone, since the box is not settled yet.
 */
#include "engine/widgets/Label.h"

#include "engine/core/Fingerprint.h"
#include "engine/core/Language.h"
#include "engine/draw/Painter.h"
#include "engine/draw/TextLayout.h"
#include "engine/scene/Binding.h"

#include <algorithm>

COMPONENT(Label, Component,
          FIELDS(text, ko, en, fontSize, color, color2, outlineColor, outline, textAlign, wrap, literal));

namespace
{
// A font size of 20 may shrink to 12.
constexpr float SmallestShare = 0.6f;
}

void Label::SetText(std::string value)
{
    Replace(std::move(value), false);
}

void Label::SetLiteral(std::string value)
{
    Replace(std::move(value), true);
}

void Label::Replace(std::string value, bool asWritten)
{
    // Compared before the members are overwritten; setting the same text again costs no layout.
    if (text != value || !ko.empty() || !en.empty() || m_literalText != asWritten)
        GetNode().Relayout();
    text = std::move(value);
    ko.clear();
    en.clear();
    m_literalText = asWritten;
}

void Label::SetCaption(std::string korean, std::string english)
{
    if (!text.empty() || m_literalText || ko != korean || en != english)
        GetNode().Relayout();
    text.clear();
    m_literalText = false;
    ko = std::move(korean);
    en = std::move(english);
}

const std::string& Label::Text() const
{
    // One filled language is enough for the caption to win over `text`.
    return ko.empty() && en.empty() ? text : Language::Index() == 0 ? ko : en;
}

std::string Label::PlainText() const
{
    return TextLayout(Text(), literal || m_literalText).Plain();
}

TextLayout& Label::Shaped()
{
    const bool asWritten = literal || m_literalText;
    // A change of language shows up here as another source. The font size is left out, as the
    // layout measures in multiples of it.
    if (!m_layout || m_layout->source != Text() || m_layout->literal != asWritten)
        m_layout = std::make_shared<TextLayout>(Text(), asWritten);
    return *m_layout;
}

TextLayout& Label::Fitted()
{
    TextLayout& layout = Shaped();
    layout.Fit(GetNode().size, fontSize, fontSize * SmallestShare, wrap, textAlign);
    return layout;
}

float Label::MeasuredWidth()
{
    return Shaped().naturalWidth * fontSize;
}

Vec2 Label::Measure(float width)
{
    TextLayout& layout = Shaped();
    // At font size 20, a width of 200 is 10 font sizes. Without wrapping, or with no width given,
    // nothing limits the line.
    const int lines = layout.LineCount(wrap && width > 0 ? width / fontSize : INFINITY);
    return {layout.naturalWidth * fontSize, float(lines) * TextLayout::LineHeight * fontSize};
}

bool Label::LayoutKey(Fingerprint& key)
{
    // Whatever Measure reads has to be in this key, or the layout would keep an outdated size.
    // Colours and alignment do not change the size, so they are left to DrawKey.
    key << std::string_view(Text()) << (literal || m_literalText) << fontSize << wrap;
    return true;
}

bool Label::DrawKey(Fingerprint& key)
{
    LayoutKey(key);
    key << color << color2 << outlineColor << outline << textAlign;
    return true;
}

bool Label::CutOff()
{
    return Fitted().cutOff;
}

bool Label::MissesGlyph()
{
    return Shaped().missesGlyph;
}

Rect Label::InkBox()
{
    return Fitted().box;
}

Vec2 Label::CaretPlace(size_t index)
{
    return Fitted().Place(index);
}

void Label::Draw(Painter& painter)
{
    // The margin of one font size keeps a label whose ink reaches past its box from vanishing at
    // the edge.
    if (!Text().empty() && painter.Visible(Rect::Centred(GetNode().size).Grown(fontSize)))
        Fitted().Draw(painter, {color, color2.a > 0 ? color2 : color, outlineColor, outline});
}

void Label::OnDisable()
{
    if (m_layout)
        m_layout->ReleaseImage();
}

void Label::Validate() const
{
    if (ko.empty() != en.empty())
        throw std::runtime_error("the caption \"" + ko + en + "\" needs both ko and en");
}
