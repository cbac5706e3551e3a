// The spin edit of both programs: the numeric line edit, its pair of up and down buttons and
// the auto-repeating button halves.
#include "widgets/quv_spin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

constexpr int kFocusInset = 3;
constexpr int kArrowInset = 2;
// The text area ends this far before the spin button.
constexpr int kTextGap = 2;
constexpr int kHalfHeightHint = 10;
// Qt's default maximum length of a line edit, which stands for "unlimited".
constexpr int kUnlimitedLength = 32767;

bool canTakeFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible() &&
           widget->focusPolicy() != Qt::NoFocus;
}

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isStepKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
}

// Ctrl combinations are commands that QLineEdit never types; the control characters they stand
// for are accepted anyway.
bool isCommandKey(const QKeyEvent* event)
{
    const auto modifiers = event->modifiers();
    return (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
}

bool isClipboardEdit(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
}

// The standard menu's actions carry no names; their labels come from Qt's own catalogue.
bool isClipboardEditAction(const QAction* action)
{
    const QString label = action->text().section(u'\t', 0, 0);
    return label == QCoreApplication::translate("QLineEdit", "Cu&t") ||
           label == QCoreApplication::translate("QLineEdit", "&Paste");
}

bool isLeftPress(const QEvent* event)
{
    const auto type = event->type();
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// Focus that goes to a popup menu or another window comes back to the same control: the
// control is then neither left nor entered.
bool movesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

// ---- RepeatButton ----

RepeatButton::RepeatButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void RepeatButton::setRepeatEnabled(bool enabled)
{
    m_repeatEnabled = enabled;
    if (!enabled)
        stopRepeat();
}

void RepeatButton::setDrawFocus(bool draw)
{
    if (m_drawFocus == draw)
        return;
    m_drawFocus = draw;
    update();
}

void RepeatButton::setArrowType(Qt::ArrowType type)
{
    m_arrowType = type;
    update();
}

QSize RepeatButton::sizeHint() const
{
    return QSize(SpinButton::kMinWidth, kHalfHeightHint);
}

void RepeatButton::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    if (m_repeatEnabled && event->button() == Qt::LeftButton && isDown())
        startRepeat();
}

void RepeatButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        stopRepeat();
    QAbstractButton::mouseReleaseEvent(event);
}

void RepeatButton::changeEvent(QEvent* event)
{
    // A button disabled while held never sees the release that would stop the timer.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopRepeat();
    QAbstractButton::changeEvent(event);
}

void RepeatButton::hideEvent(QHideEvent* event)
{
    stopRepeat();
    QAbstractButton::hideEvent(event);
}

void RepeatButton::startRepeat()
{
    // Created on the first press: most buttons are never held down.
    if (!m_repeatTimer) {
        m_repeatTimer = new QTimer(this);
        connect(m_repeatTimer, &QTimer::timeout, this, &RepeatButton::repeatClick);
    }
    m_repeatTimer->start(kRepeatDelay);
}

void RepeatButton::stopRepeat()
{
    if (m_repeatTimer)
        m_repeatTimer->stop();
}

void RepeatButton::repeatClick()
{
    m_repeatTimer->setInterval(kRepeatInterval);
    // While the pointer is dragged off the half the button is up, and the ticks click nothing;
    // click() is not used because it would leave the held button up.
    if (isDown())
        emit clicked(isChecked());
}

void RepeatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    // The face of a pressed 3-D button moves one pixel down and right.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    paintFace(painter, option, shift);
    if (m_drawFocus)
        paintFocusRect(painter, shift);
}

void RepeatButton::paintFace(QPainter& painter, const QStyleOption& option, QPoint shift) const
{
    if (m_arrowType == Qt::NoArrow)
        return;
    QStyleOption arrow = option;
    arrow.rect = rect().adjusted(kArrowInset, kArrowInset, -kArrowInset, -kArrowInset);
    arrow.rect.translate(shift);
    const auto primitive = m_arrowType == Qt::UpArrow     ? QStyle::PE_IndicatorArrowUp
                           : m_arrowType == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
                           : m_arrowType == Qt::LeftArrow ? QStyle::PE_IndicatorArrowLeft
                                                          : QStyle::PE_IndicatorArrowRight;
    style()->drawPrimitive(primitive, &arrow, &painter, this);
}

void RepeatButton::paintFocusRect(QPainter& painter, QPoint shift) const
{
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const QRect frame =
        rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset).translated(shift);
    // QPainter outlines a rectangle one pixel beyond its right and bottom edges.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

