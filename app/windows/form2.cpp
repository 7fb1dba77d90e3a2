/*
 * Runs the prompt dialog: it shows a question, collects the typed answer and carries out what the
 * prompt functions decide. Open fills the fields and hides the main window; a button hands the
 * fields to a prompt function, and apply performs the returned effects in order. UnloadDialog ends
 * the dialog, and Form_Unload then applies the closing effects. The form also holds the LinePak
 * control from a library loaded at run time, and keeps the default button in step with typing and
 * display.
 */
#include "windows/form2.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "frame/forms.h"
#include "frame/main_frame.h"
#include "linepak/contract.h"
#include <QMainWindow>
#include "startup/application.h"
#include "ui/control.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/window_size.h"
#include "vbhost/host.h"

namespace kvml {

namespace {

// The Name property given to the control instance; it matches the member LinePak1.
constexpr char kLinePakName[] = "LinePak1";

// One name for line edits and labels lets fields() and setFields() treat both kinds alike.
std::string text(const QLineEdit* field) { return field->text().toStdString(); }
std::string text(const ui::Label* label) { return label->caption().toStdString(); }

// Sets a field only when it changes, so that an unchanged input raises no Change.
void setText(QLineEdit* field, const std::string& value) {
    const QString wanted = QString::fromStdString(value);
    if (field->text() != wanted) field->setText(wanted);
}

void setText(ui::Label* label, const std::string& value) { label->setCaption(QString::fromStdString(value)); }

}  // namespace

// build() has to come first, because the connections and the event filter need the widgets to
// exist.
Form2::Form2(Forms& forms) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), forms_(forms) {
    build();
    connectHandlers();
    Picture9->installEventFilter(this);
}

Form2::~Form2() {
    // Covers a form destroyed without Form_Unload. After an unload the pointer is null and nothing
    // is destroyed twice.
    if (LinePak1 != nullptr) vbhost::Host::get().destroy(*LinePak1);
}

void Form2::connectHandlers() {
    connect(Command43, &QPushButton::clicked, this, [this] { Command43_Click(); });
    connect(Command58, &QPushButton::clicked, this, [this] { Command58_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command72, &QPushButton::clicked, this, [this] { Command72_Click(); });
    letter.on(&QPushButton::clicked, [this](int index, bool) { letter_Click(index); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Command76, &QPushButton::clicked, this, [this] { passwordAnswer_Click(true); });
    connect(Command77, &QPushButton::clicked, this, [this] { passwordAnswer_Click(false); });
    connect(delthem, &QPushButton::clicked, this, [this] { delthem_Click(); });
    connect(deldont, &QPushButton::clicked, this, [this] { deldont_Click(); });
    connect(SystemFilesList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SystemFilesList_DblClick(SystemFilesList->row(item)); });
}

Form2& Form2::Open(Forms& forms, const PromptOpening& opening) {
    Form2& dialog = forms.load<Form2>();
    PromptFields fields = opening.fields;
    // The opening's fields are copied so that the input can be emptied; the question starts blank
    // whatever text was passed along.
    fields.input.clear();
    dialog.setFields(fields);
    if (MainFrame* window = forms.mainFrame()) {
        // Without a main frame the dialog still opens; there is just nothing to hide.
        window->window().hide();
        if (opening.hideBrowserPage) window->hideBrowserPage();
    }
    dialog.show();
    // Focus is set once the dialog is shown, so typing goes straight into the answer.
    dialog.Text2->setFocus();
    return dialog;
}

PromptFields Form2::fields() const {
    PromptFields fields;
    fields.title = text(Label29);
    fields.exampleCaption = text(Label32);
    fields.fieldLabel = text(Label33);
    fields.secondText = text(Text3);
    fields.input = text(Text2);
    fields.keptName = text(Label1);
    return fields;
}

void Form2::setFields(const PromptFields& fields) {
    setText(Label29, fields.title);
    setText(Label32, fields.exampleCaption);
    setText(Label33, fields.fieldLabel);
    setText(Text3, fields.secondText);
    // If the text differs, this raises Text2_Change, which also updates the default button.
    setText(Text2, fields.input);
    setText(Label1, fields.keptName);
    // The password questions do not show what is typed.
    const bool secret = fields.title.starts_with(kPromptUnscramble) || fields.title.starts_with(kPromptPassword);
    // Set on each call, so a question without a secret shows its text again after a password
    // question.
    Text2->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
}

void Form2::passwordAnswer_Click(bool yes) {
    PromptFields answered = fields();
    // promptPasswordAnswer may change the fields in answered. They go back on screen only if the
    // dialog stays open.
    const std::vector<PromptEffect> effects =
        promptPasswordAnswer(forms_.app(), answered, forms_.app().promptActions, yes);
    if (std::find(effects.begin(), effects.end(), PromptEffect::UnloadDialog) == effects.end()) setFields(answered);
    // Comes last, as apply may unload the form and leave no object to work with.
    apply(effects);
}

void Form2::Form_Load() {
    ui::centreOnScreen(this, {ui::Border::None, false, false});
    createLinePak();
}

void Form2::Form_Unload() {
    if (LinePak1 != nullptr) {
        // The control goes before the closing effects run, and the null pointer tells the
        // destructor that this is done.
        vbhost::Host::get().destroy(*LinePak1);
        LinePak1 = nullptr;
    }
    // Effects that must follow a close however it came about are applied here, not by the buttons.
    apply(promptUnload(forms_.app()));
}

std::string Form2::linePakLibraryPath() {
    // The first match wins: the environment variable if it is not empty, then the program's own
    // directory, then the lib directory beside it. For a program in /opt/kv/bin the last is
    // /opt/kv/lib/liblinepak.so.
    if (const char* configured = std::getenv("LINEPAK_LIBRARY"); configured != nullptr && *configured != '\0')
        return configured;
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    for (const std::filesystem::path& candidate :
         {program / "liblinepak.so", program / ".." / "lib" / "liblinepak.so"}) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not found.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal().string();
    }
    // Nothing was found, so the bare name is left for the host to resolve.
    return "liblinepak.so";
}

