// The REGEDIT4 reader and writer on any bytes: a file read and not changed is written back
// identically, and a change of one value leaves every other key and value as it was read.
#include "platform/regedit_file.h"
#include "tests/support/regedit_keys.h"

#include <cstdlib>

namespace {

using quv::RegeditFile;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every key (of `keys`) and value of `before` reads the same in `after`, but for `name` under
// `keyPath`.
void checkUnchanged(const QStringList& keys, const RegeditFile& before, const RegeditFile& after,
                    const QString& keyPath, const QString& name)
{
    for (const QString& path : keys) {
        check(after.hasKey(path));
        const bool changedKey = path.compare(keyPath, Qt::CaseInsensitive) == 0;
        QStringList names = before.valueNames(path);
        QStringList namesAfter = after.valueNames(path);
        if (changedKey) {
            names.removeIf(
                [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
            namesAfter.removeIf(
                [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        }
        check(names == namesAfter);
        for (const QString& value : names)
            check(before.valueData(path, value) == after.valueData(path, value));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RegeditFile file = RegeditFile::parse(bytes);
    check(file.toBytes() == bytes);

    // A value of a key the file has, or of a new key, is set and then removed.
    const QStringList keys = quv::test::regeditKeyPaths(bytes, file);
    const QString keyPath = keys.isEmpty() || size % 3 == 0
                                ? QStringLiteral("HKEY_CURRENT_USER\\Software\\Quv\\Logo_Utility")
                                : keys.at(qsizetype(size % std::size_t(keys.size())));
    const QStringList names = file.valueNames(keyPath);
    const QString name = names.isEmpty() || size % 2 == 0 ? QStringLiteral("LastRun") : names.at(0);
    const QString text = RegeditFile::stringData(QStringLiteral("Zo\u00eb \"\\ \u043b"));

    RegeditFile changed = file;
    changed.setValue(keyPath, name, text);
    const QByteArray written = changed.toBytes();
    const RegeditFile reread = RegeditFile::parse(written);
    check(reread.toBytes() == written);
    check(reread.valueData(keyPath, name) == text);
    checkUnchanged(keys, file, reread, keyPath, name);

    RegeditFile removed = reread;
    check(removed.removeValue(keyPath, name));
    const RegeditFile rereadRemoved = RegeditFile::parse(removed.toBytes());
    check(!rereadRemoved.valueData(keyPath, name));
    checkUnchanged(keys, file, rereadRemoved, keyPath, name);
    return 0;
}
