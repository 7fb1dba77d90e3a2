/*
 * Registers the search window with the forms, and loads it on request.
 */
#include "search/search_part.h"

#include "frame/forms.h"
#include "frame/main_frame.h"
#include "search/win_seek.h"
#include "ui/label.h"

namespace kvml {

void SearchPart::addWindows(Forms& forms) { forms.add<WinSeek>(); }

void SearchPart::showLinkSearch(const QString& directory) {
    WinSeek& seek = frame().forms().load<WinSeek>();
    // Set before the window is shown, so it opens with the directory.
    seek.Label5->setCaption(directory);
    seek.showModal();
}

}  // namespace kvml
