#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Node.h"

// One text, read for its markup, broken into lines, and rasterised when it is drawn.
struct TextLayout
{
    // In em.
    static constexpr float LineHeight = 1.25f;

    struct Style
    {
        Color top, bottom, outlineColor;
        float outline = 0;

        bool operator==(const Style&) const = default;
    };

    TextLayout(std::string text, bool asWritten);

    std::string Plain() const;
    // The width is in em.
    int LineCount(float width);
    // Takes the largest size at which the text fits the room.
    void Fit(Vec2 room, float largest, float smallest, bool wrap, Align align);
    // After Fit, from the middle of the room.
    Vec2 Place(size_t index) const;
    void Draw(Painter& painter, const Style& style);
    void ReleaseImage() { m_image.reset(); }

    std::string source;
    bool literal;
    bool missesGlyph = false;
    // Of the widest unwrapped line, in em.
    float naturalWidth = 0;
    // After Fit.
    Rect box;
    bool cutOff = false;

private:
    struct Character
    {
        char32_t code;
        float advance;
        std::optional<Color> color;
    };
    struct Line
    {
        size_t first, end;
        float width;
    };
    struct Fitting
    {
        Vec2 room;
        float largest = 0;
        bool wrap = false;
        Align align{};

        bool operator==(const Fitting&) const = default;
    };

    std::vector<Line> Break(float width) const;
    float Indent(const Line& line) const;
    void Rasterise(float scale, const Style& style);

    std::vector<Character> m_characters;
    int m_hardLines = 1, m_countedLines = 0;
    float m_countedWidth = -1;
    Fitting m_fitting;
    std::vector<Line> m_lines;
    float m_size = 0;
    std::shared_ptr<Image> m_image;
    Style m_imageStyle;
    float m_imageScale = 0;
    int m_margin = 0;
};
