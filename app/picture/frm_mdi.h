// The picture viewer's frame "KV Lumen": a multiple-document window that holds one picture window
// (`ture`) per open picture, and the documents of other features (the player window). It starts
// maximised.
#pragma once

#include <vector>

#include <QMainWindow>

#include "frame/document_frame.h"

class QMdiArea;

namespace kvml {

class Forms;
class ture;

class frmMDI : public QMainWindow, public DocumentFrame {
    Q_OBJECT

public:
    static constexpr const char* formName = "frmMDI";

    explicit frmMDI(Forms& forms);
    ~frmMDI() override;

    frmMDI(const frmMDI&) = delete;
    frmMDI& operator=(const frmMDI&) = delete;

    // Load: the frame shows itself, maximised. Unload: every document's unload handler runs;
    // the documents go with the frame.
    void Form_Load();
    void Form_Unload();

    // A new picture window inside the frame, shown; one per open picture.
    ture& newPicture();
    // The open picture windows, in the order they were opened.
    std::vector<ture*> pictures() const;

    // DocumentFrame
    void addDocument(QWidget* document) override;
    void removeDocument(QWidget* document) override;
    std::vector<QWidget*> documents() const override;

    QMdiArea* mdiArea() const { return mdiArea_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Forms& forms_;
    QMdiArea* mdiArea_ = nullptr;
};

}  // namespace kvml
