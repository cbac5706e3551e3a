// The time of day, behind an interface so that tests can set it.
#pragma once

#include <QDateTime>
#include <QLocale>

namespace quv {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
};

// A date as the locale's short date format renders it, without the time of day.
inline QString ShortDateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace quv
