#include "engine/draw/Painter.h"

#include "engine/draw/Art.h"
#include "engine/draw/Image.h"
#include "engine/draw/SvgQueue.h"

#include <algorithm>
#include <cmath>

namespace
{
int Pixels(float length)
{
    return int(std::clamp(std::round(length), 1.f, 8192.f));
}

// Pictures of at least this many pixels, which the reader takes a while over, may be held back from a window that
// opens, while they are made, for this many frames after the first that asks for one and this long: frames that come
// quicker than the loop's pace, as a slow frame's catching up does, give the reader no more time.
constexpr int64_t HeldPixels = 1 << 17;
constexpr int64_t HeldFrames = 2;
constexpr double HeldSeconds = 0.1;

// All of the image's picture, whose rows it may hold only some of.
Rect Whole(const Image& image)
{
    return {0, 0, float(image.Width()), float(image.PictureHeight())};
}

// floor(value + 0.5) without the library's floor, which every command's bounds ask for four times or eight: a float of
// 2^23 or more is whole already, and NaN and the infinities stay as they are.
float Round(float value)
{
    const float half = value + 0.5f;
    if (!(std::abs(half) < 8388608.f))
        return half;
    const float whole = float(int(half));
    return whole > half ? whole - 1 : whole;
}

inline Rect Rounded(const Rect& rect)
{
    const float x = Round(rect.x), y = Round(rect.y);
    return {x, y, Round(rect.x + rect.w) - x, Round(rect.y + rect.h) - y};
}

// From the pixels of `source` to `rect`, y up, for a picture that is resampled.
Affine Unit(const Rect& source, const Rect& rect)
{
    const float x = rect.w / source.w, y = rect.h / source.h;
    return {x, 0, 0, -y, rect.x - source.x * x, rect.y + rect.h + source.y * y};
}

bool Upright(const Affine& m)
{
    return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

// How much of the pixel at `p` lies inside a rounded rectangle.
float Coverage(Vec2 p, const Rect& box, float radius)
{
    if (box.Empty())
        return 0;
    radius = std::clamp(radius, 0.f, std::min(box.w, box.h) / 2);
    const float x = std::abs(p.x - box.Centre().x) - box.w / 2 + radius,
                y = std::abs(p.y - box.Centre().y) - box.h / 2 + radius;
    const float distance = x > 0 && y > 0 ? Vec2{x, y}.Length() : std::max(x, y);
    return std::clamp(0.5f + radius - distance, 0.f, 1.f);
}

// The style's lengths are in pixels here.
std::shared_ptr<Image> RasteriseBox(const BoxStyle& style, int width, int height)
{
    auto image = std::make_shared<Image>(width, height);
    const Rect outer = Whole(*image), inner = outer.Grown(-style.borderWidth);
    Rect shine = inner.Grown(-std::min(inner.h * 0.06f, style.radius * 0.2f));
    shine.h *= 0.42f;
    for (int y = 0; y < height; ++y)
    {
        const Color fill = style.top.Mixed(style.bottom, (float(y) + 0.5f) / outer.h);
        for (int x = 0; x < (width + 1) / 2; ++x)
        {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float all = Coverage(p, outer, style.radius),
                        inside = std::min(all, Coverage(p, inner, style.radius - style.borderWidth));
            Color face = style.gloss > 0 ? fill.Mixed({}, style.gloss * Coverage(p, shine, style.radius * 0.7f)) : fill;
            const float rim = style.border.a * (all - inside), opacity = face.a * inside + rim;
            if (opacity > 0)
                face = face.Mixed(style.border, rim / opacity);
            face.a = std::min(opacity, 1.f);
            image->Row(y)[x] = image->Row(y)[width - 1 - x] = Premultiplied(face);
        }
    }
    image->FindSpans();
    return image;
}
}

float Painter::RasterScale(const Affine& place) const
{
    const Affine m = transform * place;
    const float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length()) / zoom;
    float step = 0.25f;
    while (step * 1.25f < scale && step < 8)
        step *= 2;
    return zoom * step;
}

