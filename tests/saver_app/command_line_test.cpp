// ParseCommandLine: the Windows host's command letters and XScreenSaver's options.
#include "saver/command_line.h"

#include <QtTest>

using namespace quv;

// Registers the enums with the meta-type system; TSaverMode is a data column read back by QFETCH,
// and SaverHost is compared with QCOMPARE.
Q_DECLARE_METATYPE(quv::TSaverMode)
Q_DECLARE_METATYPE(quv::SaverHost)

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void commandLetters_data();
    void commandLetters();
    void xscreensaver_data();
    void xscreensaver();
    void windowIds_data();
    void windowIds();
    void help();
};

// Windows-style rows: the letter may be upper or lower case and prefixed by '/', '-', '/-' or
// nothing, and a prefix with no letter, like no argument at all, gives configure mode. A handle
// follows either as the next argument or after ':', in decimal or 0x hex ('/c 0x2a' gives 42);
// text that is not a number, the 20-digit value too large for 64 bits, or a negative one yields 0
// without an error. '/l' opens a preview like '/p', and the unknown '/x' falls back to configure.
void CommandLineTest::commandLetters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<quv::TSaverMode>("mode");
    QTest::addColumn<quint64>("parent");

    QTest::newRow("no parameter") << QStringList{} << smConfigure << quint64(0);
    QTest::newRow("/s") << QStringList{"/s"} << smRun << quint64(0);
    QTest::newRow("/S") << QStringList{"/S"} << smRun << quint64(0);
    QTest::newRow("-s") << QStringList{"-s"} << smRun << quint64(0);
    QTest::newRow("/-s") << QStringList{"/-s"} << smRun << quint64(0);
    QTest::newRow("s") << QStringList{"s"} << smRun << quint64(0);
    QTest::newRow("lone /") << QStringList{"/"} << smConfigure << quint64(0);
    QTest::newRow("lone -") << QStringList{"-"} << smConfigure << quint64(0);
    QTest::newRow("/p 1234") << QStringList{"/p", "1234"} << smPreview << quint64(1234);
    QTest::newRow("/p:1234") << QStringList{"/p:1234"} << smPreview << quint64(1234);
    QTest::newRow("/l 77") << QStringList{"/l", "77"} << smPreview << quint64(77);
    QTest::newRow("/p alone") << QStringList{"/p"} << smPreview << quint64(0);
    QTest::newRow("/c:1234") << QStringList{"/c:1234"} << smConfigure << quint64(1234);
    QTest::newRow("/c:abc") << QStringList{"/c:abc"} << smConfigure << quint64(0);
    QTest::newRow("/c 0x2a") << QStringList{"/c", "0x2a"} << smConfigure << quint64(42);
    QTest::newRow("/x") << QStringList{"/x"} << smConfigure << quint64(0);
    QTest::newRow("/a 1234") << QStringList{"/a", "1234"} << smPassword << quint64(1234);
    QTest::newRow("/a:1234") << QStringList{"/a:1234"} << smPassword << quint64(1234);
    // An empty first argument counts as no letter, so configure mode applies, and the handle is
    // still taken from the second argument.
    QTest::newRow("empty first, handle second")
        << QStringList{"", "99"} << smConfigure << quint64(99);
    QTest::newRow("overflowing handle")
        << QStringList{"/p", "99999999999999999999"} << smPreview << quint64(0);
    QTest::newRow("negative handle") << QStringList{"/p", "-5"} << smPreview << quint64(0);
}

// Each row must report the Windows host and no error, so even a bad handle is only turned into 0.
void CommandLineTest::commandLetters()
{
    QFETCH(QStringList, arguments);
    QFETCH(quv::TSaverMode, mode);
    QFETCH(quint64, parent);

    const SaverCommandLine command = ParseCommandLine(arguments);
    QCOMPARE(command.SaverMode, mode);
    QCOMPARE(quint64(command.ParentWindow), parent);
    QCOMPARE(command.host, SaverHost::Windows);
    QVERIFY(command.error.isEmpty());
}

