// The picture viewer's frame "KV Lumen": a multiple-document window that holds one picture window
// (`ture`) per open picture and the player window (`Form1`). It starts maximised.
#pragma once

#include <vector>

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace kvml {

class Forms;
class Form1;
class ture;

class frmMDI : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDI(Forms& forms);
    ~frmMDI() override;

    frmMDI(const frmMDI&) = delete;
    frmMDI& operator=(const frmMDI&) = delete;

    // Load: the frame shows itself, maximised. Unload: every child window's unload handler runs;
    // the children go with the frame.
    void Form_Load();
    void Form_Unload();

    // A new picture window inside the frame, shown; one per open picture.
    ture& newPicture();
    // The open picture windows, in the order they were opened.
    std::vector<ture*> pictures() const;

    // The player window inside the frame: loaded (and shown) when first needed, then reused.
    Form1& loadForm1();
    void unloadForm1();
    Form1* form1() const;

    QMdiArea* mdiArea() const { return mdiArea_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiSubWindow* addChild(QWidget* child);

    Forms& forms_;
    QMdiArea* mdiArea_ = nullptr;
};

}  // namespace kvml
