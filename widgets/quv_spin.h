// The numeric spin edit shared by QuvLogo and QuvLogoSaver: a line edit with a pair of small
// auto-repeating up and down buttons inside its right edge.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

class QPainter;
class QStyleOption;
class QTimer;

// One half of the spin button: a flat button that keeps clicking while it is held down and
// draws the spin button's focus rectangle when its owner asks.
class RepeatButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatInterval = 100;

    explicit RepeatButton(QWidget* parent = nullptr);

    bool repeatEnabled() const { return m_repeatEnabled; }
    void setRepeatEnabled(bool enabled);
    bool drawFocus() const { return m_drawFocus; }
    void setDrawFocus(bool draw);

    // The arrow the style draws on the face.
    void setArrowType(Qt::ArrowType type);

    // Null until the first press with repeat enabled.
    QTimer* repeatTimer() const { return m_repeatTimer; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startRepeat();
    void stopRepeat();
    void repeatClick();
    void paintFace(QPainter& painter, const QStyleOption& option, QPoint shift) const;
    void paintFocusRect(QPainter& painter, QPoint shift) const;

    QTimer* m_repeatTimer = nullptr;
    Qt::ArrowType m_arrowType = Qt::NoArrow;
    bool m_repeatEnabled = false;
    bool m_drawFocus = false;
};

// The pair of up and down buttons; a left press hands the keyboard focus to the focus control.
class SpinButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 15;

    explicit SpinButton(QWidget* parent = nullptr);

    QWidget* focusControl() const { return m_focusControl; }
    void setFocusControl(QWidget* control) { m_focusControl = control; }

    RepeatButton* upButton() const { return m_upButton; }
    RepeatButton* downButton() const { return m_downButton; }
    // The half that Space clicks while the spin button has the keyboard focus.
    RepeatButton* focusedButton() const { return m_focusedButton; }
    void setFocusedButton(RepeatButton* half);

    QSize sizeHint() const override;

signals:
    void upClicked();
    void downClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    RepeatButton* createHalf(const QString& name, Qt::ArrowType arrow);
    void focusOnPress(RepeatButton* half);
    bool isTabStop() const { return focusPolicy() & Qt::TabFocus; }
    void updateFocusRects();

    RepeatButton* m_upButton;
    RepeatButton* m_downButton;
    RepeatButton* m_focusedButton;
    QPointer<QWidget> m_focusControl;
};

// A line edit for a whole number within minValue..maxValue, stepped by its spin button or by
// the Up and Down keys; out-of-range text is corrected when the focus leaves it.
class SpinEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(bool isEditorEnabled READ isEditorEnabled WRITE setEditorEnabled)
    Q_PROPERTY(bool autoSelect READ autoSelect WRITE setAutoSelect)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int value READ value WRITE setValue STORED false)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minValue() const { return m_minValue; }
    void setMinValue(int value) { m_minValue = value; }
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value) { m_maxValue = value; }
    int increment() const { return m_increment; }
    void setIncrement(int value) { m_increment = value; }
    bool isEditorEnabled() const { return m_editorEnabled; }
    void setEditorEnabled(bool enabled) { m_editorEnabled = enabled; }
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool enabled) { m_autoSelect = enabled; }

    // 0 means unlimited; hides QLineEdit's version, for which 0 allows no text at all.
    int maxLength() const;
    void setMaxLength(int length);

    // Reading shows "0" in an empty field; text that is no whole number reads as minValue.
    int value();
    // Clamped to minValue..maxValue unless the two are equal.
    void setValue(int value);

    virtual bool acceptsChar(QChar key) const;
    virtual void stepUp();
    virtual void stepDown();

    SpinButton* spinButton() const { return m_spinButton; }

signals:
    // The focus moved from the edit to another control; emitted before the text is corrected.
    void exited();

protected:
    // QApplication::beep by default; tests count the calls.
    virtual void beep();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int checkValue(int value) const;
    void stepBy(qint64 delta);
    bool acceptsText(const QString& text) const;
    bool canEditText() const { return m_editorEnabled && !isReadOnly(); }
    int frameThickness() const;
    void layoutSpinButton();
    void updateMinimumHeight();

    SpinButton* m_spinButton;
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
    bool m_editorEnabled = true;
    bool m_autoSelect = true;
    bool m_pressFocusPending = false;
};
