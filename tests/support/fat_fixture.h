// FAT disk images made in the tests with mkfs.fat, and their files put and seen through mtools
// directly, so that the code under test is checked against the tools rather than against itself.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <unistd.h>

namespace quv::test {

inline constexpr const char* kNoMkfsFat =
    "mkfs.fat is not installed (Debian package dosfstools, which scripts/install-deps installs)";

// mkfs.fat lives in /usr/sbin, which a user's PATH may lack.
inline QString mkfsFatProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"));
    return !found.isEmpty() ? found
                            : QStandardPaths::findExecutable(
                                  QStringLiteral("mkfs.fat"),
                                  {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

struct ProgramRun
{
    bool ok = false;
    QByteArray out;
    QString err;
};

inline ProgramRun runProgram(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return {false, {}, program + QLatin1String(": ") + process.errorString()};
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            process.readAllStandardOutput(),
            program + QLatin1String(": ") + QString::fromLocal8Bit(process.readAllStandardError())};
}

// A FAT volume in an image file, as the tests address it with mtools' -i.
struct TestImage
{
    QString path;
    qint64 offset = 0;

    QString drive() const { return path + QLatin1String("@@") + QString::number(offset); }

    ProgramRun mtools(const QString& program, const QStringList& args) const
    {
        return runProgram(program, QStringList{QStringLiteral("-i"), drive()} + args);
    }

    // An empty string when it worked, else the tool's complaint.
    QString makeFolder(const QString& folder) const
    {
        const ProgramRun run = mtools(QStringLiteral("mmd"), {QLatin1String("::") + folder});
        return run.ok ? QString() : run.err;
    }

    // Puts a file into the image, with its last-write time when one is given.
    QString put(const QString& file, const QByteArray& bytes, const QDateTime& modified = {}) const
    {
        const QTemporaryDir folder;
        QFile source(folder.filePath(QStringLiteral("source")));
        if (!folder.isValid() || !source.open(QIODevice::WriteOnly) ||
            source.write(bytes) != bytes.size())
            return QStringLiteral("could not write the source file");
        // Written out first, or the close would stamp it anew.
        source.flush();
        if (modified.isValid())
            source.setFileTime(modified, QFileDevice::FileModificationTime);
        source.close();
        const ProgramRun run =
            mtools(QStringLiteral("mcopy"),
                   {QStringLiteral("-m"), QStringLiteral("-D"), QStringLiteral("o"),
                    source.fileName(), QLatin1String("::") + file});
        return run.ok ? QString() : run.err;
    }

    std::optional<QByteArray> read(const QString& file) const
    {
        const ProgramRun run = mtools(QStringLiteral("mtype"), {QLatin1String("::") + file});
        return run.ok ? std::optional(run.out) : std::nullopt;
    }

    // The letters mattrib shows for the file, such as "AHR", or nothing when it is missing.
    std::optional<QString> attributes(const QString& file) const
    {
        const QString target = QLatin1String("::") + file;
        const ProgramRun run = mtools(QStringLiteral("mattrib"), {target});
        const QString line = QString::fromLocal8Bit(run.out).trimmed();
        if (!run.ok || !line.endsWith(target))
            return std::nullopt;
        return line.left(line.size() - target.size()).remove(u' ');
    }

    // The entries of a folder as mdir -b lists them, e.g. "::/WINDOWS/LOGOW.SYS", and folders
    // with a slash at the end, e.g. "::/WINDOWS/SYSTEM/".
    QStringList list(const QString& folder) const
    {
        const ProgramRun run =
            mtools(QStringLiteral("mdir"),
                   {QStringLiteral("-a"), QStringLiteral("-b"), QLatin1String("::") + folder});
        return QString::fromLocal8Bit(run.out).split(u'\n', Qt::SkipEmptyParts);
    }
};

// Makes an image of `kilobytes` holding one FAT volume: at its start, or, with `partition` 1 to
// 4, 63 sectors in behind a partition table that names it as that primary partition (type 6).
// An empty error when it worked.
inline QString makeFatImage(const QString& path, int kilobytes, TestImage& image, int partition = 0)
{
    const QString mkfs = mkfsFatProgram();
    if (mkfs.isEmpty())
        return QString::fromLatin1(kNoMkfsFat);
    constexpr qint64 kFirstSector = 63;
    const qint64 offset = partition != 0 ? kFirstSector * 512 : 0;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.resize(offset + qint64(kilobytes) * 1024))
        return QStringLiteral("could not create ") + path;
    file.close();
    QStringList args{QStringLiteral("-n"), QStringLiteral("WIN98")};
    if (partition != 0)
        args << QStringLiteral("--offset=%1").arg(kFirstSector);
    args << path << QString::number(kilobytes);
    if (const ProgramRun run = runProgram(mkfs, args); !run.ok)
        return run.err;
    if (partition != 0) {
        QByteArray table(512, '\0');
        const int entry = 446 + 16 * (partition - 1);
        table[entry + 4] = 0x06;
        const quint32 sectors = quint32(kilobytes) * 2;
        for (int k = 0; k < 4; ++k) {
            table[entry + 8 + k] = char(quint32(kFirstSector) >> (8 * k) & 0xFF);
            table[entry + 12 + k] = char(sectors >> (8 * k) & 0xFF);
        }
        table[510] = char(0x55);
        table[511] = char(0xAA);
        if (!file.open(QIODevice::ReadWrite) || file.write(table) != table.size())
            return QStringLiteral("could not write the partition table of ") + path;
    }
    image = {path, offset};
    return {};
}

// Writes `bytes` over the image file at `offset`, as damage does.
inline bool patchImage(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) &&
           file.write(bytes) == bytes.size();
}