namespace
{
// A held raster moves in steps of an eighth of an octave, so that pictures drawn at nearly the same scale share one.
constexpr float HeldSteps = 8;
// A raster may be drawn this much larger while its scale moves, as much as a stepped one may.
constexpr float MostStretch = 1.25f;
// Or this much smaller.
constexpr float MostShrink = 2.f;
// Frames at one scale after which it is taken to stay.
constexpr int StillDrawings = 8;

// The least step at or above `scale`; a hair under a step stays on it.
float StepAbove(float scale)
{
    return std::exp2(std::ceil(std::log2(std::clamp(scale, 1.f / 64, 8.f)) * HeldSteps - 0.01f) / HeldSteps);
}
}

float Painter::RasterScale(const Affine& place, HeldScale& held, int64_t frame) const
{
    return RasterScale(place, transform * place, held, frame);
}

float Painter::RasterScale(const Affine& place, const Affine& toPixels, HeldScale& held, int64_t frame) const
{
    if (held.raster > 0 && held.frame == frame)
        return zoom * held.raster;
    const Affine& m = toPixels;
    const float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length()) / zoom;
    if (!(scale > 0) || !std::isfinite(scale))
        return RasterScale(place);
    held.frame = frame;
    held.still = std::abs(scale - held.drawn) <= scale * 1e-4f ? held.still + 1 : 0;
    held.drawn = scale;
    if (held.raster == 0 || scale > held.raster * MostStretch || scale * MostShrink < held.raster)
    {
        // A scale on the move is given room to go on growing, so that a growth is not rasterised at every step.
        held.raster = StepAbove(held.raster == 0 ? scale : scale * MostStretch);
        held.stepped = 0;
    }
    else if (held.still >= StillDrawings && scale != held.stepped)
    {
        // Most parts of a figure that stands are drawn at the very same scale frame after frame.
        held.raster = StepAbove(scale);
        held.stepped = scale;
    }
    return zoom * held.raster;
}

bool Painter::Visible(const Rect& rect) const
{
    return alpha > 0 && !transform.Bounds(rect).Intersection(clip).Empty();
}

bool Painter::Admitted(Image& image, const Rect& source, const Rect& rect, Paint& paint)
{
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.f) : 0; };
    paint = {{unit(paint.tint.r), unit(paint.tint.g), unit(paint.tint.b), unit(paint.tint.a * alpha)},
             unit(paint.flash),
             paint.additive};
    if (paint.tint.a < 1.f / 255 || source.Empty() || rect.Empty())
        return false;
    if (image.Pending())
    {
        // A large picture new to a window that has not shown yet is left out for a couple of frames, made behind them
        // meanwhile, and the window stays clear until it is there, rather than hold up the frame that asks for it.
        if (holdFrame >= 0 && int64_t(image.Width()) * image.Height() >= HeldPixels)
        {
            if (image.HeldUntil() < 0)
                image.SetHeldUntil(holdFrame + HeldFrames, holdTime + HeldSeconds);
            if (holdFrame < image.HeldUntil() || holdTime < image.HeldUntilTime())
            {
                held = true;
                return false;
            }
        }
        // One that an earlier frame left to be made behind it may still be on its way.
        SvgQueue::Wait(image);
    }
    return !image.Ink().Empty();
}

void Painter::Add(std::shared_ptr<Image> image, const Rect& source, const Affine& toPixels, const Rect& rect,
                  Paint paint, bool snap)
{
    if (!Admitted(*image, source, rect, paint))
        return;
    if (!snap || !Upright(toPixels))
    {
        const Rect inked = source.Intersection(image->Ink()).Grown(0.5f);
        return AddPlaced(std::move(image), source, paint, toPixels, Unit(source, rect), inked);
    }
    const Rect exact = toPixels.Bounds(rect);
    Rect target = Rounded(exact);
    // A whole picture within a pixel of its own size is copied, not resampled.
    if (source == Whole(*image) && std::abs(exact.w - source.w) < 1 && std::abs(exact.h - source.h) < 1)
        target = {target.x, target.y, source.w, source.h};
    const float x = target.w / source.w, y = target.h / source.h;
    Affine place{x, 0, 0, y, target.x - source.x * x, target.y - source.y * y};
    Rect cut = source, bounds = target;
    // The source was of the whole picture: from here on it counts from the image's first row.
    if (!image->Whole())
    {
        const float top = float(image->Top());
        cut = cut.Intersection({0, top, float(image->Width()), float(image->Height())});
        cut.y -= top;
        place.ty += top * y;
        bounds = bounds.Intersection(place.Bounds(cut));
        if (cut.Empty())
            return;
    }
    Push(std::move(image), cut, place, bounds, paint, true);
}

