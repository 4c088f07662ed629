#pragma once

#include "game/shell/Window.h"
#include "game/shell/panels/PanelShowManager.h"

// Takes a picture of the screen, previews it, and saves it in the data folder.
class CaptureWindow : public Window
{
public:
    void CaptureScreen();
    void ClickSaveBtn();
    void ClickShareBtn();

    Ref<Sprite> _uitextureScreenshot;
    bool nowCapturing = false;
    std::shared_ptr<Image> m_screenShot;
    // The last share copy.
    std::string m_filePath;
    // Lights the preview up when a picture is taken.
    Ref<PanelActionManager> m_Flash;

protected:
    virtual const char* FileNamePattern() const { return "tessbrook {0}.png"; }

private:
    Task Capture();
};

// The same under another file name.
class DateCaptureWindow : public CaptureWindow
{
protected:
    const char* FileNamePattern() const override { return "Corvel's {0}.png"; }
};
