#include "quvlogo/utility_windows.h"

#include "quvlogo/full_screen.h"
#include "quvlogo/palette_editor.h"
#include "quvlogo/progress_dialog.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/startup_options.h"

UtilityWindows CreateUtilityWindows(MainWindow::Services services,
                                    std::unique_ptr<SplashScreen> splash)
{
    UtilityWindows windows;
    windows.mainForm = std::make_unique<MainWindow>(std::move(services));
    MainWindow* main = windows.mainForm.get();
    windows.tools = new StartupOptions(main);
    windows.fullScreen = new FullScreenView(main);
    windows.palette = new PaletteEditor(main);
    windows.progress = new ProgressDialog(main);
    main->setWindows(windows.tools, windows.fullScreen, std::move(splash));
    main->setPaletteForm(windows.palette);
    return windows;
}
