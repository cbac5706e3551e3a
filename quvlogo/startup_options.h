// The animation tools window: how many colours cycle, in which direction and mode, the test
// animation, and the way to the palette editor and the mask.
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class MainWindow;
class SpinEdit;

class StartupOptions : public QWidget
{
    Q_OBJECT

public:
    explicit StartupOptions(MainWindow* mainForm);

    QFrame* HelpPanel;
    QLabel* NumToAnimateLabel;
    SpinEdit* NumToAnimate;
    QCheckBox* Reverse;
    QCheckBox* NoLoop;
    QPushButton* btnAnimate;
    QPushButton* btnPal;
    QFrame* MaskDivider;
    QPushButton* btnMask;
    QPushButton* btnBand;
    QTimer* DockTimer;

    // The No Loop countdown of the test animation, kept with the "No Loop" box.
    int NoLoopCountdown = 0;

    // Handlers.
    void FormShow();
    void FormHide();
    void FormDeactivate();
    void DockTimerTimer();
    void NumToAnimateChange();
    void NumToAnimateExit();
    void ReverseClick();
    void NoLoopClick();
    void btnAnimateClick();
    void btnPalClick();
    void btnMaskClick();
    void btnBandClick();
    void LoadMask(const QString& path);

    // Sets the document's colours to animate and the test button from the spin edit's value.
    void UpdateAnimStart();
    // Shows the document's cycling settings; the "Reverse" box only while no test runs.
    void ShowSettings();
    // Shows a direction of the test animation in the "Reverse" box; no edit of the document.
    void ShowDirection(bool reverse);
    bool TestRunning() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dock();

    MainWindow* m_main;
    // The controls are being set from the document, not edited.
    bool m_showing = false;
};
