#pragma once

#include "engine/scene/Component.h"

struct EffectRecipe;

// A particle effect by name. It plays from its start whenever its node is shown.
class Effect : public Component
{
public:
    // A new child of `parent` that plays the named effect. Throws when there is none of that name.
    static Effect& Create(Node& parent, std::string_view name);
    static bool Exists(std::string_view name);

    // True once the last particle has gone, which never happens to an effect that loops.
    bool Finished() const;

    std::string effect;
    Color tint;
    bool unscaled = false;

    void OnEnable() override;
    void Draw(Painter& painter) override;
    void Validate() const override;

private:
    double Age() const;

    const EffectRecipe* m_recipe = nullptr;
    double m_start = 0, m_unscaledStart = 0;
    int m_seed = 0;
};
