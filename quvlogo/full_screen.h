// The logo stretched over the whole screen, as it fills the display while Windows starts.
#pragma once

#include <QWidget>

class ImageBox;

class FullScreenView : public QWidget
{
    Q_OBJECT

public:
    explicit FullScreenView(QWidget* parent = nullptr);

    // The picture to show: the main window's decoded logo.
    void setSource(const ImageBox* source) { m_source = source; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormPaint();
    void FormMouseDown();

    const ImageBox* m_source = nullptr;
};
