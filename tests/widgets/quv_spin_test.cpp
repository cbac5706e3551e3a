// Tests of the spin edit: reading and writing Value, steps, the key filter, the correction when
// the field is left, the spin button's clicks, auto-repeat and focus, painting and layout.
// Mouse events go through the window system, as a real press does, so that Qt's own
// click-to-focus and button state take part.
#define QTEST_QPA_MOUSE_HANDLING
#include "widgets/quv_spin.h"

#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <climits>
#include <memory>

namespace {

// A spin edit that counts its beeps instead of sounding them, and shows where its caret is.
class CountingSpinEdit : public SpinEdit
{
public:
    using SpinEdit::cursorRect;
    using SpinEdit::SpinEdit;
    // The number of beep() calls since construction; the steps, typing and input-method tests
    // compare it with an expected count.
    int beeps() const { return m_beeps; }

protected:
    // Counting replaces the sound, so a test can see each refused step or key without hearing it.
    void beep() override { ++m_beeps; }

private:
    int m_beeps = 0;
};

// A window with the spin edit under test and a plain edit that holds the focus at the start.
struct Form
{
    // Fixed geometry keeps the two edits apart in the window, so a press on one widget never lands
    // on the other.
    Form()
    {
        edit->setGeometry(10, 10, 120, 26);
        other->setGeometry(10, 50, 120, 26);
        window.resize(160, 90);
    }

    // Focus events only flow in an active window.
    bool activate()
    {
        window.show();
        // Returns false when the window never becomes active; every caller wraps the call in
        // QVERIFY.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // The focus starts on the other edit, so a later setFocus on the spin edit is a real focus
        // change and runs its focus-in handling.
        other->setFocus(Qt::OtherFocusReason);
        return other->hasFocus();
    }

    QWidget window;
    CountingSpinEdit* edit = new CountingSpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
};

// Holds back a timer's own ticks, so that the test delivers every tick itself.
class TickGate : public QObject
{
public:
    // QTimer gets its ticks as QTimerEvents sent to itself and emits timeout from them, so a
    // filter on the timer object can hold the ticks back.
    explicit TickGate(QTimer* timer) : m_timer(timer) { timer->installEventFilter(this); }

    void tick()
    {
        // A stopped timer gets no tick, so a scripted tick after a release leaves the field as it
        // was.
        if (!m_timer->isActive())
            return;
        // sendEvent is synchronous: the gate opens for exactly this one event and closes again
        // before tick returns.
        m_open = true;
        QTimerEvent event(m_timer->timerId());
        QCoreApplication::sendEvent(m_timer, &event);
        m_open = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Swallows every timer event except the one tick() sends; all other event types pass
        // through.
        return event->type() == QEvent::Timer && !m_open;
    }

private:
    QTimer* m_timer;
    bool m_open = false;
};

void setRange(SpinEdit& edit, int minValue, int maxValue, int increment = 1)
{
    edit.setMinValue(minValue);
    edit.setMaxValue(maxValue);
    edit.setIncrement(increment);
}

// Replaces the whole text as a user would: select it and type over it, or delete it.
void typeOver(QLineEdit& edit, const QString& text)
{
    // After selectAll, Backspace deletes the whole text, and typed keys replace the selection.
    edit.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(&edit, text);
}

QString decimalSeparator()
{
    // The default locale's separator; the rows built from it hold in locales that write a comma.
    return QLocale().decimalPoint();
}

// The bounding box of the pixels in which two renderings of a widget differ.
QRect differingPixels(const QImage& before, const QImage& after)
{
    // The union of 1x1 rectangles where the pixels differ; an empty QRect when the images match.
    // The scan uses the size of `before`.
    QRect box;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class QuvSpinTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void maxLength_data();
    void maxLength();
    void valueRead_data();
    void valueRead();
    void valueWrite_data();
    void valueWrite();
    void steps_data();
    void steps();
    void acceptsChar_data();
    void acceptsChar();
    void typing_data();
    void typing();
    void inputMethod_data();
    void inputMethod();
    void enterReachesDefaultButton();
    void clipboardKeys_data();
    void clipboardKeys();
    void contextMenu_data();
    void contextMenu();
    void drop_data();
    void drop();
    void leaveField_data();
    void leaveField();
    void enterField_data();
    void enterField();
    void leftPressOnTextNeverSelects();
    void spinClicks_data();
    void spinClicks();
    void repeatTimer();
    void repeatNeedsEnabling();
    void spinPressFocus_data();
    void spinPressFocus();
    void spinKeys_data();
    void spinKeys();
    void focusRectFollowsFocus();
    void focusRectPaint_data();
    void focusRectPaint();
    void layout_data();
    void layout();
    void minimumHeightFollowsFont();
    void spinButtonMinimumWidth();
};

// A fresh spin edit: text "0", range 0 to 0, increment 1, editor enabled, auto-select on, no
// length limit. Its spin button is a named child that sends focus to the edit, has the up half
// focused, and has repeat on with no timer yet.
void QuvSpinTest::defaults()
{
    SpinEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QCOMPARE(edit.minValue(), 0);
    QCOMPARE(edit.maxValue(), 0);
    QCOMPARE(edit.increment(), 1);
    QVERIFY(edit.isEditorEnabled());
    QVERIFY(edit.autoSelect());
    QVERIFY(!edit.isReadOnly());
    QCOMPARE(edit.maxLength(), 0);

    SpinButton* spin = edit.spinButton();
    QCOMPARE(spin->objectName(), QStringLiteral("SpinButton"));
    QCOMPARE(spin->parentWidget(), &edit);
    QVERIFY(!spin->isHidden());
    QCOMPARE(spin->focusControl(), &edit);
    QCOMPARE(spin->upButton()->objectName(), QStringLiteral("UpButton"));
    QCOMPARE(spin->downButton()->objectName(), QStringLiteral("DownButton"));
    QCOMPARE(spin->focusedButton(), spin->upButton());
    QVERIFY(spin->upButton()->repeatEnabled());
    QVERIFY(spin->downButton()->repeatEnabled());
    // The repeat timer is made lazily, so none exists before the first click.
    QCOMPARE(spin->upButton()->repeatTimer(), nullptr);
}

void QuvSpinTest::maxLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedMaxLength");
    QTest::addColumn<int>("expectedQtMaxLength");
    QTest::addColumn<QString>("expectedTyped");