void Form2::createLinePak() {
    // The library stays loaded once it has been: the form's later loads find its model there.
    static vbhost::Library* library = nullptr;
    vbhost::Host& host = vbhost::Host::get();
    try {
        // If load throws, library stays null and the next form tries again.
        if (library == nullptr) library = &host.load(linePakLibraryPath());
        const CciModel* model = library->model("LinePak");
        // Thrown into the handler below, so a library without the control ends the same way as one
        // that cannot be loaded.
        if (model == nullptr) throw vbhost::HostError(48, library->path() + " holds no LinePak control");
        // The form's saved instance: its name, AutoDetect, not opening, 950 lines per file; the file
        // names are saved empty, so they stay null.
        LinePak1 = &host.create(*model, {{"Name", std::string(kLinePakName)},
                                         {std::string(linepak::kPropType), linepak::TypeAutoDetect},
                                         {std::string(linepak::kPropOpen), 0},
                                         {std::string(linepak::kPropLinesPerFile), linepak::kDefaultLinesPerFile},
                                         {std::string(linepak::kPropResult), 0}});
        linePakError_.clear();
    } catch (const vbhost::HostError& error) {
        // A failure does not stop the form: it opens without the control, LinePak1 is null, and
        // the reason is kept in linePakError_ and printed.
        LinePak1 = nullptr;
        linePakError_ = error.what();
        std::fprintf(stderr, "kvml: %s\n", linePakError_.c_str());
    }
}

void Form2::Command43_Click() {
    PromptFields answered = fields();
    const std::vector<PromptEffect> effects = promptOk(forms_.app(), answered, forms_.app().promptActions);
    // An action that keeps the dialog open for a second question leaves its state in the fields.
    if (std::find(effects.begin(), effects.end(), PromptEffect::UnloadDialog) == effects.end()) setFields(answered);
    // Runs after the fields are written back, since it may unload the form.
    apply(effects);
}

void Form2::Command58_Click() { apply(promptCancel()); }

// Replaces the whole input, whereas the letter and backspace buttons work from the text already
// there.
void Form2::Command1_Click() { setText(Text2, promptAllFiles()); }

void Form2::Command72_Click() { setText(Text2, promptBackspace(text(Text2))); }

void Form2::letter_Click(int index) {
    // The button's caption is what gets entered, so changing a caption changes the input.
    setText(Text2, promptLetter(text(Text2), letter[index].text().toStdString()));
}

