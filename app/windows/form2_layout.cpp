// Form2's controls, placed in twips as the form has them.
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "ui/bevel.h"
#include "ui/common_look.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/twips.h"
#include "ui/window_size.h"
#include "windows/form2.h"

namespace kvml {

namespace {

// Both values are in twips and size the window as well as PromptPanel, so the panel fills the
// window at every pixel scale.
constexpr int kWidth = 6615;
constexpr int kHeight = 3735;

constexpr char kSystemFilesText[] =
    "These DLLs and VBX files were found in the zip file you wish to erase. If you are not keeping this "
    "file uncompressed, I can delete these from your win\\system directory as well. If you think other "
    "programs use one of them as well, double-click its name on the list to remove it from the list of "
    "files to delete.";

// The panel that fills the window: a raised edge, so that the borderless window stands out from
// what lies behind it, and a sunken edge around each of the two borderless text fields.
class PromptPanelWidget : public QWidget {
public:
    using QWidget::QWidget;

    // The fields must be direct children of this panel, since paintEvent takes their geometry() as
    // panel coordinates. The panel does not own them.
    void setSunken(std::vector<QWidget*> fields) { sunken_ = std::move(fields); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ui::drawBevel(painter, rect(), ui::Bevel::Raised, 1);
        // The edge lies one pixel outside the field, because a child paints over its own rectangle
        // and would cover a line drawn there. A hidden field is passed over, or its edge would
        // stand around nothing.
        for (QWidget* field : sunken_)
            if (field->isVisibleTo(this)) ui::drawBevel(painter, field->geometry().adjusted(-1, -1, 1, 1), ui::Bevel::Inset, 1);
    }

private:
    std::vector<QWidget*> sunken_;
};

ui::Label* label(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* control = new ui::Label(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setBackStyle(ui::BackStyle::Transparent);
    ui::place(control, x, y, width, height);
    return control;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y, int width,
                    int height) {
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(name);
    ui::place(control, x, y, width, height);
    return control;
}

// The field's own frame is off because the panel paints the edge around it, so a field made here
// also belongs in the list given to setSunken.
QLineEdit* textField(QWidget* parent, const char* name, int x, int y) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFrame(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, ui::colour(ui::Colour::LightGrey));
    field->setPalette(palette);
    ui::place(field, x, y, 3015, 285);
    return field;
}

// The letter buttons' captions, letter(1) to letter(30).
QString letterCaption(int index) {
    static const char* const kSigns[] = {":", "\\", ".", "*"};
    // 1 gives "a" and 26 gives "z"; the signs count from 0, so 27 gives ":" and 30 gives "*". The
    // index is not checked and must lie in 1 to 30.
    if (index <= 26) return QString(QChar(static_cast<char16_t>(u'a' + index - 1)));
    return QString::fromLatin1(kSigns[index - 27]);
}

}  // namespace

void Form2::build() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    ui::applyLook(this);
    setFixedSize(ui::toPixels(QSize(kWidth, kHeight)));

    auto* panel = new PromptPanelWidget(this);
    PromptPanel = panel;
    PromptPanel->setObjectName(QStringLiteral("PromptPanel"));
    ui::place(PromptPanel, 0, 0, kWidth, kHeight);

    Label29 = label(PromptPanel, "Label29", 240, 120, 4995, 435);
    Label29->setFont(ui::font(ui::Face::MsSansSerif, 18, ui::Bold));
    Label29->setForeColor(ui::colour(ui::Colour::Yellow));
    Label32 = label(PromptPanel, "Label32", 600, 960, 975, 255);
    Text3 = textField(PromptPanel, "Text3", 1800, 960);
    Label33 = label(PromptPanel, "Label33", 480, 1440, 1215, 255);
    Text2 = textField(PromptPanel, "Text2", 1800, 1440);
    panel->setSunken({Text3, Text2});

    Command43 = button(PromptPanel, QStringLiteral("Command43"), QStringLiteral("OK"), 5280, 900, 975, 375);
    Command58 = button(PromptPanel, QStringLiteral("Command58"), QStringLiteral("Cancel"), 5280, 1440, 975, 375);

