// A logo shown as on a 4:3 screen with its colours cycling, as the test animation plays it; a
// click on it can pick one of its pixels.
#pragma once

#include "core/byte_io.h"
#include "core/palette_cycling.h"

#include <QFrame>
#include <QImage>

class QTimer;

class LogoPreview : public QFrame
{
    Q_OBJECT

public:
    explicit LogoPreview(QWidget* parent = nullptr);

    // Shows `logo` from its stored colours and animates it by its own cycling bytes.
    void setLogo(quv::Bytes logo);
    const quv::Bytes& logo() const { return m_logo; }
    // The frame on show, at the logo's 320x400 pixels.
    const QImage& frame() const { return m_frame; }
    void stopAnimation();
    bool isAnimating() const;

    // Until a click on the preview (colorPicked) or Esc (pickingEnded alone), the cursor is a
    // cross and a click picks the logo pixel under it.
    void startPicking();
    void cancelPicking();
    bool isPicking() const { return m_picking; }
    // The logo pixel under a point of the preview.
    QPoint logoPixelAt(const QPoint& position) const;

    // Makes the preview smaller, down to half its size, until its window fits the screen.
    void shrinkToFitScreen();
    // A 4:3 screen's proportions, 400x300 unless the window must be smaller.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The colour of the logo pixel clicked while picking.
    void colorPicked(const QColor& color);
    void pickingEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();
    QRect shownRect() const;

    quv::Bytes m_logo;
    quv::Bytes m_table;
    QImage m_frame;
    quv::TestAnimation m_state;
    QTimer* m_animationTimer;
    bool m_picking = false;
};
