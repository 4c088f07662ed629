#include "engine/draw/TextLayout.h"

#include "engine/core/Strings.h"
#include "engine/draw/Backend.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <map>

using Backend::Mask;

namespace
{
// From the top of a line, in em.
constexpr float Baseline = 0.97f;
constexpr float Slack = 0.01f;

Mask Dilated(const Mask& mask, float radius)
{
    const int reach = int(std::ceil(radius));
    Mask wide{mask.left - reach, mask.top - reach, mask.width + 2 * reach, mask.height + 2 * reach};
    wide.coverage.resize(size_t(wide.width * wide.height));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            const int weight = int(256 * std::clamp(radius + 1 - Vec2{float(dx), float(dy)}.Length(), 0.f, 1.f));
            for (int y = 0; weight > 0 && y < mask.height; ++y)
            {
                const uint8_t* from = mask.coverage.data() + y * mask.width;
                uint8_t* to = wide.coverage.data() + (y + dy + reach) * wide.width + dx + reach;
                for (int x = 0; x < mask.width; ++x)
                    to[x] = std::max(to[x], uint8_t(from[x] * weight >> 8));
            }
        }
    return wide;
}

// A glyph's coverage, and the columns [first, end) of each row outside which it is clear.
struct Glyph
{
    Mask mask;
    std::vector<std::pair<int, int>> inked;
    // When it was last asked for, in glyphs asked for.
    uint64_t asked = 0;

    size_t Bytes() const { return mask.coverage.size() + inked.size() * sizeof(inked[0]) + sizeof(Glyph) + 64; }
};

// The masks are kept up to this many bytes. A Korean glyph takes the font engine some 0.1 ms, and a window full of
// texts asks for hundreds of them, so what goes when the masks are too many is what was asked for longest ago: the
// glyphs of the windows that are open stay, and the next window need not make them again.
constexpr size_t GlyphBytes = 8 << 20;

// Sizes are kept in quarter pixels.
const Glyph& GlyphMask(char32_t code, int size, int outline)
{
    static std::map<std::tuple<char32_t, int, int>, Glyph> masks;
    static size_t bytes = 0;
    static uint64_t asked = 0;
    const std::tuple key(code, size, outline);
    if (const auto known = masks.find(key); known != masks.end())
    {
        known->second.asked = ++asked;
        return known->second;
    }
    Glyph glyph{outline ? Dilated(GlyphMask(code, size, 0).mask, float(outline) / 4)
                        : Backend::RasteriseGlyph(code, float(size) / 4),
                {},
                ++asked};
    const Mask& mask = glyph.mask;
    for (int y = 0; y < mask.height; ++y)
    {
        const uint8_t* row = mask.coverage.data() + ptrdiff_t(y) * mask.width;
        int first = 0, end = mask.width;
        while (first < end && !row[first])
            ++first;
        while (end > first && !row[end - 1])
            --end;
        glyph.inked.emplace_back(first, end);
    }
    if (bytes += glyph.Bytes(); bytes > GlyphBytes)
    {
        // The older half goes at once, so that this is done seldom.
        std::vector<uint64_t> ages;
        ages.reserve(masks.size());
        for (const auto& [held, kept] : masks)
            ages.push_back(kept.asked);
        const auto middle = ages.begin() + ptrdiff_t(ages.size() / 2);
        std::ranges::nth_element(ages, middle);
        std::erase_if(masks, [&](const auto& held) {
            const bool old = held.second.asked < *middle;
            bytes -= old ? held.second.Bytes() : 0;
            return old;
        });
    }
    return masks[key] = std::move(glyph);
}

// Pure red is too dark to read on a dark panel and pure green glares, so a fully saturated colour is shown paler.
Color Readable(Color color)
{
    const auto [least, most] = std::minmax({color.r, color.g, color.b});
    return least == 0 && most == 1 ? color.Mixed({}, 0.45f) : color;
}

