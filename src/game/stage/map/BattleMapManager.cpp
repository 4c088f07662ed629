/*
 * Keeps the background under the player, rolls the weather and cycles the camera zoom. While a
 * stage is playing, a timer lets BattleMap compare the followed character's chunk with the last
 * one, and the background moves only when that number changes. ResetMapSize skips the timer. Zoom
 * values are stored on the manager first, then UpdateCamMode passes them to the follow script and
 * the camera.
 */
#include "game/stage/map/BattleMapManager.h"

#include "engine/draw/Camera.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/map/CameraFollowChar.h"

COMPONENT(BattleMap, Component, FIELDS(m_SkySprite, m_MiddleSprite, m_Ground1Sprite, m_Ground2Sprite));
COMPONENT(BattleMapManager, Component, FIELDS(m_BattleMovingCamera, m_BattleCamera, m_BattleMap, m_StageWeatherEffect),
          HANDLERS(ClickCamModeBtn));

namespace
{
struct Zoom
{
    float size, offsetY;
};
// Indexed by CamMode, so the entries must keep that enum's order and number. The first one matches
// the starting values of m_CurCamOrthoSize and m_CurCamOffsetY.
constexpr Zoom Zooms[] = {{1, 130}, {1, 75}, {0.8f, 75}, {0.7f, 75}};

constexpr int WeatherPercent = 20, WeatherKinds = 6;
constexpr float ChunkCheckSeconds = 0.5f;
}

void BattleMap::UpdateMapSize()
{
    const CameraFollowChar& camera = *Main::m_CameraFollowChar;
    const bool climb = Main::m_StageManager->m_StageType == StageType::StepDungeon;
    // At x = -5200 the share is about 2.03, so the chunk is 2; with the player left of zero the
    // background goes to -5120.
    const int chunk = ToInt(std::abs((climb ? camera.m_StepChar : camera.m_NormalChar)->position.x) / ChunkWidth);
    if (chunk == m_iCurSize)
        return;
    m_iCurSize = chunk;
    const int side = Main::m_MyCharManager->GetNode().position.x < 0 ? -1 : 1;
    GetNode().position = {float(side * chunk) * ChunkWidth, 0};
}

void BattleMapManager::ChangeBG(int bmtRow)
{
    const BattleMapTable& map = Tables().m_BMT[bmtRow];
    const auto show = [](Sprite& layer, const std::string& name) {
        layer.SetSprite(name);
        layer.GetNode().Restart();
    };
    show(*m_BattleMap->m_SkySprite, map.m_SkyFileName);
    show(*m_BattleMap->m_MiddleSprite, map.m_MiddleFileName);
    show(*m_BattleMap->m_Ground1Sprite, map.m_Ground1FileName);
    show(*m_BattleMap->m_Ground2Sprite, map.m_Ground2FileName);
}

void BattleMapManager::CreateDayWeather()
{
    // A roll below 20 out of 100 picks a kind from 1 up; otherwise the type is 0, which switches
    // on the effect at index 0 and turns the others off.
    m_StageWeatherType = Random.Range(0, 100) < WeatherPercent ? Random.Range(1, WeatherKinds) : 0;
    for (size_t type = 0; type < m_StageWeatherEffect.size(); ++type)
        m_StageWeatherEffect[type]->SetActive(int(type) == m_StageWeatherType);
}

void BattleMapManager::UpdateMapSize()
{
    m_fMapUpdateTime -= Time::Delta();
    if (m_fMapUpdateTime < 0)
    {
        m_fMapUpdateTime = ChunkCheckSeconds;
        m_BattleMap->UpdateMapSize();
    }
}

void BattleMapManager::SetBattleMap(Node& map)
{
    m_BattleMap = map.Get<BattleMap>();
}

void BattleMapManager::ClickCamModeBtn()
{
    // The remainder wraps the last mode back to the first.
    m_CamMode = CamMode((size_t(m_CamMode) + 1) % std::size(Zooms));
    m_CurCamOrthoSize = Zooms[int(m_CamMode)].size;
    m_CurCamOffsetY = Zooms[int(m_CamMode)].offsetY;
    UpdateCamMode();
}

void BattleMapManager::UpdateCamMode()
{
    Main::m_CameraFollowChar->fOffsetY = m_CurCamOffsetY;
    m_BattleCamera->size = m_CurCamOrthoSize;
}

void BattleMapManager::ShockCamera(float height)
{
    Node& rig = *m_BattleMovingCamera;
    // The tween ends at the given height, so the callback has to put the rig back to its resting y
    // of 0.
    Tween::MoveY(rig, height, 0.25f).Ease(Ease::InElastic).OnComplete([&rig] { rig.position.y = 0; });
}

void BattleMapManager::OnUpdate()
{
    if (Main::m_StageManager->IsPlaying())
        UpdateMapSize();
}
