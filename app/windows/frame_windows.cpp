#include "windows/frame_windows.h"

#include <memory>

#include "frame/forms.h"
#include "windows/about_box.h"
#include "windows/form2.h"
#include "windows/frm_opensave.h"
#include "windows/status_dlg.h"
#include "windows/title.h"

namespace kvml {

void addFrameWindows(Forms& forms, PartsInstaller installParts) {
    forms.add<title>();
    // The main window runs its own load when it is made.
    Forms::Kind main;
    main.make = [installParts](Forms& owner) -> std::unique_ptr<QWidget> {
        return std::make_unique<frmOpensave>(owner, installParts);
    };
    forms.add(frmOpensave::formName, std::move(main));
    forms.add<AboutBox>();
    forms.add<StatusDlg>();
    forms.add<Form2>();
}

}  // namespace kvml
