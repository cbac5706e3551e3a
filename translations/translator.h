// The translations of the windows' texts, chosen by the user's locale; English without one.
#pragma once

#include <QLocale>

namespace quv {

// Installs into the running application Qt's own translation and ours for `locale` (by default
// the user's, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG). Returns whether ours was found;
// when it was not, the English source texts stay.
bool InstallTranslations(const QLocale& locale = QLocale());

} // namespace quv
