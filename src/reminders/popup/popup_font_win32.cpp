/*
 * Converts a popup font to a Windows LOGFONTW and back, field by field. Sizes pass through
 * unscaled; only the flags and the face name need any care.
 */
#include "reminders/popup/popup_font_win32.h"

#include <algorithm>
#include <cwchar>

#include "framework/wide_text.h"

LOGFONTW ToLogFont(const PopupFont& f) {
    LOGFONTW lf{};
    lf.lfHeight = f.height;
    lf.lfWidth = f.width;
    lf.lfEscapement = f.escapement;
    lf.lfOrientation = f.orientation;
    lf.lfWeight = f.weight;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    lf.lfCharSet = f.charSet;
    lf.lfOutPrecision = f.outPrecision;
    lf.lfClipPrecision = f.clipPrecision;
    lf.lfQuality = f.quality;
    lf.lfPitchAndFamily = f.pitchAndFamily;
    // The array holds 32 characters with the terminator, so a 40-character name is cut to its
    // first 31 and n stays a valid index.
    const size_t n = std::min(f.faceName.size(), static_cast<size_t>(LF_FACESIZE - 1));
    std::copy_n(f.faceName.begin(), n, lf.lfFaceName);
    lf.lfFaceName[n] = L'\0';
    return lf;
}

PopupFont FromLogFont(const LOGFONTW& lf) {
    PopupFont f;
    f.height = lf.lfHeight;
    f.width = lf.lfWidth;
    f.escapement = lf.lfEscapement;
    f.orientation = lf.lfOrientation;
    f.weight = lf.lfWeight;
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    f.strikeOut = lf.lfStrikeOut != 0;
    f.charSet = lf.lfCharSet;
    f.outPrecision = lf.lfOutPrecision;
    f.clipPrecision = lf.lfClipPrecision;
    f.quality = lf.lfQuality;
    f.pitchAndFamily = lf.lfPitchAndFamily;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    f.faceName = ToU16(std::wstring_view(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE)));
    return f;
}