void Painter::AddPlaced(std::shared_ptr<Image>&& image, const Rect& source, const Paint& paint, const Affine& toPixels,
                        const Affine& unit, const Rect& inked)
{
    const Affine place = toPixels * unit;
    Push(std::move(image), source, place, Rounded(place.Bounds(inked).Grown(0.5f)), paint, false);
}

void Painter::Push(std::shared_ptr<Image>&& image, const Rect& source, const Affine& place, Rect bounds,
                   const Paint& paint, bool snapped)
{
    if (!std::isfinite(bounds.x + bounds.y + bounds.w + bounds.h))
        return;
    bounds = bounds.Intersection(RoundedClip());
    if (!bounds.Empty())
        commands->emplace_back(std::move(image), source, place, bounds, paint, snapped);
}

const Rect& Painter::RoundedClip() const
{
    // Most of what a frame lists is cut to the screen. A clip of NaN is rounded every time, as it equals no other.
    thread_local Rect last{NAN, NAN, NAN, NAN}, rounded;
    if (!(clip == last))
    {
        rounded = Rounded(clip);
        last = clip;
    }
    return rounded;
}

void Painter::DrawImage(std::shared_ptr<Image> image, const Rect& rect, const Paint& paint)
{
    const Rect source = Whole(*image);
    Add(std::move(image), source, transform, rect, paint, true);
}

void Painter::DrawArt(const Art& art, const Affine& place, const Paint& paint)
{
    const Rect& box = art.ViewBox();
    if (!(paint.tint.a > 0) || !Visible(place.Bounds({box.x, -box.y - box.h, box.w, box.h})))
        return;
    DrawArtAt(art, place, paint, RasterScale(place));
}

void Painter::DrawArt(const Art& art, const Affine& place, const Paint& paint, HeldScale& held, int64_t frame)
{
    const Rect& box = art.ViewBox();
    const Affine toPixels = transform * place;
    // The scale is followed even while the picture is out of sight, so that it comes back as it went.
    const float scale = RasterScale(place, toPixels, held, frame);
    if (!(paint.tint.a > 0) || !Visible(place.Bounds({box.x, -box.y - box.h, box.w, box.h})))
        return;
    DrawHeld(art, toPixels, paint, scale, held);
}

void Painter::DrawArtAt(const Art& art, const Affine& place, const Paint& paint, float scale)
{
    const Rect& box = art.ViewBox();
    std::shared_ptr<Image> image = art.Rasterised(Pixels(box.w * scale), Pixels(box.h * scale));
    const Rect source = Whole(*image);
    Add(std::move(image), source, transform * place, {box.x, -box.y - box.h, box.w, box.h}, paint, false);
}

