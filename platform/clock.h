// The time of day, behind an interface so that tests can set it.
#pragma once

#include <QDateTime>

namespace quv {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
};

} // namespace quv
