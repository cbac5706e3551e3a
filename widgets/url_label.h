// A label that opens a link when clicked: its URL, or its caption when the URL is blank.
#pragma once

#include <QLabel>

class UrlLabel : public QLabel
{
    Q_OBJECT

public:
    explicit UrlLabel(QWidget* parent = nullptr);

    QString url() const { return m_url; }
    void setURL(const QString& url) { m_url = url; }

    // The target a click opens: URL when it is not blank, else the caption.
    QString target() const;
    void click();

signals:
    void clicked();
    void linkOpened(const QString& target);
    // Nothing on this machine opened the target: a missing file, or no program for it.
    void openFailed(const QString& target);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
};
