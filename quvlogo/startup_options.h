// The animation tools window: how many colours cycle, in which direction and mode, the test
// animation, and the way to the palette editor, the mask and the band.
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class SpinEdit;
class TestAnimation;

namespace quv {
class LogoDocument;
struct WindowServices;
} // namespace quv

class StartupOptions : public QWidget
{
    Q_OBJECT

public:
    // Docked against `dockTarget`'s right side, which it follows.
    StartupOptions(quv::LogoDocument& document, quv::WindowServices& services,
                   TestAnimation& animation, QWidget* dockTarget);

signals:
    // Which of its commands can run now; the main window's Logo menu follows.
    void commandsEnabledChanged(bool testAnimation, bool adjustPalette, bool applyMask, bool band);
    void paletteRequested();
    void maskRequested();
    void bandRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void dock();
    // Shows the document's cycling settings; the "Reverse" box only while no test runs.
    void showSettings();
    void showRunning(bool running);
    void updateCommands();
    void showDirection(bool reverse);
    void onCountEdited();
    void onCountLeft();
    void onReverseToggled(bool checked);
    void onNoLoopToggled(bool checked);

    quv::LogoDocument& m_document;
    TestAnimation& m_animation;
    QFrame* m_panel;
    QLabel* m_countLabel;
    SpinEdit* m_countEdit;
    QCheckBox* m_reverseBox;
    QCheckBox* m_noLoopBox;
    QPushButton* m_animateButton;
    QPushButton* m_paletteButton;
    QFrame* m_maskDivider;
    QPushButton* m_maskButton;
    QPushButton* m_bandButton;
    // The controls are being set from the document or the animation, not edited.
    bool m_showing = false;
};
