#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Component.h"

// A picture by name, fitted into its node's box. A node with no size shows it at its natural size.
class Sprite : public Component
{
public:
    // The empty name shows nothing. An unknown one is logged as an error.
    void SetSprite(std::string_view name);
    // Shows a captured picture in place of the named one.
    void SetImage(std::shared_ptr<Image> image);
    Vec2 NaturalSize();

    std::string sprite;
    Color tint;
    float flash = 0;
    bool additive = false;
    // Instead of fitting: fill the box and lose the shape; fill it and crop; repeat; or put the pivot on the node.
    bool stretch = false, cover = false, tiled = false, pivot = false;
    // The share that shows, from the bottom up.
    float fillAmount = 1;

    Vec2 Measure(float) override { return NaturalSize(); }
    bool LayoutKey(Fingerprint& key) override;
    void Draw(Painter& painter) override;
    bool DrawKey(Fingerprint& key) override;
    void Validate() const override;

private:
    const Art* Resolve();

    std::string m_resolved;
    const Art* m_art = nullptr;
    std::shared_ptr<Image> m_image;
};

// A rounded rectangle that fills its node's box.
class Box : public Component
{
public:
    // `fill2` is the colour at the bottom; while it is fully clear, the fill is flat.
    Color fill{0, 0, 0, 0}, fill2{0, 0, 0, 0}, border{0, 0, 0, 0};
    float radius = 0, borderWidth = 2, gloss = 0;
    // How far a dark copy shows below it.
    float shadow = 0;
    Color tint;

    void Draw(Painter& painter) override;
    bool DrawKey(Fingerprint& key) override;
};
