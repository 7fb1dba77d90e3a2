#include "links/links_part.h"

#include <filesystem>
#include <stdexcept>

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

#include "basic/dialogs.h"
#include "basic/file_channels.h"
#include "basic/on_error.h"
#include "basic/strings.h"
#include "browser/browser_selection.h"
#include "browser/entry_class.h"
#include "browser/file_class.h"
#include "dos/current_dir.h"
#include "dos/path_rules.h"
#include "frame/browser_host.h"
#include "frame/browser_views.h"
#include "frame/button_bar.h"
#include "frame/link_search.h"
#include "frame/main_frame.h"
#include "links/favourites.h"
#include "links/hyperlinks.h"
#include "prompt/prompt_actions.h"
#include "startup/application.h"
#include "ui/drop_target.h"
#include "ui/entry_drag.h"
#include "ui/form_table.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/menu_table.h"

namespace kvml {

namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPixmap pictureOf(art::Id id) { return QPixmap::fromImage(art::picture(id)); }

// The broken heart stands beside the counters while the favourites view is shown.
constexpr ui::ControlSpec kBrokenHeart{ui::Kind::Image, "picBrokenHeart", "main", 4440, 3030, 420, 300, nullptr,
                                       {ui::TextFont::Form, {}, {}, ui::Hidden}};

// Asks for a link's screen name; nothing for an empty answer or Cancel.
std::optional<std::string> screenName(std::string_view name, std::string_view base) {
    const basic::InputAnswer answer =
        basic::InputBox(std::string(links::kScreenNamePrompt) + std::string(name), links::kScreenNameTitle, base);
    if (answer.cancelled || answer.text.empty()) return std::nullopt;
    return answer.text;
}

// A file or directory dragged in from another program arrives as its host path: it stands for the
// full DOS path the drive map gives it, a directory with a "\" at its end (as links::placeEntry
// takes one). Nothing when no drive holds it, or for a drive's root, which has no name to keep.
// An entry of our own file list is what it is.
std::optional<std::string> entryOfDrop(const std::string& dropped) {
    if (!dropped.starts_with('/')) return dropped;
    std::optional<std::string> path = dos::toDos(std::filesystem::path(dropped));
    if (!path || path->size() <= 3) return std::nullopt;
    std::error_code error;
    if (std::filesystem::is_directory(dropped, error) && !path->ends_with('\\')) *path += '\\';
    return path;
}

}  // namespace

LinksPart::LinksPart(MainFrame& frame)
    : FramePart(frame),
      List5(frame.control<QListWidget>(QStringLiteral("List5"))),
      Image2(frame.control<ui::Image>(QStringLiteral("Image2"))),
      browser_(frame.browser()),
      views_(frame.service<BrowserViews>()) {
    picBrokenHeart = static_cast<ui::Image*>(frame.controls().build(kBrokenHeart));
    picBrokenHeart->setPicture(pictureOf(art::Id::BrokenHeart));
    views_.setBrokenHeart(picBrokenHeart);
    QObject::connect(picBrokenHeart, &ui::Control::clicked, picBrokenHeart, [this] { picBrokenHeart_Click(); });
    ui::acceptDrops(picBrokenHeart, [this](const ui::DroppedEntry& dropped) {
        picBrokenHeart_DragDrop(dropped.entry.toStdString());
    });

    frame.service<ButtonBar>().bindButton(14, [this] { showFavourites(); });
    frame.service<ButtonBar>().bindButtonDrop(14, [this](const std::string& entry) { addFavourite(entry); });
    frame.service<ButtonBar>().bindButtonDrop(15, [this](const std::string& entry) { homeLink(entry); });

    ui::Image* icon = Image2;
    ui::acceptDrops(icon, [this](const ui::DroppedEntry& dropped) { Image2_DragDrop(dropped.entry.toStdString(), dropped.source); });
    QObject::connect(icon, &ui::Control::doubleClicked, icon, [this] { Image2_DblClick(); });
    QObject::connect(icon, &ui::Control::mouseDown, icon, [this](const ui::MouseArgs& args) {
        if (args.button == ui::kLeftButton) Image2_MouseDown();
    });
    QObject::connect(icon, &ui::Control::mouseMove, icon, [this](const ui::MouseArgs& args) {
        if (dragging_ && !iconTarget_.empty() && (args.button & ui::kLeftButton)) dragIcon();
    });
    QObject::connect(icon, &ui::Control::mouseUp, icon, [this] { Image2_MouseUp(); });
    ui::acceptDrops(List5, [this](const ui::DroppedEntry&) { List5_DragDrop(); });

    frame.menus().bind(QStringLiteral("mnuAutoHyperlinks"), [this] { mnuAutoHyperlinks_Click(); });
}

void LinksPart::beforeStart() {
    // "Hyperlink Rename": the selected link keeps its target and its file name.
    frame().app().promptActions.add(kPromptHyperlink, [this](Application&, PromptFields& fields) {
        links::renameHyperlink(browser_.selectedEntry(), fields.input);
        return AfterAction::CloseDown;
    });
}

// ---- favourites ----

