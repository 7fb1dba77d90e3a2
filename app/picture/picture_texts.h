// The picture window's longer message texts.
#pragma once

namespace kvml::texts {

// Being inline, each text has one definition however many sources include the header. The tests
// compare messages with these constants themselves, so a text can be reworded here without
// touching them; the leading blanks are part of the text.
inline constexpr const char* whenBigger =
    "   When the picture is larger than the screen size you must adjust the window left/right or up/down to make scrollbars appear or use zoom by % under 'Zoom'.";
inline constexpr const char* aboutPanning =
    "   Panning now can ONLY be done when the window is smaller than the picture. The easiest way to pan is to shrink the window, use the scrollbars. The other way to pan is to turn the scrollbars off and pan using 'Pan' items or 'P-L', 'P-R', etc. on top instead of scrollbars. If picture is larger than the screen, window size must be adjusted first prior to panning (See item 'When...' under 'Help').";
// The first of two messages: mnuAboutAutoPan shows this one and then aboutAutoPan2, so a scripted
// session must hold two answers for it.
inline constexpr const char* aboutAutoPan1 =
    "   Auto-pan was intended for pictures too large to fit on screen at once, and since you lose quality upon reduction or zooming out, this was a way to view the whole picture without distortion. (Adjust picture size so that the scroll bars are visible first.) It seems you can also make pictures seem to move by cut and pasting a section to a new picture, zoom in a few times, (or simply by making the window smaller than the picture), and then click auto-pan.";
// Shown under the title "Return to normal" when a zoom ratio is chosen in stretch mode; the ratio
// in force stays as it was.
inline constexpr const char* zoomInStretch =
    "  You are current in a zoom by stretching the window mode, to zoom by degrees then click Fit, then Normal";
// The Pan menu's items give this in stretch mode and leave the offsets alone. The P-items do not
// check the mode, so they move the offsets without it.
inline constexpr const char* panInStretch =
    "  You cannot pan when autosize is on. To pan you must click on Fit, then normal.";
// Shown by mnuAboutBmx, which goes on to aboutBmx2 once this one is answered.
inline constexpr const char* aboutBmx1 =
    "    BMX is a BMP compressed. This program can decompress this back and forth from a standard BMP file. This is a lossless and quick way to compress picture files, but still have quick access to them. Using the send to Pbrush feature under edit, you can still send it to Pbrush easily (as well as Jpegs, Gifs, etc), then copy it back here using the clipboard and Paste to new picture. BMX files do not lose picture details unlike Jpeg, but it would make no sense to covert Jpegs since they would be larger and you would not gain what was already lost when it was made into a Jpeg.";
inline constexpr const char* aboutBmx2 =
    "    BMX is great for very large detailed 24 bit pictures like higher end BMPs, TGAs, and TIFFs. To convert existing BMPs over to BMXs without having to load them, use single file compression under the main screens 'File' menu on top bar, then 'Single File Compression'. That can also convert them back to standard BMPs as well.";
// Comes before the percent prompt, which proposes 25. The amount is what is taken away, not what
// is left: 25 turns 640 x 480 into 480 x 360.
inline constexpr const char* shrinkWarning =
    "   Warning: This will shrink the picture by 10% to 90% (do not type the % sign). This will cause a loss of picture quality so if you save it, save it under a different name. This was intended only for adjusting pictures for printing.";
// Comes before the resolution prompt, which proposes 300, so it has to be answered before the user
// can type.
inline constexpr const char* printReminder =
    "   Remember, you can always rotate the picture 90 degrees before printing and/or lower the resolution make the picture fit the page.";
inline constexpr const char* rotateAnyAngle =
    "   This change event can take a minute or two depending on the size of the file, please be patient. Since it may take awhile if the file is large, be sure of your angles. If you want to experiment a little first, try reducing it by 80% first. It will go much faster and you can keep trying until you find the perfect angle. It rotates clockwise. To rotate counterclockwise under 90 degrees, subtract angle from 180 and use rotate 90 degrees.";
// Serves two failures: a resolution whose page is too large to count (8 inches at 3e8 dots make
// 2.4e9 pixels, more than a 32-bit int holds) and the printing of a window that has no picture.
inline constexpr const char* printerStopped =
    "  The printer has stopped responding. You may have entered an invalid resolution. Check and try again.";
inline constexpr const char* resizeError =
    "   Error while trying to resize, picture is probably too big or too small to resize.";
inline constexpr const char* movingClip =
    "    To move the clip with greatest precision, click on the upper left hand corner of the clip before dragging.";
// Ours: the help item names these points, its text is not fixed.
inline constexpr const char* zoomAndCut =
    "   Set the zoom to 0% ( normal ) before you cut part of the picture: the selection is taken in the picture's own pixels. When the part you want to select does not fit on the screen, Flip horizontally, Flip vertically or Rotate 90 degrees (under Adjust) bring it into view.";
// Follows aboutAutoPan1 from the same menu item; the order of the two is checked by the tests.
inline constexpr const char* aboutAutoPan2 =
    "   How fast a picture pans depends on the size of the picture, the number of pictures open, the free memory and the processor. Many pictures can auto-pan at once.";
// A picture that could not be read: the window stays open, empty.
inline constexpr const char* cannotRead = " cannot be read as a picture.";

}  // namespace kvml::texts
