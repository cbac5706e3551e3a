// parseCommandLine: the Windows host's command letters and XScreenSaver's options.
#include "quvlogosaver/command_line.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace quv;

// Declared as metatypes so these types can be columns of the data tables below.
Q_DECLARE_METATYPE(quv::SaverMode)
Q_DECLARE_METATYPE(quv::SaverHost)
Q_DECLARE_METATYPE(quv::SettingsOverrides)

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLetters_data();
    void commandLetters();
    void xscreensaver_data();
    void xscreensaver();
    void settingOptions_data();
    void settingOptions();
    void xscreensaverSettingsAreOptions();
    void windowIds_data();
    void windowIds();
    void help();
};

// The Windows host's letters: the letter may be upper or lower case and may follow "/", "-", "/-"
// or no prefix at all; the window handle follows as the next argument or after a colon, in decimal
// or 0x hex.
void CommandLineTest::commandLetters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<quv::SaverMode>("mode");
    QTest::addColumn<quint64>("parent");

    // With no letter at all the saver opens its settings, as the host asks with no parameter.
    QTest::newRow("no parameter") << QStringList{} << SaverMode::Configure << quint64(0);
    QTest::newRow("/s") << QStringList{"/s"} << SaverMode::Run << quint64(0);
    QTest::newRow("/S") << QStringList{"/S"} << SaverMode::Run << quint64(0);
    QTest::newRow("-s") << QStringList{"-s"} << SaverMode::Run << quint64(0);
    QTest::newRow("/-s") << QStringList{"/-s"} << SaverMode::Run << quint64(0);
    QTest::newRow("s") << QStringList{"s"} << SaverMode::Run << quint64(0);
    // A prefix with no letter after it is treated like no parameter.
    QTest::newRow("lone /") << QStringList{"/"} << SaverMode::Configure << quint64(0);
    QTest::newRow("lone -") << QStringList{"-"} << SaverMode::Configure << quint64(0);
    QTest::newRow("/p 1234") << QStringList{"/p", "1234"} << SaverMode::Preview << quint64(1234);
    QTest::newRow("/p:1234") << QStringList{"/p:1234"} << SaverMode::Preview << quint64(1234);
    QTest::newRow("/l 77") << QStringList{"/l", "77"} << SaverMode::Preview << quint64(77);
    // /p without a handle is still a preview, with a parent of 0.
    QTest::newRow("/p alone") << QStringList{"/p"} << SaverMode::Preview << quint64(0);
    QTest::newRow("/c:1234") << QStringList{"/c:1234"} << SaverMode::Configure << quint64(1234);
    // A handle that is not a number gives 0 and no error: a Windows command line never fails.
    QTest::newRow("/c:abc") << QStringList{"/c:abc"} << SaverMode::Configure << quint64(0);
    // The hex handle 0x2a is read as 42.
    QTest::newRow("/c 0x2a") << QStringList{"/c", "0x2a"} << SaverMode::Configure << quint64(42);
    // An unknown letter falls back to the settings, like no parameter.
    QTest::newRow("/x") << QStringList{"/x"} << SaverMode::Configure << quint64(0);
    QTest::newRow("/a 1234") << QStringList{"/a", "1234"} << SaverMode::Password << quint64(1234);
    QTest::newRow("/a:1234") << QStringList{"/a:1234"} << SaverMode::Password << quint64(1234);
    // An empty first argument gives no letter, yet the handle in the second argument is still
    // taken: Configure with parent 99.
    QTest::newRow("empty first, handle second")
        << QStringList{"", "99"} << SaverMode::Configure << quint64(99);
    // Twenty digits do not fit in 64 bits, so the handle becomes 0 instead of wrapping around.
    QTest::newRow("overflowing handle")
        << QStringList{"/p", "99999999999999999999"} << SaverMode::Preview << quint64(0);
    // A negative handle is refused as well and becomes 0.
    QTest::newRow("negative handle") << QStringList{"/p", "-5"} << SaverMode::Preview << quint64(0);
}

// Every row must come out as the Windows host with an empty error, which shows that none of these
// command lines is an error.
void CommandLineTest::commandLetters()
{
    QFETCH(QStringList, arguments);
    QFETCH(quv::SaverMode, mode);
    QFETCH(quint64, parent);

    const SaverCommandLine command = parseCommandLine(arguments);
    QCOMPARE(command.mode, mode);
    QCOMPARE(quint64(command.parentWindow), parent);
    QCOMPARE(command.host, SaverHost::Windows);
    QVERIFY(command.error.isEmpty());
}

