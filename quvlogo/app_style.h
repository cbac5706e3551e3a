// Look and wording shared by the windows of QuvLogo: fonts, the program's picture, the
// notice line and the addresses behind the About links.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quv {

// The windows' font: a sans-serif near 8 points.
QFont ApplicationFont();
// Bold, 19 pixels: the program's name on the splash and About page.
QFont TitleFont();
QIcon ProgramIcon();
QPixmap ProgramPixmap(const QSize& size);
QString NoticeText();
// The version the build carries, or "2.5.2" for a build that carries none.
QString FileVersionText();

// The support mail and web addresses are build settings; while they are empty the links open
// the manual that comes with the program: its help book, and the README installed with it.
QString SupportUrl();
QString WebUrl();
// The help book's contents, which the program shows itself.
QString ManualUrl();
// The README under share/doc beside the program's bin folder, or where the build installs it.
QString ReadmeUrl();
// The caption of a link: a mail or web address as it is, the manual and the README by name.
QString LinkCaption(const QString& url);

} // namespace quv
