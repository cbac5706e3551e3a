/*
 * A label that acts as a link: a left-button release inside it emits clicked, then, when the
 * target is not blank, emits linkOpened and has the desktop open the stored URL or, without one,
 * the label's text.
 */
#include "utility/url_label.h"

#include <QDesktopServices>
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
    // What the desktop cannot open is not reported.
    QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QLabel::mouseReleaseEvent(event);
}