// The environment column is the value of the variable through which XScreenSaver gives the window;
// root is expected to be true only when the saver must draw on the root window itself.
void CommandLineTest::xscreensaver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<quint64>("parent");
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("error");

    // With -root and the variable both present, the variable's window wins and root stays false.
    QTest::newRow("--root with the variable in hex")
        << QStringList{"--root"} << "0x1a00005" << quint64(0x1a00005) << false << false;
    QTest::newRow("-root with the variable in decimal")
        << QStringList{"-root"} << "4242" << quint64(4242) << false << false;
    // Only -root with no variable draws on the root window.
    QTest::newRow("-root without the variable")
        << QStringList{"-root"} << "" << quint64(0) << true << false;
    // The variable alone is enough to choose the XScreenSaver host, while the same empty arguments
    // without it are the Windows "no parameter" case.
    QTest::newRow("the variable without options")
        << QStringList{} << "0x400001" << quint64(0x400001) << false << false;
    QTest::newRow("-window-id hex")
        << QStringList{"-window-id", "0x3e00007"} << "" << quint64(0x3e00007) << false << false;
    // An explicit window id beats the variable even though --root comes after it.
    QTest::newRow("--window-id decimal beats the variable")
        << QStringList{"--window-id", "555", "--root"} << "0x10" << quint64(555) << false << false;
    // -window asks for neither a parent nor the root window.
    QTest::newRow("-window") << QStringList{"-window"} << "" << quint64(0) << false << false;
    // These options are accepted and have no effect; -visual takes the next argument, "default",
    // as its value.
    QTest::newRow("ignored options") << QStringList{"-fps",       "-no-fps", "-mono",   "-install",
                                                    "-noinstall", "-visual", "default", "--root"}
                                     << "0x20" << quint64(0x20) << false << false;
    QTest::newRow("-window-id missing")
        << QStringList{"-window-id"} << "" << quint64(0) << false << true;
    QTest::newRow("-window-id not a number")
        << QStringList{"-window-id", "0xzz"} << "" << quint64(0) << false << true;
    // An XScreenSaver window id must fit in 32 bits, so 0x100000000 is an error, unlike an
    // overflowing Windows handle, which becomes 0.
    QTest::newRow("-window-id overflowing")
        << QStringList{"-window-id", "0x100000000"} << "" << quint64(0) << false << true;
    // "12ab" is neither decimal nor 0x hex, so the variable itself is an error.
    QTest::newRow("bad variable") << QStringList{"-root"} << "12ab" << quint64(0) << false << true;
    QTest::newRow("unknown option")
        << QStringList{"-root", "-bogus"} << "" << quint64(0) << false << true;
    // -visual as the last argument lacks its value and is an error, not an ignored option.
    QTest::newRow("-visual without its value")
        << QStringList{"-root", "-visual"} << "" << quint64(0) << false << true;
}

// Every row is a preview under the XScreenSaver host; the window fields are compared only when no
// error is expected, since an erroneous command line gives them no meaning.
void CommandLineTest::xscreensaver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(quint64, parent);
    QFETCH(bool, root);
    QFETCH(bool, error);

    const SaverCommandLine command = parseCommandLine(arguments, environment);
    QCOMPARE(command.host, SaverHost::XScreenSaver);
    QCOMPARE(command.mode, SaverMode::Preview);
    QCOMPARE(!command.error.isEmpty(), error);
    if (!error) {
        QCOMPARE(quint64(command.parentWindow), parent);
        QCOMPARE(command.rootWindow, root);
    }
}