    // 32767 is QLineEdit's own default limit, so zero or a negative length restores it and the six
    // digits all fit.
    QTest::newRow("zero is unlimited") << 0 << 0 << 32767 << "123456";
    QTest::newRow("negative is unlimited") << -3 << 0 << 32767 << "123456";
    QTest::newRow("four characters") << 4 << 4 << 4 << "1234";
}

void QuvSpinTest::maxLength()
{
    QFETCH(int, length);
    QFETCH(int, expectedMaxLength);
    QFETCH(int, expectedQtMaxLength);
    QFETCH(QString, expectedTyped);

    SpinEdit edit;
    edit.setMaxLength(length);
    QCOMPARE(edit.maxLength(), expectedMaxLength);
    // Asks QLineEdit itself, past SpinEdit's maxLength, for the limit it actually enforces while
    // typing.
    QCOMPARE(edit.QLineEdit::maxLength(), expectedQtMaxLength);
    typeOver(edit, QStringLiteral("123456"));
    QCOMPARE(edit.text(), expectedTyped);
}

void QuvSpinTest::valueRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedChanges");

    // Reading an empty field writes "0" into it and emits exactly one textChanged, even with a
    // minimum of 5: the value read is 0, not clamped.
    QTest::newRow("empty, 0-256") << "" << 0 << 256 << 0 << "0" << 1;
    QTest::newRow("empty, minimum 5") << "" << 5 << 6000 << 0 << "0" << 1;
    // Text that is not a whole number (a lone sign, a decimal, more than 32 bits) reads as the
    // minimum, and the text stays as typed.
    QTest::newRow("lone minus") << "-" << 5 << 6000 << 5 << "-" << 0;
    QTest::newRow("lone plus") << "+" << 5 << 6000 << 5 << "+" << 0;
    QTest::newRow("decimal number")
        << "1" + decimalSeparator() + "5" << 5 << 6000 << 5 << "1" + decimalSeparator() + "5" << 0;
    // Reading never clamps: an integer outside the range is returned as written. Only leaving the
    // field corrects it.
    QTest::newRow("above the range is not clamped") << "9999" << 5 << 6000 << 9999 << "9999" << 0;
    QTest::newRow("negative") << "-12" << 0 << 0 << -12 << "-12" << 0;
    QTest::newRow("explicit plus") << "+7" << 0 << 256 << 7 << "+7" << 0;
    QTest::newRow("too large for 32 bits")
        << "99999999999" << -3 << 256 << -3 << "99999999999" << 0;
    QTest::newRow("lowest 32-bit") << "-2147483648" << 0 << 0 << INT_MIN << "-2147483648" << 0;
}

void QuvSpinTest::valueRead()
{
    QFETCH(QString, text);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, expectedValue);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedChanges);

    SpinEdit edit;
    setRange(edit, minValue, maxValue);
    edit.setText(text);
    // The spy starts after setText, so it counts only the changes that reading the value makes.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QCOMPARE(edit.value(), expectedValue);
    QCOMPARE(edit.text(), expectedText);
    QCOMPARE(changes.count(), expectedChanges);
    // The "value" property reads through the same path, so it must give the same number.
    QCOMPARE(edit.property("value").toInt(), expectedValue);
}

void QuvSpinTest::valueWrite_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("expectedText");

    // setValue clamps into the range, except when the minimum and maximum are equal (both 0, or 7
    // and 7). In that case any value is written verbatim.
    QTest::newRow("inside") << 5 << 6000 << 300 << "300";
    QTest::newRow("below the minimum") << 5 << 6000 << 1 << "5";
    QTest::newRow("above the maximum") << 5 << 6000 << 6001 << "6000";
    QTest::newRow("on the minimum") << 5 << 6000 << 5 << "5";
    QTest::newRow("no range when both are 0") << 0 << 0 << -50 << "-50";
    QTest::newRow("no range when both are equal") << 7 << 7 << 100 << "100";
    // In -10 to -2, a written 0 is above the maximum and becomes "-2".
    QTest::newRow("negative range") << -10 << -2 << 0 << "-2";
    QTest::newRow("lowest 32-bit") << 0 << 0 << INT_MIN << "-2147483648";
}

void QuvSpinTest::valueWrite()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, written);
    QFETCH(QString, expectedText);

    SpinEdit edit;
    setRange(edit, minValue, maxValue);
    edit.setValue(written);
    QCOMPARE(edit.text(), expectedText);
}

