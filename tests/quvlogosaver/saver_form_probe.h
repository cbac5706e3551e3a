// The saver window's inner state that tests read: the canvas it owns and whether its close
// operation has run.
#pragma once

#include "quvlogosaver/saver_form.h"

class SaverFormProbe
{
public:
    static quv::SaverCanvas& canvas(const TLogoSaveForm& form) { return *form.m_canvas; }
    static bool isClosed(const TLogoSaveForm& form) { return form.m_closed; }
};
