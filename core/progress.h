// How the long conversion steps report progress; the utility backs it with its progress
// window, the tool and the tests pass none.
#pragma once

#include <string>

namespace quv {

class Progress
{
public:
    virtual ~Progress() = default;
    // Sets the bar to 0 and shows `text`.
    virtual void show(const std::string& text) = 0;
    // Sets the bar to `percent` (0 to 100).
    virtual void position(int percent) = 0;
    // Advances the bar by one tenth.
    virtual void step() = 0;
    // The step has ended; the window goes.
    virtual void hide() = 0;
};

} // namespace quv
