// The composition root of QuvLogo's windows: it creates the main window and the windows beside
// it, and links them through their signals; no window knows another.
#pragma once

#include "quvlogo/main_window.h"

#include <memory>

class FullScreenView;
class SplashScreen;
class StartupOptions;
class TestAnimation;

struct UtilityWindows
{
    std::unique_ptr<MainWindow> mainWindow;
    StartupOptions* tools = nullptr;      // owned by the main window
    FullScreenView* fullScreen = nullptr; // owned by the main window
    TestAnimation* animation = nullptr;   // the main window's
};

// Creates the windows after the splash, which the main window frees when its time is up. The
// palette editor and the band dialog are created when they are asked for.
UtilityWindows CreateUtilityWindows(MainWindow::Services services,
                                    std::unique_ptr<SplashScreen> splash);