void QuvSpinTest::steps_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("increment");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedBeeps");

    QTest::newRow("stepUp by 5") << 5 << 6000 << 5 << "100" << false << "stepUp"
                                 << "105" << 0;
    QTest::newRow("stepDown by 5") << 5 << 6000 << 5 << "100" << false << "stepDown"
                                   << "95" << 0;
    // A step clamps into the range: 5998 + 5 = 6003 exceeds 6000, so it stops at 6000.
    QTest::newRow("stepUp at the maximum stays") << 5 << 6000 << 5 << "6000" << false << "stepUp"
                                                 << "6000" << 0;
    QTest::newRow("stepUp near the maximum stops there")
        << 5 << 6000 << 5 << "5998" << false << "stepUp"
        << "6000" << 0;
    QTest::newRow("stepDown at the minimum stays") << 5 << 6000 << 5 << "5" << false << "stepDown"
                                                   << "5" << 0;
    QTest::newRow("Up key steps up") << 0 << 256 << 1 << "10" << false << "Up"
                                     << "11" << 0;
    QTest::newRow("Down key steps down") << 0 << 256 << 1 << "10" << false << "Down"
                                         << "9" << 0;
    // The empty field reads as 0, so one step up gives "1".
    QTest::newRow("stepUp from an empty field") << 0 << 256 << 1 << "" << false << "stepUp"
                                                << "1" << 0;
    // The lone minus reads as the minimum 5. Stepping down gives 0, which is below the minimum, so
    // it is raised back to 5.
    QTest::newRow("stepDown from a lone minus starts at the minimum")
        << 5 << 6000 << 5 << "-" << false << "stepDown"
        << "5" << 0;
    // With no range (0 to 0), a step past the 32-bit limit stays at the limit instead of wrapping;
    // -2147483645 - 10 lands on INT_MIN.
    QTest::newRow("stepUp saturates at the 32-bit limit")
        << 0 << 0 << 1 << "2147483647" << false << "stepUp"
        << "2147483647" << 0;
    QTest::newRow("stepDown saturates at the 32-bit limit")
        << 0 << 0 << 10 << "-2147483645" << false << "stepDown"
        << "-2147483648" << 0;
    // A read-only edit refuses the step with one beep and keeps its text, both for the methods and
    // for the arrow keys.
    QTest::newRow("read-only stepUp beeps") << 0 << 256 << 1 << "10" << true << "stepUp"
                                            << "10" << 1;
    QTest::newRow("read-only Down key beeps") << 0 << 256 << 1 << "10" << true << "Down"
                                              << "10" << 1;
}

void QuvSpinTest::steps()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, increment);
    QFETCH(QString, start);
    QFETCH(bool, readOnly);
    QFETCH(QString, action);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedBeeps);

    CountingSpinEdit edit;
    setRange(edit, minValue, maxValue, increment);
    edit.setText(start);
    edit.setReadOnly(readOnly);
    // The action is either a direct method call or an Up or Down key sent to the edit.
    if (action == QLatin1String("stepUp"))
        edit.stepUp();
    else if (action == QLatin1String("stepDown"))
        edit.stepDown();
    else
        QTest::keyClick(&edit, action == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit.text(), expectedText);
    QCOMPARE(edit.beeps(), expectedBeeps);
}

void QuvSpinTest::acceptsChar_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<bool>("expected");

    // With the editor enabled it accepts digits, signs, the locale's separator and the control
    // characters Backspace, Ctrl+C and Escape. It refuses letters, spaces and Enter.
    QTest::newRow("digit") << QChar(u'5') << true << true;
    QTest::newRow("plus") << QChar(u'+') << true << true;
    QTest::newRow("minus") << QChar(u'-') << true << true;
    QTest::newRow("decimal separator") << decimalSeparator().front() << true << true;
    QTest::newRow("letter") << QChar(u'e') << true << false;
    QTest::newRow("space") << QChar(u' ') << true << false;
    QTest::newRow("Enter") << QChar(u'\r') << true << false;
    QTest::newRow("backspace") << QChar(u'\b') << true << true;
    QTest::newRow("Ctrl+C") << QChar(3) << true << true;
    QTest::newRow("escape") << QChar(27) << true << true;
    // With the editor disabled every editing character is refused, Backspace and minus included;
    // the copy control character is still accepted.
    QTest::newRow("editor disabled: digit") << QChar(u'5') << false << false;
    QTest::newRow("editor disabled: minus") << QChar(u'-') << false << false;
    QTest::newRow("editor disabled: backspace") << QChar(u'\b') << false << false;
    QTest::newRow("editor disabled: Ctrl+C") << QChar(3) << false << true;
    QTest::newRow("editor disabled: Enter") << QChar(u'\r') << false << false;
}

void QuvSpinTest::acceptsChar()
{
    QFETCH(QChar, key);
    QFETCH(bool, editorEnabled);
    QFETCH(bool, expected);

    SpinEdit edit;
    edit.setEditorEnabled(editorEnabled);
    QCOMPARE(edit.acceptsChar(key), expected);
}