// Setting options change the engine's settings for this run only and select the XScreenSaver host
// even without -root or the variable.
void CommandLineTest::settingOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<quv::SettingsOverrides>("overrides");
    // The error column is a fragment that the error message must contain, usually just the
    // option's name.
    QTest::addColumn<QString>("error"); // what the error names; empty: none

    // with() builds overrides with only one member set, through a pointer to member;
    // with(&SettingsOverrides::logoSize, 6) sets logoSize to 6 and leaves the rest unset.
    const auto with = [](auto member, auto value) {
        SettingsOverrides overrides;
        overrides.*member = value;
        return overrides;
    };
    QTest::newRow("none") << QStringList{"--root"} << SettingsOverrides{} << "";
    // Size 0 and size 6 are both accepted, while 7 and -1 below are refused.
    QTest::newRow("--size 0") << QStringList{"--size", "0"} << with(&SettingsOverrides::logoSize, 0)
                              << "";
    QTest::newRow("-size 6, one dash")
        << QStringList{"-root", "-size", "6"} << with(&SettingsOverrides::logoSize, 6) << "";
    // The slider of xscreensaver-settings may send "5.0"; a whole value written with a fraction is
    // taken as 5, but 2.5 is refused.
    QTest::newRow("slider's 5.0") << QStringList{"--size", "5.0"}
                                  << with(&SettingsOverrides::logoSize, 5) << "";
    QTest::newRow("--move-delay 1000") << QStringList{"--move-delay", "1000"}
                                       << with(&SettingsOverrides::movementDelay, 1000) << "";
    QTest::newRow("--anim-delay 1")
        << QStringList{"--anim-delay", "1"} << with(&SettingsOverrides::animationDelay, 1) << "";
    QTest::newRow("--change 6000")
        << QStringList{"--change", "6000"} << with(&SettingsOverrides::changeSeconds, 6000) << "";
    QTest::newRow("--random") << QStringList{"--random"}
                              << with(&SettingsOverrides::randomOrder, true) << "";
    // When a switch and its opposite are both given, the later one wins.
    QTest::newRow("--random then --no-random")
        << QStringList{"--random", "--no-random"} << with(&SettingsOverrides::randomOrder, false)
        << "";
    // Each --logo adds to the list; a relative path is made absolute against the current folder,
    // so "b" becomes the current folder's "b".
    QTest::newRow("--logo twice, relative made absolute")
        << QStringList{"--logo", "/logos/a.sys", "--logo", "b"}
        << with(&SettingsOverrides::logos,
                QStringList{"/logos/a.sys", QDir::current().absoluteFilePath("b")})
        << "";
    // Folders and files share one list and keep the order in which they were given.
    QTest::newRow("--logo and --logo-folder, in their order")
        << QStringList{"--logo-folder", "/logos", "--logo", "/one.sys"}
        << with(&SettingsOverrides::logos, QStringList{"/logos", "/one.sys"}) << "";
    // A leading "~" stands for the home folder.
    QTest::newRow("--logo ~/x") << QStringList{"--logo", "~/x"}
                                << with(&SettingsOverrides::logos,
                                        QStringList{QDir::homePath() + "/x"})
                                << "";
    QTest::newRow("size 7") << QStringList{"--size", "7"} << SettingsOverrides{} << "--size";
    QTest::newRow("size -1") << QStringList{"--size", "-1"} << SettingsOverrides{} << "--size";
    QTest::newRow("size 2.5") << QStringList{"--size", "2.5"} << SettingsOverrides{} << "--size";
    QTest::newRow("size without value")
        << QStringList{"--root", "--size"} << SettingsOverrides{} << "--size";
    // A movement delay of 0 is refused, while 1000 is accepted.
    QTest::newRow("move-delay 0") << QStringList{"--move-delay", "0"} << SettingsOverrides{}
                                  << "--move-delay";
    QTest::newRow("change 4") << QStringList{"--change", "4"} << SettingsOverrides{} << "--change";
    QTest::newRow("change text") << QStringList{"--change", "soon"} << SettingsOverrides{}
                                 << "--change";
    QTest::newRow("logo without value") << QStringList{"--logo"} << SettingsOverrides{} << "--logo";
    // An empty path is refused like a missing one.
    QTest::newRow("logo empty") << QStringList{"--logo", ""} << SettingsOverrides{} << "--logo";
    // For --logo-folder the row checks a fuller phrase of the message.
    QTest::newRow("logo-folder without value")
        << QStringList{"--logo-folder"} << SettingsOverrides{} << "--logo-folder needs a folder";
}

// The command lines are parsed with no window variable; when the error column is empty, the whole
// overrides value must match, so an option may set nothing beyond its own member.
void CommandLineTest::settingOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(quv::SettingsOverrides, overrides);
    QFETCH(QString, error);

    const SaverCommandLine command = parseCommandLine(arguments);
    QCOMPARE(command.host, SaverHost::XScreenSaver);
    if (error.isEmpty()) {
        QCOMPARE(command.error, QString());
        QVERIFY(command.overrides == overrides);
    } else {
        // On error only the message is checked; the overrides are not compared.
        QVERIFY2(command.error.contains(error), qPrintable(command.error));
    }
}

