/*
 * Builds the page that chooses the file list's filter and runs it. Clicking the browser's label
 * puts this page in the browser page's place and turns the main menus off; the radio buttons
 * decide which of two panels, the check boxes or the typed pattern, is seen. OK gathers the
 * controls into one choice, has it turned into a pattern and refreshes the browser with it, while
 * Cancel leaves the pattern alone. Both ways out hide the page and turn the menus on again.
 */
#include "browser/show_files_part.h"

#include <stdexcept>
#include <string>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "browser/browser_part.h"
#include "browser/show_files.h"
#include "frame/main_frame.h"
#include "ui/control.h"
#include "ui/form_table.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/ss_command.h"

namespace kvml {

namespace {

using ui::Colour;
using ui::ControlSpec;
using ui::Kind;
using ui::TextFont;

constexpr ControlSpec kPage[] = {
    {Kind::Panel, "picShowFiles", "client", 0, 0, 7305, 4935, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::PageLabel, "lblShowTitle", "picShowFiles", 480, 120, 0, 0, "Show files...", {TextFont::SansTitle, Colour::DarkBlue}},
    {Kind::RadioButton, "optAllFiles", "picShowFiles", 480, 1080, 1695, 300, "All Files"},
    {Kind::RadioButton, "optSelectFiles", "picShowFiles", 480, 1560, 1695, 300, "Select files"},
    {Kind::RadioButton, "optTypeIn", "picShowFiles", 480, 2040, 1695, 300, "Type in..."},
    // "Select files": nine kinds, each with its file-type picture (below).
    {Kind::Panel, "picSelectTypes", "picShowFiles", 2400, 960, 4455, 2535, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
};

// This panel has the same place and size as picSelectTypes, so at most one of the two may be
// visible at a time.
constexpr ControlSpec kTypeIn[] = {
    // "Type in...": the pattern as typed.
    {Kind::Panel, "picTypeIn", "picShowFiles", 2400, 960, 4455, 2535, nullptr, {TextFont::Form, {}, {}, ui::Hidden}},
    {Kind::PageLabel, "lblTypeInHelp", "picTypeIn", 120, 120, 4215, 735,
     "Type in the extension(s) of the types of files you wish to have shown in the file list.",
     {TextFont::Form, {}, {}, ui::WordWrap}},
    {Kind::PageLabel, "lblTypeInExample", "picTypeIn", 120, 1080, 0, 0, "Example: *.exe;*.tx?;*.bmp"},
    {Kind::TextBox, "txtTypeIn", "picTypeIn", 120, 1560, 4215, 315},
    {Kind::Command, "cmdShowOK", "picShowFiles", 2400, 3720, 1335, 495, "&OK"},
    {Kind::Command, "cmdShowCancel", "picShowFiles", 4200, 3720, 1335, 495, "&Cancel"},
};

// One check box: its control name, its caption and its picture. The caption is also the key by
// which OK finds the group, so it must equal a box text in kFileGroups to the letter; a caption
// that differs would be skipped without a message.
struct KindBox {
    const char* name;
    const char* caption;
    art::Id picture;
};
// The order here is only the order on the page. "Text files" is second here and third in
// kFileGroups, and the patterns are joined in the latter's order.
constexpr KindBox kKinds[] = {{"chkPrograms", "Programs", art::Id::RowProgram},
                              {"chkText", "Text files", art::Id::RowText},
                              {"chkCompressed", "Compressed files", art::Id::RowArchive},
                              {"chkPictures", "Picture files", art::Id::RowPicture},
                              {"chkSounds", "Sound files", art::Id::RowSound},
                              {"chkMovies", "Movies", art::Id::RowMovie},
                              {"chkMail", "Mail (uue,mme)", art::Id::RowMail},
                              {"chkDatabases", "Databases", art::Id::RowDatabase},
                              {"chkSystem", "System files", art::Id::RowSystem}};

}  // namespace

ShowFilesPart::ShowFilesPart(MainFrame& frame) : FramePart(frame), browser_(frame.service<BrowserPart>()) {
    ui::FormBuilder& controls = frame.controls();
    controls.build(kPage);
    picShowFiles = controls.get<ui::Control>(QStringLiteral("picShowFiles"));
    picSelectTypes = controls.get<ui::Control>(QStringLiteral("picSelectTypes"));
    int row = 0;
    for (const KindBox& kind : kKinds) {
        // Five boxes go into the left column and the other four into the right. Row 7, for
        // example, lands at x 2280 and y 120 + 2 * 465 = 1050.
        const int x = row < 5 ? 120 : 2280;
        const int y = 120 + (row % 5) * 465;
        const std::string pictureName = "imgShow" + std::to_string(row);
        // The cast is not checked at run time; it relies on the Kind::Image given in this spec.
        auto* picture = static_cast<ui::Image*>(
            controls.build({Kind::Image, pictureName.c_str(), "picSelectTypes", x, y + 60, 200, 200}));
        picture->setPicture(QPixmap::fromImage(art::picture(kind.picture)));
        controls.build({Kind::CheckBox, kind.name, "picSelectTypes", x + 330, y, 1815, 330, kind.caption});
        ++row;
    }
    controls.build(kTypeIn);
    picTypeIn = controls.get<ui::Control>(QStringLiteral("picTypeIn"));
    txtTypeIn = controls.get<QLineEdit>(QStringLiteral("txtTypeIn"));

    // With the page as context, Qt drops these connections when the page is destroyed.
    QObject* context = picShowFiles;
    QObject::connect(browser_.lblShowFiles, &ui::Control::clicked, context, [this] { lblShowFiles_Click(); });
    for (QRadioButton* option : picShowFiles->findChildren<QRadioButton*>())
        QObject::connect(option, &QRadioButton::clicked, context, [this] { optShowFiles_Click(); });
    // setChecked does not emit clicked, so optShowFiles_Click does not run here. The two panels
    // are built hidden, which already fits "All Files".
    controls.get<QRadioButton>(QStringLiteral("optAllFiles"))->setChecked(true);
    QObject::connect(controls.get<ui::SSCommand>(QStringLiteral("cmdShowOK")), &ui::Control::clicked, context,
                     [this] { cmdShowOK_Click(); });
    QObject::connect(controls.get<ui::SSCommand>(QStringLiteral("cmdShowCancel")), &ui::Control::clicked, context,
                     [this] { cmdShowCancel_Click(); });
}

void ShowFilesPart::lblShowFiles_Click() {
    frame().showPage(picShowFiles);
    frame().hideBrowserPage();
    frame().enableMainMenus(false);
    // Brings the panels in line with the option that is still checked from the last time the page
    // was used.
    optShowFiles_Click();
}

void ShowFilesPart::optShowFiles_Click() {
    const auto* select = picShowFiles->findChild<QRadioButton*>(QStringLiteral("optSelectFiles"));
    const auto* typeIn = picShowFiles->findChild<QRadioButton*>(QStringLiteral("optTypeIn"));
    picSelectTypes->setVisible(select->isChecked());
    picTypeIn->setVisible(typeIn->isChecked());
    // Lets the user type at once, without first clicking into the box.
    if (typeIn->isChecked()) txtTypeIn->setFocus();
}

void ShowFilesPart::cmdShowOK_Click() {
    // The mode starts as AllFiles, so only the other two options need a test.
    browser::ShowFilesChoice choice;
    if (picShowFiles->findChild<QRadioButton*>(QStringLiteral("optSelectFiles"))->isChecked())
        choice.mode = browser::ShowFilesMode::SelectFiles;
    else if (picShowFiles->findChild<QRadioButton*>(QStringLiteral("optTypeIn"))->isChecked())
        choice.mode = browser::ShowFilesMode::TypeIn;
    // The boxes are read in every mode; showFilesPattern uses them only for SelectFiles. Each is
    // matched by caption because its place on the page is not its group index.
    for (const QCheckBox* box : picSelectTypes->findChildren<QCheckBox*>()) {
        const int group = browser::fileGroupIndex(box->text().toStdString());
        // The -1 for an unknown caption must not reach the cast, which would make a huge index of
        // it.
        if (group >= 0) choice.checked[static_cast<std::size_t>(group)] = box->isChecked();
    }
    choice.typed = txtTypeIn->text().toStdString();

    picShowFiles->hide();
    // The browser page comes back before the refresh, since the page scroller shows only while
    // that page is visible.
    frame().showBrowserPage();
    // The pattern has to be set first, as it takes effect at the next refresh.
    browser_.model().setPattern(browser::showFilesPattern(choice));
    browser_.browserRefresh();
    browser_.setFileNameBox("");
    frame().enableMainMenus(true);
}

// Nothing is read or reset here: the options, ticks and typed text stay as the user left them, and
// the list needs no refresh because its pattern has not changed.
void ShowFilesPart::cmdShowCancel_Click() {
    picShowFiles->hide();
    browser_.showColumnsAndScroller();
    frame().enableMainMenus(true);
}

}  // namespace kvml
