/*
 * Supplies the shared fonts, the program icon from the library's resources, the About notice and
 * the link targets. The resources are registered on the first ProgramIcon call, which
 * ProgramPixmap also goes through. SupportUrl and WebUrl fall back to ReadmeUrl when their
 * build-time address is empty, and ReadmeUrl gives a file URL for the first README found, or an
 * empty string.
 */
#include "utility/app_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>

// Resources of a static library need registering once.
static void initResources()
{
    Q_INIT_RESOURCE(quvlogo);
}

namespace quv {

QFont ApplicationFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return font;
}

QFont TitleFont()
{
    QFont font = ApplicationFont();
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

QIcon ProgramIcon()
{
    // A function-local static runs initResources once, even with concurrent callers, before the
    // first icon is loaded.
    static const bool registered = (initResources(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/quvlogo.svg"));
}

QPixmap ProgramPixmap(const QSize& size)
{
    return ProgramIcon().pixmap(size);
}

QString NoticeText()
{
    return QCoreApplication::translate("About", "Free software for Windows 9x boot logos");
}

QString ReadmeUrl()
{
    // Installed beside the binaries' share folder; a build tree uses the source's README.
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {appDir + QStringLiteral("/../share/doc/quvlogo/README.md"),
                                     QStringLiteral(QUV_SOURCE_DIR "/README.md")}) {
        if (QFileInfo::exists(candidate))
            return QUrl::fromLocalFile(QDir::cleanPath(candidate)).toString();
    }
    return {};
}

QString SupportUrl()
{
    const QString address = QStringLiteral(QUV_SUPPORT_ADDRESS);
    // An empty address leaves the link to the README; otherwise the address becomes a mailto link.
    return address.isEmpty() ? ReadmeUrl() : QStringLiteral("mailto:") + address;
}

QString WebUrl()
{
    const QString address = QStringLiteral(QUV_WEB_ADDRESS);
    return address.isEmpty() ? ReadmeUrl() : address;
}

} // namespace quv
