#include "quvlogo/utility_windows.h"

#include "quvlogo/full_screen.h"
#include "quvlogo/install_dlg.h"
#include "quvlogo/palette_form.h"
#include "quvlogo/progress_dlg.h"
#include "quvlogo/splash_form.h"
#include "quvlogo/startup_tools.h"

UtilityWindows CreateUtilityWindows(TMainForm::Services services,
                                    std::unique_ptr<TSplashForm> splash)
{
    UtilityWindows windows;
    windows.mainForm = std::make_unique<TMainForm>(std::move(services));
    TMainForm* main = windows.mainForm.get();
    windows.tools = new TStartupTools(main);
    windows.fullScreen = new TFullScreen(main);
    windows.palette = new TPalette(main);
    windows.progress = new TProgressDlg(main);
    main->setInstallDlg(new TInstallDlg(main));
    main->setWindows(windows.tools, windows.fullScreen, std::move(splash));
    main->setPaletteForm(windows.palette);
    return windows;
}
