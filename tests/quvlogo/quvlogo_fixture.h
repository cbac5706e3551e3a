// The windows of QuvLogo built over a temporary folder, a settings file of their own, a fixed
// clock and scripted dialogs, for the tests.
#pragma once

#include "core/logo_save.h"
#include "quvlogo/splash_screen.h"
#include "quvlogo/utility_windows.h"
#include "tests/support/bitmap_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

namespace quv::test {

class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 30)); }
};

class QuvLogoFixture
{
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString registry() const { return path("user.reg"); }

    QString write(const QString& name, const Bytes& data) const
    {
        if (!writeBytes(path(name), data))
            qWarning("cannot write %s", qPrintable(path(name)));
        return path(name);
    }

    Bytes read(const QString& name) const { return readBytes(path(name)).value_or(Bytes{}); }

    // A logo with its own cycling settings and texts.
    QString writeLogo(const QString& name, std::uint8_t animStart = 236, bool noLoop = false,
                      LogoInfo info = {"Ann", "line 1\r\nline 2", "1/2/1999"}) const
    {
        return write(name, ComposeLogoFile(makeLogo(animStart), animStart, noLoop, info));
    }

    void start(const QStringList& arguments = {})
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        windows = CreateUtilityWindows({*dialogs, SettingsStore(registry()), clock, arguments},
                                       std::make_unique<SplashScreen>());
        main = windows.mainForm.get();
        tools = windows.tools;
        main->show();
    }

    void stop()
    {
        windows = {};
        main = nullptr;
        tools = nullptr;
        dialogs.reset();
        QFile::remove(registry());
    }

    QList<ScriptedDialogs::Call> messages() const { return dialogs->callsOf("message"); }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    FixedClock clock;
    UtilityWindows windows;
    MainWindow* main = nullptr;
    StartupOptions* tools = nullptr;
};

} // namespace quv::test
