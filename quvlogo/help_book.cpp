// Opens the help topics in a QTextBrowser window or a What's This popup.
#include "quvlogo/help_book.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>

// Resources of a static library need registering once.
static void initHelpResources()
{
    // Registers the resource collection named help, so the qrc:/help/ paths used below can be
    // found.
    Q_INIT_RESOURCE(help);
}

namespace quv {

namespace {

// The contents page. It is also the base that eventFilter resolves popup links against, so a
// relative link such as 102.html becomes qrc:/help/102.html.
const QString kContents = QStringLiteral("qrc:/help/contents.html");

// The resource file behind a qrc URL, or nothing for any other URL.
QString resourceFile(const QUrl& url)
{
    // Only qrc URLs map to a resource path. A colon plus the URL path is how Qt names a resource
    // file, and the existence check turns a missing topic into an empty string.
    if (url.scheme() != QLatin1String("qrc"))
        return {};
    const QString path = QLatin1Char(':') + url.path();
    return QFile::exists(path) ? path : QString();
}

} // namespace

HelpBook::HelpBook(QWidget* owner) : QObject(owner), m_owner(owner)
{
    // A function-local static runs its initialiser only once, when the first HelpBook is made, so
    // the resources are registered once however many books exist.
    static const bool registered = (initHelpResources(), true);
    (void)registered;
    // The filter on the owner lets eventFilter see the WhatsThisClicked events of popups that were
    // shown with the owner as their widget.
    if (m_owner)
        m_owner->installEventFilter(this);
}

HelpBook::~HelpBook() = default;

bool HelpBook::help(HelpCommand command, int context, const QPoint& popupPosition)
{
    // Cleared on every command, so popupShown() describes only the last call; only a popup that is
    // actually shown sets it again.
    m_popupShown = false;
    switch (command) {
    case HELP_CONTEXT:
        // A context with no topic page (zero, negative, or no such resource) returns false and
        // opens no window.
        if (topicSource(context).isEmpty())
            return false;
        showPage(QUrl(topicSource(context)));
        return true;
    case HELP_QUIT:
        // Closing hides the window without deleting it, so a later HELP_CONTEXT reuses the same
        // window and its history.
        QWhatsThis::hideText();
        if (m_window)
            m_window->close();
        return true;
    case HELP_CONTEXTPOPUP:
        return showPopup(context, popupPosition);
    }
    // Reached only for a command value outside the three enumerators.
    return false;
}

QString HelpBook::topicSource(int context) const
{
    if (context <= 0)
        return {};
    // Context 101, for example, gives qrc:/help/101.html, which is returned only if that resource
    // exists.
    const QString source = QStringLiteral("qrc:/help/%1.html").arg(context);
    return resourceFile(QUrl(source)).isEmpty() ? QString() : source;
}

QString HelpBook::topicText(int context) const
{
    // An unknown topic gives an empty file name, which is tested before open is tried.
    QFile file(resourceFile(QUrl(topicSource(context))));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString HelpBook::topicBody(int context) const
{
    // Static, so the patterns compile once. The greedy body pattern spans lines and captures
    // everything between the first body tag and the last closing one.
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    // Lazy, so each nav paragraph is removed on its own with the whitespace after it, rather than
    // everything from the first to the last.
    static const QRegularExpression navigation(QStringLiteral("<p class=\"nav\">.*?</p>\\s*"),
                                               QRegularExpression::DotMatchesEverythingOption);
    // With no body match the capture is empty, so the topic gives no popup.
    QString text = body.match(topicText(context)).captured(1);
    return text.remove(navigation).trimmed();
}

QString HelpBook::contentsSource() const
{
    return kContents;
}

QUrl HelpBook::currentSource() const
{
    return m_browser ? m_browser->source() : QUrl();
}

bool HelpBook::eventFilter(QObject* watched, QEvent* event)
{
    // A link clicked in a popup arrives at the owner; open it when it names a topic.
    if (watched == m_owner && event->type() == QEvent::WhatsThisClicked) {
        // An absolute link stays as it is when resolved.
        const QUrl target =
            QUrl(kContents).resolved(QUrl(static_cast<QWhatsThisClickedEvent*>(event)->href()));
        // Links that name no help resource fall through to normal handling.
        if (!resourceFile(target).isEmpty()) {
            showPage(target);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool HelpBook::showPopup(int context, const QPoint& position)
{
    const QString text = topicBody(context);
    if (text.isEmpty())
        return false;
    // Recorded before the popup is shown, so the popup getters describe this call.
    m_popupShown = true;
    m_lastPopupText = text;
    m_lastPopupPosition = position;
    QWhatsThis::showText(position, text, m_owner);
    return true;
}

void HelpBook::showPage(const QUrl& source)
{
    // The window is made lazily, on the first page shown.
    if (!m_window)
        createWindow();
    m_browser->setSource(source);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void HelpBook::createWindow()
{
    // A window without an owner: the modal windows of the program, which block their owner's
    // windows, leave it usable. The book deletes it.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
    m_window->setObjectName(QStringLiteral("HelpWindow"));
    // Closing the main window ends the program also while help is open.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_window->setWindowTitle(tr("Quv Logo Utility Help"));
    m_window->resize(480, 440);

    // The buttons and browser are children of the window, so they are deleted along with it.
    auto* contents = new QPushButton(tr("&Contents"), m_window.get());
    contents->setObjectName(QStringLiteral("btnContents"));
    auto* back = new QPushButton(tr("&Back"), m_window.get());
    back->setObjectName(QStringLiteral("btnBack"));
    back->setEnabled(false);
    auto* forward = new QPushButton(tr("&Forward"), m_window.get());
    forward->setObjectName(QStringLiteral("btnForward"));
    forward->setEnabled(false);
    m_browser = new QTextBrowser(m_window.get());
    m_browser->setObjectName(QStringLiteral("HelpText"));
    // Links to schemes the browser does not load go to the desktop's handler.
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {contents, back, forward})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    // Esc and the desktop's Close key (Ctrl+W) close it, as other help viewers do.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, m_window.get()), &QShortcut::activated, m_window.get(),
                &QWidget::close);
    // With the browser as context object, the lambda is disconnected if the browser is destroyed
    // first.
    connect(contents, &QPushButton::clicked, m_browser,
            [this] { m_browser->setSource(QUrl(kContents)); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // Back and Forward start disabled and follow the browser's history from here on.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
}

} // namespace quv
