// What QuvLogoSaver and its dialogs program share in running: the name of their single instance,
// their arguments, their event loop, and the line that says why they end without a window.
#pragma once

#include <QString>
#include <QStringList>

namespace quv {

class SignalPipe;

inline constexpr char kSaverInstanceName[] = "Quv Logo Screen Saver";

QStringList commandArguments(int argc, char* argv[]);

// Ends the event loop without QApplication's round of closing windows, which skips a window
// that is the child of a foreign one and then refuses to quit while it is visible.
void endEventLoop();

// Runs the event loop unless a signal came first: one that arrived in a message box's loop has
// already ended that loop, and a new loop would not see it again.
void runEventLoop(const SignalPipe& signal);

// Says on stderr why the program ends without showing anything; nothing for an empty reason.
void explainEnd(const QString& reason);

} // namespace quv
