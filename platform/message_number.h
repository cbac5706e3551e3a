// Numbers in messages, such as sizes of files and disks, written as the messages' language
// writes them.
#pragma once

#include <QString>

namespace quv {

// 129078 as "129,078" in English, "129.078" in German: grouped as the language the messages are
// translated into groups digits, in the user's own variant of it; as English when the messages
// are not translated (quvlogo-tool, an English desktop).
QString messageNumber(qint64 value);

} // namespace quv
