// The main window's Export Animation command.
#include "quvlogo/export_dialog.h"
#include "quvlogo/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// Adding the action to the window lets its Ctrl+E shortcut work while this window is active.
void MainWindow::createExportAction()
{
    m_exportAnimationAction = new QAction(tr("&Export Animation..."), this);
    m_exportAnimationAction->setObjectName(QStringLiteral("exportAnimationAction"));
    m_exportAnimationAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_exportAnimationAction, &QAction::triggered, this, &MainWindow::exportAnimation);
    addAction(m_exportAnimationAction);
}

// With no logo it only warns; otherwise it suggests a GIF path and runs the export dialog modally
// on the document's file bytes.
void MainWindow::exportAnimation()
{
    if (!hasLogo()) {
        showWarning(tr("Load a logo first; then export its animation."));
        return;
    }
    // Beside the logo's file and named after it; for an unsaved import, named after the picture.
    const QString& logoFile = document().fileName();
    const QString source = !logoFile.isEmpty() ? logoFile : document().importedFrom();
    const QString folder =
        logoFile.isEmpty() ? QDir::homePath() : QFileInfo(logoFile).absolutePath();
    // completeBaseName drops only the last suffix, so "a.b.lgo" yields "a.b".
    const QString name =
        source.isEmpty() ? QStringLiteral("logo") : QFileInfo(source).completeBaseName();
    quv::WindowServices services = windowServices();
    ExportDialog dialog(services, document().fileBytes(),
                        QDir::toNativeSeparators(QDir(folder).filePath(name + ".gif")), this);
    dialog.exec();
}
