/*
 * Supplies the shared look and wording as free functions: one base font that TitleFont builds on,
 * the program icon loaded from the Qt resource system, and the link addresses for the About page.
 * The support and web links fall back to the help book and the README when their build-time
 * addresses are empty, and LinkCaption turns those fallback URLs back into readable names.
 */
#include "quvlogo/app_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QUrl>
#include <quv_version.h>

// Resources of a static library need registering once.
static void initResources()
{
    Q_INIT_RESOURCE(quvlogo);
}

namespace quv {

QString FileVersionText()
{
    return QString::fromLatin1(kVersion);
}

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
    // The pixel size replaces the 8-point size taken from ApplicationFont.
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

QIcon ProgramIcon()
{
    // A function-local static is initialised only once, so the comma expression registers the
    // resources on the first call, before the resource path below is looked up.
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

QString ManualUrl()
{
    return QStringLiteral("qrc:/help/contents.html");
}

QString ReadmeUrl()
{
    const QString relocated =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/quvlogo/README.md");
    // The README beside the program wins over the build's install folder, so a moved installation
    // still finds its own copy.
    const QString readme =
        QFileInfo::exists(relocated) ? relocated : QStringLiteral(QUV_DOC_DIR "/README.md");
    return QUrl::fromLocalFile(QDir::cleanPath(readme)).toString();
}

QString LinkCaption(const QString& url)
{
    if (url == ManualUrl())
        return QCoreApplication::translate("About", "Quv Logo Utility Help");
    if (url.startsWith(QLatin1String("file:")))
        return QCoreApplication::translate("About", "README: %1").arg(QUrl(url).toLocalFile());
    return url;
}

QString SupportUrl()
{
    const QString address = QStringLiteral(QUV_SUPPORT_ADDRESS);
    return address.isEmpty() ? ManualUrl() : QStringLiteral("mailto:") + address;
}

QString WebUrl()
{
    const QString address = QStringLiteral(QUV_WEB_ADDRESS);
    return address.isEmpty() ? ReadmeUrl() : address;
}

} // namespace quv
