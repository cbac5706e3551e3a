// The saver window's inner state that tests read: the canvas it owns and whether its close
// operation has run.
#pragma once

#include "quvlogosaver/saver_window.h"

class SaverWindowProbe
{
public:
    static quv::SaverCanvas& canvas(const SaverWindow& form) { return *form.m_canvas; }
    static bool isClosed(const SaverWindow& form) { return form.m_closed; }
};
