/*
 * Draws a picture or a rounded box into its node's box, and sums up what the drawing depends on as
 * keys. A sprite takes its captured image first and otherwise the art of its name, looked up by
 * Resolve when the name has changed. NaturalSize goes through that lookup, so Draw calls it before
 * it touches the art.
 */
#include "engine/widgets/Sprite.h"

#include "engine/core/Fingerprint.h"
#include "engine/draw/Art.h"
#include "engine/draw/Image.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scene.h"

#include <algorithm>

COMPONENT(Sprite, Component, FIELDS(sprite, tint, flash, additive, stretch, cover, tiled, pivot, fillAmount));
COMPONENT(Box, Component, FIELDS(fill, fill2, border, radius, borderWidth, gloss, shadow, tint));

void Sprite::SetSprite(std::string_view name)
{
    if (sprite != name)
        GetNode().Relayout();
    sprite = name;
}

void Sprite::SetImage(std::shared_ptr<Image> image)
{
    if (image != m_image)
        GetNode().Relayout();
    m_image = std::move(image);
}

const Art* Sprite::Resolve()
{
    if (m_resolved != sprite)
    {
        // Noted before the lookup, so an unknown name is tried once and not at every call.
        // `sprite` is a public field, hence the comparison here and not only in SetSprite.
        m_resolved = sprite;
        m_art = nullptr;
        if (!sprite.empty())
            Guarded(this, [&] { m_art = &Art::Named(sprite); });
    }
    return m_art;
}

Vec2 Sprite::NaturalSize()
{
    if (m_image)
        return {float(m_image->Width()), float(m_image->Height())};
    return Resolve() ? Vec2{m_art->ViewBox().w, m_art->ViewBox().h} : Vec2{};
}

bool Sprite::LayoutKey(Fingerprint& key)
{
    if (m_image)
        key << m_image.get() << m_image->Width() << m_image->Height();
    else
        key << Resolve();
    return true;
}

bool Sprite::DrawKey(Fingerprint& key)
{
    LayoutKey(key);
    // A field that alters Draw has to go in here, or a change to it leaves the key as it was.
    key.Pair(flash, fillAmount) << tint << uint8_t(additive | stretch << 1 | cover << 2 | tiled << 3 | pivot << 4);
    return true;
}

void Sprite::Draw(Painter& painter)
{
    const Vec2 natural = NaturalSize(), size = GetNode().size;
    if (natural.x <= 0 || natural.y <= 0)
        return;
    const Paint paint{tint, flash, additive};
    Rect rect = Rect::Centred(size);
    if (cover)
        painter.clip = painter.clip.Intersection(painter.transform.Bounds(rect));
    // Puts the art's own origin on the node's, turning its y over: a view box with y -40 and
    // height 40 stands on the node, from 0 up to 40.
    if (pivot && m_art)
        rect = {m_art->ViewBox().x, -m_art->ViewBox().y - natural.y, natural.x, natural.y};
    else if (!stretch && !tiled && (m_image || m_art->Slice() == 0))
    {
        // A picture of 50 by 50 in a box of 200 by 100 has the scales 4 and 2: fitted it is 100 by
        // 100, and with `cover` 200 by 200, cropped by the clip set above.
        const float x = size.x / natural.x, y = size.y / natural.y;
        rect = Rect::Centred(natural * (cover ? std::max(x, y) : std::min(x, y)));
    }
    // Written so that a NaN comes in here too and shows nothing.
    if (!(fillAmount >= 1))
        painter.clip = painter.clip.Intersection(
            painter.transform.Bounds({rect.x, rect.y, rect.w, fillAmount > 0 ? rect.h * fillAmount : 0}));

    if (m_image)
        painter.DrawImage(m_image, rect, paint);
    else if (tiled)
        painter.DrawTiled(*m_art, rect, paint);
    else
        painter.DrawArt(*m_art, rect, paint);
}

void Sprite::Validate() const
{
    if (!sprite.empty())
        Art::Named(sprite);
}

bool Box::DrawKey(Fingerprint& key)
{
    key << fill << fill2 << border << tint;
    key.Pair(radius, borderWidth).Pair(gloss, shadow) << GetNode().sink;
    return true;
}

void Box::Draw(Painter& painter)
{
    const Rect rect = Rect::Centred(GetNode().size);
    if (shadow > 0)
    {
        const Color dark = Color::Hex(0x0b0818, 0.55f);
        // A copy, so that the narrower clip does not reach the box itself. A fill that is not
        // opaque lets the shadow through, and then the whole of it is drawn.
        Painter below = painter;
        // Only the rim shows, and the rest of a large panel's shadow would cost as much as the panel.
        if (fill.a == 1)
            below.clip = below.clip.Intersection(
                below.transform.Bounds({rect.x - 1, rect.y - shadow - 1, rect.w + 2, shadow + radius + 2}));
        below.DrawBox({dark, dark, {}, radius}, {rect.x, rect.y - shadow * (1 - GetNode().sink), rect.w, rect.h});
    }
    painter.DrawBox({fill, fill2.a > 0 ? fill2 : fill, border, radius, border.a > 0 ? borderWidth : 0, gloss}, rect,
                    {tint});
}
