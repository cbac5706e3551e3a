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

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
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
    void FilesDropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_caption;
};
