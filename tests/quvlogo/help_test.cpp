// The help book: its topics and their links, the help window and the popups, on the offscreen
// platform.
#include "quvlogo/help_book.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWhatsThis>

using quv::HelpBook;

namespace {

// Help pages are read from the Qt resource system under this prefix; pageUrl builds the matching
// qrc: URL, so a resolved link's path with a ':' in front names the same resource for QFile.
const QString kHelpFolder = QStringLiteral(":/help");

// Decodes the page as UTF-8, or returns an empty string when the resource cannot be opened, so a
// missing page shows up as an empty title or no links rather than an error here.
QString readPage(const QString& name)
{
    QFile file(kHelpFolder + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Parses the HTML into a throwaway QTextDocument and returns what Qt records as its DocumentTitle,
// the text of the <title> element; empty when the page has none.
QString pageTitle(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.metaInformation(QTextDocument::DocumentTitle);
}

// Plain text as QTextDocument lays it out, with blocks separated by newlines; the topic checks
// rely on a heading block ending in "\n".
QString pageText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The link targets of a page, as QTextBrowser reads them.
QStringList linksOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList links;
    // Walks every block and every fragment inside it; a link split over several differently
    // formatted fragments is listed once per fragment, which the callers tolerate since they only
    // test each target.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Named anchors without an href are skipped, so only real link targets are returned.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << format.anchorHref();
        }
    }
    return links;
}

QUrl pageUrl(const QString& name)
{
    // The base that relative links are resolved against: pageUrl("105.html") is
    // qrc:/help/105.html.
    return QUrl(QStringLiteral("qrc:/help/") + name);
}

QStringList helpPages()
{
    // Only files directly in the folder matching *.html, sorted by name so the generated data rows
    // come out in a stable order.
    return QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QPushButton* button(HelpBook& book, const char* name)
{
    // Finds the button by object name inside the help window; window() must already exist, so
    // callers open the window first.
    return book.window()->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void topics_data();
    void topics();
    void unknownContexts_data();
    void unknownContexts();
    void contextOpensWindow_data();
    void contextOpensWindow();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void popupRecordsTextAndPosition_data();
    void popupRecordsTextAndPosition();
    void popupLinksOpenTopics_data();
    void popupLinksOpenTopics();
    void linksResolve_data();
    void linksResolve();
    void contentsLinksEveryPage_data();
    void contentsLinksEveryPage();
};

void HelpTest::initTestCase()
{
    // Constructing a book registers the topics for the tables below.
    QWidget owner;
    HelpBook book(&owner);
    // Later tests resolve links against the contents page, so the run stops here if it is not in
    // the resources.
    QVERIFY(QFile::exists(kHelpFolder + QStringLiteral("/contents.html")));
}

void HelpTest::cleanup()
{
    // Hides any What's This popup left by a test, so the next test's checks on activePopupWidget
    // start from nothing shown.
    QWhatsThis::hideText();
}

void HelpTest::topics_data()
{
    // Each row pairs a context number with the title its page must carry; row names start with the
    // number.
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("title");
    QTest::newRow("101 load") << 101 << "Load";
    QTest::newRow("102 save") << 102 << "Save";
    QTest::newRow("103 save as") << 103 << "Save As";
    QTest::newRow("104 install") << 104 << "Install";
    QTest::newRow("105 picture") << 105 << "The Logo Picture";
    QTest::newRow("106 author") << 106 << "Author";
    QTest::newRow("107 description") << 107 << "Description";
    QTest::newRow("108 support") << 108 << "Support Link";
    QTest::newRow("109 web") << 109 << "Web Link";
    QTest::newRow("130 export") << 130 << "Export Animation";
    QTest::newRow("140 import") << 140 << "Import Picture";
    QTest::newRow("120 grid") << 120 << "The Colour Grid";
    QTest::newRow("121 status") << 121 << "The Status Bar";
    QTest::newRow("122 apply") << 122 << "Apply";
    QTest::newRow("123 cancel") << 123 << "Cancel";
    QTest::newRow("201 colors") << 201 << "Colors to Animate";
    QTest::newRow("202 reverse") << 202 << "Reverse";
    QTest::newRow("203 no loop") << 203 << "No Loop";
    QTest::newRow("204 test") << 204 << "Test Animation";
    QTest::newRow("205 palette") << 205 << "Adjust Palette";
    QTest::newRow("206 mask") << 206 << "Apply Logo Mask";
    QTest::newRow("207 band") << 207 << "Band";
}

void HelpTest::topics()
{
    QFETCH(int, context);
    QFETCH(QString, title);
    QWidget owner;
    HelpBook book(&owner);
    // The source is derived from the number alone: context 205 maps to "qrc:/help/205.html".
    QCOMPARE(book.topicSource(context), QStringLiteral("qrc:/help/%1.html").arg(context));
    const QString html = book.topicText(context);
    QCOMPARE(pageTitle(html), title);
    // A heading and at least two sentences of its own.
    const QString text = pageText(html);
    // The heading is the title followed by a line break; the rest must exceed the title by more
    // than 120 characters and hold at least two sentence ends, each a period followed by a space
    // or a newline, so "Load\nOpens a logo. Picks a file.\n" counts two.
    QVERIFY2(text.contains(title + u'\n'), qPrintable(text));
    QVERIFY2(text.size() - title.size() > 120, qPrintable(text));
    QVERIFY2(text.count(QStringLiteral(". ")) + text.count(QStringLiteral(".\n")) >= 2,
             qPrintable(text));
}

void HelpTest::unknownContexts_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("context");
    // Rows cover 0, gaps between topic numbers (110 lies between 109 and 120, 208 just past 207),
    // a negative number and a command value outside the named ones.
    QTest::newRow("window 0") << int(quv::HELP_CONTEXT) << 0;
    QTest::newRow("window 110") << int(quv::HELP_CONTEXT) << 110;
    QTest::newRow("window 208") << int(quv::HELP_CONTEXT) << 208;
    QTest::newRow("window -101") << int(quv::HELP_CONTEXT) << -101;
    QTest::newRow("popup 0") << int(quv::HELP_CONTEXTPOPUP) << 0;
    QTest::newRow("popup 110") << int(quv::HELP_CONTEXTPOPUP) << 110;
    QTest::newRow("popup 208") << int(quv::HELP_CONTEXTPOPUP) << 208;
    QTest::newRow("unknown command 3") << 3 << 101;
}