void QuvSpinTest::typing_data()
{
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedBeeps");

    // setText leaves the caret at the end of "12", so accepted keys append. Each refused key beeps
    // once and leaves the text.
    QTest::newRow("digit") << true << '7' << "127" << 0;
    QTest::newRow("plus") << true << '+' << "12+" << 0;
    QTest::newRow("minus") << true << '-' << "12-" << 0;
    QTest::newRow("decimal separator")
        << true << decimalSeparator().front().toLatin1() << "12" + decimalSeparator() << 0;
    QTest::newRow("letter beeps") << true << 'a' << "12" << 1;
    QTest::newRow("space beeps") << true << ' ' << "12" << 1;
    QTest::newRow("backspace") << true << '\b' << "1" << 0;
    QTest::newRow("editor disabled: digit beeps") << false << '7' << "12" << 1;
    QTest::newRow("editor disabled: backspace beeps") << false << '\b' << "12" << 1;
    QTest::newRow("editor disabled: letter beeps") << false << 'x' << "12" << 1;
    // Escape is not an edit: it passes without a beep even when the editor is disabled.
    QTest::newRow("editor disabled: escape passes") << false << '\x1b' << "12" << 0;
}

void QuvSpinTest::typing()
{
    QFETCH(bool, editorEnabled);
    QFETCH(char, key);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedBeeps);

    CountingSpinEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.setEditorEnabled(editorEnabled);
    QTest::keyClick(&edit, key);
    QCOMPARE(edit.text(), expectedText);
    QCOMPARE(edit.beeps(), expectedBeeps);
}

void QuvSpinTest::inputMethod_data()
{
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedBeeps");

    // A committed string is taken whole or dropped whole. One non-digit character drops the entire
    // commit with a single beep.
    QTest::newRow("digits commit") << true << "73"
                                   << "1273" << 0;
    QTest::newRow("a composed letter is dropped") << true << QStringLiteral("\u00e9") << "12" << 1;
    QTest::newRow("a digit with a letter is dropped") << true << "7x"
                                                      << "12" << 1;
    QTest::newRow("editor disabled: digit dropped") << false << "7"
                                                    << "12" << 1;
}

void QuvSpinTest::inputMethod()
{
    QFETCH(bool, editorEnabled);
    QFETCH(QString, commit);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedBeeps);

    CountingSpinEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.setEditorEnabled(editorEnabled);
    // An input-method event that only commits text, as when a composition finishes.
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(&edit, &event);
    QCOMPARE(edit.text(), expectedText);
    QCOMPARE(edit.beeps(), expectedBeeps);
}

// Return both emits returnPressed and reaches the dialog's default button, with no beep and no
// change to the text.
void QuvSpinTest::enterReachesDefaultButton()
{
    QDialog dialog;
    auto* edit = new CountingSpinEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(0, 40);
    ok->setDefault(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus(Qt::TabFocusReason);

    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(returnPressed.count(), 1);
    QCOMPARE(edit->beeps(), 0);
    QCOMPARE(edit->text(), QStringLiteral("0"));
}

void QuvSpinTest::clipboardKeys_data()
{
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("editorEnabled");
    QTest::addColumn<QString>("expectedText");

    // Clipboard "42" pastes over the selected "12" only with the editor enabled; Cut empties the
    // field only then.
    QTest::newRow("paste") << int(QKeySequence::Paste) << true << "42";
    QTest::newRow("paste with the editor disabled") << int(QKeySequence::Paste) << false << "12";
    QTest::newRow("cut") << int(QKeySequence::Cut) << true << "";
    QTest::newRow("cut with the editor disabled") << int(QKeySequence::Cut) << false << "12";
}

void QuvSpinTest::clipboardKeys()
{
    QFETCH(int, sequence);
    QFETCH(bool, editorEnabled);
    QFETCH(QString, expectedText);

    CountingSpinEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.selectAll();
    edit.setEditorEnabled(editorEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keySequence(&edit, QKeySequence(QKeySequence::StandardKey(sequence)));
    QCOMPARE(edit.text(), expectedText);
    // Neither key beeps, even when the disabled editor refuses it.
    QCOMPARE(edit.beeps(), 0);
}

void QuvSpinTest::contextMenu_data()
{
    QTest::addColumn<bool>("editorEnabled");

    QTest::newRow("editor enabled: Qt's menu") << true;
    QTest::newRow("editor disabled: no cut or paste") << false;
}

// Opens the edit's context menu from the keyboard and compares its actions, by position, with
// QLineEdit's standard menu. Each action whose enabled state differs is identified by what
// triggering Qt's version does, not by its translated text.
void QuvSpinTest::contextMenu()
{
    QFETCH(bool, editorEnabled);

    Form form;
    QVERIFY(form.activate());
    CountingSpinEdit* edit = form.edit;
    edit->setEditorEnabled(editorEnabled);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto reset = [&] {
        edit->setText(QStringLiteral("12"));
        edit->selectAll();
        clipboard->setText(QStringLiteral("42"));
    };
    reset();
    // A keyboard context-menu event at a point inside the edit, sent directly.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &event);
    // The menu is looked up as a child of the edit. It is still open when the event returns, and
    // the test closes it at the end.
    auto* popup = edit->findChild<QMenu*>();
    QVERIFY(popup);
    const QList<QAction*> shown = popup->actions();
    // The standard menu and its actions are owned here and deleted with it.
    std::unique_ptr<QMenu> standard(edit->QLineEdit::createStandardContextMenu());
    const QList<QAction*> plain = standard->actions();
    // Equal counts show the spin edit disables actions rather than removing them.
    QCOMPARE(shown.size(), plain.size());

    // The actions that differ from Qt's menu must be exactly its Cut and its Paste.
    QStringList disabled;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i]->isEnabled() == plain[i]->isEnabled())
            continue;
        QVERIFY(!shown[i]->isEnabled());
        plain[i]->trigger();
        // Paste leaves the clipboard's "42"; Cut empties the field and moves "12" to the
        // clipboard. Any other action is listed by its text, which makes the comparison fail.
        if (edit->text() == QLatin1String("42"))
            disabled << QStringLiteral("paste");
        else if (edit->text().isEmpty() && clipboard->text() == QLatin1String("12"))
            disabled << QStringLiteral("cut");
        else
            disabled << shown[i]->text();
        // Restores the text, selection and clipboard, so each action is judged from the same
        // start.
        reset();
    }
    disabled.sort();
    // With the editor enabled every state matches Qt's menu; with it disabled exactly Cut and
    // Paste are off.
    QCOMPARE(disabled, editorEnabled ? QStringList() : QStringList({"cut", "paste"}));
    popup->close();
}