void LinksPart::showFavourites() {
    picBrokenHeart->show();
    picBrokenHeart->raise();
    std::vector<std::string> rows{std::string(browser::kCloseFavouritesRow)};
    basic::resumeNext([&] {
        for (std::string& line : links::readFavourites(frame().app().programDirectory)) rows.push_back(std::move(line));
    });
    views_.showSpecialView(rows);
}

void LinksPart::addFavourite(const std::string& dropped) {
    const std::optional<std::string> entry = entryOfDrop(dropped);
    if (!entry) return;
    QApplication::beep();
    basic::files().closeAll();
    if (basic::resumeNext([&] { links::addFavourite(frame().app().programDirectory, dos::curDirOrEmpty(), *entry); }))
        frame().setStatusLine(q(links::kFavouriteSaved));
}

void LinksPart::picBrokenHeart_Click() {
    picBrokenHeart->hide();
    List5->clear();
    browser_.browserRefresh();
}

void LinksPart::picBrokenHeart_DragDrop(const std::string& dropped) {
    const std::optional<std::string> outside = entryOfDrop(dropped);
    if (!outside) return;
    // A file from another program is forgotten as the favourite it would have been saved as.
    const std::string entry = dropped.starts_with('/') ? links::favouriteLine("", *outside) : *outside;
    QApplication::beep();
    basic::files().closeAll();
    if (!basic::resumeNext([&] { links::forgetFavourite(frame().app().programDirectory, entry); })) return;
    QListWidget* list = List5;
    for (int row = list->count() - 1; row > 0; --row)
        if (list->item(row)->text().toStdString() == entry) delete list->takeItem(row);
    frame().setStatusLine(q(links::kFavouriteForgotten));
}

// ---- hyperlinks ----

void LinksPart::homeLink(const std::string& dropped) {
    const std::optional<std::string> found = entryOfDrop(dropped);
    if (!found) return;
    const std::string& entry = *found;
    QApplication::beep();
    if (const auto refusal = links::homeButtonRefusal(entry)) {
        basic::MsgBox(*refusal);
        return;
    }
    if (const std::string target = links::iconTarget(dos::curDirOrEmpty(), entry); !links::storableInLink(target)) {
        basic::MsgBox(links::unstorableText(target));
        return;
    }
    const std::optional<std::string> name = screenName(entry, links::homeButtonDefault(entry));
    if (!name) return;
    basic::resumeNext([&] {
        links::writeHyperlink(links::homeButtonLink(frame().app().homeDirectory, dos::curDir(), entry, *name));
    });
}

void LinksPart::Image2_DragDrop(const std::string& dropped, const QWidget* source) {
    // The icon let go on itself carries its own target, not an entry of the file list: it keeps it.
    if (source != nullptr && source == Image2) return;
    const std::optional<std::string> found = entryOfDrop(dropped);
    if (!found) return;
    const std::string& entry = *found;
    if (const auto refusal = links::iconRefusal(entry)) {
        basic::MsgBox(*refusal);
        return;
    }
    const std::string target = links::iconTarget(dos::curDirOrEmpty(), entry);
    if (!links::storableInLink(target)) {
        basic::MsgBox(links::unstorableText(target));
        return;
    }
    const browser::FileType type = browser::fileTypeOf(links::placeEntry("", entry).entry);
    Image2->setPicture(pictureOf(browser::rowIcon(browser::fileClassOf(type))));
    iconTarget_ = target;
}

void LinksPart::Image2_DblClick() { basic::MsgBox(iconTarget_); }

void LinksPart::Image2_MouseDown() { dragging_ = true; }

void LinksPart::Image2_MouseUp() { dragging_ = false; }

// Carries the remembered target. The drag swallows the release of the mouse, so its end clears
// the mark; a drop on the file list makes the link from the event loop, so the mark is cleared
// after that, and a drag that ended on any other control leaves no mark for later drops.
void LinksPart::dragIcon() {
    ui::dragEntries(Image2, {q(iconTarget_)}, {}, Image2->picture());
    QMetaObject::invokeMethod(Image2, [this] { Image2_MouseUp(); }, Qt::QueuedConnection);
}

void LinksPart::List5_DragDrop() {
    if (!dragging_) return;
    // Nothing dropped on the icon yet: there is no target to link to.
    if (iconTarget_.empty()) {
        dragging_ = false;
        return;
    }
    QApplication::beep();
    const links::IconQuestion question = links::iconQuestion(iconTarget_);
    const std::optional<std::string> name = screenName(question.name, question.base);
    if (!name) {
        dragging_ = false;
        return;
    }
    basic::resumeNext([&] { links::writeHyperlink(links::iconLink(dos::curDir(), iconTarget_, *name)); });
    dragging_ = false;
    Image2->setPicture(pictureOf(art::Id::HyperlinkTarget));
    basic::resumeNext([&] { browser_.browserRefresh(); });
}

// ---- the search window ----

void LinksPart::mnuAutoHyperlinks_Click() {
    frame().service<LinkSearch>().showLinkSearch(q(basic::LCase(dos::curDirOrEmpty())));
    // The main window takes the activation back from the modal window, and with it the refresh the
    // search may have left pending.
    frame().window().activateWindow();
}

}  // namespace kvml
