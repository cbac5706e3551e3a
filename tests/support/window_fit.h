// What a translation or a larger scale can break in a window built with layouts: a control
// narrower or lower than it needs to show its text, two controls over each other, a window
// larger than the screen it must fit.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace quv::test {

inline QString describe(const QWidget* w)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// The faults of the shown `window`'s visible controls, one line each; empty when every text
// fits and the window fits `screen` (in device pixels). Call it after the window is shown and laid
// out.
inline QStringList windowFitFaults(QWidget* window, QSize screen = QSize(1280, 1024))
{
    QStringList faults;
    // The screen's pixels are device pixels: at a scale of 2 a window takes twice its size.
    const QSize outer =
        window->frameGeometry().size().expandedTo(window->size()) * window->devicePixelRatio();
    if (outer.width() > screen.width() || outer.height() > screen.height())
        faults << QStringLiteral("%1 is %2x%3, larger than %4x%5")
                      .arg(describe(window))
                      .arg(outer.width())
                      .arg(outer.height())
                      .arg(screen.width())
                      .arg(screen.height());
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        const bool texted = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                            qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        // A spin box's line edit is part of the spin box, which holds it inside its frame.
        if (!texted || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        // A spin box's own text field is smaller than a field alone; the spin box is checked.
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        // A wrapping label may be narrower than its hint if its height holds the text at its
        // width; a field only needs room for its frame and a few characters.
        const auto* label = qobject_cast<QLabel*>(w);
        QSize need = w->sizeHint();
        if (label && label->wordWrap())
            need = QSize(0, label->heightForWidth(w->width()));
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            need = w->minimumSizeHint();
        if (label && label->hasScaledContents())
            need = QSize();
        if (w->width() < need.width() || w->height() < need.height())
            faults << QStringLiteral("%1 is %2x%3, needs %4x%5")
                          .arg(describe(w))
                          .arg(w->width())
                          .arg(w->height())
                          .arg(need.width())
                          .arg(need.height());
        controls << w;
    }
    // Controls of the same parent must not overlap (a box holds its controls, so only siblings).
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(describe(a), describe(b));
        }
    return faults;
}

} // namespace quv::test