// The pen may stand between two pixels, which keeps small text evenly spaced.
void Stamp(Image& image, const Glyph& glyph, float penX, int baseline, Color top, Color bottom, float height)
{
    const Mask& mask = glyph.mask;
    const int left = int(std::floor(penX)) + mask.left;
    const uint32_t share = uint32_t((penX - std::floor(penX)) * 256);
    thread_local std::vector<uint8_t> padded;
    for (int y = std::max(0, -baseline - mask.top); y < std::min(mask.height, image.Height() - baseline - mask.top);
         ++y)
    {
        // A pixel takes from the coverage under it and from the one to its left: past the row's ink it keeps what
        // it has.
        const auto [first, end] = glyph.inked[size_t(y)];
        if (first >= end)
            continue;
        // The lower colour keeps to the foot of the letters, which leaves them bright.
        const float depth = std::clamp(1 + float(y + mask.top) / height, 0.f, 1.f);
        Color color = top.Mixed(bottom, depth * depth);
        color.a = 1;
        const uint32_t solid = Premultiplied(color);
        // The row's coverage with a clear column on each side, so that column x takes from [x + 1] and [x].
        const uint8_t* coverage = mask.coverage.data() + y * mask.width;
        padded.assign(size_t(mask.width) + 2 + 4, 0);
        std::copy_n(coverage, mask.width, padded.begin() + 1);
        uint32_t* row = image.Row(baseline + mask.top + y);
        int x = std::max(first, -left);
        const int last = std::min(end, image.Width() - 1 - left);
        // Four pixels at a time, each channel in 16 bits: neither product nor their sum passes 255 * 256, so the
        // numbers are those of the pixel-by-pixel mix below exactly.
        const __m128i zero = _mm_setzero_si128(), rest = _mm_set1_epi16(int16_t(256 - share)),
                      shared = _mm_set1_epi16(int16_t(share)), full = _mm_set1_epi16(256);
        const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(solid)), zero);
        for (; x + 3 <= last; x += 4)
        {
            const auto four = [&](int at) {
                int32_t bytes;
                std::memcpy(&bytes, &padded[size_t(at)], sizeof bytes);
                return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
            };
            __m128i weight =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(four(x + 1), rest), _mm_mullo_epi16(four(x), shared)), 8);
            weight = _mm_add_epi16(weight, _mm_srli_epi16(weight, 7));
            const __m128i pairs = _mm_unpacklo_epi16(weight, weight);
            const __m128i weights[2] = {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
            uint32_t* at = row + left + x;
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            __m128i halves[2] = {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
            for (int half = 0; half < 2; ++half)
                halves[half] =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(halves[half], _mm_sub_epi16(full, weights[half])),
                                                 _mm_mullo_epi16(colour, weights[half])),
                                   8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(halves[0], halves[1]));
        }
        for (; x <= last; ++x)
        {
            uint32_t weight = (padded[size_t(x) + 1] * (256 - share) + padded[size_t(x)] * share) >> 8;
            weight += weight >> 7;
            uint32_t& pixel = row[left + x];
            // Nothing or all of the colour leaves the pixel as it is or makes it the colour, as the mix would.
            if (weight == 0)
                continue;
            if (weight == 256)
            {
                pixel = solid;
                continue;
            }
            const auto mixed = [&](int shift) {
                return ((pixel >> shift & 0xff00ff) * (256 - weight) + (solid >> shift & 0xff00ff) * weight) >> 8 &
                       0xff00ff;
            };
            pixel = mixed(0) | mixed(8) << 8;
        }
    }
}
}

