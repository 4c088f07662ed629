#pragma once

#include "engine/scene/Component.h"

struct TextLayout;

// Text, with the colour markup `[RRGGBB]…[-]`. Text that is too large for its box shrinks, down to 60%.
class Label : public Component
{
public:
    // Replaces the caption too.
    void SetText(std::string value);
    // For what other players or the server wrote: brackets are shown as they stand.
    void SetLiteral(std::string value);
    // A text that follows the language.
    void SetCaption(std::string korean, std::string english);
    const std::string& Text() const;
    // Without the markup.
    std::string PlainText() const;
    // The width of the text on one line, in units.
    float MeasuredWidth();

    std::string text, ko, en;
    float fontSize = 20;
    // `color2` is the colour at the foot of a gradient; while it is fully clear there is none.
    Color color, color2{0, 0, 0, 0}, outlineColor = Color::Hex(0x1d1630);
    float outline = 0;
    Align textAlign = Align::Centre;
    bool wrap = false, literal = false;

    // What the last layout made of it, for tools.
    bool CutOff();
    bool MissesGlyph();
    Rect InkBox();
    // The middle of the line just before the character at this index.
    Vec2 CaretPlace(size_t index);

    Vec2 Measure(float width) override;
    bool LayoutKey(Fingerprint& key) override;
    void Draw(Painter& painter) override;
    bool DrawKey(Fingerprint& key) override;
    void OnDisable() override;
    void Validate() const override;

private:
    void Replace(std::string value, bool asWritten);
    TextLayout& Shaped();
    TextLayout& Fitted();

    std::shared_ptr<TextLayout> m_layout;
    bool m_literalText = false;
};