// As DrawArtAt, with what stays from one drawing to the next kept in `held`.
void Painter::DrawHeld(const Art& art, const Affine& toPixels, const Paint& paint, float scale, HeldScale& held)
{
    const Rect& box = art.ViewBox();
    if (held.art != &art || held.sized != scale)
    {
        const int width = Pixels(box.w * scale), height = Pixels(box.h * scale);
        if (held.art != &art || held.width != width || held.height != height)
        {
            held.art = &art;
            held.width = width;
            held.height = height;
            held.image.reset();
        }
        held.sized = scale;
    }
    // A raster that is still alive is still the cache's: it lets go of none that a list holds. A packed one is
    // unpacked by the cache.
    std::shared_ptr<Image> image = held.image.lock();
    if (image && !image->Packed())
        ImageCache::Touch(*image);
    else
    {
        image = art.Rasterised(held.width, held.height);
        held.image = image;
        held.laid = false;
    }
    const Rect rect{box.x, -box.y - box.h, box.w, box.h};
    Paint laid = paint;
    if (!Admitted(*image, held.laid ? held.source : Whole(*image), rect, laid))
        return;
    if (!held.laid)
    {
        const Rect source = Whole(*image);
        held.unit = Unit(source, rect);
        held.source = source;
        held.inked = source.Intersection(image->Ink()).Grown(0.5f);
        // Until its spans are found, a raster's ink is all of it.
        held.laid = image->HasSpans();
    }
    AddPlaced(std::move(image), held.source, laid, toPixels, held.unit, held.inked);
}

void Painter::DrawArt(const Art& art, const Rect& rect, const Paint& paint)
{
    if (!Visible(rect))
        return;
    const float scale = std::max(zoom, RasterScale());
    if (art.Slice() == 0)
    {
        // Small things that only pass through small sizes keep one raster; large ones that stay small need less.
        const float fitting = rect.w * rect.h * scale * scale > 160 * 160 ? RasterScale() : scale;
        return DrawImage(art.Rasterised(Pixels(rect.w * fitting), Pixels(rect.h * fitting)), rect, paint);
    }
    const float edge = std::round(art.Slice() * scale), room = std::min(rect.w, rect.h) / 2;
    DrawSliced(art.Rasterised(Pixels(art.ViewBox().w * scale), Pixels(art.ViewBox().h * scale)), {edge, edge},
               {std::min(edge / scale, room), std::min(edge / scale, room)}, rect, paint);
}

