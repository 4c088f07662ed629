#include "game/growth/summons/SummonWindow.h"
#include "game/shell/Game.h"

// A page that holds one summon banner, for a collection whose summon is not on the summon screen.
class BannerPage : public Window
{
public:
    explicit BannerPage(int bannerRow) : m_bannerRow(bannerRow) {}

    void OpenWindow() override
    {
        m_SummonListSlot->SetData(Tables().m_SMLT[m_bannerRow]);
        Show();
    }

    Ref<SummonListSlot> m_SummonListSlot;

private:
    int m_bannerRow;
};

// The rune summon.
class RuneSummonWindow : public BannerPage
{
public:
    static constexpr int Banner = 4;
    RuneSummonWindow() : BannerPage(Banner) {}
};

// The artifact summon.
class ArtifactSummonWindow : public BannerPage
{
public:
    static constexpr int Banner = 5;
    ArtifactSummonWindow() : BannerPage(Banner) {}
};

COMPONENT(BannerPage, Window, FIELDS(m_SummonListSlot));
COMPONENT(RuneSummonWindow, BannerPage);
COMPONENT(ArtifactSummonWindow, BannerPage);
