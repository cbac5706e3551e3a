// The two widgets that hold the logo on the Logo page: ImageBox, a picture drawn stretched over
// its area, and DropPanel, a bevelled panel with a centred caption that may take dropped files.
#pragma once

#include <QFrame>
#include <QImage>
#include <QStringList>
#include <QWidget>

class ImageBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Swaps the colour table of an indexed picture and repaints.
    void setColorTable(const QList<QRgb>& table);
    // Draws the picture in the largest rectangle of this aspect (4:3, as a screen shows the
    // logo) centred in the box; an empty aspect stretches it over the whole box.
    void setAspect(const QSize& aspect);
    QRect pictureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    QSize m_aspect;
};

class DropPanel : public QFrame
{
    Q_OBJECT

public:
    DropPanel(const QString& caption, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    // Lets local files be dropped on the panel.
    void setAcceptFiles(bool accept) { setAcceptDrops(accept); }

signals:
    void filesDropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_caption;
};