void HelpTest::unknownContexts()
{
    QFETCH(int, command);
    QFETCH(int, context);
    QWidget owner;
    HelpBook book(&owner);
    // A refused request returns false and must leave no window, no popup, no recorded popup text
    // and no active popup widget behind.
    QVERIFY(!book.help(quv::HelpCommand(command), context, QPoint(10, 10)));
    QVERIFY(!book.window());
    QVERIFY(!book.popupShown());
    QVERIFY(book.lastPopupText().isEmpty());
    QVERIFY(!QApplication::activePopupWidget());
}

void HelpTest::contextOpensWindow_data()
{
    QTest::addColumn<int>("context");
    QTest::newRow("load") << 101;
    QTest::newRow("colour grid") << 120;
    QTest::newRow("adjust palette") << 205;
}

void HelpTest::contextOpensWindow()
{
    QFETCH(int, context);
    QWidget owner;
    HelpBook book(&owner);
    QVERIFY(book.help(quv::HELP_CONTEXT, context));
    QVERIFY(book.window());
    QVERIFY(book.window()->isVisible());
    QVERIFY(book.window()->isWindow());
    QCOMPARE(book.window()->windowTitle(), QStringLiteral("Quv Logo Utility Help"));
    // The window opens on the topic's own page, compared as URLs.
    QCOMPARE(book.currentSource(), QUrl(book.topicSource(context)));
    QVERIFY(!book.popupShown());

    // Contents then Back exercises the browser history: after Back the topic is current again and
    // Forward becomes available.
    button(book, "btnContents")->click();
    QCOMPARE(book.currentSource(), QUrl(book.contentsSource()));
    QVERIFY(button(book, "btnBack")->isEnabled());
    button(book, "btnBack")->click();
    QCOMPARE(book.currentSource(), QUrl(book.topicSource(context)));
    QVERIFY(button(book, "btnForward")->isEnabled());

    // HELP_QUIT hides the window but the book keeps it, so window() is still non-null on the next
    // line.
    QVERIFY(book.help(quv::HELP_QUIT, 0));
    QVERIFY(!book.window()->isVisible());
}

void HelpTest::keysCloseTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void HelpTest::keysCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget owner;
    HelpBook book(&owner);
    QVERIFY(book.help(quv::HELP_CONTEXT, 101));
    // Waits for the window to be active before sending keys, so the keystroke is delivered inside
    // an active window.
    QVERIFY(QTest::qWaitForWindowActive(book.window()));
    // The key goes to the text browser found by its object name "HelpText", so the close keys must
    // work while the browser holds the focus.
    QTest::keyClick(book.window()->findChild<QTextBrowser*>(QStringLiteral("HelpText")),
                    Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!book.window()->isVisible());
}

