/*
 * Builds the main window and the windows beside it and joins them by signals: the tools window and
 * the main window's own requests reach the same palette and band handlers, and the tools window's
 * command states drive the main window's Logo commands. The tools window and the full-screen view
 * are parented to the main window, and the splash is handed to it. The palette editor and band
 * dialog are made only on request, each after the test animation is stopped.
 */
#include "quvlogo/utility_windows.h"

#include "quvlogo/band_dialog.h"
#include "quvlogo/full_screen.h"
#include "quvlogo/palette_editor.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/startup_options.h"
#include "quvlogo/test_animation.h"

namespace {

void openPaletteEditor(MainWindow& main)
{
    if (!main.hasLogo())
        return;
    // Stopping also returns the shift to 0, so the editor opens on the stored colours rather than
    // a turned frame.
    main.animation().stop();
    quv::WindowServices services = main.windowServices();
    // Window-modal and gone when closed; its services live as long as the main window.
    auto* editor = new PaletteEditor(main.document(), services, main.animation(), &main);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
}

void openBandDialog(MainWindow& main)
{
    if (!main.hasLogo())
        return;
    main.animation().stop();
    const auto animStart = std::uint8_t(main.document().animStart() & 0xFF);
    BandDialog dialog(main.windowServices(), &main);
    // A dialog that yields no bytes leaves the logo as it is; a result replaces the logo, with an
    // empty file name.
    if (std::optional<quv::Bytes> banded = dialog.run(main.document().stream(), animStart))
        main.applyImportedLogo(std::move(*banded), QString());
}

} // namespace

UtilityWindows CreateUtilityWindows(MainWindow::Services services,
                                    std::unique_ptr<SplashScreen> splash)
{
    UtilityWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(std::move(services));
    MainWindow* main = windows.mainWindow.get();
    windows.animation = &main->animation();
    quv::WindowServices shared = main->windowServices();
    windows.tools = new StartupOptions(main->document(), shared, main->animation(), main);
    windows.fullScreen = new FullScreenView(main);
    main->setFullScreenView(windows.fullScreen);
    main->setSplash(std::move(splash));

    StartupOptions* tools = windows.tools;
    // The main window shows or hides the tools window through this signal.
    QObject::connect(main, &MainWindow::toolsWanted, tools, &QWidget::setVisible);
    QObject::connect(tools, &StartupOptions::commandsEnabledChanged, main,
                     &MainWindow::setLogoCommandsEnabled);
    QObject::connect(tools, &StartupOptions::paletteRequested, main,
                     [main] { openPaletteEditor(*main); });
    QObject::connect(main, &MainWindow::paletteRequested, main,
                     [main] { openPaletteEditor(*main); });
    QObject::connect(tools, &StartupOptions::bandRequested, main,
                     [main] { openBandDialog(*main); });
    QObject::connect(main, &MainWindow::bandRequested, main, [main] { openBandDialog(*main); });
    QObject::connect(tools, &StartupOptions::maskRequested, main, &MainWindow::applyMask);
    QObject::connect(main, &MainWindow::fullScreenPictureChanged, windows.fullScreen,
                     &FullScreenView::setPicture);
    return windows;
}
