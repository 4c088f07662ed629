#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class Art;
class Image;
struct DrawCommand;

// How a picture is laid on.
struct Paint
{
    Color tint;
    // 0 is the picture itself, 1 its white silhouette.
    float flash = 0;
    // Adds light instead of covering.
    bool additive = false;

    bool operator==(const Paint&) const = default;
};

// A rounded rectangle with a top-to-bottom gradient and an inner border.
struct BoxStyle
{
    Color top, bottom, border;
    float radius = 0, borderWidth = 0;
    // The strength of a highlight across the upper part.
    float gloss = 0;
};

// The scale at which one picture that is drawn frame after frame is rasterised, kept by whoever draws it. While the
// drawn scale moves, as in a hit's pulse or a summon's growth, the raster stays as long as it is within reach, and a
// new one leaves room to grow; once the scale has held still, the picture is rasterised at the size it is drawn at.
struct HeldScale
{
    // Pixels to a unit, over the camera's zoom; 0 until the first drawing.
    float raster = 0;
    // The drawn scale, over the camera's zoom, at the last drawing.
    float drawn = 0;
    // The frames in a row in which the drawn scale stayed.
    int still = 0;
    // The drawn scale that the raster scale was last stepped from while it stayed, which steps to the same again; 0
    // once the raster scale was chosen otherwise.
    float stepped = 0;
    // The frame of the last drawing: a frame drawn again, as a window that fades in is, keeps what it chose.
    int64_t frame = -1;
    // The raster that the last drawing was given, of that picture at that size: a figure draws each of its parts frame
    // after frame, mostly at the size of the frame before, and so skips the cache's look-up.
    const Art* art = nullptr;
    int width = 0, height = 0;
    std::weak_ptr<Image> image;
    // The pixels to a unit that the size was worked out from, so that a raster scale that holds finds it again.
    float sized = 0;
    // What that raster's command is laid with, from its pixels to the picture's units, and the part of it that can
    // show; kept once the raster's ink is known.
    bool laid = false;
    Affine unit;
    Rect source, inked;
};

// What a component draws with. Coordinates are its node's own: y up, the origin in the middle of its box.
class Painter
{
public:
    // The picture at its natural size, with its pivot at the origin of `place`.
    void DrawArt(const Art& art, const Affine& place = {}, const Paint& paint = {});
    // The same, rasterised at the scale that `held` keeps for it, in frame number `frame`.
    void DrawArt(const Art& art, const Affine& place, const Paint& paint, HeldScale& held, int64_t frame);
    // The picture stretched over a rectangle; a sliced one keeps its edges.
    void DrawArt(const Art& art, const Rect& rect, const Paint& paint = {});
    // The picture at its natural size, repeated from the rectangle's middle top.
    void DrawTiled(const Art& art, const Rect& rect, const Paint& paint = {});
    void DrawBox(const BoxStyle& style, const Rect& rect, const Paint& paint = {});
    void DrawImage(std::shared_ptr<Image> image, const Rect& rect, const Paint& paint = {});
    // The pixels to a unit at which something drawn here is rasterised. It moves in steps, so that a scale tween
    // reuses what is cached.
    float RasterScale(const Affine& place = {}) const;
    // The pixels to a unit at which a picture drawn with `place` frame after frame is rasterised; the first drawing in
    // a frame updates `held`.
    float RasterScale(const Affine& place, HeldScale& held, int64_t frame) const;
    bool Visible(const Rect& rect) const;

    // From the node's coordinates to pixels.
    Affine transform;
    // In pixels.
    Rect clip;
    float alpha = 1;
    // The camera's pixels to a unit.
    float zoom = 1;
    std::vector<DrawCommand>* commands = nullptr;
    // While what is drawn belongs to a window that opens and has not shown yet: the number of the frame listed, in
    // which a large picture that is not made yet may be left out for a few frames; -1 otherwise. `held` tells that one
    // was.
    int64_t holdFrame = -1;
    // The steady clock's time at that frame, in seconds.
    double holdTime = 0;
    bool held = false;

private:
    struct Rows
    {
        int first, end;
    };
    void DrawArtAt(const Art& art, const Affine& place, const Paint& paint, float scale);
    // For a picture drawn with `toPixels`, which is transform * place.
    float RasterScale(const Affine& place, const Affine& toPixels, HeldScale& held, int64_t frame) const;
    void DrawHeld(const Art& art, const Affine& toPixels, const Paint& paint, float scale, HeldScale& held);
    // The rows of a picture of that size, copied upright over each of the rectangles, that the clip can show.
    Rows RowsShown(const std::vector<Rect>& rects, int width, int height) const;
    // Whether a picture of that size drawn over each of the rectangles is copied as it is, unscaled and upright.
    bool Copied(const std::vector<Rect>& rects, int width, int height) const;
    void Add(std::shared_ptr<Image> image, const Rect& source, const Affine& toPixels, const Rect& rect, Paint paint,
             bool snap);
    // Whether a picture of `source` laid over `rect` is listed at all, with the paint as it is laid; may wait for the
    // image, or hold it back.
    bool Admitted(Image& image, const Rect& source, const Rect& rect, Paint& paint);
    // Lists a command that is resampled, from its image's pixels to the picture's units by `unit`; `inked` is the part
    // of its source that can show.
    void AddPlaced(std::shared_ptr<Image>&& image, const Rect& source, const Paint& paint, const Affine& toPixels,
                   const Affine& unit, const Rect& inked);
    // Lists the command if anything of it lies within the clip.
    void Push(std::shared_ptr<Image>&& image, const Rect& source, const Affine& place, Rect bounds, const Paint& paint,
              bool snapped);
    // The clip on whole pixels, which every command is cut to.
    const Rect& RoundedClip() const;
    void DrawSliced(const std::shared_ptr<Image>& image, Vec2 edgePixels, Vec2 edge, const Rect& rect,
                    const Paint& paint);
};