void HelpTest::popupRecordsTextAndPosition_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QPoint>("position");
    // One position is the origin, checking that a corner point is recorded unchanged.
    QTest::newRow("save") << 102 << QPoint(40, 60);
    QTest::newRow("status bar") << 121 << QPoint(300, 5);
    QTest::newRow("no loop") << 203 << QPoint(0, 0);
}

void HelpTest::popupRecordsTextAndPosition()
{
    QFETCH(int, context);
    QFETCH(QPoint, position);
    QWidget owner;
    HelpBook book(&owner);
    QVERIFY(book.help(quv::HELP_CONTEXTPOPUP, context, position));
    QVERIFY(book.popupShown());
    QCOMPARE(book.lastPopupPosition(), position);
    // The popup holds the topic's body, whose plain text starts with the page title; it must not
    // link back to contents.html and must not open the help window.
    QCOMPARE(book.lastPopupText(), book.topicBody(context));
    const QString text = pageText(book.lastPopupText());
    QVERIFY2(text.startsWith(pageTitle(book.topicText(context))), qPrintable(text));
    QVERIFY(!book.lastPopupText().contains(QStringLiteral("contents.html")));
    QVERIFY(!book.window());
    // The popup stays the active popup widget until HELP_QUIT closes it.
    QVERIFY(QApplication::activePopupWidget());

    QVERIFY(book.help(quv::HELP_QUIT, 0));
    QVERIFY(!book.popupShown());
    QVERIFY(!QApplication::activePopupWidget());
}

void HelpTest::popupLinksOpenTopics_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("opens");
    // A relative topic href opens the matching page; an href to a page that does not exist, or to
    // a web address, opens nothing.
    QTest::newRow("topic") << "201.html"
                           << "qrc:/help/201.html";
    QTest::newRow("mask") << "206.html"
                          << "qrc:/help/206.html";
    QTest::newRow("missing page") << "999.html"
                                  << "";
    QTest::newRow("web") << "https://example.org/201.html"
                         << "";
}

void HelpTest::popupLinksOpenTopics()
{
    QFETCH(QString, href);
    QFETCH(QString, opens);
    QWidget owner;
    HelpBook book(&owner);
    // Sends the event Qt delivers when a link in a What's This popup is clicked, straight to the
    // owner widget; the book is expected to react to it there.
    QWhatsThisClickedEvent click(href);
    QCoreApplication::sendEvent(&owner, &click);
    if (opens.isEmpty()) {
        QVERIFY(!book.window());
    } else {
        QVERIFY(book.window() && book.window()->isVisible());
        QCOMPARE(book.currentSource(), QUrl(opens));
    }
}

void HelpTest::linksResolve_data()
{
    QTest::addColumn<QString>("page");
    // One row per page found in the resources, so a new page is checked without editing this
    // table.
    for (const QString& page : helpPages())
        QTest::newRow(qPrintable(page)) << page;
}

void HelpTest::linksResolve()
{
    QFETCH(QString, page);
    const QString html = readPage(page);
    // Pages must not pull in scripts, images, stylesheets or embedded objects; the word boundary
    // keeps words such as "<links" from matching "<link".
    QVERIFY(!html.contains(QRegularExpression(QStringLiteral("<(script|img|link|object|iframe)\\b"),
                                              QRegularExpression::CaseInsensitiveOption)));
    const QStringList links = linksOf(html);
    QVERIFY(!links.isEmpty());
    for (const QString& link : links) {
        // Each link is resolved against the page's own qrc URL: "201.html" on qrc:/help/105.html
        // becomes qrc:/help/201.html, whose path "/help/201.html" with ':' in front names the
        // resource file; absolute web links fail the scheme check.
        const QUrl target = pageUrl(page).resolved(QUrl(link));
        QCOMPARE(target.scheme(), QStringLiteral("qrc"));
        QVERIFY2(QFile::exists(u':' + target.path()), qPrintable(page + ": " + link));
    }
}

void HelpTest::contentsLinksEveryPage_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = helpPages();
    // Every context number's topic, the mask page and the contents itself.
    QCOMPARE(pages.size(), 23);
    // The contents page itself is left out, as it is not required to link to itself.
    for (const QString& page : pages) {
        if (page != QLatin1String("contents.html"))
            QTest::newRow(qPrintable(page)) << page;
    }
}

void HelpTest::contentsLinksEveryPage()
{
    QFETCH(QString, page);
    const QUrl contents = pageUrl(QStringLiteral("contents.html"));
    bool linked = false;
    // A page counts as linked when any link of the contents page resolves to its URL, so
    // "207.html" and "./207.html" both match.
    for (const QString& link : linksOf(readPage(QStringLiteral("contents.html"))))
        linked = linked || contents.resolved(QUrl(link)) == pageUrl(page);
    QVERIFY2(linked, qPrintable(page));
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
