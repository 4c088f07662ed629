#pragma once

#include "engine/scene/Component.h"

class Camera;
class Sprite;

// The zoom modes of the battle camera, in the order in which the button cycles them.
enum class CamMode
{
    Normal,
    Normal_Center,
    Normal_Center_Focus,
    Normal_Center_Focus_Zoom
};

// The background. It jumps in whole chunks to stay under the player, so the world has no end.
class BattleMap : public Component
{
public:
    static constexpr float ChunkWidth = 2560;

    Ref<Sprite> m_SkySprite, m_MiddleSprite, m_Ground1Sprite, m_Ground2Sprite;
    int m_iCurSize = 0;

    void UpdateMapSize();
};

// The controller of the background, the weather and the battle camera's zoom.
class BattleMapManager : public Component
{
public:
    Ref<Node> m_BattleMovingCamera;
    Ref<Camera> m_BattleCamera;
    Ref<BattleMap> m_BattleMap;
    std::vector<Ref<Node>> m_StageWeatherEffect;
    int m_StageWeatherType = 0;
    float m_fMapUpdateTime = 2;
    CamMode m_CamMode = CamMode::Normal;
    float m_CurCamOrthoSize = 1, m_CurCamOffsetY = 130;

    void ChangeBG(int bmtRow);
    void CreateDayWeather();
    void ResetMapSize() { m_BattleMap->UpdateMapSize(); }
    void UpdateMapSize();
    void SetBattleMap(Node& map);
    void ClickCamModeBtn();
    void UpdateCamMode();
    void ShockCamera(float height);
    void StopTime() { Time::SetScale(0); }
    // Windows call these as they open and close; the battle goes on under them.
    void BattleTimeStop(float) {}
    void BattleTimeRelease() {}

    void OnUpdate() override;
};
