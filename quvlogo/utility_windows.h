// The windows of QuvLogo, created once, hidden, in their fixed order, and linked to the main
// window through which they reach the document.
#pragma once

#include "quvlogo/main_form.h"

#include <memory>

class TFullScreen;
class TPalette;
class TProgressDlg;
class TSplashForm;
class TStartupTools;

struct UtilityWindows
{
    std::unique_ptr<TMainForm> mainForm;
    TStartupTools* tools = nullptr;    // owned by the main window
    TFullScreen* fullScreen = nullptr; // owned by the main window
    TPalette* palette = nullptr;       // owned by the main window
    TProgressDlg* progress = nullptr;  // owned by the main window
};

// Creates the windows after the splash, which the main window frees when its time is up.
UtilityWindows CreateUtilityWindows(TMainForm::Services services,
                                    std::unique_ptr<TSplashForm> splash);
