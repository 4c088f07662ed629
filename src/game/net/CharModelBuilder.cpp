/*
 * Describes a character's look as nine table rows and builds the matching figure under a node. A
 * look comes from the player's own selections, another player's data or a comma-separated list,
 * and the builder checks it before it replaces anything. The body comes first, since weapons and
 * floating swords hang from its mounts. Pieces take their time setting from the body, and a sword
 * effect takes it from its weapon.
 */
#include "game/net/CharModelBuilder.h"

#include "engine/animation/Effect.h"
#include "engine/animation/Figure.h"
#include "game/net/FriendData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"

Appearance Appearance::Mine()
{
    Appearance mine{SelValue(Sel::Job), SelValue(Sel::WornDress), SelValue(Sel::WornLeftWeapon),
                    SelValue(Sel::WornRightWeapon)};
    // Each preset starts one stride after the one before, and its five swords are consecutive
    // cells.
    int cell = Sel::FloatSwordDeck + Sel::FloatSwordDeckStride * SelValue(Sel::FloatSwordPreset);
    for (int& sword : mine.floatingSwords)
        sword = SelValue(cell++);
    return mine;
}

Appearance Appearance::Of(const FriendData& other)
{
    const auto& worn = other.m_iHeroCostume012;
    return {other.m_iHeroGrade, worn[0], worn[1], worn[2], other.m_iHeroFST};
}

std::optional<Appearance> Appearance::Read(std::string_view list)
{
    const Record values(list, ',');
    // The job, the dress, two weapons and five swords make nine.
    if (values.Size() != 9)
        return std::nullopt;
    size_t next = 0;
    const auto take = [&] { return Parse<int>(values.Text(next++)).value_or(-1); };
    // Braces guarantee that the calls run from left to right, so the values land in the order in
    // which they were written. Unreadable text becomes -1, which isn't the 0 that stands for none
    // and so has to pass the table check.
    Appearance read{take(), take(), take(), take()};
    for (int& sword : read.floatingSwords)
        sword = take();
    return read.IsValid() ? std::optional(read) : std::nullopt;
}

std::string Appearance::Write() const
{
    std::string list = Format("{0},{1},{2},{3}", job, dress, leftWeapon, rightWeapon);
    for (const int sword : floatingSwords)
        list += "," + std::to_string(sword);
    return list;
}

bool Appearance::IsValid() const
{
    const auto isCostume = [](int row) { return row == 0 || Tables().m_COS.Has(row); };
    const auto isSword = [](int row) { return row == 0 || Tables().m_FST.Has(row); };
    // The job has no exemption for 0, because without a dress it supplies the body.
    return Tables().m_JOB.Has(job) && isCostume(dress) && isCostume(leftWeapon) && isCostume(rightWeapon) &&
           std::ranges::all_of(floatingSwords, isSword);
}

const std::string& Appearance::BodyName() const
{
    // A dress replaces the job's whole body. The rows are looked up without a check, so the look
    // must be valid first.
    return dress != 0 ? Tables().m_COS[dress].m_ModelFileName : Tables().m_JOB[job].m_JobModelingFileName;
}

namespace
{
Figure* AddFigure(Node& parent, const std::string& name, bool unscaled)
{
    if (!Figure::Exists(name))
        return nullptr;
    Figure& figure = Figure::Create(parent, name);
    figure.unscaled = unscaled;
    return &figure;
}

void AddSwordEffect(Figure& weapon, const CostumeTable& costume)
{
    const std::string name = Format("SwordEffect{0}", costume.m_iEffectIndex);
    if (!Effect::Exists(name))
        return;
    Effect& effect = Effect::Create(weapon.GetNode(), name);
    effect.unscaled = weapon.unscaled;
    effect.GetNode().rotation = costume.m_RotZ;
}

// What is in front of the body and what is behind it is the rig's to say, by the order of its mounts.
void WearWeapon(Figure& body, const char* mountName, int costumeRow, bool withEffect)
{
    // With row 0 the body keeps the weapon it came with.
    Node* mount = costumeRow != 0 ? body.Mount(mountName) : nullptr;
    if (!mount || mount->Children().empty())
        return;
    Node& hand = *mount->Children().front();
    // Only the figure is switched off, not its node, because the new weapon becomes a child of
    // that node.
    if (Figure* ownWeapon = hand.Get<Figure>())
        ownWeapon->SetEnabled(false);
    const CostumeTable& costume = Tables().m_COS[costumeRow];
    if (Figure* weapon = AddFigure(hand, costume.m_ModelFileName, body.unscaled); weapon && withEffect)
        AddSwordEffect(*weapon, costume);
}

void FloatSwords(Figure& body, const FixedArray<int, 5>& rows)
{
    for (int slot = 0; slot < rows.size(); ++slot)
    {
        // Mounts are numbered against the slots: slot 0 hangs on weapon5 and slot 4 on weapon1.
        Node* anchor = body.Mount(Format("weapon{0}", rows.size() - slot));
        if (!anchor)
            continue;
        // The mount is cleared even when the slot is empty, so the body's own sword doesn't remain
        // there.
        anchor->DestroyChildren();
        if (rows[slot] != 0)
            AddFigure(*anchor, Tables().m_FST[rows[slot]].m_ModelFileName, body.unscaled);
    }
}
}

Figure* CharModelBuilder::Build(Node& root, const Appearance& appearance, const Options& options)
{
    // Both tests come before the root is emptied, so a refused look leaves the old model standing.
    // They also ensure that the body created below isn't null.
    if (!appearance.IsValid() || !Figure::Exists(appearance.BodyName()))
        return nullptr;
    root.DestroyChildren();
    Figure& body = *AddFigure(root, appearance.BodyName(), options.mode == Mode::Interface);
    if (options.mode == Mode::Battle)
        body.onEvent = options.relay;
    WearWeapon(body, "lweapon", appearance.leftWeapon, options.swordEffects);
    WearWeapon(body, "rweapon", appearance.rightWeapon, options.swordEffects);
    if (options.floatingSwords)
        FloatSwords(body, appearance.floatingSwords);
    return &body;
}

Figure* CharModelBuilder::BuildCostume(Node& root, int costumeRow)
{
    // The row must exist in the table. The root is emptied before the figure is looked for, so a
    // null result leaves it without children.
    const CostumeTable& costume = Tables().m_COS[costumeRow];
    root.DestroyChildren();
    Figure* figure = AddFigure(root, costume.m_ModelFileName, true);
    // Type 0 gets no sword effect; the other types do.
    if (figure && costume.m_Type != 0)
        AddSwordEffect(*figure, costume);
    return figure;
}