// ---- SpinButton ----

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_upButton(createHalf(QStringLiteral("UpButton"), Qt::UpArrow)),
      m_downButton(createHalf(QStringLiteral("DownButton"), Qt::DownArrow)),
      m_focusedButton(m_upButton)
{
    setObjectName(QStringLiteral("SpinButton"));
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(kMinWidth);
    connect(m_upButton, &QAbstractButton::clicked, this, &SpinButton::upClicked);
    connect(m_downButton, &QAbstractButton::clicked, this, &SpinButton::downClicked);
    resize(sizeHint());
}

RepeatButton* SpinButton::createHalf(const QString& name, Qt::ArrowType arrow)
{
    auto* half = new RepeatButton(this);
    half->setObjectName(name);
    half->setArrowType(arrow);
    half->setRepeatEnabled(true);
    half->installEventFilter(this);
    return half;
}

void SpinButton::setFocusedButton(RepeatButton* half)
{
    if (half != m_upButton && half != m_downButton)
        return;
    m_focusedButton = half;
    updateFocusRects();
}

QSize SpinButton::sizeHint() const
{
    const QSize up = m_upButton->sizeHint();
    const QSize down = m_downButton->sizeHint();
    return QSize(std::max(up.width(), down.width()), up.height() + down.height());
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_upButton || watched == m_downButton) && isLeftPress(event))
        focusOnPress(static_cast<RepeatButton*>(watched));
    return QWidget::eventFilter(watched, event);
}

void SpinButton::focusOnPress(RepeatButton* half)
{
    // The press is not on the focus control, so it must not read as a click on its text.
    if (canTakeFocus(m_focusControl))
        m_focusControl->setFocus(Qt::OtherFocusReason);
    else if (isTabStop())
        setFocus(Qt::MouseFocusReason);
    if (isTabStop())
        setFocusedButton(half);
}

void SpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        m_upButton->click();
        break;
    case Qt::Key_Down:
        m_downButton->click();
        break;
    case Qt::Key_Space:
        m_focusedButton->click();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SpinButton::focusInEvent(QFocusEvent* event)
{
    updateFocusRects();
    QWidget::focusInEvent(event);
}

void SpinButton::focusOutEvent(QFocusEvent* event)
{
    updateFocusRects();
    QWidget::focusOutEvent(event);
}

void SpinButton::resizeEvent(QResizeEvent* event)
{
    // The up half takes height / 2; the down half starts below it and takes the rest.
    const int upHeight = height() / 2;
    m_upButton->setGeometry(0, 0, width(), upHeight);
    m_downButton->setGeometry(0, upHeight, width(), height() - upHeight);
    QWidget::resizeEvent(event);
}

void SpinButton::updateFocusRects()
{
    m_upButton->setDrawFocus(hasFocus() && m_focusedButton == m_upButton);
    m_downButton->setDrawFocus(hasFocus() && m_focusedButton == m_downButton);
}

// ---- SpinEdit ----

SpinEdit::SpinEdit(QWidget* parent) : QLineEdit(parent), m_spinButton(new SpinButton(this))
{
    m_spinButton->setFocusControl(this);
    // Without its own cursor the spin button would show the edit's text cursor.
    m_spinButton->setCursor(Qt::ArrowCursor);
    m_spinButton->upButton()->installEventFilter(this);
    m_spinButton->downButton()->installEventFilter(this);
    connect(m_spinButton, &SpinButton::upClicked, this, &SpinEdit::stepUp);
    connect(m_spinButton, &SpinButton::downClicked, this, &SpinEdit::stepDown);
    setText(QStringLiteral("0"));
    layoutSpinButton();
    updateMinimumHeight();
}

int SpinEdit::maxLength() const
{
    return QLineEdit::maxLength() == kUnlimitedLength ? 0 : QLineEdit::maxLength();
}

void SpinEdit::setMaxLength(int length)
{
    QLineEdit::setMaxLength(length > 0 ? length : kUnlimitedLength);
}

int SpinEdit::value()
{
    // A blank field is filled in on reading, so that it never stays blank once used.
    if (text().isEmpty())
        setText(QStringLiteral("0"));
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : m_minValue;
}

void SpinEdit::setValue(int value)
{
    setText(QString::number(checkValue(value)));
}

int SpinEdit::checkValue(int value) const
{
    // Equal limits mean the field has no range at all.
    if (m_minValue == m_maxValue)
        return value;
    if (value < m_minValue)
        return m_minValue;
    if (value > m_maxValue)
        return m_maxValue;
    return value;
}

