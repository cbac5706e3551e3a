// Helpers of the saver tests: logo files built in code, a settings file of the test's own with
// drive C: mapped to a temporary folder, and pixel checks on images.
#pragma once

#include "core/logo_format.h"
#include "platform/drive_map.h"
#include "platform/settings_store.h"
#include "saver_engine/saver_canvas.h"
#include "saver_engine/saver_settings.h"
#include "tests/support/bitmap_fixture.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

namespace quv::test {

inline QByteArray toQByteArray(const Bytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The fixture logo: pixel x + file row (mod 256), colour entry k is fixtureColor(k).
inline QByteArray logoBytes(std::uint8_t animStart = 0, std::uint8_t noLoop = 0)
{
    return toQByteArray(makeLogo(animStart, noLoop));
}

// A 320x400 logo whose every pixel is colour entry `index`.
inline QByteArray uniformLogo(std::uint8_t index, std::uint8_t animStart = 0)
{
    Bytes logo = makeBitmap({.width = 320, .height = 400}, [index](int, int) { return index; });
    logo[kAnimStartOffset] = animStart;
    return toQByteArray(logo);
}

// The colour a table entry of the fixtures shows.
inline QRgb entryColor(int k)
{
    const std::uint32_t c = fixtureColor(k);
    return qRgb(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF));
}

// The whole picture of a canvas, as its window paints it.
inline QImage canvasImage(const SaverCanvas& canvas)
{
    QImage image(canvas.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    canvas.paint(painter, canvas.rect());
    return image;
}

inline QRgb pixelAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A settings file in a temporary folder, drive C: mapped to a folder beside it.
class SaverRegistry
{
public:
    SaverRegistry()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(driveC()));
    }

    SettingsStore store() const
    {
        return SettingsStore(m_dir.filePath(QStringLiteral("user.reg")));
    }
    QString driveC() const { return m_dir.filePath(QStringLiteral("c")); }

    void mapDriveC()
    {
        auto key = store().openKey(DriveMap::drivesKey(), true);
        QVERIFY(key);
        QVERIFY(key->writeString(QStringLiteral("C"), driveC()));
    }

    // An integer, a string, or nothing at all for an invalid variant.
    void setValue(const QString& name, const QVariant& value)
    {
        if (!value.isValid())
            return;
        auto key = store().openKey(saverSettingsKey(), true);
        QVERIFY(key);
        if (value.typeId() == QMetaType::QString)
            QVERIFY(key->writeString(name, value.toString()));
        else
            QVERIFY(key->writeInteger(name, value.toInt()));
    }

    void setLogos(const QStringList& paths)
    {
        auto key = store().openKey(saverLogosKey(), true);
        QVERIFY(key);
        for (const QString& name : key->valueNames())
            QVERIFY(key->deleteValue(name));
        for (qsizetype i = 0; i < paths.size(); ++i)
            QVERIFY(key->writeString(QString::number(i), paths[i]));
    }

    // Writes a file under drive C: and returns its host path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = driveC() + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// No Wine prefix: an unmapped drive stays unmapped.
inline void isolateFromWine()
{
    qputenv("WINEPREFIX", QByteArray("/nonexistent/quv-test-wine"));
}

} // namespace quv::test