// XScreenSaver rows: the second ParseCommandLine argument stands for the environment variable's
// text, and a non-empty value alone selects this host. A -window-id value wins over the variable,
// -root without the variable sets rootWindow with window 0, and -window alone gives window 0
// without root. Options such as -fps or -install are skipped, -visual together with its value. A
// missing, non-numeric or over-32-bit window id, a variable like '12ab', an unknown option or
// -visual with nothing after it set an error.
void CommandLineTest::xscreensaver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<quint64>("parent");
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("error");

    QTest::newRow("--root with the variable in hex")
        << QStringList{"--root"} << "0x1a00005" << quint64(0x1a00005) << false << false;
    QTest::newRow("-root with the variable in decimal")
        << QStringList{"-root"} << "4242" << quint64(4242) << false << false;
    QTest::newRow("-root without the variable")
        << QStringList{"-root"} << "" << quint64(0) << true << false;
    QTest::newRow("the variable without options")
        << QStringList{} << "0x400001" << quint64(0x400001) << false << false;
    QTest::newRow("-window-id hex")
        << QStringList{"-window-id", "0x3e00007"} << "" << quint64(0x3e00007) << false << false;
    QTest::newRow("--window-id decimal beats the variable")
        << QStringList{"--window-id", "555", "--root"} << "0x10" << quint64(555) << false << false;
    QTest::newRow("-window") << QStringList{"-window"} << "" << quint64(0) << false << false;
    QTest::newRow("ignored options") << QStringList{"-fps",       "-no-fps", "-mono",   "-install",
                                                    "-noinstall", "-visual", "default", "--root"}
                                     << "0x20" << quint64(0x20) << false << false;
    QTest::newRow("-window-id missing")
        << QStringList{"-window-id"} << "" << quint64(0) << false << true;
    QTest::newRow("-window-id not a number")
        << QStringList{"-window-id", "0xzz"} << "" << quint64(0) << false << true;
    QTest::newRow("-window-id overflowing")
        << QStringList{"-window-id", "0x100000000"} << "" << quint64(0) << false << true;
    QTest::newRow("bad variable") << QStringList{"-root"} << "12ab" << quint64(0) << false << true;
    QTest::newRow("unknown option")
        << QStringList{"-root", "-bogus"} << "" << quint64(0) << false << true;
    QTest::newRow("-visual without its value")
        << QStringList{"-root", "-visual"} << "" << quint64(0) << false << true;
}

// Every row, error or not, must come out as the XScreenSaver host in preview mode; the window and
// the root flag only count when there is no error.
void CommandLineTest::xscreensaver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(quint64, parent);
    QFETCH(bool, root);
    QFETCH(bool, error);

    const SaverCommandLine command = ParseCommandLine(arguments, environment);
    QCOMPARE(command.host, SaverHost::XScreenSaver);
    QCOMPARE(command.SaverMode, smPreview);
    QCOMPARE(!command.error.isEmpty(), error);
    if (!error) {
        QCOMPARE(quint64(command.ParentWindow), parent);
        QCOMPARE(command.rootWindow, root);
    }
}

// parseWindowId takes decimal, or hex after 0x or 0X, up to 4294967295 (0xFFFFFFFF); the rows
// refuse anything beyond 32 bits, an empty text or a bare '0x', a sign, leading blanks, hex digits
// without 0x, non-ASCII digits, and even '000000000001', twelve characters whose value is 1.
void CommandLineTest::windowIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id"); // -1: refused

    QTest::newRow("decimal") << "1234" << qint64(1234);
    QTest::newRow("hex") << "0x1A2b" << qint64(0x1a2b);
    QTest::newRow("hex upper X") << "0X10" << qint64(16);
    QTest::newRow("largest") << "4294967295" << qint64(0xFFFFFFFF);
    QTest::newRow("one too many") << "4294967296" << qint64(-1);
    QTest::newRow("hex one too many") << "0x100000000" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("0x alone") << "0x" << qint64(-1);
    QTest::newRow("sign") << "+12" << qint64(-1);
    QTest::newRow("blank") << " 12" << qint64(-1);
    QTest::newRow("hex without 0x") << "1a" << qint64(-1);
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << qint64(-1);
    QTest::newRow("long leading zeros") << "000000000001" << qint64(-1);
}

void CommandLineTest::windowIds()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    const std::optional<std::uint32_t> parsed = parseWindowId(text);
    // An empty optional maps to -1, which no accepted 32-bit id can equal inside qint64.
    QCOMPARE(parsed ? qint64(*parsed) : qint64(-1), id);
}

// '--help' sets the help flag that '/s' leaves clear, and saverHelpText must name the Windows
// preview syntax, the XScreenSaver window option and the exit status.
void CommandLineTest::help()
{
    QVERIFY(ParseCommandLine({"--help"}).help);
    QVERIFY(!ParseCommandLine({"/s"}).help);
    const QString text = saverHelpText();
    QVERIFY(text.contains("/p WINDOW"));
    QVERIFY(text.contains("-window-id ID"));
    QVERIFY(text.contains("exit status is 0"));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