bool SpinEdit::acceptsChar(QChar key) const
{
    const QString decimalPoint = QLocale().decimalPoint();
    const bool numeric = key == u'+' || key == u'-' || (key >= u'0' && key <= u'9') ||
                         (decimalPoint.size() == 1 && key == decimalPoint.front());
    const bool control = key.category() == QChar::Other_Control && key != u'\r';
    if (!m_editorEnabled && (key == u'\b' || key.isPrint()))
        return false;
    return numeric || control;
}

void SpinEdit::stepUp()
{
    stepBy(m_increment);
}

void SpinEdit::stepDown()
{
    stepBy(-qint64(m_increment));
}

void SpinEdit::stepBy(qint64 delta)
{
    if (isReadOnly()) {
        beep();
        return;
    }
    // Summed in 64 bits and saturated, so a step at either end of the int range cannot wrap.
    const qint64 target = std::clamp<qint64>(value() + delta, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max());
    setValue(static_cast<int>(target));
}

void SpinEdit::beep()
{
    QApplication::beep();
}

bool SpinEdit::acceptsText(const QString& text) const
{
    return std::all_of(text.begin(), text.end(), [this](QChar key) { return acceptsChar(key); });
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The left press that gave the edit the focus landed on the spin button, not on the text.
    if (m_pressFocusPending && isLeftPress(event)) {
        m_pressFocusPending = false;
        selectAll();
    }
    return QLineEdit::eventFilter(watched, event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();

    // Refused silently, as the editor never sees the cut or the paste.
    if (isClipboardEdit(event) && !canEditText()) {
        event->accept();
        return;
    }
    // Enter is refused as a character but left unhandled, for the dialog's default button.
    if (!isEnterKey(event) && !isCommandKey(event) && !acceptsText(event->text())) {
        beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (isStepKey(event))
        event->accept();
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (acceptsText(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    beep();
    // The refused characters are dropped; whatever is still being composed stays.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&kept);
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    const bool hadSelection = hasSelectedText();
    const int cursor = cursorPosition();
    QLineEdit::focusInEvent(event);
    if (!movesBetweenControls(event->reason()))
        return;
    if (!m_autoSelect) {
        // QLineEdit selects everything on Tab; without autoSelect the caret stays put.
        if (!hadSelection && hasSelectedText())
            setCursorPosition(cursor);
        return;
    }
    // A left press may be on the text (the caret goes there) or on the spin button (which
    // selects, see eventFilter); which one is only known when the press arrives.
    m_pressFocusPending = event->reason() == Qt::MouseFocusReason &&
                          (QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (!m_pressFocusPending)
        selectAll();
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    m_pressFocusPending = false;
    QLineEdit::focusOutEvent(event);
    if (!movesBetweenControls(event->reason()))
        return;
    // The owner's exit handler runs first and sees the text as typed; the correction follows.
    emit exited();
    const int typed = value();
    if (checkValue(typed) != typed)
        setValue(typed);
}

void SpinEdit::mousePressEvent(QMouseEvent* event)
{
    m_pressFocusPending = false;
    QLineEdit::mousePressEvent(event);
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && !canEditText()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!canEditText()) {
        for (QAction* action : menu->actions()) {
            if (isClipboardEditAction(action))
                action->setEnabled(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void SpinEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // A drop is a paste; Qt delivers no drop once the drag is refused here.
    if (!canEditText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    layoutSpinButton();
}

void SpinEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateMinimumHeight();
        layoutSpinButton();
    }
}

int SpinEdit::frameThickness() const
{
    if (!hasFrame())
        return 0;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
}

void SpinEdit::layoutSpinButton()
{
    // Flush inside the frame at the right edge, over the full height between the frame lines.
    const int frame = frameThickness();
    const int buttonWidth = m_spinButton->sizeHint().width();
    m_spinButton->setGeometry(width() - buttonWidth - frame, frame, buttonWidth,
                              height() - 2 * frame);
    const QMargins margins = textMargins();
    if (margins.right() != buttonWidth + kTextGap)
        setTextMargins(margins.left(), margins.top(), buttonWidth + kTextGap, margins.bottom());
}

void SpinEdit::updateMinimumHeight()
{
    // As tall as the font needs, so a larger font never clips the digits.
    setMinimumHeight(QLineEdit::minimumSizeHint().height());
}