void QuvSpinTest::drop_data()
{
    QTest::addColumn<bool>("editorEnabled");

    QTest::newRow("editor enabled") << true;
    QTest::newRow("editor disabled") << false;
}

void QuvSpinTest::drop()
{
    QFETCH(bool, editorEnabled);

    CountingSpinEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.setEditorEnabled(editorEnabled);
    QMimeData data;
    data.setText(QStringLiteral("42"));
    // The events go straight to the unshown edit; its centre is a point inside it.
    const QPoint at = edit.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &enter);
    // Only an editable field accepts the drag, and only then does the drop insert "42".
    QCOMPARE(enter.isAccepted(), editorEnabled);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &dropped);
    QCOMPARE(edit.text().contains(QLatin1String("42")), editorEnabled);
}

void QuvSpinTest::leaveField_data()
{
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("readInside");
    QTest::addColumn<int>("valueInside");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("expectedText");

    const int tab = Qt::TabFocusReason;
    // Reading the empty field writes "0" into it, and leaving then raises that to the minimum 5.
    QTest::newRow("empty, read, minimum 5") << 5 << 6000 << "" << true << 0 << tab << "5";
    QTest::newRow("empty, unread, minimum 5") << 5 << 6000 << "" << false << 0 << tab << "5";
    QTest::newRow("empty, 0-256") << 0 << 256 << "" << false << 0 << tab << "0";
    // Text that is not an integer stays as typed when the field is left.
    QTest::newRow("lone minus stays") << 5 << 6000 << "-" << true << 5 << tab << "-";
    QTest::newRow("lone plus stays")
        << 5 << 6000 << "+" << true << 5 << int(Qt::MouseFocusReason) << "+";
    QTest::newRow("decimal number stays") << 0 << 256 << "1" + decimalSeparator() + "5" << true << 0
                                          << tab << "1" + decimalSeparator() + "5";
    // Leaving clamps an integer into the range: 9999 becomes 6000 and 3 becomes 5.
    QTest::newRow("above the maximum") << 5 << 6000 << "9999" << true << 9999 << tab << "6000";
    QTest::newRow("below the minimum")
        << 5 << 6000 << "3" << true << 3 << int(Qt::BacktabFocusReason) << "5";
    QTest::newRow("inside the range") << 5 << 6000 << "60" << true << 60 << tab << "60";
    QTest::newRow("no range") << 0 << 0 << "-40" << true << -40 << tab << "-40";
    // A popup menu or another window taking the focus is not leaving the field: no correction and
    // no exited signal.
    QTest::newRow("a popup menu leaves nothing")
        << 5 << 6000 << "9999" << true << 9999 << int(Qt::PopupFocusReason) << "9999";
    QTest::newRow("another window leaves nothing")
        << 5 << 6000 << "9999" << true << 9999 << int(Qt::ActiveWindowFocusReason) << "9999";
}

void QuvSpinTest::leaveField()
{
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, typed);
    QFETCH(bool, readInside);
    QFETCH(int, valueInside);
    QFETCH(int, reason);
    QFETCH(QString, expectedText);

    Form form;
    QVERIFY(form.activate());
    // The increment plays no part in these rows.
    setRange(*form.edit, minValue, maxValue, 5);
    form.edit->setFocus(Qt::TabFocusReason);
    typeOver(*form.edit, typed);
    QCOMPARE(form.edit->text(), typed);
    if (readInside)
        QCOMPARE(form.edit->value(), valueInside);

    const QString textBeforeLeaving = form.edit->text();
    QStringList textsSeenOnExit;
    // The slot records the text at the moment exited is emitted. Comparing it with the text before
    // leaving shows exited comes before the correction.
    connect(form.edit, &SpinEdit::exited, form.edit, [&] { textsSeenOnExit << form.edit->text(); });
    form.other->setFocus(Qt::FocusReason(reason));
    QVERIFY(form.other->hasFocus());

    const bool leaves = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    QCOMPARE(textsSeenOnExit, leaves ? QStringList{textBeforeLeaving} : QStringList());
    QCOMPARE(form.edit->text(), expectedText);
}

void QuvSpinTest::enterField_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<QString>("expectedSelection");
    QTest::addColumn<int>("expectedCursor");

    // With autoSelect, Tab, program focus and a press on the spin button all select "123" and put
    // the caret at 3. Without it, the caret stays at 1.
    QTest::newRow("Tab selects all") << "tab" << true << "123" << 3;
    QTest::newRow("Tab without autoSelect keeps the caret") << "tab" << false << "" << 1;
    QTest::newRow("program focus selects all") << "other" << true << "123" << 3;
    QTest::newRow("a press on the spin button selects all") << "spin" << true << "123" << 3;
    QTest::newRow("a press on the spin button without autoSelect") << "spin" << false << "" << 1;
}

