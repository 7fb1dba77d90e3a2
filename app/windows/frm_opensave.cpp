/*
 * Runs the main window as a frame around a list of parts that supply its content. The constructor
 * builds the menus and the empty client area, lets the installer fill the list, and then loads the
 * parts phase by phase; later activations are passed on to them too. The parts and the other
 * windows come back to the frame for shared services: the status line, work done every second, the
 * browser page, the menus, the prompt dialog and the progress window. The one-second timer starts
 * last and is stopped first.
 */
#include "windows/frm_opensave.h"

#include <cmath>
#include <stdexcept>

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "art/art.h"
#include "basic/format.h"
#include "basic/on_error.h"
#include "dos/error.h"
#include "frame/browser_host.h"
#include "frame/forms.h"
#include "startup/application.h"
#include "startup/start_sequence.h"
#include "ui/common_look.h"
#include "ui/hint_line.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/window_size.h"
#include "winapi/free_memory.h"
#include "winapi/free_resources.h"
#include "winapi/windows_directory.h"
#include "windows/form2.h"
#include "windows/main_menus.h"
#include "windows/status_dlg.h"

namespace kvml {

namespace {

// The window's outer size when it loads, frame, caption and menu bar included.
constexpr int kLoadWidth = 7060;
constexpr int kLoadHeight = 4830;
constexpr ui::WindowChrome kChrome{ui::Border::Sizable, true, true};

// C++ division drops the fraction towards zero; this rounds down instead. For -7 / 2 the quotient
// is -3 with a remainder, and the signs differ, so the result is -4. The denominator must not be
// zero.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

}  // namespace

std::string memoryStatusText(int freeResourcesPercent, std::int64_t freeBytes) {
    // With 5000000 bytes free, 4674000 / 100000 is floored to 46 tenths, and 4.6 is then rounded
    // to 5 megabytes. Fewer than 326000 bytes give a negative count, which is why the division has
    // to floor.
    const std::int64_t units = floorDivide(freeBytes - 326000, 100000);
    const std::int64_t megabytes = std::llround(static_cast<double>(units) / 10.0);
    return basic::Format(freeResourcesPercent, "###") + "%  " + basic::Format(megabytes, "###.#") + " MB free mem";
}

frmOpensave::frmOpensave(Forms& forms, const PartsInstaller& installParts)
    : QMainWindow(nullptr), forms_(forms), app_(forms.app()) {
    setObjectName(QStringLiteral("frmOpensave"));
    setWindowTitle(QStringLiteral("KV Marlin Apex"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the ones listed
    // appear and there is no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(art::picture(art::Id::AppIcon))));
    ui::applyLook(this);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setFont(ui::formFont());
    menus_.build(bar, mainMenus());
    for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(ui::formFont());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    ui::applyLook(client);
    setCentralWidget(client);
    controls_ = std::make_unique<ui::FormBuilder>(client);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmOpensave::Timer1_Timer);

    // The installer finds the menus, client, controls_ and Timer1 in place. It must run before
    // Form_Load, which walks the list it fills.
    installParts(*this, parts_);
    menus_.bind(QStringLiteral("mnuExit"), [this] { endProgram(); });

    Form_Load();
    Timer1->start();
}

frmOpensave::~frmOpensave() {
    // The controls go first, while the parts that their events reach are still there; then the
    // parts.
    Timer1->stop();
    // Left to the base class, the client area would be destroyed after this class's members,
    // parts_ among them. takeCentralWidget passes ownership to the caller, hence the delete.
    delete takeCentralWidget();
    parts_.clear();
}

void frmOpensave::placeOnScreen() {
    // The client area is the one of a 7060 x 4830 window of the period: whatever the desktop's
    // frame and menu bar take, the layout fits as it did.
    const QSize clientArea = ui::clientPixelsForOuter(kChrome, kLoadWidth, kLoadHeight);
    resize(clientArea.width(), clientArea.height() + menuBar()->sizeHint().height());
    layout()->activate();
    // The first resize relies on the menu bar's size hint. Once the layout has run, the real
    // client size is known and the window grows or shrinks by the difference: 4 pixels short makes
    // it 4 pixels taller.
    resize(size() + clientArea - centralWidget()->size());
    layout()->activate();
    if (const QScreen* screen = this->screen()) {
        const QPoint centred = ui::centredPosition(ui::screenSize(this), QSize(kLoadWidth, kLoadHeight));
        move(screen->geometry().topLeft() + ui::toPixels(centred));
    }
}

// Each phase goes through the parts in list order before the next phase begins, so a part's load()
// can count on every part's beforeStart() having run.
void frmOpensave::Form_Load() {
    placeOnScreen();
    for (const auto& part : parts_) part->beforeStart();
    runMainStage(app_, winapi::windowsDirectoryOrEmpty(), [this] {
        for (const auto& part : parts_) part->atStart();
    });
    for (const auto& part : parts_) part->load();
    // The browser reads the current directory as it loads; the mark makes the first activation
    // read it again.
    app_.refreshPending = true;
}

void frmOpensave::Form_Activate() {
    for (const auto& part : parts_) part->activate();
}

void frmOpensave::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event when the window loses activation as well; the test lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmOpensave::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!ending_) endProgram();
}

void frmOpensave::endProgram() {
    // The mark is set before end(), so that a close event arriving while the program ends does not
    // start the ending again.
    ending_ = true;
    forms_.end();
}

QWidget* frmOpensave::controlWidget(const QString& name) { return controls_->widget(name); }

std::vector<FramePart*> frmOpensave::parts() {
    std::vector<FramePart*> all;
    for (const auto& part : parts_) all.push_back(part.get());
    return all;
}

