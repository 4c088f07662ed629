#pragma once

#include "engine/core/Geometry.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>

class Image;

// A picture by name, rasterised on first use at the size it is shown at. docs/scenes.md has the names' grammar.
class Art
{
public:
    // The handle stays valid for the whole run. Throws when there is no such picture.
    static const Art& Named(std::string_view name);
    static bool Exists(std::string_view name);
    // Reads the art folder ahead, from any thread; the first look-up reads it otherwise. Throws as that would.
    static void Prepare();
    // Serves the names "prefix:rest". The source returns an <svg> with a viewBox, which may `<use href="#name">`
    // other pictures, or throws.
    static bool AddSource(std::string prefix, std::function<std::string(std::string_view rest)> source);

    const std::string& Name() const { return m_name; }
    // The SVG's viewBox, y down. Its origin is the picture's pivot.
    const Rect& ViewBox() const { return m_viewBox; }
    // How much of each edge keeps its size when the picture is stretched; 0 for a plain picture.
    float Slice() const { return m_slice; }
    // Its pixels are there after SvgQueue::Finish, which ends every recorded frame. Only the rows [firstRow, endRow)
    // need be held; the image may hold more (Image::Top). A packed one is held as Image::Pack holds it.
    std::shared_ptr<Image> Rasterised(int width, int height, int firstRow = 0, int endRow = INT_MAX,
                                      bool packed = false) const;

private:
    std::string m_name;
    Rect m_viewBox;
    float m_slice = 0;
};
