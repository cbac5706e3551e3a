// A logo shown as on a 4:3 screen with its colours cycling, as the test animation plays it.
#pragma once

#include "core/byte_io.h"
#include "core/palette_cycling.h"

#include <QImage>
#include <QLabel>

class QTimer;

class LogoPreview : public QLabel
{
    Q_OBJECT

public:
    explicit LogoPreview(QWidget* parent = nullptr);

    // Shows `logo` from its stored colours and animates it by its own cycling bytes.
    void setLogo(quv::Bytes logo);
    const quv::Bytes& Logo() const { return m_logo; }
    // The frame on show, at the logo's 320x400 pixels.
    const QImage& Frame() const { return m_frame; }
    QTimer* AnimationTimer;

private:
    void tick();
    void present();

    quv::Bytes m_logo;
    quv::Bytes m_table;
    QImage m_frame;
    quv::TestAnimation m_state;
};