// ---- hint and status lines ----

ui::HintLine& frmOpensave::hints() {
    if (hints_ == nullptr) {
        // The lines sit on the browser page, which builds them first.
        auto* hintLine = controls_->get<ui::Label>(QStringLiteral("Label13"));
        statusLine_ = controls_->get<ui::Label>(QStringLiteral("Label58"));
        // When this throws, hints_ is still null, so a later call looks for the labels again.
        if (hintLine == nullptr || statusLine_ == nullptr) throw std::logic_error("the hint and status lines are not built");
        hints_ = new ui::HintLine(hintLine);
        hints_->add(statusLine_, QStringLiteral("If playing a file, click pauses, double stops"));
    }
    return *hints_;
}

void frmOpensave::setStatusLine(const QString& text) {
    // Called for its side effect: the first call finds statusLine_.
    hints();
    statusLine_->setCaption(text);
}

void frmOpensave::Timer1_Timer() {
    const int resources = winapi::getFreeSystemResources();
    // When the free space is unknown, the line keeps its last text; the registered work below runs
    // all the same.
    if (const std::optional<std::int64_t> bytes = winapi::getFreeSpace())
        setStatusLine(QString::fromStdString(memoryStatusText(resources, *bytes)));
    for (const auto& work : everySecond_) work();
}

// Work is never taken off the list, so whatever it captures must last until the destructor stops
// the timer. It must not register more work while it runs, as that could invalidate the loop in
// Timer1_Timer.
void frmOpensave::everySecond(std::function<void()> work) { everySecond_.push_back(std::move(work)); }

BrowserHost& frmOpensave::browser() {
    for (const auto& part : parts_)
        if (auto* host = dynamic_cast<BrowserHost*>(part.get())) return *host;
    throw std::logic_error("the main window has no browser");
}

// ---- pages and menus ----

void frmOpensave::setBrowserPage(QWidget* page, std::vector<QWidget*> alongWith) {
    browserPage_ = page;
    alongWithBrowserPage_ = std::move(alongWith);
}

void frmOpensave::hideBrowserPage() {
    for (QWidget* piece : alongWithBrowserPage_) piece->hide();
    if (browserPage_ != nullptr) browserPage_->hide();
}

void frmOpensave::showBrowserPage() {
    // Brings back the page alone; the pieces hidden along with it stay hidden.
    if (browserPage_ != nullptr) browserPage_->show();
}

void frmOpensave::showPage(QWidget* page) {
    ui::moveTo(page, 0, 0);
    page->show();
    page->raise();
}

namespace {
constexpr const char* kMainMenus[] = {"mnuFile", "mnuList", "mnuSetup", "mnuAV", "mnuHelp"};
}

void frmOpensave::enableMainMenus(bool enabled) {
    // The menu action is the menu's title on the bar. The lookup is not checked, so each name in
    // kMainMenus must exist in mainMenus().
    for (const char* name : kMainMenus) menus_.menu(QLatin1String(name))->menuAction()->setEnabled(enabled);
}

void frmOpensave::showMainMenus(bool visible) {
    for (const char* name : kMainMenus) menus_.menu(QLatin1String(name))->menuAction()->setVisible(visible);
}

void frmOpensave::showCompressionMenu(bool visible) {
    menus_.menu(QStringLiteral("mnuCompression"))->menuAction()->setVisible(visible);
}

void frmOpensave::openPrompt(const PromptOpening& opening) { Form2::Open(forms_, opening); }

std::vector<std::string> frmOpensave::promptZipMembers(const std::string& archive) {
    // The dialog is loaded for its ZipInfo1 control and, unlike in askSystemFiles, stays loaded
    // afterwards.
    Form2& form = forms_.load<Form2>();
    form.ZipInfo1.setFileName(archive);
    std::vector<std::string> names;
    for (const ZipMemberInfo& member : form.ZipInfo1.members()) names.push_back(member.name);
    return names;
}

std::optional<std::vector<std::string>> frmOpensave::askSystemFiles(const std::vector<std::string>& names) {
    // The answer is copied out before the unload, because the dialog that gave it goes away. An
    // empty optional means that nothing is to be deleted.
    const std::optional<std::vector<std::string>> chosen = forms_.load<Form2>().askSystemFiles(names);
    forms_.unload<Form2>();
    return chosen;
}

void frmOpensave::openProgress(const std::string& caption, std::int64_t totalBytes) {
    StatusDlg::Open(forms_, caption, totalBytes);
}

bool frmOpensave::progressShown() const { return forms_.find<StatusDlg>() != nullptr; }

void frmOpensave::progressFiles(const std::string& source, const std::string& destination) {
    // Without a progress window the call does nothing, so callers can report progress
    // unconditionally; the other progress calls below do the same.
    if (StatusDlg* progress = forms_.find<StatusDlg>()) progress->SetFiles(source, destination);
}

void frmOpensave::progressUpdate(std::int64_t bytes) {
    if (StatusDlg* progress = forms_.find<StatusDlg>()) progress->Update(bytes);
}

void frmOpensave::closeProgress() {
    if (StatusDlg* progress = forms_.find<StatusDlg>()) progress->Close();
}

void frmOpensave::progressWriting(std::int64_t bytes) {
    if (StatusDlg* progress = forms_.find<StatusDlg>()) progress->ShowWriting(bytes);
}

bool frmOpensave::progressCancelled() const {
    const StatusDlg* progress = forms_.find<StatusDlg>();
    // With no progress window the answer is false, so a caller has to ask before the window is
    // closed.
    return progress != nullptr && progress->cancelled();
}

}  // namespace kvml
