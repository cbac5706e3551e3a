// What every window of QuvLogo takes besides what it shows: the dialogs that ask the user, the
// settings store, and the context help. No window reaches another window.
#pragma once

#include "platform/settings_store.h"
#include "quvlogo/context_help.h"
#include "widgets/dialogs.h"

namespace quv {

struct WindowServices
{
    Dialogs& dialogs;
    SettingsStore& settings;
    ContextHelp& help;
};

} // namespace quv