void Painter::DrawSliced(const std::shared_ptr<Image>& image, Vec2 edgePixels, Vec2 edge, const Rect& rect,
                         const Paint& paint)
{
    const Rect whole = Whole(*image);
    const float sx[] = {0, edgePixels.x, whole.w - edgePixels.x, whole.w},
                sy[] = {0, edgePixels.y, whole.h - edgePixels.y, whole.h};
    Rect area = rect;
    Affine toPixels = transform;
    // On whole pixels, so that the pieces meet without a seam and the corners are copied as they are.
    if (Upright(transform))
    {
        const Rect exact = transform.Bounds(rect);
        area = {Round(exact.x), -Round(exact.y) - Round(exact.h), Round(exact.w), Round(exact.h)};
        edge = {std::min(Round(edge.x * transform.a), std::floor(area.w / 2)),
                std::min(Round(edge.y * -transform.d), std::floor(area.h / 2))};
        toPixels = {1, 0, 0, -1, 0, 0};
    }
    const float x[] = {area.x, area.x + edge.x, area.x + area.w - edge.x, area.x + area.w};
    const float y[] = {area.y + area.h, area.y + area.h - edge.y, area.y + edge.y, area.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            // A box's ends are sliced across only: its upper and lower pieces are empty, and lay nothing.
            if (const Rect source{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
                !source.Empty())
                Add(image, source, toPixels, {x[column], y[row + 1], x[column + 1] - x[column], y[row] - y[row + 1]},
                    paint, true);
}

void Painter::DrawTiled(const Art& art, const Rect& rect, const Paint& paint)
{
    if (!Visible(rect))
        return;
    Painter tiles = *this;
    tiles.clip = clip.Intersection(transform.Bounds(rect));
    const Vec2 scale{Vec2{transform.a, transform.b}.Length(), Vec2{transform.c, transform.d}.Length()};
    // Rounded up, so that neighbours overlap by a pixel at most and never leave a gap.
    const Vec2 tile{art.ViewBox().w, art.ViewBox().h};
    const int width = Pixels(std::ceil(tile.x * scale.x - 0.01f)), height = Pixels(std::ceil(tile.y * scale.y - 0.01f));
    const Rect seen = transform.Inverse().Bounds(tiles.clip);
    const Vec2 origin{rect.Centre().x, rect.y + rect.h};
    const float slack = 0.5f / scale.y;
    std::vector<Rect> shown;
    for (float row = std::max(0.f, std::floor((origin.y - seen.y - seen.h) / tile.y));
         origin.y - row * tile.y > seen.y + slack; ++row)
        for (float column = std::floor((seen.x - origin.x) / tile.x); origin.x + column * tile.x < seen.x + seen.w;
             ++column)
            shown.push_back({origin.x + column * tile.x, origin.y - (row + 1) * tile.y, tile.x, tile.y});
    const auto [first, end] = tiles.RowsShown(shown, width, height);
    // Tiles that are all copied as they are need no pixels to sample between, and are held packed.
    const auto image = art.Rasterised(width, height, first, end, tiles.Copied(shown, width, height));
    for (const Rect& each : shown)
        tiles.DrawImage(image, each, paint);
}

bool Painter::Copied(const std::vector<Rect>& rects, int width, int height) const
{
    if (rects.empty() || !Upright(transform))
        return false;
    // As Add places the copy of a whole picture.
    return std::ranges::all_of(rects, [&](const Rect& rect) {
        const Rect exact = transform.Bounds(rect);
        return std::abs(exact.w - float(width)) < 1 && std::abs(exact.h - float(height)) < 1;
    });
}

Painter::Rows Painter::RowsShown(const std::vector<Rect>& rects, int width, int height) const
{
    // A backdrop is as wide as the world and often reaches far below the screen or above it, and a screen's worth of
    // such rows that are never seen is held for every layer. Only upright copies, drawn row for row, are held in part;
    // a margin and steps keep a camera that moves a little from rasterising them again.
    constexpr size_t LeastBytes = 256 << 10;
    constexpr int Margin = 32, Step = 32;
    const Rows all{0, height};
    if (size_t(width) * size_t(height) * 4 < LeastBytes || !Copied(rects, width, height))
        return all;
    const Rect shown = Rounded(clip);
    Rows rows{height, 0};
    for (const Rect& rect : rects)
    {
        const Rect exact = transform.Bounds(rect);
        const int top = int(Round(exact.y));
        rows.first = std::min(rows.first, int(shown.y) - top);
        rows.end = std::max(rows.end, int(shown.y + shown.h) - top);
    }
    rows.first = std::max(0, (rows.first - Margin) / Step * Step);
    rows.end = std::min(height, (rows.end + Margin + Step - 1) / Step * Step);
    // Hardly worth a picture of its own.
    if (rows.first >= rows.end || (rows.end - rows.first) * 8 > height * 7)
        return all;
    return rows;
}

void Painter::DrawBox(const BoxStyle& style, const Rect& rect, const Paint& paint)
{
    if (rect.Empty() || !Visible(rect))
        return;
    const float scale = std::max(zoom, RasterScale());
    BoxStyle pixels = style;
    pixels.radius *= scale;
    pixels.borderWidth *= scale;
    // Only the two ends are rasterised; the one column between them is stretched.
    const int height = Pixels(rect.h * scale), full = Pixels(rect.w * scale);
    const int end = int(std::ceil(std::max(std::min(pixels.radius, float(height) / 2), pixels.borderWidth) +
                                  pixels.borderWidth * (style.gloss > 0))) +
                    2;
    const int width = std::min(full, 2 * end + 1);
    const size_t key = std::hash<std::string_view>()({reinterpret_cast<const char*>(&pixels), sizeof pixels});
    // The maker takes one reference, which a std::function holds without allocating.
    const struct
    {
        const BoxStyle& style;
        int width, height;
    } asked{pixels, width, height};
    const auto image = ImageCache::Get({key, width, height},
                                       [&asked] { return RasteriseBox(asked.style, asked.width, asked.height); });
    if (width == full)
        DrawImage(image, rect, paint);
    else
        DrawSliced(image, {float(end), 0}, {float(end) / scale, 0}, rect, paint);
}
