// The program's help book: HTML topics built in as resources, opened by context number in a
// help window or as a What's This popup, through the old WinHelp command numbers.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

class QTextBrowser;

namespace quv {

// The WinHelp commands the windows send; the numbers are WinHelp's own.
enum HelpCommand : int
{
    HELP_CONTEXT = 1,
    HELP_QUIT = 2,
    HELP_CONTEXTPOPUP = 8
};

class HelpBook : public QObject
{
    Q_OBJECT

public:
    // The help window stays above the owner, and links clicked in a popup open topics.
    explicit HelpBook(QWidget* owner);
    ~HelpBook() override;

    // HELP_CONTEXT opens the help window at the topic, HELP_CONTEXTPOPUP shows its body at
    // popupPosition (global coordinates), HELP_QUIT closes both whatever the context.
    // False, showing nothing, for a context number without a topic or an unknown command.
    bool help(HelpCommand command, int context, const QPoint& popupPosition = QPoint());

    // "qrc:/help/101.html"; empty when the number has no topic.
    QString topicSource(int context) const;
    QString topicText(int context) const;
    // A topic without its contents navigation, as a popup shows it.
    QString topicBody(int context) const;
    QString contentsSource() const;

    // Opens the help window at a page of the book.
    void showPage(const QUrl& source);

    // Null until HELP_CONTEXT first opens it.
    QWidget* window() const { return m_window.get(); }
    QUrl currentSource() const;
    // Whether the last call showed a popup, and what it showed where.
    bool popupShown() const { return m_popupShown; }
    QString lastPopupText() const { return m_lastPopupText; }
    QPoint lastPopupPosition() const { return m_lastPopupPosition; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showPopup(int context, const QPoint& position);
    void createWindow();

    QWidget* m_owner;
    std::unique_ptr<QWidget> m_window;
    QPointer<QTextBrowser> m_browser;
    bool m_popupShown = false;
    QString m_lastPopupText;
    QPoint m_lastPopupPosition;
};

} // namespace quv
