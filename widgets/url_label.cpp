/*
 * Opens the label's target on a left-button release inside it, emitting clicked, then linkOpened
 * for a non-blank target, then openFailed if the target fails to open.
 */
#include "widgets/url_label.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

UrlLabel::UrlLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString UrlLabel::target() const
{
    return m_url.trimmed().isEmpty() ? text() : m_url;
}

void UrlLabel::click()
{
    emit clicked();
    const QString link = target();
    if (link.trimmed().isEmpty())
        return;
    emit linkOpened(link);
    const QUrl url = QUrl::fromUserInput(link);
    // A missing local file short-circuits, so openUrl is not tried for it.
    if ((url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) ||
        !QDesktopServices::openUrl(url))
        emit openFailed(link);
}

void UrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QLabel::mouseReleaseEvent(event);
}
