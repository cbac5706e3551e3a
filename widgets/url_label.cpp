#include "widgets/url_label.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString TUrlLabel::Target() const
{
    return m_url.trimmed().isEmpty() ? text() : m_url;
}

void TUrlLabel::Click()
{
    emit clicked();
    const QString target = Target();
    if (target.trimmed().isEmpty())
        return;
    emit linkOpened(target);
    const QUrl url = QUrl::fromUserInput(target);
    if ((url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) ||
        !QDesktopServices::openUrl(url))
        emit openFailed(target);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QLabel::mouseReleaseEvent(event);
}
