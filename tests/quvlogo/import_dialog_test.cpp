// The import and band dialogs on their own: they fit in every language, reach every control by
// keyboard and help, pick the recolouring's colour from the preview, and ask before a band is
// laid over a band.
#include "core/logo_band.h"
#include "core/logo_format.h"
#include "picture_import/picture_import.h"
#include "quvlogo/band_dialog.h"
#include "quvlogo/band_editor.h"
#include "quvlogo/help_context.h"
#include "quvlogo/import_dialog.h"
#include "quvlogo/logo_preview.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_fit.h"
#include "translations/translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <functional>

using quv::Bytes;

namespace {

// Finds a named descendant of the given type, logging the name when it is absent so a later null
// dereference can be traced to the missing control.
template <typename T> T* child(QObject* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// A 4:3 picture, its left half red and its right half blue.
quv::ReducedPicture halvesPicture()
{
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 200));
    // The temporary QPainter paints the left 240 of 480 columns and is destroyed at the end of the
    // statement, before the image is reduced.
    QPainter(&image).fillRect(0, 0, 240, 360, QColor(200, 30, 30));
    return quv::ReducePicture(image);
}

// Logo rows are stored bottom-up after the header at kPixelOffset, each kLogoWidth bytes long, so
// y counts from the top and is flipped: y = 0 reads the last stored row.
int pixelAt(const Bytes& logo, int x, int y)
{
    return logo[quv::kPixelOffset + std::size_t(quv::kLogoHeight - 1 - y) * quv::kLogoWidth +
                std::size_t(x)];
}

// The letter after '&' in a text, or nothing.
QChar mnemonic(const QString& text)
{
    // The pattern needs a character other than '&' after the '&', so an escaped "&&" does not
    // match there; "Save &As" gives 'a', a text without '&' gives a null QChar.
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    return at < 0 ? QChar() : text.at(at + 1).toLower();
}

bool near(const QColor& a, const QColor& b)
{
    // Colours match when each channel differs by at most 24, a tolerance for the colour reduction.
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

} // namespace

class ImportDialogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // These fields are rebuilt for every test in init, and the help and its owner are released in
    // cleanup.
    std::unique_ptr<quv::ScriptedDialogs> m_dialogs;
    std::unique_ptr<quv::SettingsStore> m_settings;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<quv::ContextHelp> m_help;

    // Dialogs get the scripted answers, the settings file in the temporary folder and the context
    // help.
    quv::WindowServices services() { return {*m_dialogs, *m_settings, *m_help}; }

    // Runs the import dialog on the halves picture; `act` works on it while it is open.
    std::optional<Bytes> runImport(const std::function<void(ImportDialog*)>& act)
    {
        ImportDialog dialog(services());
        // The zero-delay timer fires once run() is turning the event loop, so act works on the
        // shown dialog; if act leaves it open it is rejected, which ends run() instead of hanging
        // the test. A failing QVERIFY inside returns only from this lambda, but the failure is
        // still recorded.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            act(&dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.run(halvesPicture(), QStringLiteral("photo.png is not a 256-colour bitmap "
                                                          "(Image color depth 24bit, should be 8 "
                                                          "bit (256 color)). QuvLogo can turn it "
                                                          "into a logo."));
    }

    std::optional<Bytes> runBand(Bytes logo, std::uint8_t animStart,
                                 const std::function<void(BandDialog*)>& act, bool* opened)
    {
        // *opened is cleared first and stays false when run returns without entering its loop,
        // because the pending timer is dropped with the dialog.
        BandDialog dialog(services());
        *opened = false;
        QTimer::singleShot(0, &dialog, [&] {
            *opened = dialog.isVisible();
            act(&dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.run(std::move(logo), animStart);
    }

private slots:
    void init()
    {
        // Fresh scripted dialogs, settings file, owner and help for each test, so queued answers
        // and recorded calls do not carry over.
        m_dialogs = std::make_unique<quv::ScriptedDialogs>();
        m_settings = std::make_unique<quv::SettingsStore>(m_dir.filePath("user.reg"));
        m_owner = std::make_unique<QWidget>();
        m_help = std::make_unique<quv::ContextHelp>(m_owner.get());
    }
    void cleanup()
    {
        // Removes and deletes every translator that is a child of the application, so the next
        // test starts with none installed.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The help is released before the owner widget it was created with.
        m_help.reset();
        m_owner.reset();
    }

    void fitsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("locale");
        // Six rows: each of the two dialogs in each of three locales.
        for (const char* window : {"import", "band"}) {
            for (const char* locale : {"en_GB", "de_DE", "fr_FR"})
                QTest::addRow("%s %s", window, locale) << window << locale;
        }
    }
    void fitsInEveryLanguage()
    {
        QFETCH(QString, window);
        QFETCH(QString, locale);
        quv::InstallTranslations(QLocale(locale));
        QStringList faults;
        QSize size;
        // Records the size and fit faults only once the dialog is exposed and pending events,
        // including layout, have been processed.
        const auto check = [&](QDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QApplication::processEvents();
            size = dialog->size();
            faults = quv::test::windowFitFaults(dialog); // a screen of 1280x1024 device pixels
        };
        if (window == "import") {
            runImport([&](ImportDialog* d) { check(d); });
        } else {
            bool opened = false;
            runBand(
                quv::test::makeLogo(236), 236, [&](BandDialog* d) { check(d); }, &opened);
        }
        // The size is logged on every run, so growth towards the limit shows before a check fails.
        qInfo("%s in %s: %dx%d", qPrintable(window), qPrintable(locale), size.width(),
              size.height());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Alt and the underlined letter of a label reaches its control, in every language, and no
    // two controls share a letter.
    void labelsTakeDistinctLetters_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_GB";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    void labelsTakeDistinctLetters()
    {
        QFETCH(QString, locale);
        quv::InstallTranslations(QLocale(locale));
        QStringList problems;
        int reached = 0;
        runImport([&](ImportDialog* d) {
            // Maps each letter to the text that took it; a second text with the same letter is
            // reported against the earlier one.
            QHash<QChar, QString> letters;
            const auto take = [&](QWidget* owner, const QString& text) {
                const QChar letter = mnemonic(text);
                if (letter.isNull())
                    return;
                if (letters.contains(letter))
                    problems << QStringLiteral("'%1' in \"%2\" and \"%3\"")
                                    .arg(letter, text, letters.value(letter));
                letters.insert(letter, text);
                Q_UNUSED(owner);
            };
            for (QAbstractButton* button : d->findChildren<QAbstractButton*>()) {
                // Only buttons visible in the dialog take part in the letter check.
                if (button->isVisibleTo(d))
                    take(button, button->text());
            }
            for (QLabel* label : d->findChildren<QLabel*>()) {
                // Labels without a mnemonic are skipped; one that has a letter must have a buddy
                // control.
                if (!label->isVisibleTo(d) || mnemonic(label->text()).isNull())
                    continue;
                take(label, label->text());
                if (!label->buddy()) {
                    problems << QStringLiteral("\"%1\" has no control").arg(label->text());
                    continue;
                }
                // Alt+letter moves the focus to the label's control.
                d->findChild<QPushButton*>()->setFocus();
                QTest::keyClick(d, mnemonic(label->text()).toLatin1(), Qt::AltModifier);
                QWidget* focused = QApplication::focusWidget();
                // Reaching a child of the buddy also counts, for controls made of several widgets.
                if (focused != label->buddy() && !label->buddy()->isAncestorOf(focused))
                    problems << QStringLiteral("Alt+%1 does not reach \"%2\"")
                                    .arg(mnemonic(label->text()), label->text());
                // Every label with a letter and a buddy counts here, whether or not Alt reached
                // it; failures are in problems.
                ++reached;
            }
        });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Placement, background, dithering, colours to animate, band, first row, rows, colours
        // and repeat.
        QVERIFY2(reached >= 9, qPrintable(QString::number(reached)));
    }

    // The focused button shows it: its picture differs from the same button unfocused.
    void focusShowsOnTheButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("background") << "backgroundButton";
        QTest::newRow("colour stop") << "stop0";
        QTest::newRow("pick") << "pickButton";
    }
    void focusShowsOnTheButtons()
    {
        QFETCH(QString, name);
        bool differs = false;
        runImport([&](ImportDialog* d) {
            if (name == "pickButton") {
                auto* kind = child<QComboBox>(d, "kindBox");
                // The last band kind is chosen first, the same way the pick test does before it
                // uses pickButton.
                kind->setCurrentIndex(kind->count() - 1);
            }
            QAbstractButton* button = child<QAbstractButton>(d, name);
            // A dialog button takes the focus, so the target is captured unfocused first.
            child<QDialogButtonBox>(d, "buttons")->buttons().first()->setFocus();
            const QImage unfocused = button->grab().toImage();
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(button->hasFocus());
            // Any pixel difference between the two captures passes.
            differs = button->grab().toImage() != unfocused;
        });
        QVERIFY(differs);
    }

    // The colour stops take the focus by Tab, open the colour choice by Space and Enter, and
    // the arrows step between them.
    void colourStopsWorkByKeyboard()
    {
        std::vector<quv::Rgb> stops;
        QStringList focusPath;
        runImport([&](ImportDialog* d) {
            child<QComboBox>(d, "kindBox")->setFocus();
            // From the band's kind, past the place, to the first colour.
            for (int i = 0; i < 6 && QApplication::focusWidget()->objectName() != "stop0"; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* first = QApplication::focusWidget();
            focusPath << first->objectName();
            // Queues the colour the scripted colour dialog will answer; Space on the first stop
            // must ask for a colour.
            m_dialogs->colorAnswers.enqueue(QColor(10, 20, 30));
            QTest::keyClick(first, Qt::Key_Space);
            // Right moves to stop1, Return asks for a colour again, then two Left presses return
            // to stop0.
            QTest::keyClick(first, Qt::Key_Right);
            QWidget* second = QApplication::focusWidget();
            focusPath << second->objectName();
            m_dialogs->colorAnswers.enqueue(QColor(40, 50, 60));
            QTest::keyClick(second, Qt::Key_Return);
            QTest::keyClick(second, Qt::Key_Left);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            focusPath << QApplication::focusWidget()->objectName();
            // The stops are read from the dialog's settings while it is still open.
            stops = d->settings().band->stops;
        });
        QCOMPARE(focusPath, (QStringList{"stop0", "stop1", "stop0"}));
        // Exactly two colour requests: one from Space and one from Return.
        QCOMPARE(m_dialogs->callsOf("color").size(), 2);
        QVERIFY(stops.size() >= 2);
        QCOMPARE(stops[0], (quv::Rgb{10, 20, 30}));
        QCOMPARE(stops[1], (quv::Rgb{40, 50, 60}));
    }

    // Every control of both dialogs has its topic, and F1 opens it.
    void everyControlHasHelp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("context");
        // Import controls share kHelpImportPicture; band controls use kHelpBand.
        QTest::newRow("placement") << "placementBox" << int(quv::kHelpImportPicture);
        QTest::newRow("background") << "backgroundButton" << int(quv::kHelpImportPicture);
        QTest::newRow("dithering") << "ditherSlider" << int(quv::kHelpImportPicture);
        QTest::newRow("colours") << "colorsToAnimateSpin" << int(quv::kHelpImportPicture);
        QTest::newRow("no loop") << "noLoopCheck" << int(quv::kHelpImportPicture);
        QTest::newRow("band") << "kindBox" << int(quv::kHelpBand);
        QTest::newRow("stop") << "stop0" << int(quv::kHelpBand);
        QTest::newRow("repeat") << "repeatSpin" << int(quv::kHelpBand);
    }
    void everyControlHasHelp()
    {
        QFETCH(QString, name);
        QFETCH(int, context);
        QStringList without;
        QString shown;
        runImport([&](ImportDialog* d) {
            for (QWidget* control : d->findChildren<QWidget*>()) {
                // Widgets in this dialog's window that take focus, and every label, must carry a
                // help context other than 0.
                if (control->window() == d &&
                    (control->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(control)) &&
                    quv::ContextHelp::context(control) == 0)
                    without << quv::test::describe(control);
            }
            QWidget* target = child<QWidget>(d, name);
            target->setFocus();
            // F1 is sent to whichever widget really has the focus, which can be a child of the
            // target.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            // shown stays empty when F1 opened no window, so the comparison below fails.
            if (m_help->book().window())
                shown = m_help->book().currentSource().toString();
        });
        bool bandOpened = false;
        runBand(
            quv::test::makeLogo(236), 236,
            [&](BandDialog* d) {
                for (QWidget* control : d->findChildren<QWidget*>()) {
                    // In the band dialog every widget, focusable or not, must carry exactly
                    // kHelpBand.
                    if (control->window() == d &&
                        quv::ContextHelp::context(control) != quv::kHelpBand)
                        without << quv::test::describe(control);
                }
            },
            &bandOpened);
        QVERIFY(bandOpened);
        QVERIFY2(without.isEmpty(), qPrintable(without.join(u'\n')));
        QCOMPARE(shown, m_help->book().topicSource(context));
        QVERIFY(!m_help->book().topicBody(context).isEmpty());
    }

    // Pick: a click on the preview takes the colour under it; the count of its pixels shows.
    // Esc leaves the colour as it was.
    void recolourPicksItsColourFromThePreview()
    {
        QColor picked;
        QString count;
        bool crossWhilePicking = false;
        QColor afterEscape;
        bool pickingAfterEscape = true;
        runImport([&](ImportDialog* d) {
            // Dithering off keeps the halves flat, so the colour under the click is close to the
            // source blue.
            child<QSlider>(d, "ditherSlider")->setValue(0);
            auto* kind = child<QComboBox>(d, "kindBox");
            kind->setCurrentIndex(kind->count() - 1);
            auto* preview = child<LogoPreview>(d, "preview");
            auto* key = child<QToolButton>(d, "keyButton");
            child<QPushButton>(d, "pickButton")->click();
            crossWhilePicking =
                preview->isPicking() && preview->cursor().shape() == Qt::CrossCursor;
            // The right half, blue.
            const QPoint blue(preview->width() * 3 / 4, preview->height() / 2);
            QTest::mouseClick(preview, Qt::LeftButton, {}, blue);
            // The key button's tooltip holds the picked colour as a name QColor can parse.
            picked = QColor(key->toolTip());
            auto* label = child<QLabel>(d, "pixelCountLabel");
            // The count shows once the preview with the band is made.
            (void)QTest::qWaitFor([&] { return label->text() == QLatin1String("64,000 pixels"); },
                                  5000);
            count = label->text();

            // A second pick is started and ended with Esc, which must keep the colour picked
            // before.
            child<QPushButton>(d, "pickButton")->click();
            QTest::keyClick(preview, Qt::Key_Escape);
            pickingAfterEscape = preview->isPicking();
            afterEscape = QColor(key->toolTip());
            QVERIFY(d->isVisible()); // Esc ended the picking, not the dialog
        });
        QVERIFY(crossWhilePicking);
        // picked must be within 24 per channel of (30, 30, 200), the source blue.
        QVERIFY2(near(picked, QColor(30, 30, 200)), qPrintable(picked.name()));
        // The blue half of the whole frame: 160 columns of 400 rows.
        QCOMPARE(count, QStringLiteral("64,000 pixels"));
        QVERIFY(!pickingAfterEscape);
        QCOMPARE(afterEscape, picked);
    }

    // Band... on a logo with a band asks first: Yes replaces it, No lays the new one beside it,
    // Cancel leaves the logo.
    void bandOverABandAsksToReplaceIt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("oldRows"); // of the old band's rows 380 to 389: still cycling
        QTest::newRow("replace") << int(QMessageBox::Yes) << true << 0;
        QTest::newRow("beside") << int(QMessageBox::No) << true << 10;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 10;
    }
    void bandOverABandAsksToReplaceIt()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(int, oldRows);
        const std::uint8_t animStart = 236;
        Bytes logo = quv::test::makeLogo(animStart);
        // The logo already has a band of 20 rows starting at row 380, so rows 380 to 399 cycle.
        QVERIFY(quv::ApplyBand(logo, animStart, quv::BandSettings{.start = 380, .size = 20}));
        // The scripted message box answers the replace question with this row's button.
        m_dialogs->messageAnswers.enqueue(QMessageBox::StandardButton(answer));
        bool wasOpened = false;
        int start = -1;
        const std::optional<Bytes> banded = runBand(
            logo, animStart,
            [&](BandDialog* d) {
                // The band shrinks to the bottom 10 rows.
                child<QSpinBox>(d, "sizeSpin")->setValue(10);
                // With the size set to 10 the start is read back; the test expects 390, so the new
                // band covers rows 390 to 399.
                start = child<QSpinBox>(d, "startSpin")->value();
                d->accept();
            },
            &wasOpened);
        // Exactly one question with the Question icon is asked; after Cancel the dialog never
        // opens and run returns no logo.
        QCOMPARE(m_dialogs->callsOf("message").size(), 1);
        QCOMPARE(m_dialogs->callsOf("message").first().icon, QMessageBox::Question);
        QCOMPARE(wasOpened, opened);
        QCOMPARE(banded.has_value(), opened);
        if (!banded)
            return;
        QCOMPARE(start, 390);
        int cycling = 0;
        // Counts rows 380 to 389 in column 5 whose pixel is an animated index, at or above
        // animStart: Yes leaves none, No keeps all 10.
        for (int y = 380; y < 390; ++y)
            cycling += pixelAt(*banded, 5, y) >= animStart ? 1 : 0;
        QCOMPARE(cycling, oldRows);
        if (oldRows == 0)
            QCOMPARE(pixelAt(*banded, 5, 385), 0);
        for (int y = 390; y < 400; ++y)
            QVERIFY(pixelAt(*banded, 5, y) >= animStart);

        // A logo without a band is not asked about.
        m_dialogs->calls.clear();
        runBand(
            quv::test::makeLogo(animStart), animStart, [](BandDialog*) {}, &wasOpened);
        QVERIFY(wasOpened);
        QVERIFY(m_dialogs->callsOf("message").isEmpty());
    }
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
