// The main window's Export Animation command.
#include "quvlogo/export_dialog.h"
#include "quvlogo/main_form.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// Creates the Ctrl+E Export Animation command on the window; when it fires, it opens the export
// dialog for the loaded logo, or shows a warning when no logo is loaded.
void TMainForm::createExportAction()
{
    mExportAnimation = new QAction(tr("&Export Animation..."), this);
    mExportAnimation->setObjectName(QStringLiteral("mExportAnimation"));
    mExportAnimation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(mExportAnimation, &QAction::triggered, this, &TMainForm::ExportAnimationClick);
    addAction(mExportAnimation);
}

void TMainForm::ExportAnimationClick()
{
    if (!LogoLoaded()) {
        showWarning(tr("Load a logo first; then export its animation."));
        return;
    }
    const QFileInfo file(LogoFileName);
    // The suggested GIF takes the logo's folder and base name, so "/logos/boot.sys" gives
    // "/logos/boot.gif"; with no file name it is "logo.gif" in the home folder.
    const QString folder = LogoFileName.isEmpty() ? QDir::homePath() : file.absolutePath();
    const QString name = LogoFileName.isEmpty() ? QStringLiteral("logo") : file.completeBaseName();
    ExportDialog dialog(dialogs(), ExportDialog::LogoOf(*this),
                        QDir::toNativeSeparators(QDir(folder).filePath(name + ".gif")), this);
    dialog.exec();
}
