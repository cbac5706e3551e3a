// The windows of QuvLogo, created once, hidden, in their fixed order, and linked to the main
// window through which they reach the document.
#pragma once

#include "quvlogo/main_window.h"

#include <memory>

class FullScreenView;
class PaletteEditor;
class ProgressDialog;
class SplashScreen;
class StartupOptions;

struct UtilityWindows
{
    std::unique_ptr<MainWindow> mainForm;
    StartupOptions* tools = nullptr;    // owned by the main window
    FullScreenView* fullScreen = nullptr; // owned by the main window
    PaletteEditor* palette = nullptr;       // owned by the main window
    ProgressDialog* progress = nullptr;  // owned by the main window
};

// Creates the windows after the splash, which the main window frees when its time is up.
UtilityWindows CreateUtilityWindows(MainWindow::Services services,
                                    std::unique_ptr<SplashScreen> splash);