void QuvSpinTest::enterField()
{
    QFETCH(QString, how);
    QFETCH(bool, autoSelect);
    QFETCH(QString, expectedSelection);
    QFETCH(int, expectedCursor);

    Form form;
    QVERIFY(form.activate());
    form.edit->setText(QStringLiteral("123"));
    form.edit->setCursorPosition(1);
    form.edit->setAutoSelect(autoSelect);
    RepeatButton* up = form.edit->spinButton()->upButton();
    if (how == QLatin1String("tab"))
        form.edit->setFocus(Qt::TabFocusReason);
    else if (how == QLatin1String("other"))
        form.edit->setFocus(Qt::OtherFocusReason);
    else
        QTest::mousePress(up, Qt::LeftButton);
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->selectedText(), expectedSelection);
    QCOMPARE(form.edit->cursorPosition(), expectedCursor);
    // The release comes after the checks, because it is the release that steps; the selection is
    // judged on the unchanged "123".
    if (how == QLatin1String("spin"))
        QTest::mouseRelease(up, Qt::LeftButton);
}

// A left click on the text at x = 3 puts the caret at 0 with no selection, though auto-select is
// on by default.
void QuvSpinTest::leftPressOnTextNeverSelects()
{
    Form form;
    QVERIFY(form.activate());
    form.edit->setText(QStringLiteral("123"));
    QSignalSpy selectionChanges(form.edit, &QLineEdit::selectionChanged);
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(3, form.edit->height() / 2));
    QVERIFY(form.edit->hasFocus());
    QVERIFY(!form.edit->hasSelectedText());
    QCOMPARE(selectionChanges.count(), 0);
    QCOMPARE(form.edit->cursorPosition(), 0);

    // A later press on the spin button does not select: the focus did not come with it.
    QTest::mousePress(form.edit->spinButton()->upButton(), Qt::LeftButton);
    QVERIFY(!form.edit->hasSelectedText());
    QTest::mouseRelease(form.edit->spinButton()->upButton(), Qt::LeftButton);
    QCOMPARE(form.edit->text(), QStringLiteral("124"));
}

void QuvSpinTest::spinClicks_data()
{
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("script");

    // The press itself never steps; each tick and the release step once. For example, "press=0
    // tick=1 tick=2 tick=3 release=4" ends at 104.
    QTest::newRow("a short click steps once, on the release") << "up"
                                                              << "press=0 release=1";
    QTest::newRow("held: a step per tick and one on the release")
        << "up"
        << "press=0 tick=1 tick=2 tick=3 release=4";
    QTest::newRow("held down half") << "down"
                                    << "press=0 tick=1 release=2";
    // Once the pointer leaves, the button is no longer down. Ticks step nothing, and the release
    // over the other edit adds no step.
    QTest::newRow("dragged off: no steps, none on the release")
        << "up"
        << "press=0 tick=1 leave=1 tick=1 release=1";
    // The tick while off steps nothing. Coming back makes the button down again, so the next tick
    // and the release each step.
    QTest::newRow("dragged off and back") << "up"
                                          << "press=0 leave=0 tick=0 back=0 tick=1 release=2";
    // After the release the timer is stopped, so TickGate's tick does nothing and the count stays
    // 1.
    QTest::newRow("the release stops the ticks") << "down"
                                                 << "press=0 release=1 tick=1";
}

// Each step of the script is an action and the number of steps the field shows after it.
void QuvSpinTest::spinClicks()
{
    QFETCH(QString, half);
    QFETCH(QString, script);

    Form form;
    QVERIFY(form.activate());
    setRange(*form.edit, 0, 1000);
    SpinButton* spin = form.edit->spinButton();
    RepeatButton* button = half == QLatin1String("up") ? spin->upButton() : spin->downButton();
    const int direction = button == spin->upButton() ? 1 : -1;
    QSignalSpy upClicks(spin, &SpinButton::upClicked);
    QSignalSpy downClicks(spin, &SpinButton::downClicked);

    // A first click creates the repeat timer, so that the gate can hold back its own ticks.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->repeatTimer());
    TickGate gate(button->repeatTimer());
    form.edit->setValue(100);

    for (const QString& step : script.split(u' ')) {
        const QString action = step.section(u'=', 0, 0);
        const int expectedSteps = step.section(u'=', 1, 1).toInt();
        if (action == QLatin1String("press"))
            QTest::mousePress(button, Qt::LeftButton);
        else if (action == QLatin1String("release"))
            QTest::mouseRelease(button->isDown() ? button : static_cast<QWidget*>(form.other),
                                Qt::LeftButton);
        else if (action == QLatin1String("tick"))
            gate.tick();
        else if (action == QLatin1String("leave"))
            QTest::mouseMove(form.other);
        else if (action == QLatin1String("back"))
            QTest::mouseMove(button);
        // The down half subtracts: "tick=1" on it means the field shows 99.
        QVERIFY2(form.edit->text() == QString::number(100 + direction * expectedSteps),
                 qPrintable(step + QLatin1String(" shows ") + form.edit->text()));
    }
    // The last step's count is the total number of steps in the script.
    const int finalSteps = script.section(u'=', -1).toInt();
    QCOMPARE((direction > 0 ? upClicks : downClicks).count(), 1 + finalSteps);
    QCOMPARE((direction > 0 ? downClicks : upClicks).count(), 0);
}

