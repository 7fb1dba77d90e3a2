// The progress window shown while files are copied: the file being copied, where it goes, a bar
// with the share of all bytes done, and a Cancel button of our own below the bar.
//
//   StatusDlg& status = StatusDlg::Open(forms, "Copying", totalBytes);
//   for each file: status.SetFiles(source, destination); copy it; status.Update(fileBytes);
//   status.Close();
#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

class QPushButton;

namespace ui {
class Label;
}

namespace kvml {

class Forms;

class StatusDlg : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* formName = "StatusDlg";

    explicit StatusDlg(Forms& forms);

    StatusDlg(const StatusDlg&) = delete;
    StatusDlg& operator=(const StatusDlg&) = delete;

    void Form_Load() {}
    void Form_Unload() {}

    // Loads the window, gives it the caption, keeps the total as text in the tag of `total`,
    // starts the count of bytes done at 0, centres the window on the screen and shows it (not
    // modal).
    static StatusDlg& Open(Forms& forms, const std::string& caption, std::int64_t totalBytes);
    // "Source file: " and "Destination file: ", each followed by character 10, character 13 and
    // the path in capitals; both labels are repainted at once.
    void SetFiles(const std::string& source, const std::string& destination);
    // Counts the bytes of the file just copied and redraws the bar: the percent of the total done
    // so far, at most 100; a total of 0 counts as 10000000 bytes.
    void Update(std::int64_t bytes);
    // The bytes of the file being copied written so far: the bar shows them on top of those done,
    // without counting them (Update counts the file when it is complete).
    void ShowWriting(std::int64_t bytes);
    // Unloads the window.
    void Close();

    // Cancel was pressed since the window opened.
    bool cancelled() const { return cancelled_; }
    void cmdCancel_Click();

    std::int64_t bytesDone() const { return bytesDone_; }
    // The percent the bar shows; -1 before the first Update.
    int percent() const;

    // The percent of `total` that `done` bytes make, as a whole number rounded down, 0 to 100.
    static int percentOf(std::int64_t done, std::int64_t total);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;
    std::int64_t bytesDone_ = 0;
    bool cancelled_ = false;

public:
    // The controls, by their design names. The widgets belong to the window.
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;
    QWidget* Picture2 = nullptr;  // the progress bar
    ui::Label* total = nullptr;   // hidden; its "Tag" property holds the total bytes as text
    QPushButton* cmdCancel = nullptr;
};

}  // namespace kvml
