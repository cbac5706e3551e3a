// The logo stretched over the whole screen, as it fills the display while Windows starts.
#pragma once

#include <QImage>
#include <QWidget>

class FullScreenView : public QWidget
{
    Q_OBJECT

public:
    explicit FullScreenView(QWidget* parent = nullptr);

    // The picture to show: the logo with the frame on show; a null image shows black.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click or Esc closes the view.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_picture;
};