void QuvSpinTest::repeatTimer()
{
    Form form;
    QVERIFY(form.activate());
    RepeatButton* up = form.edit->spinButton()->upButton();
    QTest::mouseClick(up, Qt::LeftButton);
    QTimer* timer = up->repeatTimer();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    TickGate gate(timer);

    QTest::mousePress(up, Qt::LeftButton);
    QVERIFY(timer->isActive());
    // The first tick comes after the long delay; from then on the timer runs at the short
    // interval.
    QCOMPARE(timer->interval(), RepeatButton::kRepeatDelay);
    QCOMPARE(RepeatButton::kRepeatDelay, 400);
    gate.tick();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), RepeatButton::kRepeatInterval);
    QCOMPARE(RepeatButton::kRepeatInterval, 100);
    gate.tick();
    QCOMPARE(timer->interval(), 100);
    QTest::mouseRelease(up, Qt::LeftButton);
    QVERIFY(!timer->isActive());

    // Every press starts again with the long delay.
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(timer->interval(), 400);
    QVERIFY(timer->isActive());
    // A button disabled while held stops ticking, as it will not see the release.
    up->setEnabled(false);
    // Disabling a held button stops its timer, even though it never saw the release.
    QVERIFY(!timer->isActive());
    QTest::mouseRelease(up, Qt::LeftButton);
    // The same timer object is kept across presses and disabling; it is not made anew.
    QCOMPARE(timer, up->repeatTimer());
}

void QuvSpinTest::repeatNeedsEnabling()
{
    QWidget window;
    auto* button = new RepeatButton(&window);
    button->resize(30, 20);
    window.resize(60, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    // A plain RepeatButton has repeat off: a press makes no timer, and the click comes on the
    // release.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(button->repeatTimer(), nullptr);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);

    button->setRepeatEnabled(true);
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->repeatTimer() && button->repeatTimer()->isActive());
    // Turning repeat off while held stops the running timer, but the release still clicks.
    button->setRepeatEnabled(false);
    QVERIFY(!button->repeatTimer()->isActive());
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
}

void QuvSpinTest::spinPressFocus_data()
{
    QTest::addColumn<bool>("hasControl");
    QTest::addColumn<bool>("controlEnabled");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("expectedFocus");
    QTest::addColumn<QString>("expectedFocusedHalf");

    // After a click on the down half, an enabled focus control takes the focus. A tab-stop spin
    // button also records the pressed half as its focused half.
    QTest::newRow("the focus control takes the focus") << true << true << false << "control"
                                                       << "up";
    QTest::newRow("a tab-stop spin button records the pressed half")
        << true << true << true << "control"
        << "down";
    // With the control disabled or absent, a tab-stop spin button takes the focus itself. Without
    // a tab stop the focus stays, and so does the up half.
    QTest::newRow("disabled control: a tab-stop spin button takes the focus")
        << true << false << true << "spin"
        << "down";
    QTest::newRow("disabled control and no tab stop: the focus stays")
        << true << false << false << "other"
        << "up";
    QTest::newRow("no control: a tab-stop spin button takes the focus")
        << false << false << true << "spin"
        << "down";
}

void QuvSpinTest::spinPressFocus()
{
    QFETCH(bool, hasControl);
    QFETCH(bool, controlEnabled);
    QFETCH(bool, tabStop);
    QFETCH(QString, expectedFocus);
    QFETCH(QString, expectedFocusedHalf);

    QWidget window;
    auto* control = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* spin = new SpinButton(&window);
    control->setGeometry(0, 0, 80, 24);
    other->setGeometry(0, 40, 80, 24);
    spin->setGeometry(90, 0, 15, 24);
    control->setEnabled(controlEnabled);
    if (hasControl)
        spin->setFocusControl(control);
    if (tabStop)
        spin->setFocusPolicy(Qt::StrongFocus);
    window.resize(120, 70);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus(Qt::OtherFocusReason);

    QTest::mouseClick(spin->downButton(), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    // "?" stands for any other widget, so an unexpected focus fails the comparison with a readable
    // name.
    const QString focusName = focus == control ? QStringLiteral("control")
                              : focus == spin  ? QStringLiteral("spin")
                              : focus == other ? QStringLiteral("other")
                                               : QStringLiteral("?");
    QCOMPARE(focusName, expectedFocus);
    QCOMPARE(spin->focusedButton(),
             expectedFocusedHalf == QLatin1String("up") ? spin->upButton() : spin->downButton());
}

void QuvSpinTest::spinKeys_data()
{
    QTest::addColumn<QString>("focusedHalf");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedUp");
    QTest::addColumn<int>("expectedDown");

    // Up and Down click their own half whatever half is focused; Space clicks the focused half;
    // other keys click nothing.
    QTest::newRow("Up clicks the up half") << "down" << int(Qt::Key_Up) << 1 << 0;
    QTest::newRow("Down clicks the down half") << "up" << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Space clicks the focused up half") << "up" << int(Qt::Key_Space) << 1 << 0;
    QTest::newRow("Space clicks the focused down half") << "down" << int(Qt::Key_Space) << 0 << 1;
    QTest::newRow("other keys click nothing") << "up" << int(Qt::Key_Right) << 0 << 0;
}

void QuvSpinTest::spinKeys()
{
    QFETCH(QString, focusedHalf);
    QFETCH(int, key);
    QFETCH(int, expectedUp);
    QFETCH(int, expectedDown);

    // The spin button is never shown; keyClick delivers the keys to it directly.
    SpinButton spin;
    spin.setFocusPolicy(Qt::StrongFocus);
    spin.setFocusedButton(focusedHalf == QLatin1String("up") ? spin.upButton() : spin.downButton());
    QSignalSpy up(&spin, &SpinButton::upClicked);
    QSignalSpy down(&spin, &SpinButton::downClicked);
    QTest::keyClick(&spin, Qt::Key(key));
    QCOMPARE(up.count(), expectedUp);
    QCOMPARE(down.count(), expectedDown);
}

void QuvSpinTest::focusRectFollowsFocus()
{
    QWidget window;
    auto* spin = new SpinButton(&window);
    auto* other = new QLineEdit(&window);
    spin->setFocusPolicy(Qt::StrongFocus);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus(Qt::OtherFocusReason);
    // The focus rectangle is drawn only while the spin button has the focus, and only on its
    // focused half.
    QVERIFY(!spin->upButton()->drawFocus() && !spin->downButton()->drawFocus());

    spin->setFocus(Qt::TabFocusReason);
    QVERIFY(spin->upButton()->drawFocus());
    QVERIFY(!spin->downButton()->drawFocus());
    spin->setFocusedButton(spin->downButton());
    QVERIFY(!spin->upButton()->drawFocus());
    QVERIFY(spin->downButton()->drawFocus());
    // Only its own halves can be the focused one.
    spin->setFocusedButton(nullptr);
    QCOMPARE(spin->focusedButton(), spin->downButton());

    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!spin->upButton()->drawFocus() && !spin->downButton()->drawFocus());
}