    // "a" to "m" on the first row, "n" to "z" on the second, the four signs wider on the third.
    for (int index = 1; index <= 30; ++index) {
        const QString name = QStringLiteral("letter(%1)").arg(index);
        QPushButton* key = nullptr;
        if (index <= 26) {
            // Index 13 gives column 12 and x = 6000, the end of the first row; index 14 gives
            // column 0 again and x = 240 on the second.
            const int column = (index - 1) % 13;
            const int y = index <= 13 ? 2280 : 2760;
            key = button(PromptPanel, name, letterCaption(index), 240 + 480 * column, y, 375, 375);
        } else {
            // Index 27 starts at 480 and index 30 at 3360. Command1 at 4320 and Command72 at 5280
            // carry on the same step of 960, so a change of the step has to move them too.
            key = button(PromptPanel, name, letterCaption(index), 480 + 960 * (index - 27), 3240, 855, 375);
        }
        letter.add(index, key);
    }
    Command1 = button(PromptPanel, QStringLiteral("Command1"), QStringLiteral("*.*"), 4320, 3240, 855, 375);
    Command72 = button(PromptPanel, QStringLiteral("Command72"), QStringLiteral("<"), 5280, 3240, 855, 375);

    Label1 = label(PromptPanel, "Label1", 0, 0, 1215, 255);
    Label1->hide();

    // The two question panels come last: Qt stacks later siblings on top, so once shown they cover
    // the controls made before them.
    buildPasswordPanel();
    buildSystemFilesPanel();
}

// The panel reaches from 720 to 3615, which leaves the title in Label29 visible and covers the
// input fields and the buttons, down to the last row's lower edge at 3240 + 375.
void Form2::buildPasswordPanel() {
    Picture9 = new QWidget(PromptPanel);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    // A plain child widget paints no background of its own; without this the covered controls
    // would show through.
    Picture9->setAutoFillBackground(true);
    QPalette palette = Picture9->palette();
    palette.setColor(QPalette::Window, ui::colour(ui::Colour::LighterGrey));
    Picture9->setPalette(palette);
    ui::place(Picture9, 120, 720, 6255, 2895);

    PasswordQuestion = label(Picture9, "PasswordQuestion", 360, 480, 5535, 735);
    PasswordQuestion->setFont(ui::font(ui::Face::MsSansSerif, 12, ui::Bold));
    PasswordQuestion->setAlignment(ui::Alignment::Center);
    PasswordQuestion->setWordWrap(true);
    PasswordQuestion->setCaption(QStringLiteral("Would you like to password protect this file?"));
    Command76 = button(Picture9, QStringLiteral("Command76"), QStringLiteral("ok"), 1560, 1680, 1215, 495);
    Command77 = button(Picture9, QStringLiteral("Command77"), QStringLiteral("no"), 3480, 1680, 1215, 495);
    // A child hidden explicitly stays hidden when its window is shown; without this the question
    // would appear along with the dialog.
    Picture9->hide();
}

// This panel starts at 120, the same height as Label29, so unlike Picture9 it covers the title as
// well.
void Form2::buildSystemFilesPanel() {
    SystemFilesPanel = new QWidget(PromptPanel);
    SystemFilesPanel->setObjectName(QStringLiteral("SystemFilesPanel"));
    SystemFilesPanel->setAutoFillBackground(true);
    ui::place(SystemFilesPanel, 120, 120, 6375, 3495);

    SystemFilesText = label(SystemFilesPanel, "SystemFilesText", 240, 120, 5895, 1395);
    SystemFilesText->setWordWrap(true);
    SystemFilesText->setCaption(QString::fromLatin1(kSystemFilesText));
    SystemFilesList = new QListWidget(SystemFilesPanel);
    SystemFilesList->setObjectName(QStringLiteral("SystemFilesList"));
    ui::place(SystemFilesList, 360, 1560, 2295, 1785);
    delthem = button(SystemFilesPanel, QStringLiteral("delthem"), QStringLiteral("Delete them"), 3840, 1680, 1815, 615);
    deldont = button(SystemFilesPanel, QStringLiteral("deldont"), QStringLiteral("Don't delete them"), 3840, 2640,
                     1815, 615);
    SystemFilesPanel->hide();
}

}  // namespace kvml