// A little-endian field of the volume's boot sector, set to `value`.
inline bool patchBootSector(const TestImage& image, int field, int size, quint32 value)
{
    QByteArray bytes;
    for (int k = 0; k < size; ++k)
        bytes.append(char(value >> (8 * k) & 0xFF));
    return patchImage(image.path, image.offset + field, bytes);
}

// Fills every copy of the volume's FAT with 0xFF: every cluster looks taken.
inline bool fillFatsWithFF(const TestImage& image)
{
    QFile file(image.path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(image.offset))
        return false;
    const QByteArray boot = file.read(512);
    const auto u16 = [&boot](int at) {
        return int(quint8(boot[at])) | int(quint8(boot[at + 1])) << 8;
    };
    const int bytesPerSector = u16(11);
    const qint64 fats = image.offset + qint64(u16(14)) * bytesPerSector;
    const int fatBytes = int(quint8(boot[16])) * u16(22) * bytesPerSector;
    file.close();
    return patchImage(image.path, fats, QByteArray(fatBytes, char(0xFF)));
}

// The image file made read-only for the length of the scope: its write permissions taken away
// and, where that does not stop this process (root), marked immutable with chattr +i.
// `error` says why it could not be done, for a skip.
class ReadOnlyImage
{
public:
    explicit ReadOnlyImage(const QString& path) : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!writable())
            return;
        m_immutable = runProgram(QStringLiteral("chattr"), {QStringLiteral("+i"), path}).ok;
        if (writable())
            error = QStringLiteral("neither the permissions nor chattr +i make %1 read-only for "
                                   "this user")
                        .arg(path);
    }
    ~ReadOnlyImage()
    {
        if (m_immutable)
            runProgram(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
    }
    ReadOnlyImage(const ReadOnlyImage&) = delete;
    ReadOnlyImage& operator=(const ReadOnlyImage&) = delete;

    QString error;

private:
    bool writable() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadWrite);
    }

    QString m_path;
    bool m_immutable = false;
};

// An mcopy first on the PATH for the length of the scope that halves every file named `name` it
// copies into an image (or, with `outOf`, out of one), as a damaged volume keeps or gives only
// part of a file; it copies everything else as the real one does.
class HalvingMcopy
{
public:
    explicit HalvingMcopy(const QString& name, bool outOf = false)
        : m_oldPath(qgetenv("PATH")),
          m_real(QStandardPaths::findExecutable(QStringLiteral("mcopy")))
    {
        // The last two arguments are the source and the target.
        const QString into = QStringLiteral(R"(case "$target" in
  *@NAME@)
    head -c $(( $(wc -c < "$source") / 2 )) "$source" > "@FOLDER@/half"
    i=0
    for a; do i=$((i+1)); shift; [ $i -eq $((n-1)) ] && a="@FOLDER@/half"; set -- "$@" "$a"; done ;;
esac
exec "@MCOPY@" "$@"
)");
        const QString out = QStringLiteral(R"("@MCOPY@" "$@" || exit
case "$source" in
  *@NAME@) truncate -s $(( $(wc -c < "$target") / 2 )) "$target" ;;
esac
)");
        QString text =
            QStringLiteral("#!/bin/sh\nn=$#; i=0\nfor a; do i=$((i+1)); [ $i -eq $((n-1)) ] "
                           "&& source=$a; target=$a; done\n");
        text.append(outOf ? out : into)
            .replace(QLatin1String("@NAME@"), name)
            .replace(QLatin1String("@FOLDER@"), m_folder.path())
            .replace(QLatin1String("@MCOPY@"), m_real);
        QFile script(m_folder.filePath(QStringLiteral("mcopy")));
        if (m_real.isEmpty() || !script.open(QIODevice::WriteOnly) ||
            script.write(text.toUtf8()) != text.toUtf8().size()) {
            error = QStringLiteral("could not set up the halving mcopy");
            return;
        }
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_oldPath);
    }
    ~HalvingMcopy() { qputenv("PATH", m_oldPath); }
    HalvingMcopy(const HalvingMcopy&) = delete;
    HalvingMcopy& operator=(const HalvingMcopy&) = delete;

    QString error;

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
    QString m_real;
};

} // namespace quv::test
