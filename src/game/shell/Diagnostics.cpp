#include "engine/Engine.h"
#include "platform/Device.h"

// Shows the device's id. No scene that ships has one, since that id is a guest's whole credential.
class DeviceID : public Component
{
public:
    Ref<Label> m_IDLabel;

    void OnStart() override { m_IDLabel->SetLiteral(Device::UniqueId()); }
};

// Shows the frame rate.
class FPSSHOW : public Component
{
public:
    Ref<Label> m_Text;

    void OnUpdate() override
    {
        m_smoothedSeconds = Lerp(m_smoothedSeconds, Time::UnscaledDelta(), 0.2f);
        m_Text->SetText(Format("{0:N0} FPS", 1 / m_smoothedSeconds));
    }

private:
    float m_smoothedSeconds = 1.f / Time::StepsPerSecond;
};

// Removes the objects that stand in a scene only to show its layout.
class SampleRemover : public Component
{
public:
    std::vector<Ref<Node>> m_SampleList;

    void OnStart() override
    {
        for (const auto& sample : m_SampleList)
            if (sample)
                sample->Destroy();
    }
};

COMPONENT(DeviceID, Component, FIELDS(m_IDLabel));
COMPONENT(FPSSHOW, Component, FIELDS(m_Text));
COMPONENT(SampleRemover, Component, FIELDS(m_SampleList));
