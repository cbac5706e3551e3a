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

// The support mail and web addresses are build settings; while they are empty both links
// open the README installed with the program.
QString SupportUrl();
QString WebUrl();
QString ReadmeUrl();

} // namespace quv
