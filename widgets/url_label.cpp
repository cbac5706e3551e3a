#include "widgets/url_label.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

UrlLabel::UrlLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString UrlLabel::Target() const
{
    return m_url.trimmed().isEmpty() ? text() : m_url;
}

void UrlLabel::Click()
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

void UrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QLabel::mouseReleaseEvent(event);
}