// Asks about system files and returns the names still listed when the user agrees. Names removed
// by double click are missing from the result. If all were removed, the result is an empty list,
// which differs from nullopt for a refusal.
std::optional<std::vector<std::string>> Form2::askSystemFiles(const std::vector<std::string>& names) {
    SystemFilesList->clear();
    for (const std::string& name : names) SystemFilesList->addItem(QString::fromStdString(name));
    SystemFilesPanel->show();
    SystemFilesPanel->raise();
    // Waits in its own event loop until delthem or deldont calls done, whose code comes back here.
    const int answer = exec();
    SystemFilesPanel->hide();
    // Ending the loop in a way other than delthem counts as a refusal.
    if (answer != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> chosen;
    for (int row = 0; row < SystemFilesList->count(); ++row)
        chosen.push_back(SystemFilesList->item(row)->text().toStdString());
    return chosen;
}

void Form2::delthem_Click() { done(QDialog::Accepted); }

void Form2::deldont_Click() { done(QDialog::Rejected); }

void Form2::SystemFilesList_DblClick(int row) {
    // takeItem hands the item over to the caller, so it must be deleted here. The row is checked
    // because takeItem gives null outside the list.
    if (row >= 0 && row < SystemFilesList->count()) delete SystemFilesList->takeItem(row);
}

void Form2::Text2_Change() {
    defaultButton_.inputChanged();
    applyDefaultButton();
}

void Form2::PromptPanel_Paint() {
    defaultButton_.dialogPainted();
    applyDefaultButton();
}

void Form2::Picture9_Paint() {
    defaultButton_.passwordPanelPainted();
    applyDefaultButton();
}

// Carries the choice held by defaultButton_ over to the real buttons. The handlers that report a
// change or a paint call it right after.
void Form2::applyDefaultButton() {
    switch (defaultButton_.current()) {
    case PromptDefaultButton::Button::Cancel: Command58->setDefault(true); break;
    case PromptDefaultButton::Button::Ok: Command43->setDefault(true); break;
    case PromptDefaultButton::Button::PasswordNo: Command77->setDefault(true); break;
    }
}

void Form2::apply(const std::vector<PromptEffect>& effects) {
    for (const PromptEffect effect : effects) {
        // Looked up anew for each effect, and null when there is no main frame; the effects on the
        // main window are then skipped.
        MainFrame* window = forms_.mainFrame();
        switch (effect) {
        case PromptEffect::FocusInput: Text2->setFocus(); break;
        case PromptEffect::ShowBrowserPage:
            if (window != nullptr) window->showBrowserPage();
            break;
        case PromptEffect::ShowMainMenus:
            if (window != nullptr) window->showMainMenus(true);
            break;
        case PromptEffect::HideCompressionMenu:
            if (window != nullptr) window->showCompressionMenu(false);
            break;
        case PromptEffect::UnloadDialog:
            // The unload handler runs the rest of the close-down; this window is gone afterwards.
            forms_.unload<Form2>();
            // Effects listed after UnloadDialog are not carried out. What must still happen comes
            // from promptUnload in Form_Unload.
            return;
        case PromptEffect::ShowMainWindow:
            if (window != nullptr) window->window().show();
            break;
        case PromptEffect::ShowPasswordQuestion:
            Picture9->show();
            Picture9->raise();
            break;
        case PromptEffect::HidePasswordQuestion: Picture9->hide(); break;
        }
    }
}

// Qt paints a panel again whenever a control on it changes, so the panel's paint in the old
// sense (the dialog shown, or uncovered when it comes back to the front) is taken from showing
// and activation; tying the default button to every repaint would undo "OK after a change".
void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PromptPanel_Paint();
    // The password panel reports after the dialog, so its choice of default button has the last
    // word.
    if (Picture9->isVisible()) Picture9_Paint();
}

bool Form2::event(QEvent* event) {
    // The base class handles the event first, and its result is returned unchanged; the activation
    // is only observed.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        PromptPanel_Paint();
        if (Picture9->isVisible()) Picture9_Paint();
    }
    return handled;
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // Catches the panel appearing while the dialog is already open, when neither showEvent nor an
    // activation need occur. The event is passed on, so the panel still gets it.
    if (watched == Picture9 && event->type() == QEvent::Show) Picture9_Paint();
    return QDialog::eventFilter(watched, event);
}

// The window has no control box: it closes only by its own buttons.
void Form2::closeEvent(QCloseEvent* event) { event->ignore(); }

// Escape would hide the dialog without unloading it, leaving the main window hidden; the form
// has no cancel key, so Escape does nothing. Enter presses the default button.
void Form2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted and not passed to QDialog, whose own handling would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kvml
