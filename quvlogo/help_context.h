// The context numbers of the help topics, one page each in resources/help (101.html, ...).
#pragma once

namespace quv {

enum HelpContext : int
{
    // The main window.
    kHelpLoad = 101,
    kHelpSave = 102,
    kHelpSaveAs = 103,
    kHelpInstall = 104,
    kHelpLogoPicture = 105,
    kHelpAuthor = 106,
    kHelpDescription = 107,
    kHelpSupportLink = 108,
    kHelpWebLink = 109,
    // The palette editor.
    kHelpPaletteGrid = 120,
    kHelpPaletteStatus = 121,
    kHelpPaletteApply = 122,
    kHelpPaletteCancel = 123,
    // The Export Animation dialog.
    kHelpExportAnimation = 130,
    // The Import Picture dialog.
    kHelpImportPicture = 140,
    // The Startup Options window.
    kHelpColorsToAnimate = 201,
    kHelpReverse = 202,
    kHelpNoLoop = 203,
    kHelpTestAnimation = 204,
    kHelpAdjustPalette = 205,
    kHelpApplyMask = 206,
    kHelpBand = 207,
};

} // namespace quv