void QuvSpinTest::focusRectPaint_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<QRect>("expectedBox");

    // On a 40x24 button the focus rectangle is inset by 3 on each side, giving 34x18. Pressed, it
    // moves 1 pixel right and down.
    QTest::newRow("up: inset by 3") << false << QRect(3, 3, 34, 18);
    QTest::newRow("pressed: shifted by 1") << true << QRect(4, 4, 34, 18);
}

void QuvSpinTest::focusRectPaint()
{
    QFETCH(bool, down);
    QFETCH(QRect, expectedBox);

    RepeatButton button;
    button.resize(40, 24);
    button.setDown(down);
    // grab renders the widget without showing it; the second grab differs only by the focus
    // rectangle.
    const QImage plain = button.grab().toImage();
    button.setDrawFocus(true);
    const QImage focused = button.grab().toImage();
    QCOMPARE(differingPixels(plain, focused), expectedBox);
}

void QuvSpinTest::layout_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QSize>("size");

    QTest::newRow("framed") << true << QSize(120, 30);
    // The odd height checks the split between the halves, where the down half takes the extra
    // pixel.
    QTest::newRow("framed, odd height") << true << QSize(80, 31);
    QTest::newRow("frameless") << false << QSize(100, 24);
}

void QuvSpinTest::layout()
{
    QFETCH(bool, framed);
    QFETCH(QSize, size);

    CountingSpinEdit edit;
    edit.setFrame(framed);
    edit.resize(size);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.size(), size);
    const SpinButton* spin = edit.spinButton();
    const QRect button = spin->geometry();

    // Flush inside the frame: the same gap above, below and to the right.
    const int frame =
        framed ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    // The frame width comes from the style; frameless, it is 0.
    QCOMPARE(button.top(), frame);
    QCOMPARE(size.width() - 1 - button.right(), frame);
    QCOMPARE(size.height() - 1 - button.bottom(), frame);
    QVERIFY(button.width() >= SpinButton::kMinWidth);

    const int height = button.height();
    // Half geometries are relative to the spin button. The up half gets the height halved and
    // rounded down, the down half the rest; a 25-pixel button splits 12 and 13.
    QCOMPARE(spin->upButton()->geometry(), QRect(0, 0, button.width(), height / 2));
    QCOMPARE(spin->downButton()->geometry(),
             QRect(0, height / 2, button.width(), height - height / 2));

    // The right text margin is the button width plus 2, so text stops before the button.
    QCOMPARE(edit.textMargins().right(), button.width() + 2);
    // Forty eights are wider than the field, so the text must scroll to show the caret.
    typeOver(edit, QString(40, u'8'));
    // The line edit scrolls its text when it paints.
    edit.repaint();
    QVERIFY2(edit.cursorRect().right() < button.left(),
             qPrintable(QStringLiteral("caret at %1, button at %2")
                            .arg(edit.cursorRect().right())
                            .arg(button.left())));
}

void QuvSpinTest::minimumHeightFollowsFont()
{
    SpinEdit edit;
    edit.resize(100, 10);
    // Resizing to 10 pixels high is raised to at least the font's line height.
    QVERIFY(edit.height() >= edit.fontMetrics().height());

    QFont large = edit.font();
    large.setPixelSize(40);
    edit.setFont(large);
    // A larger font raises the minimum height with it.
    QVERIFY(edit.minimumHeight() >= QFontMetrics(large).height());
    QVERIFY(edit.height() >= edit.minimumHeight());
}

void QuvSpinTest::spinButtonMinimumWidth()
{
    SpinButton spin;
    spin.resize(5, 20);
    // A width of 5 is raised to kMinWidth, which is 15.
    QCOMPARE(spin.width(), SpinButton::kMinWidth);
    QCOMPARE(SpinButton::kMinWidth, 15);
}

QTEST_MAIN(QuvSpinTest)
#include "quv_spin_test.moc"
