#include "media/form1.h"

#include <QWidget>

#include "frame/document_frame.h"
#include "frame/forms.h"

namespace kvml {

namespace {

// The frame that holds the player: loaded when it is not.
DocumentFrame& documentFrame(Forms& forms) { return dynamic_cast<DocumentFrame&>(forms.load("frmMDI")); }

}  // namespace

Form1::Form1(Forms& forms) : FrameChild(forms, QStringLiteral("Form1"), QSize(4725, 2700)) {}

Form1* Form1::find(Forms& forms) {
    auto* frame = dynamic_cast<DocumentFrame*>(forms.find("frmMDI"));
    if (frame == nullptr) return nullptr;
    for (QWidget* document : frame->documents())
        if (auto* player = qobject_cast<Form1*>(document)) return player;
    return nullptr;
}

Form1& Form1::load(Forms& forms) {
    if (Form1* player = find(forms)) return *player;
    DocumentFrame& frame = documentFrame(forms);
    auto* player = new Form1(forms);
    frame.addDocument(player);
    player->Form_Load();
    player->show();
    return *player;
}

void Form1::unload(Forms& forms) {
    Form1* player = find(forms);
    if (player == nullptr) return;
    player->Form_Unload();
    documentFrame(forms).removeDocument(player);
}

}  // namespace kvml