TextLayout::TextLayout(std::string text, bool asWritten) : source(std::move(text)), literal(asWritten)
{
    const std::u32string codes = DecodeUtf8(source);
    const std::u32string_view view = codes;
    std::vector<Color> colors;
    m_characters.reserve(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
    {
        const bool tag = !literal && codes[i] == '[';
        const bool opens = tag && i + 7 < codes.size() && codes[i + 7] == ']';
        if (tag && view.substr(i, 3) == U"[-]")
        {
            colors.resize(colors.size() - !colors.empty());
            i += 2;
        }
        else if (const auto color = opens ? Color::FromText(EncodeUtf8(view.substr(i + 1, 6))) : std::nullopt)
        {
            colors.push_back(Readable(*color));
            i += 7;
        }
        else if (codes[i] == '\n')
            m_characters.push_back({'\n', 0});
        else if (codes[i] != '\r')
        {
            char32_t code = codes[i] < ' ' ? ' ' : codes[i];
            if (!Backend::GlyphAdvance(code))
            {
                missesGlyph = true;
                code = '?';
            }
            m_characters.push_back({code, Backend::GlyphAdvance(code).value_or(0),
                                    colors.empty() ? std::nullopt : std::optional(colors.back())});
        }
    }
    const auto lines = Break(INFINITY);
    m_hardLines = int(lines.size());
    naturalWidth = std::ranges::max(lines, {}, &Line::width).width;
}

std::string TextLayout::Plain() const
{
    std::u32string codes;
    for (const Character& character : m_characters)
        codes += character.code;
    return EncodeUtf8(codes);
}

// Lines break at blanks, and inside a word only when it fills a line by itself. Trailing blanks take no room.
std::vector<TextLayout::Line> TextLayout::Break(float width) const
{
    std::vector<Line> lines;
    Line line{0, 0, 0};
    std::optional<Line> atBlank;
    float pen = 0;
    for (size_t i = 0; i < m_characters.size(); ++i)
    {
        const Character& character = m_characters[i];
        const bool blank = character.code == ' ';
        if (character.code == '\n' || (!blank && i > line.first && pen + character.advance > width + Slack))
        {
            const bool hard = character.code == '\n';
            lines.push_back(hard || !atBlank ? Line{line.first, i + hard, line.width} : *atBlank);
            line = {lines.back().end, 0, 0};
            i = line.first - 1;
            atBlank.reset();
            pen = 0;
            continue;
        }
        pen += character.advance;
        if (blank)
            atBlank = Line{line.first, i + 1, line.width};
        else
            line.width = pen;
    }
    lines.push_back({line.first, m_characters.size(), line.width});
    return lines;
}

int TextLayout::LineCount(float width)
{
    if (width + Slack >= naturalWidth)
        return m_hardLines;
    if (std::exchange(m_countedWidth, width) != width)
        m_countedLines = int(Break(width).size());
    return m_countedLines;
}

void TextLayout::Fit(Vec2 room, float largest, float smallest, bool wrap, Align align)
{
    const Fitting fitting{room, largest, wrap, align};
    if (std::exchange(m_fitting, fitting) == fitting)
        return;
    m_image.reset();
    for (m_size = largest;; m_size = std::max(smallest, m_size - largest * 0.04f))
    {
        m_lines = Break(wrap ? room.x / m_size : INFINITY);
        box.w = std::ranges::max(m_lines, {}, &Line::width).width * m_size;
        box.h = float(m_lines.size()) * LineHeight * m_size;
        // The leading above the first line and below the last may stand out of the room.
        cutOff = box.w > room.x + 0.5f || box.h - (LineHeight - 1) * m_size > room.y + 0.5f;
        if (!cutOff || m_size <= smallest)
            break;
    }
    box.x = align == Align::Start ? -room.x / 2 : align == Align::End ? room.x / 2 - box.w : -box.w / 2;
    box.y = -box.h / 2;
}

float TextLayout::Indent(const Line& line) const
{
    const float spare = box.w - line.width * m_size;
    return m_fitting.align == Align::Start ? 0 : m_fitting.align == Align::End ? spare : spare / 2;
}

Vec2 TextLayout::Place(size_t index) const
{
    size_t number = 0;
    while (number + 1 < m_lines.size() && index >= m_lines[number].end)
        ++number;
    float x = box.x + Indent(m_lines[number]);
    for (size_t i = m_lines[number].first; i < std::min(index, m_lines[number].end); ++i)
        x += m_characters[i].advance * m_size;
    return {x, box.h / 2 - (float(number) + 0.5f) * LineHeight * m_size};
}

void TextLayout::Rasterise(float scale, const Style& style)
{
    const float size = m_size * scale, outline = style.outline * scale * m_size / m_fitting.largest;
    m_margin = int(std::ceil(outline + size * 0.1f)) + 1;
    m_imageScale = scale;
    m_imageStyle = style;
    // The words, their room and size, and the style give every pixel. A fight shows the same number on many texts
    // at once, so one raster of it serves all of them while any of them shows it.
    struct Made
    {
        std::string source;
        bool literal;
        Fitting fitting;
        float size, scale;
        Style style;
        std::weak_ptr<Image> image;
    };
    static std::vector<Made> made;
    std::erase_if(made, [](const Made& each) { return each.image.expired(); });
    for (const Made& each : made)
        if (each.source == source && each.literal == literal && each.fitting == m_fitting && each.size == m_size &&
            each.scale == scale && each.style == style)
            if ((m_image = each.image.lock()))
                return;
    m_image = std::make_shared<Image>(int(std::min(box.w * scale, 4000.f)) + 1 + 2 * m_margin,
                                      int(std::min(box.h * scale, 8000.f)) + 1 + 2 * m_margin);
    // A ring above 0 stamps the outline.
    const auto stampAll = [&](int ring, float shift) {
        for (size_t number = 0; number < m_lines.size(); ++number)
        {
            float pen = float(m_margin) + Indent(m_lines[number]) * scale + shift;
            const int baseline = m_margin + int(std::round((float(number) * LineHeight + Baseline) * size));
            for (size_t i = m_lines[number].first; i < m_lines[number].end; pen += m_characters[i++].advance * size)
                if (const Character& c = m_characters[i]; c.code > ' ')
                    Stamp(*m_image, GlyphMask(c.code, int(size * 4), ring), pen, baseline,
                          ring ? style.outlineColor : c.color.value_or(style.top),
                          ring ? style.outlineColor : c.color.value_or(style.bottom), size * 0.75f);
        }
    };
    if (const int ring = int(outline * 4); ring > 0)
    {
        // An outline makes letters look thin, so inside one they are struck twice, a little apart.
        const float spread = std::min(size * 0.015f, outline / 4);
        stampAll(ring, 0);
        stampAll(0, -spread);
        stampAll(0, spread);
    }
    else
        stampAll(0, 0);
    m_image->FindSpans();
    made.push_back({source, literal, m_fitting, m_size, scale, style, m_image});
}

void TextLayout::Draw(Painter& painter, const Style& style)
{
    const float scale = std::max(painter.zoom, painter.RasterScale());
    // Fading is left to the paint, so that it rasterises nothing.
    Style solid = style;
    solid.top.a = solid.bottom.a = 1;
    if (!m_image || m_imageScale != scale || m_imageStyle != solid)
        Rasterise(scale, solid);
    const Vec2 size = Vec2{float(m_image->Width()), float(m_image->Height())} / scale;
    const float margin = float(m_margin) / scale;
    painter.DrawImage(m_image, {box.x - margin, box.y + box.h + margin - size.y, size.x, size.y},
                      {{1, 1, 1, style.top.a}});
}