// Every widget of the hack's description for xscreensaver-settings gives options that the
// parser takes, at both ends of its range and at its default, which is the engine's own; and
// each has a switch of its own, since xscreensaver-settings gives a switch's value back to the
// first widget that has it and keeps only that one on saving.
void CommandLineTest::xscreensaverSettingsAreOptions()
{
    // QUV_SAVER_XML is the path of the hack's description file; the loop walks its start elements
    // one by one.
    QFile file(QStringLiteral(QUV_SAVER_XML));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList widgets;
    QStringList switches;
    const EngineSettings defaults;
    // The change widget counts seconds while the engine's changeTime counts milliseconds, hence
    // the division by 1000.
    const QHash<QString, int> engineDefaults{{"size", defaults.logoSize},
                                             {"movedelay", defaults.movementDelay},
                                             {"animdelay", defaults.animationDelay},
                                             {"change", defaults.changeTime / 1000}};
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString id = a.value("id").toString();
        QStringList arguments;
        if (xml.name() == QLatin1String("number")) {
            // An id that the table does not know gives -1, so a number widget that is not listed
            // fails here.
            QCOMPARE(a.value("default").toInt(), engineDefaults.value(id, -1));
            // Each of low, high and default replaces "%" in arg, and the result is split at
            // spaces; an arg of "--size %" with low 0 gives "--size", "0".
            for (const QStringView value : {a.value("low"), a.value("high"), a.value("default")})
                arguments << a.value("arg").toString().replace("%", value.toString()).split(' ');
        } else if (xml.name() == QLatin1String("boolean")) {
            // A boolean widget is parsed with its arg-set switch only.
            arguments << a.value("arg-set").toString();
        } else if (xml.name() == QLatin1String("file") || xml.name() == QLatin1String("string")) {
            // File and string widgets get "/logos" as their value.
            arguments << a.value("arg").toString().replace("%", "/logos").split(' ');
        } else {
            // Other elements, such as the root element or labels, are neither widgets nor options.
            continue;
        }
        // The switch is the first word of arg, arg-set and arg-unset; each switch may appear only
        // once in the whole file.
        for (const QStringView option :
             {a.value("arg"), a.value("arg-set"), a.value("arg-unset")}) {
            const QString name = option.toString().section(u' ', 0, 0);
            if (name.isEmpty())
                continue;
            QVERIFY2(!switches.contains(name), qPrintable(id + ": duplicate switch " + name));
            switches << name;
        }
        widgets << id;
        // --root with the variable "0x1" gives a valid XScreenSaver command line, so any error
        // comes from the widget's own arguments.
        const SaverCommandLine command = parseCommandLine(QStringList{"--root"} + arguments, "0x1");
        QVERIFY2(command.error.isEmpty(), qPrintable(id + ": " + command.error));
        // The widget's options must change some override, so an option that is parsed but dropped
        // fails here.
        QVERIFY2(!(command.overrides == SettingsOverrides{}), qPrintable(id));
    }
    QVERIFY(!xml.hasError());
    // The file must have exactly these seven widgets, in this order.
    QCOMPARE(widgets,
             (QStringList{"size", "movedelay", "animdelay", "change", "random", "logo", "folder"}));
}

// Window ids are accepted in decimal or with a 0x or 0X prefix, up to 0xFFFFFFFF; a sign, blanks,
// hex without a prefix, non-ASCII digits or a long run of leading zeros are refused.
void CommandLineTest::windowIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id"); // -1: refused

    QTest::newRow("decimal") << "1234" << qint64(1234);
    QTest::newRow("hex") << "0x1A2b" << qint64(0x1a2b);
    QTest::newRow("hex upper X") << "0X10" << qint64(16);
    // 4294967295 is the largest 32-bit value; one more is refused, in decimal and in hex.
    QTest::newRow("largest") << "4294967295" << qint64(0xFFFFFFFF);
    QTest::newRow("one too many") << "4294967296" << qint64(-1);
    QTest::newRow("hex one too many") << "0x100000000" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("0x alone") << "0x" << qint64(-1);
    QTest::newRow("sign") << "+12" << qint64(-1);
    QTest::newRow("blank") << " 12" << qint64(-1);
    QTest::newRow("hex without 0x") << "1a" << qint64(-1);
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << qint64(-1);
    // Twelve characters for the value 1 are refused, although ten-digit ids such as 4294967295 are
    // accepted.
    QTest::newRow("long leading zeros") << "000000000001" << qint64(-1);
}

void CommandLineTest::windowIds()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    const std::optional<std::uint32_t> parsed = parseWindowId(text);
    // A refusal is an empty optional, written as -1 so it can share the id column with accepted
    // values.
    QCOMPARE(parsed ? qint64(*parsed) : qint64(-1), id);
}

void CommandLineTest::help()
{
    // --help sets the help flag, which a Windows letter such as /s leaves clear.
    QVERIFY(parseCommandLine({"--help"}).help);
    QVERIFY(!parseCommandLine({"/s"}).help);
    // The help text must name both hosts' window options and each setting option with its value's
    // placeholder.
    const QString text = saverHelpText();
    QVERIFY(text.contains("/p WINDOW"));
    QVERIFY(text.contains("-window-id ID"));
    for (const char* option : {"--size N", "--move-delay MS", "--anim-delay MS", "--change S",
                               "--random", "--no-random", "--logo PATH", "--logo-folder DIR"})
        QVERIFY2(text.contains(option), option);
    // The help text also says which exit status means success.
    QVERIFY(text.contains("exit status is 0"));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
